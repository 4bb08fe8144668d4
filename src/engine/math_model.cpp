/*
 * Turns a set of maths tables into look-ups that need little more than an index, and supplies the
 * built-in tables. The constructor takes the tables over, spreads the icon weights into draw
 * tables, gives each possible line its first paying row, and works out the cell masks. Row numbers
 * link the results: the number found for a line key also indexes the row effects. Building is the
 * slow part, so a SlotMath is meant to be built once and then read.
 */
#include "engine/math_model.h"

#include <utility>

namespace engine {

// Writes each icon as many times as its weight, so a uniform index becomes a weighted draw. With
// the built-in weights at bet 1, indexes 0 to 38 give icon 0, 39 to 76 icon 1, and 167 to 170 icon
// 9. A weight of 0 adds no entry; a negative one would turn into a huge count in the cast.
IconTable::IconTable(const IconWeights& weights) {
  for (std::size_t icon = 0; icon < weights.size(); ++icon) {
    icons_.insert(icons_.end(), static_cast<std::size_t>(weights[icon]), static_cast<std::uint8_t>(icon));
  }
}

namespace {

// Row numbers are held in a signed byte with -1 for no match, which is why kMaxPaytableRows is
// 127.
std::vector<std::int8_t> buildFirstRow(const std::vector<PaytableRow>& paytable) {
  // Every row's matches written from the last row up, so an earlier row overwrites a later
  // one and each key keeps its first match.
  std::vector<std::int8_t> table(SlotMath::kLineKeys, -1);
  for (int r = static_cast<int>(paytable.size()) - 1; r >= 0; --r) {
    const auto& pattern = paytable[static_cast<std::size_t>(r)].icons;
    // Ten keys for each reel the row leaves open, multiplied: two open reels make 100 keys, five
    // make all 100000.
    int combinations = 1;
    for (const std::int8_t icon : pattern) combinations *= icon == kAnyIcon ? kIcons : 1;
    for (int n = 0; n < combinations; ++n) {
      std::uint8_t icons[kReels]{};
      int rest = n;
      for (int k = 0; k < kReels; ++k) {
        if (pattern[k] != kAnyIcon) {
          icons[k] = static_cast<std::uint8_t>(pattern[k]);
        } else {
          // Reads n as decimal digits, lowest first, one per open reel. With reels 3 and 4 open, n
          // = 37 puts icon 7 on reel 3 and icon 3 on reel 4.
          icons[k] = static_cast<std::uint8_t>(rest % kIcons);
          rest /= kIcons;
        }
      }
      table[static_cast<std::size_t>(SlotMath::lineKey(icons))] = static_cast<std::int8_t>(r);
    }
  }
  return table;
}

// Folds two fields into one signed number: bonus code 12 becomes -12, a prize stays positive, and
// a jackpot row comes out as 0.
std::int32_t effectOf(std::int32_t prize, std::int32_t bonus) { return bonus != 0 ? -bonus : prize; }

}  // namespace

// The look-ups read tables_, not the moved-from parameter, so tables_ must stay declared before
// them in the class.
SlotMath::SlotMath(MathTables tables)
    : tables_(std::move(tables)),
      iconsBet1_(tables_.iconWeights[0]),
      iconsHigherBets_(tables_.iconWeights[1]),
      firstRow_(buildFirstRow(tables_.paytable)) {
  for (const PaytableRow& row : tables_.paytable) {
    std::uint8_t named = 0;
    for (int k = 0; k < kReels; ++k) {
      if (row.icons[k] != kAnyIcon) named = static_cast<std::uint8_t>(named | (1u << k));
    }
    rowEffects_.push_back({effectOf(row.prize, row.bonus), static_cast<std::uint8_t>(row.jackpot), named});
  }
  for (int j = 0; j < kPayLines; ++j) {
    const auto& rows = tables_.lines[static_cast<std::size_t>(j)];
    for (int k = 0; k < kReels; ++k) lineCells_[j][k] = static_cast<std::uint8_t>(k * kRows + rows[k]);
    // One mask for each of the 32 sets of five reels. A row naming reels 0 to 2 has named = 7, and
    // only those three cells of the line are marked as winning.
    for (unsigned named = 0; named < 32; ++named) {
      unsigned bits = 0;
      for (int k = 0; k < kReels; ++k) {
        if (named & (1u << k)) bits |= 1u << cellIndex(k, rows[k]);
      }
      lineWinCells_[j][named] = static_cast<std::uint16_t>(bits);
    }
  }
  // One differing cell is enough to send the evaluator to the general line table.
  builtInLines_ = true;
  for (int j = 0; j < kPayLines; ++j) {
    for (int k = 0; k < kReels; ++k) builtInLines_ = builtInLines_ && tables_.lines[j][k] == SlotDefs::line[j][k];
  }
  for (int icon = 0; icon < kIcons; ++icon) {
    columnEffects_[icon] = effectOf(tables_.columns[icon].prize, tables_.columns[icon].bonus);
  }
}

// A row is reachable if its number survived in at least one key after the earlier rows had
// overwritten theirs.
std::vector<int> SlotMath::unreachableRows() const {
  std::vector<bool> reached(tables_.paytable.size(), false);
  for (const std::int8_t row : firstRow_) {
    if (row >= 0) reached[static_cast<std::size_t>(row)] = true;
  }
  std::vector<int> rows;
  for (std::size_t r = 0; r < reached.size(); ++r) {
    if (!reached[r]) rows.push_back(static_cast<int>(r));
  }
  return rows;
}

const SlotMath& SlotMath::builtIn() {
  static const SlotMath math(builtInTables());
  return math;
}

MathTables builtInTables() {
  MathTables t;
  t.name = "built-in";
  t.iconNames = {"low a", "low b", "low c", "high", "any three", "jaguar", "frog", "sun", "roulette", "jackpot"};
  // At bets above 1 one weight moves from icon 2 to the jackpot icon 9.
  t.iconWeights = {IconWeights{39, 38, 36, 10, 9, 9, 9, 10, 7, 4}, IconWeights{39, 38, 35, 10, 9, 9, 9, 10, 7, 5}};
  for (const auto& cells : SlotDefs::prizeLine) {
    PaytableRow row;
    // The compiled-in cells hold the icon id plus 1, with 0 for any icon: 10 becomes icon 9.
    for (int k = 0; k < kReels; ++k) row.icons[k] = static_cast<std::int8_t>(cells[k] > 0 ? cells[k] - 1 : kAnyIcon);
    const std::int32_t value = cells[SlotDefs::LINE_PRIZE];
    // One signed value holds prize or bonus: 50 is a prize, -12 is bonus code 12. Only at 0 is the
    // jackpot cell read, so a row keeps to one kind of pay.
    row.prize = value > 0 ? value : 0;
    row.bonus = value < 0 ? -value : 0;
    row.jackpot = value == 0 ? cells[SlotDefs::LINE_JACKPOT] : 0;
    t.paytable.push_back(row);
  }
  for (int icon = 0; icon < kIcons; ++icon) {
    const std::int32_t value = SlotDefs::prizeCol[icon][SlotDefs::COL_PRIZE];
    t.columns[icon] = {value > 0 ? value : 0, value < 0 ? -value : 0};
  }
  for (const auto& rows : SlotDefs::line) {
    std::array<std::uint8_t, kReels> line{};
    for (int k = 0; k < kReels; ++k) line[k] = rows[k];
    t.lines.push_back(line);
  }
  t.jackpotMinimum = {SlotDefs::JACKPOT1_MIN, SlotDefs::JACKPOT2_MIN, SlotDefs::JACKPOT3_MIN};
  for (int i = 0; i < 3; ++i) {
    t.badLuck.count[i] = SlotDefs::BADLUCKCOUNT[i];
    t.badLuck.prize[i] = SlotDefs::BADLUCKPRIZE[i];
  }
  t.bonus.sunValues = {10, 20, 50, 100, 20, 50, 100, -1};
  t.bonus.frogPrize = {50, 75, 100, 150};
  t.bonus.followOnFrogPrize = {150, 200, 250, 500, 1000};
  t.bonus.roulette = {100, 400};
  t.bonus.jaguarFactor = {30, {1, 24}, {3, 14}};
  t.bonus.diceFace = {60, {1, 6}, {2, 5}};
  return t;
}

}  // namespace engine
