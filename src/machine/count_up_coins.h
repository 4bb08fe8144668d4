#pragma once
// The coins a count-up plays, by the win's size (win_tier.h) and not by the credits
// counted: a returned stake keeps the count-up's own coin loop for as long as it
// counts (or a soft tick, when the player asks for quiet returns); a win and above
// pour a run of coins whose length and density grow with the tier, which a press,
// Space or Enter ends as it ends the banner. A win that goes straight to its count-up
// pours on the hit sting's tail, so no silence sits inside the win.

#include <cstdint>
#include <string_view>

#include "machine/win_tier.h"
#include "platform/component.h"
#include "platform/routine.h"

namespace shell {
class GameManager;
}

namespace machine {

class CountUpCoins : public platform::Component {
 public:
  // The last reel has stopped on `won` at `stake`, which is counted up next with nothing in between.
  void PourAfterSting(std::uint64_t won, std::uint64_t stake);
  // A count-up of `won` at `stake` begins: its coins follow the win's size.
  void Started(std::uint64_t won, std::uint64_t stake);
  void Ended();

  std::string_view typeName() const override { return "CountUpCoins"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return pouring_ || early_.value != 0; }

  // How much of the sting's end the run overlaps.
  static constexpr double kStingTailSeconds = 0.1;

 protected:
  void start() override;
  void tick(float dt) override;

 private:
  void stop();
  void pour();
  platform::Routine PourLater(double seconds);

  shell::GameManager* gm_ = nullptr;
  WinTier tier_ = WinTier::kNone;
  bool pouring_ = false;
  bool poured_ = false;  // this spin's run has started already, on the sting's tail
  platform::RoutineId early_;
};

}  // namespace machine
