/*
 * Runs the common end of a self-playing round: setOver notes the frame, and tick hands back on a
 * later press.
 */
#include "bonus/chance_screen.h"

#include "machine/manager.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"

namespace bonus {

bool ChanceScreen::startRound(Music music) {
  ready_ = startFrame(music, Credit::kOwnLabel);
  return ready_;
}

void ChanceScreen::tick(float) {
  // The flag goes from 0 to 5 before EndBonus, so a round is handed back once.
  if (!ready_ || !gameover || flag != 0 || !handBackPressed(overFrame_)) return;
  flag = 5;
  stopRoutines();  // nothing of this screen runs after its hand-back
  mm->EndBonus();
}

void ChanceScreen::setOver() {
  gameover = true;
  overFrame_ = runtime().frameCount();
  if (Hint) Hint->hide();
  if (OverCue) OverCue->show();
}

void ChanceScreen::requireFields(platform::RequiredFields& need) const {
  BonusScreen::requireFields(need);
  need("Hint", Hint);
  need("OverCue", OverCue);
}

}  // namespace bonus
