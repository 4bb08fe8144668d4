#pragma once
// What the jackpot and sena award screens share: the count of the prize down on the
// prize label while the machine screen's credit label counts up by the credits each
// step stands for, to the coin sound, and the hand-back when it is done.

#include <cstdint>

#include "bonus/bonus_screen.h"
#include "platform/audio_clip.h"

namespace bonus {

// The prize an award screen counts.
struct AwardCount {
  std::uint32_t units = 0;           // what the prize label counts down from
  std::uint32_t creditsPerUnit = 1;  // credits that one unit stands for
  std::uint32_t credits = 0;         // credits paid in all: the credit label ends this much higher
  std::uint32_t largeStep = 1000;    // the step above 1000 units
};

// The step from `units` left: 1 up to 29, 20 up to 1000, `largeStep` above.
std::uint32_t awardStep(std::uint32_t units, std::uint32_t largeStep);

class AwardScreen : public BonusScreen {
 public:
  bool needsTick() const override { return false; }

 protected:
  void start() override;
  // Read once the coin sound has started: the engine's prize, as this screen counts it.
  virtual AwardCount takePrize() = 0;
  // Played over the award's music as the screen opens; none by default.
  virtual platform::AudioClipRef fanfare() const { return nullptr; }

 private:
  platform::Routine EndBonuss();
  void writeCredit(std::uint64_t credit);
  bool ready_ = false;
};

}  // namespace bonus
