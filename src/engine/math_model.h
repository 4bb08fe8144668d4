#pragma once
// The machine's maths as data: every number the engine plays by, and the look-ups built from
// them once so that a spin reads tables, never re-derives them. The built-in maths are the
// game's; a designer's variant is read from a math file (math_file.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/slot_defs.h"

namespace engine {

inline constexpr int kIcons = 10;
inline constexpr std::int8_t kAnyIcon = -1;

using IconWeights = std::array<std::int32_t, kIcons>;

// One paytable row. A row pays exactly one of: a prize per credit of bet, a jackpot level, or
// a bonus code 10 * k + m (round k, m multiplier steps).
struct PaytableRow {
  std::array<std::int8_t, kReels> icons{};  // icon id per reel, or kAnyIcon
  std::int32_t prize = 0;
  std::int32_t jackpot = 0;
  std::int32_t bonus = 0;
};

// A reel showing one icon in every row.
struct ColumnPrize {
  std::int32_t prize = 0;
  std::int32_t bonus = 0;
};

// Which drawn grids survive: big wins are redrawn with a chance that grows with the difficulty.
struct Acceptance {
  std::int32_t bigWin = 100;               // prize per credit from which the first redraw test runs
  std::int32_t mediumWin = 50;             // ... and the second
  double mediumShare = 0.6;                // the second test uses this share of the difficulty
  std::int32_t difficultyJackpotOn = 17;   // percent
  std::int32_t difficultyJackpotOff = 11;  // percent
  std::int32_t lastDraw = 10000;           // this draw is kept whatever the tests say
};

struct BadLuck {
  std::array<std::int32_t, 3> count{};  // a losing streak of exactly count[t] spins
  std::array<std::int32_t, 3> prize{};  // pays prize[t] per credit of bet
};

struct Sena {
  std::uint32_t prize = 20000;
  std::int32_t firstPassRedraw = 80;    // percent, less the bet per line, to redraw a ball on the card
  std::int32_t redrawEmptyCard = 30;    // percent to redraw a hit while the card is empty
  std::int32_t redrawStartedCard = 94;  // ... and once it is started
};

// A chance in percent of the wide range, else the narrow one; both inclusive.
struct SplitRange {
  std::int32_t wideChance = 0;
  std::array<std::int32_t, 2> wide{};
  std::array<std::int32_t, 2> narrow{};
};

// The rounds' shapes, which the screens are drawn for.
inline constexpr int kSuns = 12;                      // on the sun round's screen
inline constexpr int kLastSunPick = 11;               // the eleventh good sun ends the round
inline constexpr int kFrogs = 5;                      // one frog a class, dealt afresh at each pick
inline constexpr int kLeadingFrogClass = kFrogs - 1;  // leads on to the follow-on frogs instead of paying

struct BonusTables {
  std::array<std::int32_t, 8> sunValues{};                  // one drawn per pick; a value below 1 ends the round
  std::array<std::int32_t, kLeadingFrogClass> frogPrize{};  // by class 0..3
  std::int32_t frogSecondChance = 60;                       // percent that a low class moves off the picked frog
  std::array<std::int32_t, kFrogs> followOnFrogPrize{};
  std::array<std::int32_t, 2> roulette{};  // inclusive range of the roulette's prize
  std::int32_t jaguarBase = 50;            // per multiplier step and credit of bet
  SplitRange jaguarFactor;
  std::int32_t diceLinePrize = 20;    // line prize per credit from which the dice may start
  std::int32_t diceJackpotIcons = 3;  // jackpot icons on the grid it needs
  SplitRange diceFace;
};

struct MathTables {
  std::string name;
  std::array<std::string, kIcons> iconNames;  // for designers' reports; the engine goes by id
  std::array<IconWeights, 2> iconWeights{};   // at bet 1, at higher bets
  std::vector<PaytableRow> paytable;          // in priority order: the first matching row wins a line
  std::array<ColumnPrize, kIcons> columns{};
  std::vector<std::array<std::uint8_t, kReels>> lines;  // row per reel, kPayLines of them
  std::array<std::int32_t, 3> jackpotMinimum{};         // hundredths of a credit
  std::int32_t jackpotMinBet = kJackpotMinBet;          // with every line on
  Acceptance acceptance;
  BadLuck badLuck;
  Sena sena;
  BonusTables bonus;
};

// The weighted draw of one reel icon: for every r in [0, sum) the first icon whose running
// weight sum exceeds r.
class IconTable {
 public:
  explicit IconTable(const IconWeights& weights);
  std::int32_t sum() const { return static_cast<std::int32_t>(icons_.size()); }
  std::uint8_t icon(std::int32_t r) const { return icons_[static_cast<std::size_t>(r)]; }

