/*
 * Converts the slot's maths tables to JSON and back, and refuses a file whose numbers the game
 * could not pay or play. Reading goes through Node, which pairs each value with its path, so that
 * the first fault found is thrown as a MathFileError naming the field. Tables are read in an order
 * that lets one bound another, and prizes are held to what still fits the credit after the largest
 * multiplication. Only tables that pass these checks are built into a SlotMath, which then shows
 * whether a paytable row can never match. The field names are written once for output and again
 * for input, and the two must agree.
 */
#include "engine/math_file.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "engine/prize_evaluator.h"
#include "platform/services/input_file.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kCreditLimit = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// The most multiplier steps a spin can give: every line and column a bonus code with 9 steps.
constexpr std::int64_t kMaxSteps = std::int64_t{kMaxLines} * 9;
// A sun round ends at the eleventh good sun, so one sun value can be paid at most this many times.
constexpr std::int64_t kSunPicks = 11;

Json splitJson(const SplitRange& split) {
  return {{"wide_chance", split.wideChance}, {"wide", split.wide}, {"narrow", split.narrow}};
}

// An icon that matches anything is written as null; readRow turns null back into kAnyIcon.
Json iconsJson(const std::array<std::int8_t, kReels>& icons) {
  Json out = Json::array();
  for (const std::int8_t icon : icons) out.push_back(icon == kAnyIcon ? Json(nullptr) : Json(icon));
  return out;
}

// Levels of nesting: 0 for a number, 1 for a list of numbers or an empty list, 2 for a paytable
// row, whose icons are a list inside it.
int depthOf(const Json& j) {
  int depth = 0;
  if (j.is_structured()) {
    for (const Json& child : j) depth = std::max(depth, depthOf(child));
    ++depth;
  }
  return depth;
}

// Indented like dump(2), but a list of numbers, and a table row, on one line each, so that a
// designer reads the paytable as a table.
void writeReadable(const Json& j, int indent, bool inList, std::string& out) {
  // Inside a list, anything up to depth 2 takes one line, which covers a paytable row and a pay
  // line. As a field, only a flat list does: "wide": [1, 3] stays on one line, while the object
  // around it is spread over several.
  const bool oneLine = inList ? depthOf(j) <= 2 : j.is_array() && depthOf(j) <= 1;
  if (!j.is_structured() || j.empty()) {
    out += j.dump();
    return;
  }
  const bool object = j.is_object();
  out += object ? '{' : '[';
  const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
  bool first = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    out += first ? "" : ",";
    out += oneLine ? (first ? "" : " ") : "\n" + pad;
    first = false;
    // The key goes through dump() as well, which adds the quotes and escapes it.
    if (object) out += Json(it.key()).dump() + ": ";
    writeReadable(*it, indent + 2, !object, out);
  }
  if (!oneLine) out += "\n" + std::string(static_cast<std::size_t>(indent), ' ');
  out += object ? '}' : ']';
}

