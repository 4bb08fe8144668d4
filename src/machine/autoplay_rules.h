#pragma once
// Autoplay's rules, apart from any screen: what a run was asked to do, and after each of
// its spins whether it must stop and why. Amounts are credits; limits are in stakes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "shell/player_choices.h"

namespace machine {

// Why an autoplay run ended. The first group the run finds by itself; the rest are asked
// for from outside (a press, the screen, a dialog).
enum class AutoplayStop : std::uint8_t {
  kSpinsDone,
  kLossLimit,
  kWinLimit,
  kBonusRound,
  kJackpot,
  kSenaPrize,
  kLowCredit,
  kPlayer,
  kLeftScreen,
  kFocusLost,
  kRealityCheck,
  kSettings,
};

// The reason as the log says it: "loss limit" in "Autoplay stopped: loss limit".
std::string_view autoplayStopName(AutoplayStop reason);

inline constexpr const auto& kAutoplaySpinCounts = shell::choice_values::kAutoplaySpins;
inline constexpr const auto& kAutoplayLossLimits = shell::choice_values::kAutoplayLossLimits;  // 0: none
inline constexpr const auto& kAutoplayWinLimits = shell::choice_values::kAutoplayWinLimits;    // 0: none

struct AutoplayPlan {
  std::int32_t spins = kAutoplaySpinCounts.front();
  std::int32_t lossLimit = 0;  // stop once the credit has fallen by more than this many stakes
  std::int32_t winLimit = 0;   // stop on a single spin that pays at least this many stakes
  bool stopOnFeature = true;   // stop on any bonus round, jackpot or sena prize
};

// What a spin's result holds beyond the credit, known as soon as it is drawn.
struct SpinFeatures {
  bool bonusRound = false;
  bool jackpot = false;
  bool senaPrize = false;
};

class AutoplayRules {
 public:
  AutoplayRules(const AutoplayPlan& plan, std::uint64_t stake, std::uint64_t startCredit)
      : plan_(plan), stake_(stake), startCredit_(startCredit) {}

  const AutoplayPlan& plan() const { return plan_; }
  std::uint64_t stake() const { return stake_; }
  // Spins not finished yet, the one under way included.
  int remaining() const { return plan_.spins - finished_; }

  // Whether another spin may start on `credit`.
  std::optional<AutoplayStop> beforeSpin(std::uint64_t credit) const;
  // A spin just drawn: whether its bonus round or award ends the run before it is shown.
  std::optional<AutoplayStop> onDrawn(const SpinFeatures& features) const;
  // A spin fully shown: the credit after it and everything it paid.
  std::optional<AutoplayStop> afterSpin(std::uint64_t credit, std::uint64_t paid);

 private:
  AutoplayPlan plan_;
  std::uint64_t stake_;
  std::uint64_t startCredit_;
  int finished_ = 0;
};

}  // namespace machine
