#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace engine {

// The machine's fixed tables. The art draws pay-line overlays and the prize list from them.
// One table row per line.
// clang-format off
struct SlotDefs {
  // Jackpots are kept in hundredths of a credit.
  static constexpr std::int32_t JACKPOT1_MIN = 20000000;
  static constexpr std::int32_t JACKPOT2_MIN = 10000000;
  static constexpr std::int32_t JACKPOT3_MIN = 5000000;

  // Tier t: a losing streak of exactly BADLUCKCOUNT[t] spins pays BADLUCKPRIZE[t] per credit of bet.
  static constexpr std::int32_t BADLUCKCOUNT[3] = {5, 6, 7};
  static constexpr std::int32_t BADLUCKPRIZE[3] = {50, 200, 1000};

  // Columns of a prizeLine row. 0..4: icon id + 1 per reel, -1 for any icon; 5 rank and 6 class,
  // display only. Jackpot: the level won when the prize is 0. Prize: per credit of bet, or a
  // negated bonus code 10*k + m.
  static constexpr int LINE_JACKPOT = 7;
  static constexpr int LINE_PRIZE = 8;

  // Paytable in priority order; the first matching row wins a line.
  static constexpr std::int32_t prizeLine[][9] = {
      {10, 10, 10, 10, 10, 39, 1, 1, 0},    // jackpot 1
      {10, 10, 10, 10, -1, 38, 2, 3, 0},    // jackpot 3
      {-1, 10, 10, 10, 10, 38, 2, 3, 0},    // jackpot 3
      {9, 9, 9, 9, 9, 37, 2, 2, 0},         // jackpot 2
      {8, 8, 8, 8, 8, 36, 2, 0, 2000},
      {7, 7, 7, 7, 7, 35, 2, 0, 2000},
      {9, 9, 9, 9, -1, 34, 3, 0, 1000},
      {-1, 9, 9, 9, 9, 34, 3, 0, 1000},
      {8, 8, 8, 8, -1, 33, 4, 0, 500},
      {-1, 8, 8, 8, 8, 33, 4, 0, 500},
      {10, 10, 10, -1, -1, 32, 4, 0, 200},
      {-1, 10, 10, 10, -1, 32, 4, 0, 200},
      {-1, -1, 10, 10, 10, 32, 4, 0, 200},
      {5, 5, 5, 5, 5, 31, 4, 0, 200},
      {4, 4, 4, 4, 4, 30, 4, 0, 150},
      {3, 3, 3, 3, 3, 29, 4, 0, 100},
      {2, 2, 2, 2, 2, 28, 4, 0, 50},
      {5, 5, 5, 5, -1, 27, 4, 0, 50},
      {5, 5, 5, -1, 5, 27, 4, 0, 50},
      {5, 5, -1, 5, 5, 27, 4, 0, 50},
      {5, -1, 5, 5, 5, 27, 4, 0, 50},
      {-1, 5, 5, 5, 5, 27, 4, 0, 50},
      {4, 4, 4, 4, -1, 26, 4, 0, 40},
      {-1, 4, 4, 4, 4, 26, 4, 0, 40},
      {3, 3, 3, 3, -1, 25, 4, 0, 30},
      {-1, 3, 3, 3, 3, 25, 4, 0, 30},
      {1, 1, 1, 1, 1, 24, 4, 0, 25},
      {2, 2, 2, 2, -1, 23, 4, 0, 10},
      {-1, 2, 2, 2, 2, 23, 4, 0, 10},
      {5, 5, 5, -1, -1, 22, 4, 0, 10},
      {5, 5, -1, 5, -1, 22, 4, 0, 10},
      {5, -1, 5, 5, -1, 22, 4, 0, 10},
      {-1, 5, 5, 5, -1, 22, 4, 0, 10},
      {5, 5, -1, -1, 5, 22, 4, 0, 10},
      {5, -1, 5, -1, 5, 22, 4, 0, 10},
      {-1, 5, 5, -1, 5, 22, 4, 0, 10},
      {5, -1, -1, 5, 5, 22, 4, 0, 10},
      {-1, 5, -1, 5, 5, 22, 4, 0, 10},
      {-1, -1, 5, 5, 5, 22, 4, 0, 10},
      {4, 4, 4, -1, -1, 21, 4, 0, 7},
      {-1, 4, 4, 4, -1, 21, 4, 0, 7},
      {-1, -1, 4, 4, 4, 21, 4, 0, 7},
      {3, 3, 3, -1, -1, 20, 4, 0, 7},
      {-1, 3, 3, 3, -1, 20, 4, 0, 7},
      {-1, -1, 3, 3, 3, 20, 4, 0, 7},
      {2, 2, 2, -1, -1, 19, 4, 0, 5},
      {-1, 2, 2, 2, -1, 19, 4, 0, 5},
      {-1, -1, 2, 2, 2, 18, 4, 0, 5},
      {-1, 1, 1, 1, 1, 17, 4, 0, 3},
      {1, 1, 1, 1, -1, 17, 4, 0, 3},
      {6, 6, 6, 6, 6, 16, 8, 0, -33},       // jaguar +3
      {7, 7, 7, 7, -1, 15, 8, 0, -22},      // frog +2
      {-1, 7, 7, 7, 7, 15, 8, 0, -22},      // frog +2
      {9, 9, 9, -1, -1, 14, 4, 0, -1},      // roulette +1
      {-1, 9, 9, 9, -1, 14, 4, 0, -1},      // roulette +1
      {-1, -1, 9, 9, 9, 14, 4, 0, -1},      // roulette +1
      {6, 6, 6, 6, -1, 13, 8, 0, -32},      // jaguar +2
      {-1, 6, 6, 6, 6, 13, 8, 0, -32},      // jaguar +2
      {8, 8, 8, -1, -1, 12, 4, 0, -11},     // sun pick +1
      {-1, 8, 8, 8, -1, 12, 4, 0, -11},     // sun pick +1
      {-1, -1, 8, 8, 8, 12, 4, 0, -11},     // sun pick +1
      {7, 7, 7, -1, -1, 11, 4, 0, -21},     // frog +1
      {-1, 7, 7, 7, -1, 11, 4, 0, -21},     // frog +1
      {-1, -1, 7, 7, 7, 11, 4, 0, -21},     // frog +1
      {6, 6, 6, -1, -1, 10, 4, 0, -31},     // jaguar +1
      {-1, 6, 6, 6, -1, 10, 4, 0, -31},     // jaguar +1
      {-1, -1, 6, 6, 6, 10, 4, 0, -31},     // jaguar +1
  };

