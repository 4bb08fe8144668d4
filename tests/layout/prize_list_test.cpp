// The prize list's figures of the game being played: the return page against a fresh run of
// the simulator, the player's own figures, prizes at the bet, and jackpots as the machine writes them.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "art/paytable_sprites.h"
#include "engine/bonus_autoplay.h"
#include "menu_game.h"
#include "shell/game_manager.h"
#include "sweep.h"

namespace menu_test {
namespace {

// The tests set a game to given lines and bet, then compare what the prize list writes with
// figures got another way: a simulator sweep, the slot's own statistics and the paytable entries.
// PrizeListGame writes a saved jackpot before start(), sets lines and bet on the running slot, and
// leaves opening the list to the test. After changing the slot, the tests call open() again before
// reading labels through page() or text().
struct PrizeListGame : MenuGame {
  explicit PrizeListGame(std::string language = "en", int lines = 25, int bet = 1, std::int32_t savedJackpot1 = 0)
      : MenuGame(options(language)) {
    // Zero stands for "no saved jackpot" and leaves the settings untouched. Any other value is
    // written before start(), so that the game launches with it.
    if (savedJackpot1 != 0) {
      game.backend().settings().setInt("PFLAGS", 1);
      game.backend().settings().setInt("PJACKPOT1", savedJackpot1);
    }
    EXPECT_TRUE(start());
    engine::Slot& slot = *game.controller()->slot;
    // lineUp() is called until the wanted number of lines comes up; the bound of 25 keeps a number
    // that never comes up from looping for good.
    for (int i = 0; i < 25 && static_cast<int>(slot.getLines()) != lines; ++i) slot.lineUp();
    slot.setBet(static_cast<std::uint16_t>(bet));
  }
  // Static because it runs in the base class's initializer, before the members of this object may
  // be used.
  static game::HeadlessGameOptions options(std::string language) {
    game::HeadlessGameOptions o;
    o.language = std::move(language);
    return o;
  }
  engine::Slot& slot() { return *game.controller()->slot; }
  void open() {
    if (screen() == names::kPrizeList) {  // built afresh, as when the machine screen opens it
      game.runtime().loadScreen(names::kMainMenu);
      EXPECT_TRUE(game.runUntilScreen(names::kMainMenu));
    }
    game.runtime().loadScreen(names::kPrizeList);
    EXPECT_TRUE(game.runUntilScreen(names::kPrizeList));
  }
  std::string page(std::string_view label) {
    return text(fmt::format("{}/{}/{}", names::kPrizePages, names::kReturnPage, label));
  }
};

// Reads the first capture group of the first match, so a pattern needs its first group round the
// digits. Without a match it records a failure and returns NAN, which then fails a nearness check
// too instead of passing by chance.
double number(const std::string& text, const std::string& pattern) {
  std::smatch found;
  if (!std::regex_search(text, found, std::regex(pattern))) {
    ADD_FAILURE() << "no " << pattern << " in " << text;
    return NAN;
  }
  return std::stod(found[1].str());
}

TEST(PrizeList, TheReturnPageShowsWhatAFreshSimulatorRunMeasuresWithinItsInterval) {
  slotsim::Options run;
  run.spins = 300000;
  run.shares = 8;
  run.threads = 4;
  for (const auto& [lines, bet] : {std::pair{25, 1}, std::pair{25, 6}, std::pair{9, 4}}) {
    SCOPED_TRACE(fmt::format("{} lines, bet {}", lines, bet));
    PrizeListGame g("en", lines, bet);
    g.open();
    EXPECT_EQ(g.page("Setting"),
              fmt::format("At {} lines and a bet of {} per line (a stake of {}):", lines, bet, lines * bet));
    // Two conditions must both hold, so of the three settings only 25 lines at bet 6 expects
    // jackpots: 25 at bet 1 misses the bet and 9 at bet 4 misses the lines.
    const bool jackpotsOn = lines == 25 && bet >= 2;
    EXPECT_TRUE(
        g.page("Jackpots").starts_with(jackpotsOn ? "The jackpots are in play" : "The jackpots are not in play"))
        << g.page("Jackpots");
    std::string failure;
    const slotsim::SweepRow fresh = slotsim::sweepRow(run, 4242, lines, bet, failure);
    ASSERT_TRUE(failure.empty()) << failure;
    const double spins = static_cast<double>(run.spins);
    const double rounding = 0.0005;  // the page writes tenths of a percent

    const double shownReturn = number(g.page("Figure"), R"(pays back (\d+\.\d) %)") / 100;
    // Half the width of the run's 95 % interval is the allowed distance, and the rounding of the
    // page comes on top of it.
    const double halfWidth = (fresh.rtpCi95[1] - fresh.rtpCi95[0]) / 2;
    EXPECT_NEAR(shownReturn, fresh.rtpLongRun, halfWidth + rounding);

    const double shownHits = number(g.page("Hits"), R"((\d+\.\d) % of spins)") / 100;
    const double p = fresh.hitFrequency;
    // The hit frequency is a share of independent spins, so 1.96 standard errors make its 95 %
    // band. With p at 0.25 over 300000 spins that is about 0.00155, or 0.00205 with the rounding.
    EXPECT_NEAR(shownHits, p, 1.96 * std::sqrt(p * (1 - p) / spins) + rounding);

    // Each round's count in the fresh run, against what the page's "1 in N" expects of as many spins.
    const std::string rounds = g.page("Bonus1") + "\n" + g.page("Bonus2");
    // The order must match spinsPerBonus, because one index is used for both.
    const char* names[] = {"Sun pick", "Frog", "Frog, second stage", "Jaguar", "Roulette", "Dice"};
    for (std::size_t round = 0; round < 6; ++round) {
      // The line start keeps a name from matching in the middle of another line, and its group
      // does not capture, so the number stays group 1, the one number() reads.
      const double every = number(rounds, std::string("(?:^|\n)") + names[round] + R"(: 1 in (\d+) spins)");
      ASSERT_TRUE(fresh.spinsPerBonus[round].has_value()) << names[round];
      const double expected = spins / every, seen = spins / *fresh.spinsPerBonus[round];
      // The count of a rare round scatters by about the square root of its expected value, and
      // 3.29 of those make a 99.9 % band. The second term covers N being written as a whole
      // number. For "1 in 200" the expected count is 1500 and the allowance about 127 + 4.
      EXPECT_NEAR(seen, expected, 3.29 * std::sqrt(expected) + expected / (2 * every)) << names[round];
    }
  }
}

TEST(PrizeList, ThePlayersOwnFiguresAreTheStatisticsOfThisRun) {
  PrizeListGame g("en", 20, 2);
  g.open();
  EXPECT_EQ(g.page("Player"), "Your own play since the game started: no spins yet.");
  for (int spin = 0; spin < 25; ++spin) {
    ASSERT_EQ(g.slot().play(), 0);
    // A bonus round is played out before the next spin, so that all 25 calls of play() can return
    // 0.
    engine::playOutBonus(g.slot());
  }
  // The list is already showing, so open() goes by way of the main menu and the text is made from
  // the new statistics.
  g.open();
  const engine::SlotStats stats = g.slot().stats();
  // 20 lines at a bet of 2 stake 40 a spin, so 25 spins stake 1000.
  EXPECT_EQ(stats.creditIn, 25 * 40);
  EXPECT_EQ(g.page("Player"),
            fmt::format("Your own play since the game started: 25 spins, staked 1000, paid {}: a return of {:.1f} %.",
                        stats.creditOut, 100.0 * static_cast<double>(stats.creditOut) / 1000));
}

TEST(PrizeList, PrizesShowTheirCreditsAtTheBetAndJackpotsReadAsOnTheMachinesPlates) {
  struct Case {
    const char* language;
    const char* pays;
    const char* round;
  };
  const Case cases[] = {
      {"en", "Pays the plate's figure times 100: now 200123 credits, never less than 200000.", "JAGUAR"},
      {"pt", "Paga o valor da placa vezes 100: agora 200123 créditos, nunca menos de 200000.", "ONÇA"},
      {"es", "Paga la cifra de la placa por 100: ahora 200123 créditos, nunca menos de 200000.", "JAGUAR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    PrizeListGame g(c.language, 25, 3, 20012345);  // a saved jackpot of 200123.45 credits
    ASSERT_EQ(g.slot().getBet(), 3u);
    g.open();
    const std::string jackpot = fmt::format("{}/Jackpots/Jackpot1/", names::kPrizePages);
    // The plate writes a hundredth of the credits, cut to two decimals after a comma: 200123.45
    // credits become 2001,23. Times 100 that gives the 200123 credits of the sentence beside it.
    EXPECT_EQ(g.text(jackpot + "Minimum"), "2001,23");
    EXPECT_EQ(g.text(jackpot + "Pays"), c.pays);
    g.game.runtime().loadScreen(names::kGameplay);
    ASSERT_TRUE(g.game.runUntilScreen(names::kGameplay));
    g.game.backend().advance(1);
    const auto* plate = g.game.runtime().find(names::gameplay::kJackpots[0]);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->get<platform::Label>()->text, "2001,23") << "the machine writes it the same";

    g.slot().setBet(3);  // the machine screen started with the saved lines and bet
    g.open();
    // The sevens' picture: its line prizes at bet 3, and the jaguar's entries name their round.
    const std::string sevens = fmt::format("{}/Paytable1/Prizes9/", names::kPrizePages);
    const auto entries = art::paytableEntries(9);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string shown = g.text(fmt::format("{}Prize{}", sevens, i + 1));
      if (entries[i].prize > 0) {
        EXPECT_EQ(shown, fmt::format("×3 = {}", 3 * entries[i].prize));
      }
      // A prize of 0 marks an entry that shows a jackpot instead of a line prize: jackpot 1 reads
      // the saved figure, and the other reads 500,00, as nothing was saved for it.
      if (entries[i].prize == 0) {
        EXPECT_EQ(shown, entries[i].jackpot == 1 ? "2001,23" : "500,00");
      }
    }
    EXPECT_EQ(g.text(fmt::format("{}/Paytable1/Prizes5/Prize1", names::kPrizePages)), c.round);
  }
}

}  // namespace
}  // namespace menu_test
