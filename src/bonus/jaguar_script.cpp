#include "bonus/jaguar_script.h"

#include <string>

#include "machine/count_up.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "platform/animator.h"
#include "platform/sprite_display.h"
#include "shell/game_manager.h"

namespace bonus {

void Bonus4Script::start() {
  if (startRound(&shell::GameManager::PlayBonus4BG)) startRoutine(EndBonuss());
}

bool Bonus4Script::moveJaguar() {
  if (!Jaguar) return false;
  const platform::Vec2 at = Jaguar->worldPosition();
  Jaguar->setWorldPosition({at.x - kSpeed, at.y});
  return true;
}

void Bonus4Script::showDigit(int slot, char digit) {
  const platform::ObjectHandle& show = Spriteshows[static_cast<std::size_t>(slot)];
  auto* display = show ? show->get<platform::SpriteDisplay>() : nullptr;
  if (!display || digit < '0' || digit > '9') return;
  display->sprite = numbers[static_cast<std::size_t>(digit - '0')];
  display->setEnabled(true);
}

platform::Routine Bonus4Script::EndBonuss() {
  slot().bonus4Pick();
  shareValues();
  const std::string text = std::to_string((*gmm->bonusValues)[0]);
  int l = static_cast<int>(text.size()) - 1;

  platform::Pace pace(machine::kStepsPerSecond);
  for (int k = 0; k < 3; ++k) {
    const platform::ObjectHandle target = Spriteshows[static_cast<std::size_t>(k)];
    while (Jaguar && target && Jaguar->worldPosition().x > target->worldPosition().x) {
      moveJaguar();
      co_await pace.next();
    }
    if (l >= 0) showDigit(k, text[static_cast<std::size_t>(l)]);
    l -= 1;
    if (k < 2 && l < 0) break;
  }

  if (Jaguar) {
    const float runOutTo = Jaguar->worldPosition().x - kRunOut;
    while (Jaguar && Jaguar->worldPosition().x > runOutTo) {
      moveJaguar();
      co_await pace.next();
    }
    // The run is over: the jaguar stands where it stopped.
    if (Jaguar)
      if (auto* run = Jaguar->get<platform::Animator>()) run->setEnabled(false);
  }

  gm->StopBonusSound();
  UpdateText();
  co_await platform::wait(0.5);
  UpdateText();
  setOver();
  co_await platform::wait(1);
}

}  // namespace bonus
