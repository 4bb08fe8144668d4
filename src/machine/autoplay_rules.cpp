/*
 * Decides when an autoplay run stops, and for what reason. beforeSpin() and onDrawn() only look,
 * while afterSpin() also counts the spin, so it must be called exactly once for each finished
 * spin. Limits are measured against the stake and starting credit fixed at construction.
 */
#include "machine/autoplay_rules.h"

namespace machine {

std::string_view autoplayStopName(AutoplayStop reason) {
  switch (reason) {
    case AutoplayStop::kSpinsDone:
      return "all spins played";
    case AutoplayStop::kLossLimit:
      return "loss limit";
    case AutoplayStop::kWinLimit:
      return "win limit";
    case AutoplayStop::kBonusRound:
      return "bonus round";
    case AutoplayStop::kJackpot:
      return "jackpot";
    case AutoplayStop::kSenaPrize:
      return "sena prize";
    case AutoplayStop::kLowCredit:
      return "credit below the stake";
    case AutoplayStop::kPlayer:
      return "by the player";
    case AutoplayStop::kLeftScreen:
      return "left the screen";
    case AutoplayStop::kFocusLost:
      return "window in the background";
    case AutoplayStop::kRealityCheck:
      return "reality check";
    case AutoplayStop::kSettings:
      return "settings";
  }
  // Reached only by a value outside the enumerators. Having no default label lets the compiler
  // warn about a new reason left out above.
  return "unknown";
}

std::optional<AutoplayStop> AutoplayRules::beforeSpin(std::uint64_t credit) const {
  // Tested before the credit, so a run that spends its last credit on its last spin ends as all
  // spins played.
  if (remaining() <= 0) return AutoplayStop::kSpinsDone;
  if (credit < stake_) return AutoplayStop::kLowCredit;
  return std::nullopt;
}

std::optional<AutoplayStop> AutoplayRules::onDrawn(const SpinFeatures& features) const {
  if (!plan_.stopOnFeature) return std::nullopt;
  // The first match is the reason given: a spin with both a bonus round and a jackpot reports the
  // bonus round.
  if (features.bonusRound) return AutoplayStop::kBonusRound;
  if (features.jackpot) return AutoplayStop::kJackpot;
  if (features.senaPrize) return AutoplayStop::kSenaPrize;
  return std::nullopt;
}

// At a stake of 20, a win limit of 10 stops on a spin paying 200. A loss limit of 10 on a start of
// 1000 plays on at 800 and stops at 799; the credit is compared first because the unsigned
// subtraction would wrap after a gain.
std::optional<AutoplayStop> AutoplayRules::afterSpin(std::uint64_t credit, std::uint64_t paid) {
  ++finished_;
  if (plan_.winLimit > 0 && paid >= static_cast<std::uint64_t>(plan_.winLimit) * stake_) return AutoplayStop::kWinLimit;
  // Only a fall of more than the limit stops it: a loss of exactly the limit plays on.
  if (plan_.lossLimit > 0 && credit < startCredit_ &&
      startCredit_ - credit > static_cast<std::uint64_t>(plan_.lossLimit) * stake_)
    return AutoplayStop::kLossLimit;
  return beforeSpin(credit);
}

}  // namespace machine
