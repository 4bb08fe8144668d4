/*
 * Plays a pick round of one or two stages, with the engine's state deciding which stage a click
 * belongs to and whether another pick follows. OnClick_X makes the pick and starts EndBonuss, a
 * timed reveal that works from its own copy of the values. A pick that opens the second stage
 * leaves passingFrog_ set until settleSecondStage has cleared the panel. Once the state leaves
 * both frog stages the panel is locked, and tick waits for the press that hands back.
 */
#include "bonus/frog_script.h"

#include <algorithm>
#include <string>

#include "machine/g_manager.h"
#include "machine/manager.h"
#include "platform/animator.h"
#include "platform/audio_channel.h"
#include "platform/button.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace bonus {
namespace {

bool inFrogRound(engine::SlotState state) {
  return state == engine::SlotState::BONUS2 || state == engine::SlotState::BONUS3;
}

}  // namespace

void Bonus2Script::start() {
  ready_ = startFrame(&shell::GameManager::PlayBonus2BG, Credit::kOwnLabel);
  if (!ready_) return;
  // Reopened in its second stage (the screen was left, or the game restarted): that stage's look and music.
  if (slot().getState() == engine::SlotState::BONUS3) {
    // startFrame has already started the first stage's music, so this stops it and plays the
    // second stage's.
    startSecondStageMusic();
    if (BGImageFor3) BGImageFor3->sprite = Bonus3BGSprite;
  }
  startRoutine(StartAnimations());
  flag = 1;
  if (platform::SceneObject* first = frog(1)) runtime().focus().set(first->get<platform::Button>());
}

platform::SceneObject* Bonus2Script::frog(int n) const {
  if (!Panel || n < 1 || n > kFrogs) return nullptr;
  return Panel->find(std::to_string(n));
}

void Bonus2Script::setFrog(int pos, std::string_view parameter, bool value) {
  if (auto* object = frog(pos + 1))
    if (auto* animator = object->get<platform::Animator>()) animator->setBool(parameter, value);
}

// The waits add up, so the frogs start one after another, the last between 0.5 and 2.5 seconds in.
platform::Routine Bonus2Script::StartAnimations() {
  for (int pos = 0; pos < kFrogs; ++pos) {
    co_await platform::wait(runtime().random().rangeReal(0.1f, 0.5f));
    setFrog(pos, "animate", true);
  }
}

void Bonus2Script::OnClick_X(std::uint32_t i) {
  if (!playing() || gameOver) return;
  gm->PlayFrogClick();
  const std::uint32_t pos = i - 1;
  // Chosen from the state before the pick: b is 0 for first-stage pictures and 1 for second-stage
  // ones, so the pick that opens the second stage still shows first-stage values.
  int b = 0;
  std::int32_t picked = -1;
  if (slot().getState() == engine::SlotState::BONUS3) {
    if (BGImageFor3) BGImageFor3->sprite = Bonus3BGSprite;
    picked = slot().bonus3Pick(pos);
    shareValues();
    b = 1;
  } else if (slot().getState() == engine::SlotState::BONUS2) {
    picked = slot().bonus2Pick(pos);
    shareValues();
  }
  if (picked == 0) {
    // A second-stage pick before the passage's reveal is done: finish the passage now, so
    // it cannot hide or overwrite what this pick reveals.
    if (b == 1 && passingFrog_ >= 0) {
      // The old reveal must stop before the panel is settled, or it would wake later and hide the
      // new values. Example: frog 3 opens the second stage (passingFrog_ 2) and frog 1 is clicked
      // a second later.
      stopRoutine(reveal_);
      settleSecondStage(passingFrog_);
    }
    Revealed revealed;
    std::copy_n(gmm->bonusValues->begin(), kFrogs, revealed.classes.begin());
    // The state is read again after the pick; BONUS3 now means that this pick led into the second
    // stage.
    revealed.opensSecondStage = slot().getState() == engine::SlotState::BONUS3;
    if (revealed.opensSecondStage) passingFrog_ = static_cast<int>(pos);
    reveal_ = startRoutine(EndBonuss(static_cast<int>(pos), b, revealed));
  }
  // Still in a frog stage, so another pick is due and the frogs are set moving again.
  if (inFrogRound(slot().getState())) {
    startRoutine(StartAnimations());
    return;
  }
  gameOver = true;
  overFrame_ = runtime().frameCount();
  if (Hint) Hint->hide();
  if (Panel) lockControls(*Panel);
}

void Bonus2Script::showValue(int pos, std::int32_t valueClass, int b) {
  platform::SceneObject* object = frog(pos + 1);
  // Classes index the picture arrays from 0, so anything outside 0 to 4 shows nothing.
  if (!object || object->childCount() == 0 || valueClass < 0 || valueClass >= kFrogs) return;
  platform::SceneObject& value = *object->child(0);
  if (auto* image = value.get<platform::Image>())
    image->sprite = (b == 1 ? bonus3Images : bonus2Imgages)[static_cast<std::size_t>(valueClass)];
  value.show();
}

// Reached from start, the reveal and the settling; the flag keeps a second call from restarting
// the music.
void Bonus2Script::startSecondStageMusic() {
  if (secondStageMusic_) return;
  secondStageMusic_ = true;
  if (gm->BonusSounds) gm->BonusSounds->stop();
  gm->PlayBonus3BG();
}

void Bonus2Script::settleSecondStage(int pos) {
  startSecondStageMusic();
  if (BGImageFor3) BGImageFor3->sprite = Bonus3BGSprite;
  for (int n = 1; n <= kFrogs; ++n)
    if (platform::SceneObject* object = frog(n); object && object->childCount() > 0) object->child(0)->hide();
  setFrog(pos, "goup", false);
  passingFrog_ = -1;
}

// The picked frog's value shows after 1 second and all five after 2; a reveal that opens the
// second stage settles it after 4.
platform::Routine Bonus2Script::EndBonuss(int i, int b, Revealed revealed) {
  setFrog(i, "goup", true);
  co_await platform::wait(1);
  showValue(i, revealed.classes[static_cast<std::size_t>(i)], b);
  co_await platform::wait(1);
  for (int pos = 0; pos < kFrogs; ++pos) showValue(pos, revealed.classes[static_cast<std::size_t>(pos)], b);
  UpdateText();
  if (gm->collectCoins) gm->collectCoins->stop();
  if (!revealed.opensSecondStage) {
    if (gameOver && OverCue) OverCue->show();
    co_return;
  }
  startSecondStageMusic();
  co_await platform::wait(2);
  settleSecondStage(i);
}

void Bonus2Script::tick(float /*dt*/) {
  // Once flag is 5, playing() is false and both ticks and clicks are ignored.
  if (!playing() || flag != 1 || !gameOver || !handBackPressed(overFrame_)) return;
  if (gm->collectCoins) gm->collectCoins->stop();
  if (gm->BonusSounds) gm->BonusSounds->stop();
  gm->ResumeScreenMusic();  // the machine's song comes back after the round's
  mm->EndBonus();
  flag = 5;
}

void Bonus2Script::requireFields(platform::RequiredFields& need) const {
  BonusScreen::requireFields(need);
  need("Panel", Panel && Panel->childCount() >= kFrogs);
  need("Hint", Hint);
  need("OverCue", OverCue);
  need("BGImageFor3", BGImageFor3);
  need("Bonus3BGSprite", Bonus3BGSprite);
  need("bonus2Imgages", bonus2Imgages);
  need("bonus3Images", bonus3Images);
}

}  // namespace bonus
