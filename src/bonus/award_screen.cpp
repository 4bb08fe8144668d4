#include "bonus/award_screen.h"

#include <charconv>
#include <optional>
#include <string>

#include "machine/count_up.h"
#include "machine/manager.h"
#include "platform/audio_channel.h"
#include "platform/label.h"
#include "shell/game_manager.h"

namespace bonus {
namespace {

// The number a credit label shows; nullopt when it shows anything else.
std::optional<std::uint64_t> shownNumber(const platform::Label& label) {
  std::uint64_t value = 0;
  const char* end = label.text.data() + label.text.size();
  const auto [at, error] = std::from_chars(label.text.data(), end, value);
  if (error != std::errc{} || at != end) return std::nullopt;
  return value;
}

}  // namespace

std::uint32_t awardStep(std::uint32_t units, std::uint32_t largeStep) {
  if (units > 1000) return largeStep;
  if (units >= 30) return 20;
  return 1;
}

void AwardScreen::start() {
  ready_ = startFrame(&shell::GameManager::PlayBonus6BG, Credit::kMachineLabel);
  if (!ready_) return;
  gm->PlayWinSound(fanfare());
  UpdateText();
  startRoutine(EndBonuss());
}

void AwardScreen::writeCredit(std::uint64_t credit) {
  if (CreditPlate) CreditPlate->text = std::to_string(credit);
}

platform::Routine AwardScreen::EndBonuss() {
  UpdateText();
  co_await platform::wait(0.5);
  if (gm->collectCoins) gm->collectCoins->play();
  const AwardCount prize = takePrize();
  std::uint32_t p = prize.units;
  // The machine screen writes plain digits there; anything else counts from the credit before the award.
  const std::uint64_t engineBefore = slot().getCredit() >= prize.credits ? slot().getCredit() - prize.credits : 0;
  const std::uint64_t creditBefore = CreditPlate ? shownNumber(*CreditPlate).value_or(engineBefore) : engineBefore;

  platform::Pace pace(machine::kStepsPerSecond);
  while (p != 0) {
    p -= awardStep(p, prize.largeStep);
    if (BonusText) BonusText->text = std::to_string(p);
    // Each unit counted stands for creditsPerUnit credits; the last step brings what the units leave out.
    writeCredit(p == 0 ? creditBefore + prize.credits
                       : creditBefore + std::uint64_t{prize.units - p} * prize.creditsPerUnit);
    co_await pace.next();
  }

  if (gm->collectCoins) gm->collectCoins->stop();
  co_await platform::wait(1);
  if (gm->BonusSounds) gm->BonusSounds->stop();
  gm->ResumeScreenMusic();  // the machine's song comes back after the round's
  mm->EndBonus();
}

}  // namespace bonus
