#pragma once
// What the jaguar, roulette and dice screens share: a round that plays itself out in
// a timed routine, the hint while it runs and the cue once it is over, and the
// hand-back on the first press (pointer, Enter or Space) after that.

#include <cstdint>

#include "bonus/bonus_screen.h"
#include "platform/scene_object.h"

namespace bonus {

class ChanceScreen : public BonusScreen {
 public:
  // What to do: the hint while the round runs, the cue to press on once it is over.
  platform::ObjectHandle Hint;
  platform::ObjectHandle OverCue;
  bool gameover = false;
  int flag = 0;  // hand-back guard: 5 once handed back
  void requireFields(platform::RequiredFields& need) const override;

 protected:
  // The frame's start with this screen's music; false when the screen cannot play.
  bool startRound(Music music);
  void tick(float dt) override;
  // The round is over: gameover, and the cue in place of the hint.
  void setOver();
  bool ready() const { return ready_; }

 private:
  bool ready_ = false;
  std::uint64_t overFrame_ = 0;
};

}  // namespace bonus
