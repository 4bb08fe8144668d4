// The caption of each winning line, in the three languages, from the paytable.

#include <gtest/gtest.h>

#include "shell/win_captions.h"

namespace shell {
namespace {

using Language = Translate::Language;

// Each string is a row and each character a reel, with the digit as the icon number, so a row
// needs at least kReels digits and icons above 9 cannot be written. Going through cellIndex keeps
// the pictures below independent of how the engine orders its cells.
std::array<std::uint8_t, engine::kCells> iconsOf(const std::array<const char*, 3>& rows) {
  std::array<std::uint8_t, engine::kCells> icons{};
  for (int row = 0; row < engine::kRows; ++row)
    for (int reel = 0; reel < engine::kReels; ++reel)
      icons[static_cast<std::size_t>(engine::cellIndex(reel, row))] =
          static_cast<std::uint8_t>(rows[static_cast<std::size_t>(row)][reel] - '0');
  return icons;
}

TEST(WinCaptions, EachWinningLineSaysWhatPaidInThePlayersLanguage) {
  // The mask holds the pay lines in its low bits and the reel columns directly above them, so the
  // first column is the bit numbered kPayLines.
  constexpr std::uint32_t kLine1 = 1u, kColumn1 = 1u << engine::kPayLines;
  struct Case {
    std::array<const char*, 3> rows;
    std::uint32_t mask;
    std::uint32_t bet;
    Language language;
    std::vector<std::string> captions;
  };
  // Amounts grow with the bet: five grapes are worth 50 at bet 1 and 100 at bet 2, and the column
  // 40 at bet 1 and 120 at bet 3. Lines that start a bonus or win a jackpot name it and give no
  // amount.
  const Case cases[] = {
      {{"01234", "11111", "56780"}, kLine1, 2, Language::English, {"LINE 1: 5 × GRAPES = 100"}},
      {{"01234", "11111", "56780"}, kLine1, 2, Language::Portuguese, {"LINHA 1: 5 × UVAS = 100"}},
      {{"01234", "11111", "56780"}, kLine1, 2, Language::Spanish, {"LÍNEA 1: 5 × UVAS = 100"}},
      {{"01234", "22201", "56780"}, kLine1, 1, Language::English, {"LINE 1: 3 × DRAGON FRUIT = 7"}},
      {{"31234", "31201", "36780"}, kColumn1, 1, Language::English, {"REEL 1: COLUMN = 40"}},
      {{"31234", "31201", "36780"}, kColumn1, 3, Language::Spanish, {"RODILLO 1: COLUMNA = 120"}},
      {{"01234", "77701", "56780"}, kLine1, 1, Language::English, {"BONUS: SUN PICK"}},
      {{"01234", "77701", "56780"}, kLine1, 1, Language::Portuguese, {"BÔNUS: ESCOLHA O SOL"}},
      {{"01234", "99999", "56780"}, kLine1, 2, Language::English, {"LINE 1: JACKPOT 1"}},
      {{"11111", "11111", "56780"},
       kLine1 | 2u,
       1,
       Language::English,
       {"LINE 1: 5 × GRAPES = 50", "LINE 2: 5 × GRAPES = 50"}},
  };
  const engine::MathTables& tables = engine::SlotMath::builtIn().tables();
  for (const Case& c : cases) {
    std::vector<std::string> got;
    // The mask is handed in, not evaluated from the grid, so the captions are expected for just
    // the bits that are set, lowest bit first.
    for (const LineCaption& caption : winCaptions(tables, iconsOf(c.rows), c.mask, c.bet, c.language))
      got.push_back(caption.text);
    EXPECT_EQ(got, c.captions) << c.rows[1];
  }
}

}  // namespace
}  // namespace shell
