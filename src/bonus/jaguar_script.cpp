#include "bonus/jaguar_script.h"

#include <array>
#include <cmath>
#include <string>

#include "machine/count_up.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "platform/animator.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "platform/sprite_display.h"
#include "shell/game_manager.h"

namespace bonus {

void Bonus4Script::start() {
  if (startRound(&shell::GameManager::PlayBonus4BG)) startRoutine(EndBonuss());
}

bool Bonus4Script::moveJaguar(float toX, int stepsLeft) {
  if (!Jaguar) return false;
  const platform::Vec2 at = Jaguar->worldPosition();
  // Reduced motion: the run's end at its first step, so the jaguar stands at each slot for the run's time.
  const float share = runtime().reducedMotion() ? 1.0f : 1.0f / static_cast<float>(stepsLeft);
  Jaguar->setWorldPosition({at.x + (toX - at.x) * share, at.y});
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
  gm->PlayRoundEffect(gm->jaguarRun, true);  // the paws, as long as it runs

  // The steps to each slot are counted once, here: a window re-arranged mid-run carries the
  // jaguar and the slots to their new places, but never changes when a digit shows or the round ends.
  std::array<int, 3> steps{};
  std::array<float, 3> past{};  // how far past its slot the jaguar's last step to it lands
  float from = Jaguar ? Jaguar->worldPosition().x : 0;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const platform::ObjectHandle& target = Spriteshows[k];
    if (!Jaguar || !target) continue;
    const float to = target->worldPosition().x;
    if (from <= to) continue;
    steps[k] = static_cast<int>(std::ceil((from - to) / kSpeed));
    past[k] = kSpeed * static_cast<float>(steps[k]) - (from - to);
    from = to - past[k];
  }

  platform::Pace pace(machine::kStepsPerSecond);
  for (int k = 0; k < 3; ++k) {
    const platform::ObjectHandle target = Spriteshows[static_cast<std::size_t>(k)];
    for (int left = steps[static_cast<std::size_t>(k)]; left > 0 && Jaguar && target; --left) {
      moveJaguar(target->worldPosition().x - past[static_cast<std::size_t>(k)], left);
      co_await pace.next();
    }
    if (l >= 0) showDigit(k, text[static_cast<std::size_t>(l)]);
    l -= 1;
    if (k < 2 && l < 0) break;
  }

  if (Jaguar) {
    const int runOut = static_cast<int>(std::lround(kRunOut / kSpeed));
    for (int left = runOut; left > 0 && Jaguar; --left) {
      // Its end is measured from where it stands: reduced motion takes it there in the first step.
      if (!runtime().reducedMotion() || left == runOut)
        moveJaguar(Jaguar->worldPosition().x - kSpeed * static_cast<float>(left), left);
      co_await pace.next();
    }
    // The run is over: the jaguar stands where it stopped.
    gm->StopRoundEffect();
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

void Bonus4Script::requireFields(platform::RequiredFields& need) const {
  ChanceScreen::requireFields(need);
  need("Jaguar", Jaguar);
  need("Spriteshows", Spriteshows);
  need("numbers", numbers);
}

}  // namespace bonus