// A JSON value with the path that leads to it; every read names the path in its error.
class Node {
 public:
  Node(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {}

  [[noreturn]] void fail(std::string_view problem) const {
    throw MathFileError(fmt::format("{}: {}", path_.empty() ? "(top)" : path_, problem));
  }
  const std::string& path() const { return path_; }
  bool isNull() const { return value_.is_null(); }

  // An object holding exactly these fields.
  void expectObject(std::initializer_list<std::string_view> fields) const {
    // Call this before reading fields by name: it is what guarantees that they exist. Unknown
    // fields are looked for first, so a misspelt name is reported where it stands and not as the
    // absence of the right one.
    if (!value_.is_object()) fail("must be an object");
    for (const auto& [key, _] : value_.items()) {
      if (std::find(fields.begin(), fields.end(), key) == fields.end()) child(key).fail("unknown field");
    }
    for (const std::string_view field : fields) {
      if (!value_.contains(field)) child(std::string(field)).fail("missing");
    }
  }
  // at() throws the library's own exception for an absent field, which the callers do not turn
  // into a MathFileError; expectObject must have passed first.
  Node operator[](std::string_view field) const { return {value_.at(std::string(field)), child(field).path_}; }

  std::string text() const {
    if (!value_.is_string()) fail("must be a string");
    return value_.get<std::string>();
  }
  std::size_t arraySize() const {
    if (!value_.is_array()) fail("must be an array");
    return value_.size();
  }
  void expectSize(std::size_t size) const {
    if (arraySize() != size) fail(fmt::format("must hold {} entries, not {}", size, value_.size()));
  }
  // The index must already be known to be in range, through arraySize, expectSize or int32s.
  Node operator[](std::size_t i) const { return {value_.at(i), fmt::format("{}[{}]", path_, i)}; }

  std::int64_t integer(std::int64_t low, std::int64_t high) const {
    if (!value_.is_number_integer()) fail("must be a whole number");
    // An unsigned number beyond the signed range is clamped, because converting it would wrap:
    // 9223372036854775808 would turn negative and could pass under a low bound. Clamped, it
    // exceeds the upper limits used here and is refused, though the message shows
    // 9223372036854775807.
    const std::int64_t v = value_.is_number_unsigned() && value_.get<std::uint64_t>() > kInt64Max
                               ? std::numeric_limits<std::int64_t>::max()
                               : value_.get<std::int64_t>();
    if (v < low || v > high) fail(fmt::format("{} is outside {} .. {}", v, low, high));
    return v;
  }
  // The cast keeps the value only while low and high themselves fit 32 signed bits, so a wider
  // limit needs integer() instead.
  std::int32_t int32(std::int64_t low, std::int64_t high) const {
    return static_cast<std::int32_t>(integer(low, high));
  }
  double number(double low, double high) const {
    if (!value_.is_number()) fail("must be a number");
    const double v = value_.get<double>();
    if (!(v >= low && v <= high)) fail(fmt::format("{} is outside {} .. {}", v, low, high));
    return v;
  }
  template <std::size_t N>
  std::array<std::int32_t, N> int32s(std::int64_t low, std::int64_t high) const {
    expectSize(N);
    std::array<std::int32_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = (*this)[i].int32(low, high);
    return out;
  }
  // Two whole numbers, the first no greater than the second.
  std::array<std::int32_t, 2> range(std::int64_t low, std::int64_t high) const {
    const auto r = int32s<2>(low, high);
    // Equal ends are allowed and give a range of one value.
    if (r[0] > r[1]) fail(fmt::format("the range {} .. {} is empty", r[0], r[1]));
    return r;
  }

 private:
  static constexpr std::uint64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
  // Only the path is the child's; the value is still the parent's, since the field may be absent.
  // Use the result to fail or to take its path, not to read from it.
  Node child(std::string_view field) const {
    return {value_, path_.empty() ? std::string(field) : fmt::format("{}.{}", path_, field)};
  }

  // A reference, not a copy: the parsed document must outlive every Node made from it.
  const nlohmann::json& value_;
  std::string path_;
};

// A value that is paid `factor` times over at worst must still fit the credit.
void checkFits(const Node& at, std::int64_t value, std::int64_t factor, std::string_view why) {
  // Dividing the limit avoids a product that could itself overflow. With a factor of 1000 the most
  // allowed is 4294967295 / 1000 = 4294967, and 4294968 is refused. The factor must be at least 1
  // when the value is positive; values of 0 or less pass, as they add nothing to the credit.
  if (value > 0 && value > kCreditLimit / factor) {
    at.fail(fmt::format("{} overflows the credit {} (at most {})", value, why, kCreditLimit / factor));
  }
}

IconWeights readWeights(const Node& node) {
  // The lower bound is left wide open so that a negative weight reaches the loop below and gets
  // its own message.
  const IconWeights weights = node.int32s<kIcons>(std::numeric_limits<std::int32_t>::min(), 65536);
  std::int64_t sum = 0;
  for (int i = 0; i < kIcons; ++i) {
    // Caught one by one, because the sum can hide it: weights 10 and -4 would add up to a
    // plausible 6.
    if (weights[i] < 0) node[static_cast<std::size_t>(i)].fail(fmt::format("weight {} is negative", weights[i]));
    sum += weights[i];
  }
  if (sum == 0) node.fail("the weights sum to zero");
  if (sum > 65536) node.fail(fmt::format("the weights sum to {}, more than 65536", sum));
  return weights;
}

void checkBonusCode(const Node& at, std::int32_t code) {
  // Code 0 means no bonus and passes. For any other code, BET is the answer for "no such round";
  // by the formula in the message, 23 is round 2 with 3 steps.
  if (code != 0 && bonusStateForCode(code) == SlotState::BET) {
    at.fail(fmt::format("bonus code {} names no bonus round (codes are 10 * round + steps, rounds 0 .. 3)", code));
  }
}

// No more than one of a row's payouts is set, and exactly one where `required`.
void checkOnePayout(const Node& at, std::initializer_list<std::int32_t> payouts, std::string_view names,
                    bool required) {
  // A payout counts as set when it is not 0: a row with prize 50 and bonus 12 counts 2 and fails,
  // while a column with both at 0 passes because it is not required to pay.
  const auto set = std::count_if(payouts.begin(), payouts.end(), [](std::int32_t v) { return v != 0; });
  if (set > 1 || (required && set == 0))
    at.fail(fmt::format("must pay {} one of {}", required ? "exactly" : "at most", names));
}

SplitRange readSplit(const Node& node, std::int64_t low, std::int64_t high) {
  node.expectObject({"wide_chance", "wide", "narrow"});
  return {node["wide_chance"].int32(0, 100), node["wide"].range(low, high), node["narrow"].range(low, high)};
}

PaytableRow readRow(const Node& node, std::int64_t lineFactor) {
  node.expectObject({"icons", "prize", "jackpot", "bonus"});
  PaytableRow row;
  const Node icons = node["icons"];
  icons.expectSize(kReels);
  for (std::size_t k = 0; k < kReels; ++k) {
    const Node icon = icons[k];
    row.icons[k] = icon.isNull() ? kAnyIcon : static_cast<std::int8_t>(icon.integer(0, kIcons - 1));
  }
  row.prize = node["prize"].int32(0, kInt32Max);
  row.jackpot = node["jackpot"].int32(0, 3);
  row.bonus = node["bonus"].int32(0, kInt32Max);
  checkFits(node["prize"], row.prize, lineFactor, "on every line at the largest bet");
  checkBonusCode(node["bonus"], row.bonus);
  checkOnePayout(node, {row.prize, row.jackpot, row.bonus}, "prize, jackpot and bonus", true);
  return row;
}

MathTables readTables(const Node& root) {
  root.expectObject({"name", "icon_weights", "paytable", "column_prizes", "pay_lines", "jackpots", "acceptance",
                     "bad_luck", "sena", "bonus"});
  MathTables t;
  t.name = root["name"].text();
  // The bonus tables first: the dice's largest face bounds what a line prize may be.
  const Node bonus = root["bonus"];
  bonus.expectObject({"sun_values", "frog_prize", "frog_second_chance", "follow_on_frog_prize", "roulette",
                      "jaguar_base", "jaguar_factor", "dice_line_prize", "dice_jackpot_icons", "dice_face"});
  BonusTables& b = t.bonus;
  b.diceFace = readSplit(bonus["dice_face"], 1, 1000);
  // Read ahead of jaguar_base, whose limit depends on the largest factor.
  b.jaguarFactor = readSplit(bonus["jaguar_factor"], 0, kInt32Max);
  // The most times a bonus value can be multiplied before the round's own factors: every step at
  // the largest bet.
  const std::int64_t perBonus = kMaxSteps * kMaxBet;
  // Sun values may be negative, unlike the other bonus prizes; checkFits lets those through and
  // bounds the positive ones.
  b.sunValues = bonus["sun_values"].int32s<8>(std::numeric_limits<std::int32_t>::min(), kInt32Max);
  for (std::size_t i = 0; i < b.sunValues.size(); ++i) {
    checkFits(bonus["sun_values"][i], b.sunValues[i], perBonus * kSunPicks, "over a round of the most steps");
  }
  b.frogPrize = bonus["frog_prize"].int32s<4>(0, kInt32Max);
  for (std::size_t i = 0; i < b.frogPrize.size(); ++i) {
    checkFits(bonus["frog_prize"][i], b.frogPrize[i], perBonus, "at the most steps");
  }
  b.frogSecondChance = bonus["frog_second_chance"].int32(0, 100);
  b.followOnFrogPrize = bonus["follow_on_frog_prize"].int32s<5>(0, kInt32Max);
  for (std::size_t i = 0; i < b.followOnFrogPrize.size(); ++i) {
    checkFits(bonus["follow_on_frog_prize"][i], b.followOnFrogPrize[i], perBonus, "at the most steps");
  }
  b.roulette = bonus["roulette"].range(0, kInt32Max);
  // Checking the upper end is enough, since range() has refused a lower end above it.
  checkFits(bonus["roulette"][1], b.roulette[1], perBonus, "at the most steps");
  b.jaguarBase = bonus["jaguar_base"].int32(0, kInt32Max);
  // Both ranges may end at 0; the 1 keeps the divisor in checkFits above zero and still holds the
  // base itself to the limit.
  const std::int64_t jaguarFactor = std::max({b.jaguarFactor.wide[1], b.jaguarFactor.narrow[1], 1});
  checkFits(bonus["jaguar_base"], b.jaguarBase, perBonus * jaguarFactor, "at the most steps and the largest factor");
  b.diceLinePrize = bonus["dice_line_prize"].int32(0, kInt32Max);
  b.diceJackpotIcons = bonus["dice_jackpot_icons"].int32(0, kCells);
  // Nothing makes the wide range reach higher than the narrow one, so the larger of the two ends
  // is taken.
  const std::int64_t diceFace = std::max(b.diceFace.wide[1], b.diceFace.narrow[1]);

  const Node weights = root["icon_weights"];
  weights.expectObject({"bet_1", "higher_bets"});
  t.iconWeights = {readWeights(weights["bet_1"]), readWeights(weights["higher_bets"])};

  // The dice multiplies the line prize of the spin that opened it, so a prize must fit the credit
  // on every line, at the largest bet and on the highest face.
  const std::int64_t lineFactor = std::int64_t{kMaxLines} * kMaxBet * diceFace;
  const Node paytable = root["paytable"];
  const std::size_t rows = paytable.arraySize();
  // Checked here, before parseMathJson builds a SlotMath from the rows, so that the error can name
  // the paytable.
  if (rows == 0 || rows > SlotMath::kMaxPaytableRows) {
    paytable.fail(fmt::format("must hold 1 .. {} rows, not {}", SlotMath::kMaxPaytableRows, rows));
  }
  for (std::size_t r = 0; r < rows; ++r) t.paytable.push_back(readRow(paytable[r], lineFactor));

  const Node columns = root["column_prizes"];
  columns.expectSize(kIcons);
  for (std::size_t i = 0; i < kIcons; ++i) {
    const Node column = columns[i];
    column.expectObject({"prize", "bonus"});
    t.columns[i] = {column["prize"].int32(0, kInt32Max), column["bonus"].int32(0, kInt32Max)};
    checkFits(column["prize"], t.columns[i].prize, lineFactor, "on every line at the largest bet");
    checkBonusCode(column["bonus"], t.columns[i].bonus);
    // Not required, unlike a paytable row: an icon may pay nothing for a column.
    checkOnePayout(column, {t.columns[i].prize, t.columns[i].bonus}, "prize and bonus", false);
  }

  const Node lines = root["pay_lines"];
  lines.expectSize(kPayLines);
  for (std::size_t j = 0; j < kPayLines; ++j) {
    const auto rowsOfLine = lines[j].int32s<kReels>(0, kRows - 1);
    std::array<std::uint8_t, kReels> line{};
    // The narrowing loses nothing, as int32s has held each entry to a row number.
    for (int k = 0; k < kReels; ++k) line[k] = static_cast<std::uint8_t>(rowsOfLine[k]);
    t.lines.push_back(line);
  }

  const Node jackpots = root["jackpots"];
  jackpots.expectObject({"minimum", "min_bet"});
  t.jackpotMinimum = jackpots["minimum"].int32s<3>(0, kInt32Max);
  t.jackpotMinBet = jackpots["min_bet"].int32(1, kMaxBet);

  const Node acceptance = root["acceptance"];
  acceptance.expectObject(
      {"big_win", "medium_win", "medium_share", "difficulty_jackpot_on", "difficulty_jackpot_off", "last_draw"});
  Acceptance& a = t.acceptance;
  a.bigWin = acceptance["big_win"].int32(0, kInt32Max);
  a.mediumWin = acceptance["medium_win"].int32(0, kInt32Max);
  a.mediumShare = acceptance["medium_share"].number(0.0, 100.0);
  a.difficultyJackpotOn = acceptance["difficulty_jackpot_on"].int32(0, 100);
  a.difficultyJackpotOff = acceptance["difficulty_jackpot_off"].int32(0, 100);
  a.lastDraw = acceptance["last_draw"].int32(0, 1'000'000);

  const Node badLuck = root["bad_luck"];
  badLuck.expectObject({"count", "prize"});
  t.badLuck.count = badLuck["count"].int32s<3>(1, 255);
  t.badLuck.prize = badLuck["prize"].int32s<3>(0, kInt32Max);
  for (std::size_t i = 0; i < 3; ++i) checkFits(badLuck["prize"][i], t.badLuck.prize[i], kMaxBet, "at the largest bet");

  const Node sena = root["sena"];
  sena.expectObject({"prize", "first_pass_redraw", "redraw_empty_card", "redraw_started_card"});
  // Read with integer(), because the limit 4294967295 does not fit a signed 32-bit number.
  t.sena.prize = static_cast<std::uint32_t>(sena["prize"].integer(0, kCreditLimit));
  t.sena.firstPassRedraw = sena["first_pass_redraw"].int32(0, 100 + kMaxBet);
  t.sena.redrawEmptyCard = sena["redraw_empty_card"].int32(0, 100);
  t.sena.redrawStartedCard = sena["redraw_started_card"].int32(0, 100);
  return t;
}

}  // namespace

