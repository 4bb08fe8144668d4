#pragma once
// The choices a player makes on the settings screen, each kept on a key of its own
// (never one of the saved game's original keys). A stored value that is not one of the
// choice's values reads as its default, logged once per key for the run.

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/slot_defs.h"
#include "platform/services/log.h"
#include "platform/services/settings_store.h"

namespace shell {

struct Choice {
  std::string_view key;
  std::span<const std::int32_t> values;  // every value the key may hold
  std::int32_t fallback;                 // when the key was never written, or holds anything else
  std::string_view fallbackName = {};    // what the fallback means, for the log, where it is no number

  bool allows(std::int32_t value) const;
};

namespace choice_values {
template <std::int32_t First, std::int32_t Last>
inline constexpr auto kRange = [] {
  std::array<std::int32_t, Last - First + 1> values{};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(values.size()); ++i) values[i] = First + i;
  return values;
}();
inline constexpr std::int32_t kOffOn[] = {0, 1};
// Stored as Translate::Language; kDeviceLanguage (never stored) means "as the device says".
inline constexpr std::int32_t kLanguages[] = {0, 1, 2};
inline constexpr std::int32_t kSpeeds[] = {0, 1, 2};
inline constexpr std::int32_t kRealityMinutes[] = {0, 30, 60, 120};  // 0: off
inline constexpr std::array<std::int32_t, 5> kAutoplaySpins = {10, 25, 50, 100, 250};
inline constexpr std::array<std::int32_t, 4> kAutoplayLossLimits = {0, 10, 50, 100};  // in stakes; 0: none
inline constexpr std::array<std::int32_t, 4> kAutoplayWinLimits = {0, 20, 50, 100};   // in stakes; 0: none
}  // namespace choice_values

inline constexpr std::int32_t kDeviceLanguage = -1;

enum class SpinSpeed : std::int32_t { kNormal = 0, kQuick = 1, kTurbo = 2 };

inline constexpr Choice kLanguageChoice{"x.settings.language", choice_values::kLanguages, kDeviceLanguage,
                                        "the device's language"};
inline constexpr Choice kSpinSpeedChoice{"x.play.speed", choice_values::kSpeeds, 0};
inline constexpr Choice kQuietReturnsChoice{"x.play.quietreturns", choice_values::kOffOn, 0};
inline constexpr Choice kReducedMotionChoice{"x.view.reducedmotion", choice_values::kOffOn, 0};
inline constexpr Choice kLargerTextChoice{"x.view.largertext", choice_values::kOffOn, 0};
inline constexpr Choice kRealityCheckChoice{"x.session.realitycheck", choice_values::kRealityMinutes, 60};
inline constexpr Choice kSessionPlateChoice{"x.session.plate", choice_values::kOffOn, 1};
// The machine's lines and bet, kept across launches.
inline constexpr Choice kLinesChoice{"x.machine.lines", choice_values::kRange<1, engine::kMaxLines>, engine::kMaxLines};
inline constexpr Choice kBetChoice{"x.machine.bet", choice_values::kRange<1, engine::kMaxBet>, 1};
// The autoplay panel's last choices.
inline constexpr Choice kAutoplaySpinsChoice{"x.autoplay.spins", choice_values::kAutoplaySpins, 10};
inline constexpr Choice kAutoplayLossChoice{"x.autoplay.losslimit", choice_values::kAutoplayLossLimits, 0};
inline constexpr Choice kAutoplayWinChoice{"x.autoplay.winlimit", choice_values::kAutoplayWinLimits, 0};
inline constexpr Choice kAutoplayBonusStopChoice{"x.autoplay.bonusstop", choice_values::kOffOn, 1};

class ChoiceStore {
 public:
  ChoiceStore(platform::SettingsStore& settings, platform::Log& log) : settings_(settings), log_(log) {}

  std::int32_t read(const Choice& choice);
  bool isOn(const Choice& choice) { return read(choice) != 0; }
  // False when the store could not write it (or the value is not one of the choice's);
  // what was stored stays.
  bool write(const Choice& choice, std::int32_t value);

 private:
  platform::SettingsStore& settings_;
  platform::Log& log_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace shell
