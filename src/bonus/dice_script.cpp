#include "bonus/dice_script.h"

#include <cmath>
#include <string>

#include "machine/count_up.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "platform/sprite_display.h"
#include "shell/game_manager.h"

namespace bonus {

void Bonus6Script::start() {
  if (!startRound(&shell::GameManager::PlayBonus6BG)) return;
  UpdateText();
  // Enter or Space throws: a keyboard player has nothing else to press here.
  if (Dice) runtime().focus().set(Dice->get<platform::Button>());
}

void Bonus6Script::UpdateText() {
  if (BonusText) BonusText->text = std::to_string(slot().getSlotPrize());
}

void Bonus6Script::OnDiceClick() {
  if (!ready() || gameover || chosed) return;
  // Set even when there is nothing to throw, so one fall plays and the screen can end.
  chosed = true;
  // Thrown: from now on the keys are the hand-back's, not the dice's.
  if (Dice) lockControls(*Dice);
  if (slot().getState() == engine::SlotState::BONUS6) {
    slot().bonus6Pick();
    shareValues();
  }
  gm->PlayRoundEffect(gm->diceRattle, true);  // as long as the dice fall
  startRoutine(EndBonuss(Dice));
}

platform::Routine Bonus6Script::EndBonuss(platform::ObjectHandle p) {
  if (p) {
    platform::Pace pace(machine::kStepsPerSecond);
    // Counted once: a window re-arranged mid-fall moves the dice with its screen, never the landing's time.
    const int steps = static_cast<int>(std::ceil(kFall / kFallStep));
    // Reduced motion: the whole fall in the first step; the steps after it keep the landing's time.
    const bool still = runtime().reducedMotion();
    for (int left = steps; left > 0 && p; --left) {
      const float drop = !still ? kFallStep : left == steps ? kFallStep * static_cast<float>(steps) : 0.0f;
      const platform::Vec2 at = p->worldPosition();
      p->setWorldPosition({at.x, at.y - drop});
      co_await pace.next();
    }
  }
  gm->PlayRoundEffect(gm->diceLand, false);
  if (platform::SceneObject* cube = p ? p->child(1) : nullptr) {
    if (auto* roll = cube->get<platform::Animator>()) roll->setEnabled(false);
    const int face = (*gmm->bonusValues)[0];
    auto* display = cube->get<platform::SpriteDisplay>();
    if (display && face >= 1 && face <= static_cast<int>(faces.size()))
      display->sprite = faces[static_cast<std::size_t>(face - 1)];
  }
  UpdateText();
  if (BonusText) BonusText->text = std::to_string(slot().getSlotPrize() + slot().getBonusPrize());
  co_await platform::wait(1);
  gm->StopBonusSound();
  setOver();
}

void Bonus6Script::requireFields(platform::RequiredFields& need) const {
  ChanceScreen::requireFields(need);
  need("Dice", Dice);
  need("faces", faces);
}

}  // namespace bonus