// The result is meant to be readable by parseMathJson, so a field added, renamed or dropped here
// needs the same change in the expectObject lists of readTables, which refuse both unknown and
// missing fields. The ordered Json type keeps the fields in the order written here.
std::string mathJson(const MathTables& t) {
  Json paytable = Json::array();
  for (const PaytableRow& row : t.paytable) {
    paytable.push_back(
        {{"icons", iconsJson(row.icons)}, {"prize", row.prize}, {"jackpot", row.jackpot}, {"bonus", row.bonus}});
  }
  Json columns = Json::array();
  for (const ColumnPrize& column : t.columns) columns.push_back({{"prize", column.prize}, {"bonus", column.bonus}});
  const BonusTables& b = t.bonus;
  const Json root = {
      {"name", t.name},
      {"icon_weights", {{"bet_1", t.iconWeights[0]}, {"higher_bets", t.iconWeights[1]}}},
      {"paytable", paytable},
      {"column_prizes", columns},
      {"pay_lines", t.lines},
      {"jackpots", {{"minimum", t.jackpotMinimum}, {"min_bet", t.jackpotMinBet}}},
      {"acceptance",
       {{"big_win", t.acceptance.bigWin},
        {"medium_win", t.acceptance.mediumWin},
        {"medium_share", t.acceptance.mediumShare},
        {"difficulty_jackpot_on", t.acceptance.difficultyJackpotOn},
        {"difficulty_jackpot_off", t.acceptance.difficultyJackpotOff},
        {"last_draw", t.acceptance.lastDraw}}},
      {"bad_luck", {{"count", t.badLuck.count}, {"prize", t.badLuck.prize}}},
      {"sena",
       {{"prize", t.sena.prize},
        {"first_pass_redraw", t.sena.firstPassRedraw},
        {"redraw_empty_card", t.sena.redrawEmptyCard},
        {"redraw_started_card", t.sena.redrawStartedCard}}},
      {"bonus",
       {{"sun_values", b.sunValues},
        {"frog_prize", b.frogPrize},
        {"frog_second_chance", b.frogSecondChance},
        {"follow_on_frog_prize", b.followOnFrogPrize},
        {"roulette", b.roulette},
        {"jaguar_base", b.jaguarBase},
        {"jaguar_factor", splitJson(b.jaguarFactor)},
        {"dice_line_prize", b.diceLinePrize},
        {"dice_jackpot_icons", b.diceJackpotIcons},
        {"dice_face", splitJson(b.diceFace)}}},
  };
  std::string out;
  writeReadable(root, 0, false, out);
  return out + "\n";
}

