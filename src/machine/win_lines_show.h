#pragma once
// Each winning line told once the spin is paid: after the count-up, and the banner if one is
// up, the winning lines are shown one at a time, each with its caption (shell/win_captions.h),
// round and round until the next press or spin. The first press ends it; a spin never waits.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/scene_object.h"
#include "shell/win_captions.h"

namespace engine {
class Slot;
}

namespace machine {

class WinLinesShow : public platform::Component {
 public:
  platform::ObjectHandle Lines;  // the pay-line overlays "0".."24"
  platform::ObjectHandle Plate;  // the caption's plate, hidden between shows
  platform::Handle<platform::Label> Caption;

  static constexpr double kLineSeconds = 0.9;

  // The spin is paid: its winning lines on `icons` (by cell) are told from the next frame on.
  void Begin(const engine::Slot& slot, const std::array<std::int32_t, engine::kCells>& icons);
  // Ends the show, every winning line shown again as the presentation left them.
  void End();
  bool showing() const { return !captions_.empty(); }
  // The caption shown now, or empty.
  std::string_view caption() const;

  std::string_view typeName() const override { return "WinLinesShow"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return showing(); }

 protected:
  void tick(float dt) override;

 private:
  void showOnly(int line);

  std::vector<shell::LineCaption> captions_;
  std::size_t shown_ = 0;
  double seconds_ = 0;
  bool started_ = false;  // past the banner
};

}  // namespace machine
