/*
 * Plays the wheel round as one timed routine: the engine picks at once, the wheel turns for
 * kSpinSeconds, and only then do the drawn face and the new prize show. The tick ignores presses
 * until gameover is set, then hands back once, with flag 5 blocking a repeat.
 */
#include "bonus/bonus5_script.h"

#include <string>

#include "machine/g_manager.h"
#include "machine/manager.h"
#include "platform/animator.h"
#include "platform/scene_object.h"
#include "platform/sprite_display.h"
#include "shell/game_manager.h"

namespace bonus {

void Bonus5Script::start() {
  ready_ = startFrame(&shell::GameManager::PlayBonus5BG, true, Credit::kOwnLabel);
  if (!ready_) return;
  UpdateText();
  startRoutine(EndBonuss());
}

void Bonus5Script::tick(float) {
  if (!ready_ || !pressedThisFrame() || !gameover || flag != 0) return;
  flag = 5;
  stopRoutines();  // nothing of this screen runs after its hand-back
  mm->EndBonus();
}

void Bonus5Script::stopWheel(int m) {
  platform::SceneObject* screen = object().child(0);
  platform::SceneObject* wheel = screen ? screen->child(0) : nullptr;
  if (!wheel) return;
  if (auto* spin = wheel->get<platform::Animator>()) spin->setEnabled(false);
  auto* face = wheel->get<platform::SpriteDisplay>();
  // m counts from 1, so 3 shows RouletteFaces[2]; a number outside the faces still stops the wheel
  // but keeps its current sprite.
  if (face && m >= 1 && m <= static_cast<int>(RouletteFaces.size()))
    face->sprite = RouletteFaces[static_cast<std::size_t>(m - 1)];
}

platform::Routine Bonus5Script::EndBonuss() {
  slot().bonus5Pick();
  co_await platform::wait(kSpinSeconds);
  shareValues();
  stopWheel((*gmm->bonusValues)[1]);
  gm->StopBonusSound();
  UpdateText();
  gameover = true;
  co_await platform::wait(1);
}

}  // namespace bonus