  // Row i: a reel showing icon i in all three rows. Only the prize column (a prize or a negated
  // bonus code) is read.
  static constexpr int COL_PRIZE = 3;
  static constexpr std::int32_t prizeCol[10][4] = {
      {1, 0, 3, 10},  {2, 1, 3, 20},  {3, 2, 3, 30},  {4, 3, 3, 40},  {5, 4, 3, 50},
      {6, 5, 3, -31}, {7, 6, 3, -21}, {8, 7, 3, -11}, {9, 8, 3, -1},  {10, 9, 3, 300},
  };

  // Pay line j visits row line[j][k] on reel k (0 = top). Lines activate in this order.
  static constexpr std::uint8_t line[][5] = {
      {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
      {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {1, 0, 1, 2, 1},
      {1, 2, 1, 0, 1}, {2, 1, 0, 0, 0}, {0, 1, 2, 2, 2}, {0, 0, 0, 1, 2}, {2, 2, 2, 1, 0},
      {0, 0, 0, 0, 1}, {2, 2, 2, 2, 1}, {1, 0, 0, 0, 0}, {1, 2, 2, 2, 2}, {2, 1, 1, 1, 0},
  };
};
// clang-format on

// The machine's shape. Cells are numbered row by row, top row first.
inline constexpr int kReels = 5;
inline constexpr int kRows = 3;
inline constexpr int kCells = kReels * kRows;
inline constexpr int kPayLines = static_cast<int>(std::size(SlotDefs::line));
inline constexpr int kColumnLines = kReels;  // lines kPayLines.. are the columns of reels 0..4
inline constexpr int kMaxLines = kPayLines + kColumnLines;
inline constexpr int kMaxBet = 10;
inline constexpr int kJackpotMinBet = 2;

constexpr int cellIndex(int reel, int row) { return row * kReels + reel; }
constexpr int reelOf(int cell) { return cell % kReels; }
constexpr int rowOf(int cell) { return cell / kReels; }
// Lines 0 .. kPayLines - 1 are the pay lines, the rest the columns.
constexpr bool isColumnLine(int line) { return line >= kPayLines; }
constexpr int columnOf(int line) { return line - kPayLines; }

// Jackpots can be won only with every line on and at least the jackpot bet, the maths' or this one.
constexpr bool isJackpotOn(int lines, int bet, int minBet = kJackpotMinBet) {
  return lines >= kMaxLines && bet >= minBet;
}

}  // namespace engine
