// The words of a history page: lines numbered as the machine numbers them, a prize named
// only when the spin won it, and the time as the device's clock showed it.

#include "shell/history_text.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Language = Translate::Language;

// A spin that won nothing: 25 lines at bet 1 stake 25, and 1000 - 25 leaves 975. Each test sets
// only the fields it is about, so the credit figures are not adjusted to the prizes added.
engine::SpinRecord aSpin() {
  engine::SpinRecord r;
  r.number = 7;
  r.time = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
  r.lines = 25;
  r.bet = 1;
  r.stake = 25;
  r.creditBefore = 1000;
  r.creditAfter = 975;
  return r;
}

bool says(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(HistoryText, LinesAreNumberedAsTheMachineNumbersThem) {
  engine::SpinRecord r = aSpin();
  r.linePrize = 30;
  r.lineMask = (1u << 0) | (1u << 20) | (1u << 24);  // the first pay line and the first and last columns
  EXPECT_TRUE(says(historyTexts(r, Language::English, {}).figures, "Line prize 30 (lines 1, 21, 25)"));
}

TEST(HistoryText, EachWinningLineReadsAsTheMachineToldIt) {
  engine::SpinRecord r = aSpin();
  // Puts icon 1 on row 1 of every reel, the middle row, which is the line that bit 0 of the mask
  // marks as won. The count of 5 in the text comes from these cells.
  for (int reel = 0; reel < engine::kReels; ++reel) r.icons[static_cast<std::size_t>(engine::cellIndex(reel, 1))] = 1;
  r.bet = 2;
  r.linePrize = 100;
  r.lineMask = 1u;
  EXPECT_TRUE(says(historyTexts(r, Language::English, {}).figures, "LINE 1: 5 × GRAPES = 100"));
  EXPECT_TRUE(says(historyTexts(r, Language::Spanish, {}).figures, "LÍNEA 1: 5 × UVAS = 100"));
}

TEST(HistoryText, APrizeIsNamedOnlyWhenTheSpinWonIt) {
  struct Case {
    const char* name;
    void (*win)(engine::SpinRecord&);
    const char* words;
  };
  // Each lambda captures nothing, so it converts to the plain function pointer in Case. The round
  // case records no steps, which is why its prize reads +0.
  const Case cases[] = {
      {"jackpot", [](engine::SpinRecord& r) { r.jackpotLevel = 2, r.jackpotPrize = 100004; },
       "Jackpot 2: 100004 credits"},
      {"sena", [](engine::SpinRecord& r) { r.senaPrize = 20000; }, "Sena: 20000"},
      {"bad luck", [](engine::SpinRecord& r) { r.badLuckPrize = 50; }, "Black cat: 50"},
      {"round", [](engine::SpinRecord& r) { r.round = engine::SlotState::BONUS5; }, "Bonus round: Roulette, +0"},
  };
  const std::string plain = historyTexts(aSpin(), Language::English, {}).figures;
  for (const Case& c : cases) {
    engine::SpinRecord r = aSpin();
    c.win(r);
    EXPECT_TRUE(says(historyTexts(r, Language::English, {}).figures, c.words)) << c.name;
    // The same words must be absent from the plain spin; otherwise finding them above would not
    // show that the win put them there.
    EXPECT_FALSE(says(plain, c.words)) << c.name;
  }
  EXPECT_TRUE(says(plain, "No line prize"));
  EXPECT_TRUE(says(plain, "Credit 1000 → 975"));
}

// The offset is added to the stored UTC time: 22:13:20 less three hours reads 19:13, with the
// seconds dropped, while an empty offset leaves 22:13. A round with no steps recorded reads as not
// yet played.
TEST(HistoryText, TheTimeIsTheDevicesAndTheRoundNotYetPlayedSaysSo) {
  engine::SpinRecord r = aSpin();
  r.round = engine::SlotState::BONUS1;
  r.multiplier = 2;
  const HistoryTexts pt = historyTexts(r, Language::Portuguese, std::chrono::hours{-3});
  EXPECT_EQ(pt.heading, "Giro 7 · 14/11/2023 19:13");
  EXPECT_EQ(pt.steps, "Escolha o sol, multiplicador 2:\nainda não jogada");
  EXPECT_EQ(historyTexts(r, Language::English, {}).heading, "Spin 7 · 2023-11-14 22:13");
}

}  // namespace
}  // namespace shell
