/*
 * Turns the set bits of a spin's line mask into short texts. winCaptions walks the bits in order:
 * a pay line's bit goes to payLineText, which collects the icons along the line and words the
 * first paytable row they match, and a column's bit goes to columnText, which looks up the reel's
 * icon. Both hand a row that opens a round to bonusText, and both return an empty text when the
 * tables have nothing to tell, which winCaptions leaves out.
 */
#include "shell/win_captions.h"

#include <fmt/format.h>

#include "engine/prize_evaluator.h"
#include "shell/words.h"

namespace shell {
namespace {

using Language = Translate::Language;

// The position is the icon's number, counted from 0, so icon 1 reads GRAPES; a change of order
// would rename the prizes.
constexpr std::array<Words, 10> kIcons{{
    {"BANANAS", "BANANAS", "PLÁTANOS"},
    {"GRAPES", "UVAS", "UVAS"},
    {"DRAGON FRUIT", "PITAIA", "PITAHAYA"},
    {"TOUCAN", "TUCANO", "TUCÁN"},
    {"MASK", "MÁSCARA", "MÁSCARA"},
    {"JAGUAR", "ONÇA", "JAGUAR"},
    {"FROG", "SAPO", "RANA"},
    {"SUN", "SOL", "SOL"},
    {"WHEEL", "ROLETA", "RULETA"},
    {"SEVEN", "SETE", "SIETE"},
}};

// BONUS2 and BONUS3 share one word, and BET, which is no round, gives an empty one.
const char* roundWord(std::int32_t bonusCode, Language l) {
  switch (engine::bonusStateForCode(bonusCode)) {
    case engine::SlotState::BONUS1:
      return Words{"SUN PICK", "ESCOLHA O SOL", "ELIGE EL SOL"}.in(l);
    case engine::SlotState::BONUS2:
    case engine::SlotState::BONUS3:
      return Words{"FROG", "SAPO", "RANA"}.in(l);
    case engine::SlotState::BONUS4:
      return Words{"JAGUAR", "ONÇA", "JAGUAR"}.in(l);
    case engine::SlotState::BONUS5:
      return Words{"ROULETTE", "ROLETA", "RULETA"}.in(l);
    case engine::SlotState::BONUS6:
      return Words{"DICE", "DADOS", "DADOS"}.in(l);
    case engine::SlotState::BET:
      break;
  }
  return "";
}

std::string bonusText(std::int32_t code, Language l) {
  return fmt::format("{}: {}", Words{"BONUS", "BÔNUS", "BONO"}.in(l), roundWord(code, l));
}

const char* iconWord(std::int32_t icon, Language l) {
  // The range is checked before the cast, so the -1 that payLineText passes for a row naming no
  // icon reads "?".
  return icon >= 0 && icon < static_cast<std::int32_t>(kIcons.size()) ? kIcons[static_cast<std::size_t>(icon)].in(l)
                                                                      : "?";
}

// The first row of the table the line's icons match, or null.
const engine::PaytableRow* matchingRow(const engine::MathTables& tables,
                                       const std::array<std::uint8_t, engine::kReels>& on) {
  // The first match wins, so a row asking for five of an icon must stand before one asking for
  // three and any two.
  for (const engine::PaytableRow& row : tables.paytable) {
    bool matches = true;
    for (std::size_t k = 0; k < on.size() && matches; ++k)
      matches = row.icons[k] == engine::kAnyIcon || row.icons[k] == on[k];
    if (matches) return &row;
  }
  return nullptr;
}

std::string payLineText(const engine::MathTables& tables, const std::array<std::uint8_t, engine::kCells>& icons,
                        int line, std::uint32_t bet, Language l) {
  if (static_cast<std::size_t>(line) >= tables.lines.size()) return "";
  const auto& path = tables.lines[static_cast<std::size_t>(line)];
  std::array<std::uint8_t, engine::kReels> on{};
  for (int k = 0; k < engine::kReels; ++k)
    on[static_cast<std::size_t>(k)] =
        icons[static_cast<std::size_t>(engine::cellIndex(k, path[static_cast<std::size_t>(k)]))];
  const engine::PaytableRow* row = matchingRow(tables, on);
  if (!row) return "";
  // A bonus outranks a jackpot, and a jackpot is told only when the row has no prize of its own.
  if (row->bonus != 0) return bonusText(row->bonus, l);
  const std::string name = fmt::format("{} {}", Words{"LINE", "LINHA", "LÍNEA"}.in(l), line + 1);
  if (row->jackpot != 0 && row->prize == 0) return fmt::format("{}: JACKPOT {}", name, row->jackpot);
  // Only the reels the row names are counted: three GRAPES and two of any icon read "3 × GRAPES".
  int count = 0;
  std::int32_t icon = -1;
  for (const std::int8_t named : row->icons) {
    if (named == engine::kAnyIcon) continue;
    ++count;
    icon = named;
  }
  // Widened before multiplying: 100000 × 50000 is 5000000000, which 32 bits cannot hold.
  return fmt::format("{}: {} × {} = {}", name, count, iconWord(icon, l), std::int64_t{row->prize} * bet);
}

std::string columnText(const engine::MathTables& tables, const std::array<std::uint8_t, engine::kCells>& icons,
                       int reel, std::uint32_t bet, Language l) {
  // The top cell speaks for the whole reel, since a set column bit means one icon fills it.
  const std::uint8_t icon = icons[static_cast<std::size_t>(engine::cellIndex(reel, 0))];
  if (icon >= tables.columns.size()) return "";
  const engine::ColumnPrize& column = tables.columns[icon];
  if (column.bonus != 0) return bonusText(column.bonus, l);
  return fmt::format("{} {}: {} = {}", Words{"REEL", "ROLO", "RODILLO"}.in(l), reel + 1,
                     Words{"COLUMN", "COLUNA", "COLUMNA"}.in(l), std::int64_t{column.prize} * bet);
}

}  // namespace

std::vector<LineCaption> winCaptions(const engine::MathTables& tables,
                                     const std::array<std::uint8_t, engine::kCells>& icons, std::uint32_t lineMask,
                                     std::uint32_t bet, Language language) {
  std::vector<LineCaption> captions;
  constexpr int payLines = engine::kPayLines;  // the columns' bits follow the pay lines'
  for (int line = 0; line < payLines + engine::kColumnLines; ++line) {
    // The shift needs pay lines and columns together to stay within the mask's 32 bits. With 20
    // pay lines, bit 22 is the column of reel index 2, told as "REEL 3".
    if (((lineMask >> line) & 1u) == 0) continue;
    std::string text = line < payLines ? payLineText(tables, icons, line, bet, language)
                                       : columnText(tables, icons, line - payLines, bet, language);
    // A dropped line leaves the list shorter than the set bits, so each caption carries its own
    // line number.
    if (!text.empty()) captions.push_back({line, std::move(text)});
  }
  return captions;
}

}  // namespace shell
