/*
 * Turns a spin record into one compact line of JSON and back again. Writing goes through a fixed
 * stack buffer without the JSON library. Reading parses the text, checks every field's type and
 * range and then the relations between fields, and gives up on the whole row at the first failure.
 * Both directions spell the same keys separately, so a key renamed or dropped on one side makes
 * the reader refuse every row written that way.
 */
#include "engine/spin_record.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <numeric>

namespace engine {
namespace {

using nlohmann::json;

constexpr int kLastIcon = 9;
// One bit per line, so a mask naming a line beyond kMaxLines is out of range. With 25 lines the
// largest accepted mask is 33554431.
constexpr std::uint32_t kAllLines = (1u << kMaxLines) - 1;
constexpr std::uint32_t kAllCells = (1u << kCells) - 1;

// The field's value when it is a whole number within [low, high]; nullopt otherwise.
template <typename T>
std::optional<T> field(const json& object, const char* name, std::int64_t low, std::int64_t high) {
  const auto it = object.find(name);
  // The test is on the JSON type, so 5.0, "5" and true are refused like a missing key.
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<std::int64_t>();
  // The range is checked in 64 bits before the cast: 65536 for a 16-bit field is refused here
  // instead of narrowing to 0.
  if (value < low || value > high) return std::nullopt;
  return static_cast<T>(value);
}

constexpr std::int64_t kU32 = 0xFFFFFFFFll;

// Writes a row's text piece by piece into one buffer on the stack.
class RowWriter {
 public:
  // Nothing here checks for room. The buffer's size rests on a record having at most kBonusSteps
  // steps.
  void text(std::string_view piece) { next_ = std::copy(piece.begin(), piece.end(), next_); }
  template <typename T>
  void number(T value) {
    // to_chars ignores the locale and writes no terminator. The pointer it returns, one past the
    // last digit, is where the next piece goes.
    next_ = std::to_chars(next_, buffer_.data() + buffer_.size(), value).ptr;
  }
  template <typename T>
  void field(std::string_view key, T value) {
    text(key);
    number(value);
  }
  // The length comes from next_, since the rest of the buffer is uninitialised.
  std::string row() const { return std::string(buffer_.data(), static_cast<std::size_t>(next_ - buffer_.data())); }

