#include "bonus/roulette_script.h"

#include <string>

#include "machine/count_up.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "platform/animator.h"
#include "platform/required_fields.h"
#include "platform/routine.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "platform/sprite_display.h"
#include "shell/game_manager.h"

namespace bonus {

void Bonus5Script::start() {
  if (!startRound(&shell::GameManager::PlayBonus5BG)) return;
  UpdateText();
  startRoutine(EndBonuss());
}

void Bonus5Script::stopWheel(int m) {
  if (!Wheel) return;
  if (auto* spin = Wheel->get<platform::Animator>()) spin->setEnabled(false);
  auto* face = Wheel->get<platform::SpriteDisplay>();
  if (face && m >= 1 && m <= static_cast<int>(RouletteFaces.size()))
    face->sprite = RouletteFaces[static_cast<std::size_t>(m - 1)];
}

platform::Routine Bonus5Script::EndBonuss() {
  slot().bonus5Pick();
  gm->PlayRoundEffect(gm->rouletteSpin, true);
  // The player's spin turns the wheel: stepped at the machine's rate, so the window draws it
  // at the display's rate and not at the 30 frames a second of an ambient screen.
  const double stops = runtime().time() + kSpinSeconds;
  for (platform::Pace pace(machine::kStepsPerSecond); runtime().time() + platform::kTimeTolerance < stops;)
    co_await pace.next();
  shareValues();
  stopWheel((*gmm->bonusValues)[1]);
  gm->PlayRoundEffect(gm->rouletteStop, false);  // the ticking ends in the wheel's stop
  gm->StopBonusSound();
  UpdateText();
  setOver();
  co_await platform::wait(1);
}

void Bonus5Script::requireFields(platform::RequiredFields& need) const {
  ChanceScreen::requireFields(need);
  need("Wheel", Wheel);
  need("RouletteFaces", RouletteFaces);
}

}  // namespace bonus