 private:
  std::vector<std::uint8_t> icons_;
};

class SlotMath {
 public:
  static constexpr int kLineKeys = 100000;  // five icons of a line as decimal digits, reel 0 first
  static constexpr int kMaxPaytableRows = 127;

  // The tables must be well formed (math_file.h checks a file's); the look-ups are built here.
  explicit SlotMath(MathTables tables);

  static const SlotMath& builtIn();

  const MathTables& tables() const { return tables_; }
  bool isJackpotOn(int lines, int bet) const { return engine::isJackpotOn(lines, bet, tables_.jackpotMinBet); }
  const IconTable& icons(std::uint32_t bet) const { return bet == 1 ? iconsBet1_ : iconsHigherBets_; }

  static constexpr int lineKey(const std::uint8_t (&icons)[kReels]) {
    return (((icons[0] * 10 + icons[1]) * 10 + icons[2]) * 10 + icons[3]) * 10 + icons[4];
  }
  // The first paytable row matching a line key, or -1.
  std::int8_t firstRow(int key) const { return firstRow_[static_cast<std::size_t>(key)]; }
  const std::int8_t* firstRows() const { return firstRow_.data(); }

  // What a matching row does, in the evaluator's terms.
  struct RowEffect {
    std::int32_t prize;       // > 0 credits per credit of bet, < 0 a negated bonus code, 0 a jackpot row
    std::uint8_t jackpot;     // level named when prize is 0
    std::uint8_t namedReels;  // bit k: the row names an icon on reel k
  };
  const RowEffect& rowEffect(int row) const { return rowEffects_[static_cast<std::size_t>(row)]; }
  // Every pay line's cells, reel by reel, as indexes into a reel-major grid of kRows per reel.
  const std::array<std::array<std::uint8_t, kReels>, kPayLines>& lineCells() const { return lineCells_; }
  // The lines are the built-in ones, so the evaluator may use them as constants.
  bool hasBuiltInLines() const { return builtInLines_; }
  // Winning cells (bits cellIndex(reel, row)) of pay line j for each set of named reels.
  std::uint16_t lineWinCells(int line, unsigned namedReels) const { return lineWinCells_[line][namedReels]; }
  // A column's prize in the evaluator's terms: > 0 a prize, < 0 a negated bonus code.
  std::int32_t columnEffect(int icon) const { return columnEffects_[icon]; }

  // Rows no line can reach, since earlier rows match everything they match.
  std::vector<int> unreachableRows() const;

 private:
  MathTables tables_;
  IconTable iconsBet1_;
  IconTable iconsHigherBets_;
  std::vector<std::int8_t> firstRow_;
  std::vector<RowEffect> rowEffects_;
  std::array<std::array<std::uint8_t, kReels>, kPayLines> lineCells_{};
  std::array<std::array<std::uint16_t, 32>, kPayLines> lineWinCells_{};
  std::array<std::int32_t, kIcons> columnEffects_{};
  bool builtInLines_ = false;
};

// The game's own maths, from the compiled-in tables.
MathTables builtInTables();

}  // namespace engine
