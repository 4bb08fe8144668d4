/*
 * Checks that the slot's maths can be written as JSON and read back, and that a faulty document is
 * refused. Apart from the digest test, the tests begin with the built-in tables written out as a
 * document and edit or rename parts of it where needed. What is read back is compared as text,
 * through the look-ups or by the prizes the evaluator pays. A document that cannot be used throws
 * a MathFileError whose text starts with the path of the fault.
 */
#include "engine/math_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prize_evaluator.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Goes through the writer and a new parse on each call, so a caller may edit its copy without
// touching the built-in tables.
Json builtInDocument() { return Json::parse(mathJson(SlotMath::builtIn().tables())); }

// Turns the outcome into text that a table of cases can compare: the error's message, or
// "(loaded)" when nothing was thrown. Another kind of exception passes through and fails the test.
std::string errorOf(const std::string& text) {
  try {
    parseMathJson(text);
  } catch (const MathFileError& e) {
    return e.what();
  }
  return "(loaded)";
}

TEST(MathFile, TheBuiltInMathsReadBackAsTheSameTablesAndLookUps) {
  const MathTables read = parseMathJson(mathJson(SlotMath::builtIn().tables()));
  EXPECT_EQ(mathJson(read), mathJson(SlotMath::builtIn().tables()));
  const SlotMath math(read);
  EXPECT_TRUE(math.hasBuiltInLines());
  for (int key = 0; key < SlotMath::kLineKeys; ++key) {
    ASSERT_EQ(math.firstRow(key), SlotMath::builtIn().firstRow(key)) << key;
  }
  // The document keeps two sets of weights, bet_1 and higher_bets, so bet 2 stands for the bets
  // above 1. The sums are asserted first because the inner loop runs through every draw below that
  // sum.
  for (const std::uint32_t bet : {1u, 2u}) {
    ASSERT_EQ(math.icons(bet).sum(), SlotMath::builtIn().icons(bet).sum());
    for (std::int32_t r = 0; r < math.icons(bet).sum(); ++r) {
      EXPECT_EQ(math.icons(bet).icon(r), SlotMath::builtIn().icons(bet).icon(r));
    }
  }
}

TEST(MathFile, EveryFaultIsOneLineNamingItsPath) {
  struct Case {
    const char* fault;
    std::function<void(Json&)> edit;
    std::string message;
  };
  // Indexes in the messages count from 0 and refer to the edited document: the copy of row 4
  // inserted at 5 is itself the row reported, since row 4 already takes its lines.
  const std::vector<Case> cases = {
      {"unknown field", [](Json& d) { d["sena"]["colour"] = 1; }, "sena.colour: unknown field"},
      {"missing field", [](Json& d) { d["bonus"].erase("jaguar_prize"); }, "bonus.jaguar_prize: missing"},
      {"a field by its old name in the current format",
       [](Json& d) { d["bonus"]["roulette"] = d["bonus"]["jaguar_prize"]; }, "bonus.roulette: unknown field"},
      {"a newer format", [](Json& d) { d["format_version"] = 3; }, "format_version: this game reads format 2 only"},
      {"an icon without a name", [](Json& d) { d["icon_names"][4] = ""; }, "icon_names[4]: must not be empty"},
      {"missing row field", [](Json& d) { d["paytable"][3].erase("jackpot"); }, "paytable[3].jackpot: missing"},
      {"wrong kind", [](Json& d) { d["pay_lines"][2][1] = "x"; }, "pay_lines[2][1]: must be a whole number"},
      {"row off the reels", [](Json& d) { d["pay_lines"][0][4] = 3; }, "pay_lines[0][4]: 3 is outside 0 .. 2"},
      {"a line too few", [](Json& d) { d["pay_lines"].erase(19); }, "pay_lines: must hold 20 entries, not 19"},
      {"row always beaten by an earlier one",
       [](Json& d) { d["paytable"].insert(d["paytable"].begin() + 5, d["paytable"][4]); },
       "paytable[5]: can never match a line: earlier rows match every line it matches"},
      {"row under a wider earlier row",
       [](Json& d) {
         Json row = d["paytable"][8];  // 8 8 8 8 -, an earlier row matching whatever reel 4 shows
         row["icons"] = {8, 8, 8, 8, 3};
         d["paytable"].insert(d["paytable"].begin() + 9, row);
       },
       "paytable[9]: can never match a line: earlier rows match every line it matches"},
      {"negative weight", [](Json& d) { d["icon_weights"]["bet_1"][3] = -1; },
       "icon_weights.bet_1[3]: weight -1 is negative"},
      {"weights summing to zero",
       [](Json& d) {
         // None of these weights is negative, so the message must come from their sum.
         d["icon_weights"]["higher_bets"] = Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
       },
       "icon_weights.higher_bets: the weights sum to zero"},
      {"bonus code with no round", [](Json& d) { d["paytable"][50]["bonus"] = 41; },
       "paytable[50].bonus: bonus code 41 names no bonus round (codes are 10 * round + steps, rounds 0 .. 3)"},
      {"column bonus code with no round", [](Json& d) { d["column_prizes"][5]["bonus"] = 95; },
       "column_prizes[5].bonus: bonus code 95 names no bonus round (codes are 10 * round + steps, rounds 0 .. 3)"},
      {"line prize overflowing the credit", [](Json& d) { d["paytable"][4]["prize"] = 3000000; },
       "paytable[4].prize: 3000000 overflows the credit on every line at the largest bet (at most 2863311)"},
      {"bonus prize overflowing the credit", [](Json& d) { d["bonus"]["frog_prize"][2] = 2000000; },
       "bonus.frog_prize[2]: 2000000 overflows the credit at the most steps (at most 1908874)"},
      {"row paying two things", [](Json& d) { d["paytable"][4]["bonus"] = 11; },
       "paytable[4]: must pay exactly one of prize, jackpot and bonus"},
      {"empty range",
       [](Json& d) {
         d["bonus"]["jaguar_prize"] = {400, 100};
       },
       "bonus.jaguar_prize: the range 400 .. 100 is empty"},
  };
  for (const Case& c : cases) {
    Json document = builtInDocument();
    c.edit(document);
    EXPECT_EQ(errorOf(document.dump()), c.message) << c.fault;
  }
  EXPECT_EQ(errorOf("{\n  \"name\": \"x\",\n  ]"),
            "(top): does not parse at line 3, column 3: syntax error while parsing object key - unexpected ']'; "
            "expected string literal");
  EXPECT_EQ(errorOf("[1]"), "(top): must be an object");
}