MathTables parseMathJson(std::string_view text) {
  nlohmann::json document;
  try {
    document = parseJsonText<nlohmann::json>(text);
  } catch (const JsonTextError& e) {
    throw MathFileError(fmt::format("(top): does not parse at {}", e.what()));
  }
  const Node root(document, "");
  // The tables must be checked before SlotMath is built from them on the next line.
  MathTables tables = readTables(root);
  const SlotMath math(tables);
  // A row is dead when the rows above it take every line it could match: after a row of five null
  // icons, for instance, no later row is ever reached. Only the first dead row is named.
  if (const std::vector<int> dead = math.unreachableRows(); !dead.empty()) {
    root["paytable"][static_cast<std::size_t>(dead.front())].fail(
        "can never match a line: earlier rows match every line it matches");
  }
  return tables;
}

// The hash is taken over the text as read, so even a change of spacing gives a different one. The
// SlotMath kept here is a fresh one; that of parseMathJson served only its row check. Either kind
// of error leaves as a MathFileError with the file name in front, such as "file:
// paytable[3].prize: missing".
LoadedMath loadMathFile(const std::string& file) {
  try {
    const std::string text = platform::readInputFile(file);
    return {file, sha256Hex(text), std::make_shared<const SlotMath>(parseMathJson(text))};
  } catch (const platform::InputFileError& e) {
    throw MathFileError(fmt::format("{}: {}", file, e.what()));
  } catch (const MathFileError& e) {
    throw MathFileError(fmt::format("{}: {}", file, e.what()));
  }
}

std::string sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
  std::string hex;
  // Two digits for each byte, with a leading zero where needed: 10 becomes "0a". The 32 bytes of a
  // SHA-256 digest thus give 64 characters.
  for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

}  // namespace engine
