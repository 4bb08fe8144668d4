#pragma once
// A spin's suspense as the machine shows it (anticipation.h decides which reels): a reel
// worth waiting for spins on in a glowing frame over a rising tension, then lands with a
// sting when it completes the row, or falls away softly when it misses. Each icon of such a
// row lands with a note a step above the last. Reduced motion keeps the frame still.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/anticipation.h"
#include "platform/component.h"
#include "platform/scene_object.h"

namespace engine {
class Slot;
}
namespace shell {
class GameManager;
}

namespace machine {

class SuspenseShow : public platform::Component {
 public:
  std::vector<platform::ObjectHandle> Glows;  // one frame a reel, hidden until it is awaited

  // How much longer a reel spins on at the normal pace.
  static constexpr double kExtraSeconds = 0.75;

  // The grid has been settled: works out the spin's suspense.
  void SpinStarted(const engine::Slot& slot, const Grid& grid);
  bool awaited(int reel) const;
  // Reel `reel` spins on from now: its frame and the tension.
  void Awaiting(int reel);
  // Reel `reel` has landed (its stop already sounded): its sting or fall, and its note.
  void Landed(int reel);
  // Every frame off and the tension cut: the reels are all down, or a press stopped them.
  void Clear();

  std::string_view typeName() const override { return "SuspenseShow"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return glowing_ >= 0; }

 protected:
  void start() override;
  void tick(float dt) override;

 private:
  void glow(int reel, bool on);

  shell::GameManager* gm_ = nullptr;
  std::array<ReelSuspense, engine::kReels> reels_{};
  int glowing_ = -1;
  bool rising_ = false;  // the tension sounds
  double seconds_ = 0;
};

}  // namespace machine
