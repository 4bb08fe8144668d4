/*
 * Adds up pay-out statistics and turns them into text. figureLines() formats the eleven figure
 * lines once; statsLines() puts the hands line before them for the log, and resultText() joins
 * them into one text with its own heading and ending. operator+= and tryAdd() both go field by
 * field, so a new field in SlotStats needs a line in each, and one in figureLines() if it is to be
 * reported.
 */
#include "engine/slot_stats.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Lines 2..12, shared by the log lines and the result text, which differ only in the jackpot literal.
std::array<std::string, 11> figureLines(const SlotStats& s, std::string_view jackpotLabel) {
  // The shares below are parts of creditOut, while PER in the first line is the part of creditIn
  // that was kept: 1000 in and 900 out give 10, and a slot pay-out of 450 gives 50.
  const auto pct = [&s](std::int64_t x) { return perDif(x, s.creditOut); };
  std::array<std::string, 11> lines;
  lines[0] = fmt::format("IN {} OUT {} DIF {} PER {}", s.creditIn, s.creditOut, s.creditIn - s.creditOut,
                         perDif(s.creditIn - s.creditOut, s.creditIn));
  lines[1] = fmt::format("SLOT OUT {} per {}", s.creditOutSlot, pct(s.creditOutSlot));
  // The label brings the opening parenthesis that this format closes after the third count.
  lines[2] = fmt::format("{}{},{},{}) OUT {} per {}", jackpotLabel, s.countJackpot[0], s.countJackpot[1],
                         s.countJackpot[2], s.creditOutJackpot, pct(s.creditOutJackpot));
  lines[3] = fmt::format("SENA {} OUT {} per {}", s.countSena, s.creditOutSena, pct(s.creditOutSena));
  lines[4] = fmt::format("BADLUCK:{},{},{} OUT {} per {}", s.countBadLuck[0], s.countBadLuck[1], s.countBadLuck[2],
                         s.creditOutBadLuck, pct(s.creditOutBadLuck));
  for (std::size_t b = 0; b < 6; ++b) {
    lines[5 + b] =
        fmt::format("BONUS{} {} OUT {} per {}", b + 1, s.countBonus[b], s.creditOutBonus[b], pct(s.creditOutBonus[b]));
  }
  return lines;
}

template <std::size_t N>
void addEach(std::array<std::int64_t, N>& to, const std::array<std::int64_t, N>& from) {
  for (std::size_t i = 0; i < N; ++i) to[i] += from[i];
}

}  // namespace

// The sums must fit in 64 bits; tryAdd() is the form that checks.
SlotStats& SlotStats::operator+=(const SlotStats& other) {
  hands += other.hands;
  creditIn += other.creditIn;
  creditOut += other.creditOut;
  creditOutSlot += other.creditOutSlot;
  creditOutJackpot += other.creditOutJackpot;
  creditOutSena += other.creditOutSena;
  creditOutBadLuck += other.creditOutBadLuck;
  addEach(creditOutBonus, other.creditOutBonus);
  addEach(countJackpot, other.countJackpot);
  countSena += other.countSena;
  addEach(countBadLuck, other.countBadLuck);
  addEach(countBonus, other.countBonus);
  return *this;
}

bool SlotStats::tryAdd(const SlotStats& other) {
  // Adding to a copy keeps the object whole when a late field overflows after earlier ones have
  // already been added.
  SlotStats sum = *this;
  bool overflow = false;
  const auto add = [&overflow](std::int64_t& to, std::int64_t from) {
    // The builtin stores the wrapped sum and returns true on overflow; |= keeps that result when
    // later additions fit.
    overflow |= __builtin_add_overflow(to, from, &to);
  };
  add(sum.hands, other.hands);
  add(sum.creditIn, other.creditIn);
  add(sum.creditOut, other.creditOut);
  add(sum.creditOutSlot, other.creditOutSlot);
  add(sum.creditOutJackpot, other.creditOutJackpot);
  add(sum.creditOutSena, other.creditOutSena);
  add(sum.creditOutBadLuck, other.creditOutBadLuck);
  // The limits 6 and 3 repeat the array sizes in SlotStats and have to change with them.
  for (std::size_t i = 0; i < 6; ++i) {
    add(sum.creditOutBonus[i], other.creditOutBonus[i]);
    add(sum.countBonus[i], other.countBonus[i]);
  }
  for (std::size_t i = 0; i < 3; ++i) {
    add(sum.countJackpot[i], other.countJackpot[i]);
    add(sum.countBadLuck[i], other.countBadLuck[i]);
  }
  add(sum.countSena, other.countSena);
  if (overflow) return false;
  *this = sum;
  return true;
}

double perDif(std::int64_t dif, std::int64_t total) {
  if (total == 0) return 0.0;
  // Both sides become double before the division, since an integer division would turn 450 of 900
  // into 0.
  return static_cast<double>(dif) / static_cast<double>(total) * 100.0;
}

std::array<std::string, 12> statsLines(const SlotStats& stats) {
  const auto figures = figureLines(stats, "JACKPOT (");
  std::array<std::string, 12> lines;
  lines[0] = fmt::format("HANDS {}", stats.hands);
  // figures[0] lands in lines[1], because the hands line takes the first of the twelve places.
  for (std::size_t i = 0; i < figures.size(); ++i) lines[i + 1] = figures[i];
  return lines;
}

std::string resultText(const SlotStats& stats) {
  std::string text = fmt::format("ITERACTIONS: {}", stats.hands);
  for (const std::string& line : figureLines(stats, "JACKPOT  (")) {
    text += '\n';
    text += line;
  }
  text += "\nFIM!";
  return text;
}

}  // namespace engine