 private:
  // The longest row, every figure at its widest and eleven steps, is under 900 characters.
  std::array<char, 1024> buffer_;
  // This points into the object's own buffer, so a copied RowWriter would go on writing into the
  // original.
  char* next_ = buffer_.data();
};

std::optional<RoundStep> parseStep(const json& step) {
  if (!step.is_object()) return std::nullopt;
  // Starts at 1 because BET is no bonus round, so a step can't carry it.
  const auto round = field<int>(step, "round", 1, 6);
  const auto pick = field<std::int32_t>(step, "pick", -1, 11);
  const auto value = field<std::int32_t>(step, "value", -1, 1'000'000);  // -1: the sun that ends the round
  const auto prize = field<std::uint32_t>(step, "prize", 0, kU32);
  if (!round || !pick || !value || !prize) return std::nullopt;
  return RoundStep{static_cast<SlotState>(*round), *pick, *value, *prize};
}

}  // namespace

std::uint32_t SpinRecord::roundPrize() const {
  // The sum is kept in unsigned 32 bits and starts at 0, which is also the answer for a spin
  // without steps. Prizes of 50, 0 and 120 give 170.
  return std::accumulate(steps.begin(), steps.end(), std::uint32_t{0},
                         [](std::uint32_t sum, const RoundStep& step) { return sum + step.prize; });
}

std::string spinRecordText(const SpinRecord& r) {
  // Written straight into one buffer, a saved spin's largest cost otherwise: the keys in the
  // sorted order and the compact form that rows have always been stored in.
  RowWriter w;
  // Each key literal carries the punctuation before it, so the order of these calls is the exact
  // layout of the row.
  w.field("{\"badLuckPrize\":", r.badLuckPrize);
  w.field(",\"bet\":", r.bet);
  w.field(",\"cellMask\":", r.cellMask);
  w.field(",\"creditAfter\":", r.creditAfter);
  w.field(",\"creditBefore\":", r.creditBefore);
  w.text(",\"icons\":[");
  for (std::size_t i = 0; i < r.icons.size(); ++i) {
    if (i != 0) w.text(",");
    w.number(int{r.icons[i]});
  }
  // The bracket that closes the icon array travels with this key.
  w.field("],\"jackpotLevel\":", r.jackpotLevel);
  w.field(",\"jackpotPrize\":", r.jackpotPrize);
  w.field(",\"lineMask\":", r.lineMask);
  w.field(",\"linePrize\":", r.linePrize);
  w.field(",\"lines\":", r.lines);
  w.field(",\"multiplier\":", r.multiplier);
  w.field(",\"number\":", r.number);
  w.field(",\"round\":", static_cast<int>(r.round));
  w.field(",\"senaPrize\":", r.senaPrize);
  w.field(",\"stake\":", r.stake);
  w.text(",\"steps\":[");
  for (std::size_t i = 0; i < r.steps.size(); ++i) {
    const RoundStep& s = r.steps[i];
    // Only the first step goes without a leading comma. A step reads
    // {"pick":3,"prize":50,"round":1,"value":50}.
    w.field(i == 0 ? "{\"pick\":" : ",{\"pick\":", s.pick);
    w.field(",\"prize\":", s.prize);
    w.field(",\"round\":", static_cast<int>(s.round));
    w.field(",\"value\":", s.value);
    w.text("}");
  }
  w.field("],\"time\":", r.time);
  w.text("}");
  return w.row();
}

std::optional<SpinRecord> parseSpinRecord(std::string_view text) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so fails the next test.
  const json row = json::parse(text, nullptr, false);
  if (!row.is_object()) return std::nullopt;
  SpinRecord r;
  const auto number = field<std::int64_t>(row, "number", 1, std::numeric_limits<std::int64_t>::max());
  const auto time = field<std::uint32_t>(row, "time", 0, kU32);
  const auto lines = field<std::uint16_t>(row, "lines", 1, kMaxLines);
  const auto bet = field<std::uint16_t>(row, "bet", 1, kMaxBet);
  const auto stake = field<std::uint32_t>(row, "stake", 1, kMaxLines * kMaxBet);
  const auto lineMask = field<std::uint32_t>(row, "lineMask", 0, kAllLines);
  const auto cellMask = field<std::uint32_t>(row, "cellMask", 0, kAllCells);
  const auto linePrize = field<std::uint32_t>(row, "linePrize", 0, kU32);
  const auto jackpotLevel = field<std::uint16_t>(row, "jackpotLevel", 0, 3);
  const auto jackpotPrize = field<std::uint32_t>(row, "jackpotPrize", 0, kU32);
  const auto senaPrize = field<std::uint32_t>(row, "senaPrize", 0, kU32);
  const auto badLuckPrize = field<std::uint32_t>(row, "badLuckPrize", 0, kU32);
  const auto round = field<int>(row, "round", 0, 6);
  const auto multiplier = field<std::uint16_t>(row, "multiplier", 0, 0xFFFF);
  const auto before = field<std::uint32_t>(row, "creditBefore", 0, kU32);
  const auto after = field<std::uint32_t>(row, "creditAfter", 0, kU32);
  if (!number || !time || !lines || !bet || !stake || !lineMask || !cellMask || !linePrize || !jackpotLevel ||
      !jackpotPrize || !senaPrize || !badLuckPrize || !round || !multiplier || !before || !after) {
    return std::nullopt;
  }
  // Fields that are valid alone must also agree: 20 lines at a bet of 3 need a stake of 60, and a
  // jackpot level without a prize, or a prize without a level, is refused.
  if (*stake != std::uint32_t{*lines} * *bet || (*jackpotLevel == 0) != (*jackpotPrize == 0)) return std::nullopt;
  const auto icons = row.find("icons");
  // The exact size is settled first because the loop indexes the array without a bounds check.
  if (icons == row.end() || !icons->is_array() || icons->size() != r.icons.size()) return std::nullopt;
  for (std::size_t i = 0; i < r.icons.size(); ++i) {
    const json& icon = (*icons)[i];
    if (!icon.is_number_integer() || icon.get<std::int64_t>() < 0 || icon.get<std::int64_t>() > kLastIcon) {
      return std::nullopt;
    }
    r.icons[i] = icon.get<std::uint8_t>();
  }
  const auto steps = row.find("steps");
  // The same limit sizes the writer's buffer, so a record that was read can be written again.
  if (steps == row.end() || !steps->is_array() || steps->size() > kBonusSteps) return std::nullopt;
  for (const json& step : *steps) {
    const auto parsed = parseStep(step);
    if (!parsed) return std::nullopt;
    r.steps.push_back(*parsed);
  }
  // Steps belong to the round the spin entered.
  if (*round == 0 && !r.steps.empty()) return std::nullopt;
  r.number = *number;
  r.time = *time;
  r.lines = *lines;
  r.bet = *bet;
  r.stake = *stake;
  r.lineMask = *lineMask;
  r.cellMask = *cellMask;
  r.linePrize = *linePrize;
  r.jackpotLevel = *jackpotLevel;
  r.jackpotPrize = *jackpotPrize;
  r.senaPrize = *senaPrize;
  r.badLuckPrize = *badLuckPrize;
  r.round = static_cast<SlotState>(*round);
  r.multiplier = *multiplier;
  r.creditBefore = *before;
  r.creditAfter = *after;
  return r;
}

}  // namespace engine
