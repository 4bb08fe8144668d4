/*
 * Plays the sun-pick round on the machine's slot: a click turns the pressed control into a sun
 * number, passes the pick to the slot, then reads the slot's state again to choose between going
 * on and ending. The round lasts while that state is BONUS1; after that EndBonuss sets gameover
 * and locks the suns. From then on tick waits for a press and hands back, and p at 5 closes the
 * click handlers and tick.
 */
#include "bonus/sun_script.h"

#include <charconv>
#include <string>

#include "machine/g_manager.h"
#include "machine/manager.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace bonus {

void Bonus1Script::start() {
  ready_ = startFrame(&shell::GameManager::PlayBonus1BG, Credit::kOwnLabel);
  if (!ready_) return;
  UpdateText();
  showEarlierPicks();
  if (platform::SceneObject* first = sun(firstUnpicked())) runtime().focus().set(first->get<platform::Button>());
}

int Bonus1Script::firstUnpicked() const {
  const auto& values = slot().getBonusValues();
  for (int n = 1; n <= kSuns; ++n)
    if (values[static_cast<std::size_t>(n - 1)] == 0) return n;
  // No sun is left at 0, so the focus falls back to sun 1.
  return 1;
}

void Bonus1Script::showEarlierPicks() {
  // The frog rounds keep other numbers in the same values, so these are read as suns only in
  // BONUS1.
  if (slot().getState() != engine::SlotState::BONUS1) return;
  const auto& values = slot().getBonusValues();
  for (int n = 1; n <= kSuns; ++n) {
    const std::int32_t value = values[static_cast<std::size_t>(n - 1)];
    platform::SceneObject* picked = sun(n);
    if (value <= 0 || !picked) continue;
    if (picked->childCount() > 0)
      if (auto* label = picked->child(0)->get<platform::Label>()) label->text = std::to_string(value);
    if (auto* animator = picked->get<platform::Animator>()) animator->setBool("good", true);
  }
}

platform::SceneObject* Bonus1Script::sun(int n) const {
  if (!Suns || n < 1 || n > kSuns) return nullptr;
  return Suns->find(std::to_string(n));
}

int Bonus1Script::sunNumber(const platform::SceneObject* control) const {
  if (!control) return 0;
  const std::string& name = control->name();
  int n = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must be the number: "3b" parses as 3 but leaves a rest, so it gives 0.
  if (error != std::errc{} || end != name.data() + name.size()) return 0;
  // The name alone is not enough: any control of any screen may be called "3".
  return sun(n) == control ? n : 0;
}

void Bonus1Script::OnAnySunClick() {
  if (!playing() || gameover) return;
  platform::SceneObject* picked = runtime().lastPressed();
  const int n = sunNumber(picked);
  if (n == 0) return;
  const auto pos = static_cast<std::uint32_t>(n - 1);
  if (slot().getState() == engine::SlotState::BONUS1) {
    slot().bonus1Pick(pos);
    UpdateText();
    shareValues();
    const std::string value = std::to_string((*gmm->bonusValues)[pos]);
    if (value.find('-') == std::string::npos && picked->childCount() > 0)
      if (auto* label = picked->child(0)->get<platform::Label>()) label->text = value;
  }
  auto* animator = picked->get<platform::Animator>();
  // Read again, because the pick above may have ended the round.
  if (slot().getState() == engine::SlotState::BONUS1) {
    if (animator) animator->setBool("good", true);
    return;
  }
  if (animator) animator->setBool("bad", true);
  p = 1;
  startRoutine(EndBonuss());
}

void Bonus1Script::OnNumberedSun(int n) {
  if (!playing()) return;
  if (slot().getState() == engine::SlotState::BONUS1) {
    gm->PlayGoodSun();
    slot().bonus1Pick(static_cast<std::uint32_t>(n - 1));
    UpdateText();
    shareValues();
  }
  // Not an else: the pick just made, or the one OnAnySunClick made for the same press, may have
  // ended the round.
  if (slot().getState() != engine::SlotState::BONUS1) {
    gm->PlayBadSun();
    startRoutine(EndBonuss());
  }
}

platform::Routine Bonus1Script::EndBonuss() {
  // Both click handlers can start this for one press; gameover lets only the first lock the suns
  // and record the frame.
  if (!gameover) {
    gameover = true;
    overFrame_ = runtime().frameCount();
    if (Suns) lockControls(*Suns);
    if (Hint) Hint->hide();
    if (OverCue) OverCue->show();
  }
  co_await platform::wait(1);
}

void Bonus1Script::tick(float /*dt*/) {
  if (!playing() || !gameover || p != 1 || !handBackPressed(overFrame_)) return;
  // Set before the calls, so that playing() is false from here on and EndBonus is called once.
  p = 5;
  gm->StopBonusSound();
  mm->EndBonus();
}

void Bonus1Script::requireFields(platform::RequiredFields& need) const {
  BonusScreen::requireFields(need);
  need("Suns", Suns && Suns->childCount() >= 12);
  need("Hint", Hint);
  need("OverCue", OverCue);
}

}  // namespace bonus
