// How each round's prize is made, written under it: the sums in each language, and on the
// jaguar, roulette and dice screens the figures of a forced round once it shows its result.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bonus/dice_script.h"
#include "bonus/jaguar_script.h"
#include "bonus/prize_sum.h"
#include "bonus/roulette_script.h"
#include "chance_rig.h"

namespace chance_test {
namespace {

using bonus::RoundFigures;
using engine::SlotState;
using Language = shell::Translate::Language;

TEST(PrizeSum, NamesTheValuesTheMultiplierAndTheBetAndTheirProductInEachLanguage) {
  struct Case {
    RoundFigures figures;
    Language language;
    const char* sum;
  };
  // The figures run: round, values, multiplier, bet, wheel, line prize, prize. Suns add up first,
  // so (50 + 20 + 10) × 3 × 2 = 480. Six suns are written as their total, 330, instead of term by
  // term. The dice leave the multiplier and bet out: 40 × 6 = 240, although 3 and 2 are given.
  const Case cases[] = {
      {{SlotState::BONUS1, {50, 20, 10}, 3, 2, 0, 0, 480}, Language::English, "(50 + 20 + 10) × BONUS 3 × BET 2 = 480"},
      {{SlotState::BONUS1, {100}, 1, 5, 0, 0, 500}, Language::Spanish, "100 × BONO 1 × APUESTA 5 = 500"},
      {{SlotState::BONUS1, {100, 50, 20, 10, 100, 50}, 1, 1, 0, 0, 330},
       Language::English,
       "SUNS 330 × BONUS 1 × BET 1 = 330"},
      {{SlotState::BONUS1, {}, 3, 2, 0, 0, 0}, Language::English, ""},  // no good sun yet
      {{SlotState::BONUS2, {150}, 3, 2, 0, 0, 900}, Language::Portuguese, "150 × BÔNUS 3 × APOSTA 2 = 900"},
      {{SlotState::BONUS4, {173}, 3, 2, 0, 0, 1038}, Language::English, "173 × BONUS 3 × BET 2 = 1038"},
      {{SlotState::BONUS4, {314}, 2, 1, 0, 0, 628}, Language::Portuguese, "314 × BÔNUS 2 × APOSTA 1 = 628"},
      {{SlotState::BONUS5, {50}, 2, 2, 10, 0, 2000}, Language::English, "50 × BONUS 2 × BET 2 × WHEEL 10 = 2000"},
      {{SlotState::BONUS5, {50}, 1, 1, 10, 0, 500}, Language::Spanish, "50 × BONO 1 × APUESTA 1 × RULETA 10 = 500"},
      {{SlotState::BONUS6, {6}, 3, 2, 0, 40, 240}, Language::Portuguese, "PRÊMIO DA LINHA 40 × DADO 6 = 240"},
      {{SlotState::BONUS6, {1}, 3, 2, 0, 40, 40}, Language::Spanish, "PREMIO DE LÍNEA 40 × DADO 1 = 40"},
      {{SlotState::BONUS4, {173}, 0, 2, 0, 0, 0}, Language::English, ""},  // no multiplier: nothing to explain
  };
  for (const Case& c : cases) EXPECT_EQ(bonus::prizeSum(c.figures, c.language), c.sum);
}

// The sum under a chance round's prize, every frame until the round is over and the frame after.
struct Sums {
  // Non-empty texts alone are stored here, so an empty vector means that no sum showed up to and
  // including the check that found the round over.
  std::vector<std::string> whileRunning;
  std::string atTheEnd;
};

// Plays one round with forced draws and samples its sum. A missing screen or label is recorded as
// a failure and an empty result returned, since gtest's ASSERT macros work only in functions
// returning void.
Sums playRound(ChanceRig& rig, SlotState round, std::string_view screenName, std::vector<std::int32_t> draws) {
  rig.start();
  rig.playSpin(round);
  const auto queue = [&] {
    for (const std::int32_t d : draws) rig.random().forced().push(d);
  };
  // The jaguar's and the roulette's draws must be waiting before their screen opens. The dice's
  // are queued just before the throw instead.
  if (round != SlotState::BONUS6) queue();
  Sums sums;
  platform::SceneObject* screen = rig.awaitScreen(screenName);
  auto* chance = screen ? screen->get<bonus::ChanceScreen>() : nullptr;
  auto* explains = screen ? screen->get<bonus::PrizeSum>() : nullptr;
  if (!chance || !explains || !explains->Sum) {
    ADD_FAILURE() << screenName << " has no prize sum";
    return sums;
  }
  // The lookup also tells the rounds apart: the dice script is found on the dice screen, and that
  // round needs a click to get going.
  if (auto* dice = screen->get<bonus::Bonus6Script>()) {
    queue();
    dice->OnDiceClick();
  }
  rig.runUntil(
      [&] {
        // The text is sampled before gameover is read, so a sum already visible when the round
        // ends counts as too early as well.
        if (!explains->Sum->text.empty()) sums.whileRunning.push_back(explains->Sum->text);
        return chance->gameover;
      },
      20);
  // The sum is expected after gameover, so one more frame runs before the final text is taken.
  rig.backend().step();
  sums.atTheEnd = explains->Sum->text;
  return sums;
}

TEST(PrizeSum, EachChanceRoundExplainsItsPrizeOnceItShowsIt) {
  struct Case {
    SlotState round;
    const char* screen;
    std::vector<std::int32_t> draws;
    const char* language;
    // The sum from the engine's multiplier m, bet b and line prize p.
    std::string (*expected)(std::uint32_t m, std::uint32_t b, std::uint32_t p);
  };
  // The jaguar's draw of 207 shows as 307, as its numbers start at 100. The roulette's 50 × 10
  // gives the 500 in its product; with multiplier 1 and bet 2 that is 1000. The lambdas capture
  // nothing, which lets them convert to the plain function pointer in Case.
  const Case cases[] = {
      {SlotState::BONUS4,
       "Bonus4",
       {307 - 100},
       "en",
       [](std::uint32_t m, std::uint32_t b, std::uint32_t) {
         return fmt::format("307 × BONUS {} × BET {} = {}", m, b, 307 * m * b);
       }},
      {SlotState::BONUS5,
       "Bonus5",
       {80, 10},
       "es",
       [](std::uint32_t m, std::uint32_t b, std::uint32_t) {
         return fmt::format("50 × BONO {} × APUESTA {} × RULETA 10 = {}", m, b, 500 * m * b);
       }},
      {SlotState::BONUS6,
       "Bonus6",
       {50, 6},
       "pt",
       [](std::uint32_t, std::uint32_t, std::uint32_t p) {
         return fmt::format("PRÊMIO DA LINHA {} × DADO 6 = {}", p, 6 * p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ChanceRig rig;
    // The language is set before playRound starts the rig, so the whole round runs in it.
    rig.backend().setDeviceLanguage(c.language);
    const Sums sums = playRound(rig, c.round, c.screen, c.draws);
    EXPECT_TRUE(sums.whileRunning.empty()) << "nothing given away before the round shows it: "
                                           << (sums.whileRunning.empty() ? "" : sums.whileRunning.front());
    // The figures are read after the round, so the expected sum uses the multiplier, bet and line
    // prize this spin really had.
    const engine::Slot& slot = rig.slot();
    EXPECT_EQ(sums.atTheEnd, c.expected(slot.getBonusMultiplier(), slot.getBet(), slot.getSlotPrize()));
  }
}

}  // namespace
}  // namespace chance_test