// A file from before the format had a version names the jaguar's and the roulette's values by
// the engine's table names; it is read as the rounds they change, with one warning.
TEST(MathFile, AnUnversionedFileIsReadWithTheRoundsNamedTheOldWayAndOneWarning) {
  Json current = builtInDocument();
  current["bonus"]["jaguar_prize"] = {120, 300};  // the jaguar's range
  current["bonus"]["roulette_base"] = 40;         // the roulette's prize per step
  Json old = current;
  // Leaving out format_version is what makes the reader take the file as the old format. The icon
  // names go too, yet the exports below must still be equal, so the reader has to supply them.
  old.erase("format_version");
  old.erase("icon_names");
  Json oldBonus;
  for (const auto& [key, value] : current["bonus"].items()) {
    const std::string renamed = key == "jaguar_prize"      ? "roulette"
                                : key == "roulette_base"   ? "jaguar_base"
                                : key == "roulette_factor" ? "jaguar_factor"
                                                           : key;
    oldBonus[renamed] = value;
  }
  old["bonus"] = oldBonus;

  // A marker rather than an empty string, so that the next check shows a current file leaves the
  // caller's text alone.
  std::string warning = "(untouched)";
  const MathTables fromCurrent = parseMathJson(current.dump(), &warning);
  EXPECT_EQ(warning, "(untouched)");
  const MathTables fromOld = parseMathJson(old.dump(), &warning);
  EXPECT_EQ(mathJson(fromOld), mathJson(fromCurrent));
  // The table fields keep the crossed names: bonus.roulette holds the jaguar round's range and
  // jaguarBase the roulette's prize per step.
  EXPECT_EQ(fromOld.bonus.roulette, (std::array<std::int32_t, 2>{120, 300}));
  EXPECT_EQ(fromOld.bonus.jaguarBase, 40);
  EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 0);
  EXPECT_NE(warning.find("its bonus.roulette as bonus.jaguar_prize"), std::string::npos) << warning;
  // The old names mean nothing in the current format, and the new ones nothing in the old.
  old["bonus"]["jaguar_prize"] = old["bonus"]["roulette"];
  EXPECT_EQ(errorOf(old.dump()), "bonus.jaguar_prize: unknown field");
}

TEST(MathFile, ALoadedFileIsNamedByItsBytesDigest) {
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_THROW(loadMathFile("/nonexistent/maths.json"), MathFileError);
}

TEST(MathFile, AVariantsPrizesAreWhatTheEvaluatorPays) {
  Json document = builtInDocument();
  // Rows that pay a jackpot or a bonus have prize 0 and stay at 0, so each row still pays exactly
  // one thing, as the reader demands.
  for (auto& row : document["paytable"]) row["prize"] = row["prize"].get<int>() * 3;
  for (auto& column : document["column_prizes"]) column["prize"] = 0;
  const SlotMath variant(parseMathJson(document.dump()));
  // Four 7s on line 0 (row 1), then the paytable's 1000 for 8 8 8 8 -: three times over.
  SlotGrid grid{};
  // Each entry is one reel with its three rows, so the middle row reads 8 8 8 8 0 across the
  // reels.
  for (int k = 0; k < kReels; ++k) grid[k] = {0, static_cast<std::uint8_t>(k < 4 ? 8 : 0), 1};
  Evaluation builtIn, tripled;
  ASSERT_TRUE(evaluateGrid(grid, 1, 1, false, builtIn));
  ASSERT_TRUE(evaluateGrid(variant, grid, 1, 1, false, tripled));
  EXPECT_EQ(builtIn.slotPrize, 1000u);
  EXPECT_EQ(tripled.slotPrize, 3000u);
  // A column that pays nothing is no win: all 9s down reel 0 pays 300 only on the built-in maths.
  grid[0] = {9, 9, 9};
  ASSERT_TRUE(evaluateGrid(grid, 25, 1, false, builtIn));
  ASSERT_TRUE(evaluateGrid(variant, grid, 25, 1, false, tripled));
  // Bits 0 to 19 stand for the 20 pay lines and the columns follow, so bit kPayLines is reel 0's
  // column. The calls above play 25 to cover 20 lines and 5 columns.
  EXPECT_NE(builtIn.linePrizeMask & (1u << kPayLines), 0u);
  EXPECT_EQ(tripled.linePrizeMask & (1u << kPayLines), 0u);
}

}  // namespace
}  // namespace engine
