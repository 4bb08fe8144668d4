/*
 * Plays a long run in shares on several threads and splits its return by source: paytable rows,
 * columns, bonus rounds, jackpots, sena and bad luck. Each share has its own machine and random
 * stream and fills its own ParTally, and the tallies are then added up and turned into rates,
 * intervals and shares of the return. Within a spin, the lines are read from the grid before the
 * bonus is played out, and the features from the machine's statistics before and after. A second
 * set of plays without top-ups shows how far player sessions climb. The text, JSON and plot
 * functions format the finished sheet and play nothing.
 */
#include "par_sheet.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/bonus_autoplay.h"
#include "json_text.h"
#include "platform/services/seeded_random.h"
#include "share_runner.h"
#include "summary.h"

namespace slotsim {
namespace {

using engine::kIcons;
using engine::kReels;

// These counts size three things that must agree: the positions in ItemLayout, the list built by
// itemsOf, and the entries of the machine's statistics that creditFeatures reads.
constexpr int kRounds = 6;
constexpr int kLevels = 3;
constexpr int kTiers = 3;
// As a share of the simulator plays, so that a par sheet's spins are those of a plain run.
constexpr std::uint32_t kTopUp = 2000;
// 2^30 is a quarter of what the 32-bit credit can hold, which leaves room for large wins before
// the counter could wrap.
constexpr std::uint32_t kBankAbove = 1u << 30;

// Indexed from 0 like the statistics, though itemsOf shows them as bonus1 to bonus6.
constexpr const char* kRoundNames[kRounds] = {"sun pick", "frog", "frog follow-on", "jaguar", "roulette", "dice"};

// Where each source sits in the list of items: rows, then columns, rounds, jackpots, sena, bad luck.
struct ItemLayout {
  // The length of the paytable, which can differ from one maths to another. What follows it has a
  // fixed size: count() is rows + kIcons + 13, from 6 rounds, 3 jackpot levels, sena and 3 tiers.
  int rows = 0;
  int column(int icon) const { return rows + icon; }
  int round(int k) const { return rows + kIcons + k; }
  int jackpot(int level) const { return rows + kIcons + kRounds + level; }
  int sena() const { return rows + kIcons + kRounds + kLevels; }
  int badLuck(int tier) const { return sena() + 1 + tier; }
  // One past the last tier, and so the number of items.
  int count() const { return badLuck(kTiers); }
};

// A hit is a spin in which the source came up, however many lines it won on. The sum of squares is
// kept so that the spread can be worked out at the end without storing the spins.
struct ItemTally {
  std::uint64_t hits = 0;
  std::int64_t credits = 0;
  double squares = 0.0;  // of the credits it paid in each spin
};

// What one share adds up, and also the total over all shares. A non-empty failure means the share
// stopped early; the other fields then cover the spins before that.
struct ParTally {
  std::uint64_t spins = 0;
  std::int64_t staked = 0;
  std::int64_t returned = 0;
  double returnedSquares = 0.0;
  std::vector<ItemTally> items;
  // Reel first, then icon; a count of cells, not of spins.
  std::array<std::array<std::uint64_t, kIcons>, kReels> icons{};
  std::string failure;

  ParTally& operator+=(const ParTally& other) {
    spins += other.spins;
    staked += other.staked;
    returned += other.returned;
    returnedSquares += other.returnedSquares;
    // The total starts with no items and grows to full length with the first share. Taking the
    // larger size means that entries are never cut off.
    items.resize(std::max(items.size(), other.items.size()));
    for (std::size_t i = 0; i < other.items.size(); ++i) {
      items[i].hits += other.items[i].hits;
      items[i].credits += other.items[i].credits;
      items[i].squares += other.items[i].squares;
    }
    for (int k = 0; k < kReels; ++k) {
      for (int icon = 0; icon < kIcons; ++icon) icons[k][icon] += other.icons[k][icon];
    }
    // Keeps the first message, so with shares added in order it is that of the lowest-numbered
    // share that failed.
    if (failure.empty()) failure = other.failure;
    return *this;
  }
};

// What one spin paid, source by source, before it joins the tally.
class SpinPays {
 public:
  // paid_ and hit_ have one entry per item and are clear between spins. touched_ lists the items
  // hit in the current spin, so addTo visits and resets just those instead of the whole list.
  explicit SpinPays(std::size_t items) : paid_(items, 0), hit_(items, false) {}

  // Credits of 0 still make a hit, as for a row that starts a bonus. A second hit in the same spin
  // adds its credits but does not list the item again.
  void hit(int item, std::int64_t credits = 0) {
    const auto i = static_cast<std::size_t>(item);
    if (!hit_[i]) touched_.push_back(i);
    hit_[i] = true;
    paid_[i] += credits;
  }

  // Closes the spin and must run once after each, or the next spin's pays would be merged into it.
  // The square is taken of the item's sum: 30 and 20 credits in one spin add 2500, not 900 + 400,
  // because the spread is measured per spin. The tally must already have its items.
  void addTo(ParTally& tally) {
    for (const std::size_t i : touched_) {
      ItemTally& item = tally.items[i];
      ++item.hits;
      item.credits += paid_[i];
      item.squares += static_cast<double>(paid_[i]) * static_cast<double>(paid_[i]);
      paid_[i] = 0;
      hit_[i] = false;
    }
    touched_.clear();
  }

 private:
  std::vector<std::int64_t> paid_;
  std::vector<bool> hit_;
  std::vector<std::size_t> touched_;
};

// The lines and columns of the kept grid: each matched row and column once per line it won.
void creditLines(const engine::Slot& slot, const engine::SlotMath& math, const ItemLayout& layout, int bet,
                 SpinPays& pays) {
  const engine::SlotGrid& grid = slot.getSlotIcons();
  // The low kPayLines bits stand for the lines and the kColumnLines bits above them for the
  // columns.
  const std::uint32_t mask = slot.getLinePrizeMask();
  for (std::uint32_t lines = mask & ((1u << engine::kPayLines) - 1); lines != 0; lines &= lines - 1) {
    const int j = std::countr_zero(lines);
    std::uint8_t icons[kReels];
    for (int k = 0; k < kReels; ++k) icons[k] = grid[k][math.tables().lines[static_cast<std::size_t>(j)][k]];
    const int row = math.firstRow(engine::SlotMath::lineKey(icons));
    if (row < 0) continue;
    const std::int32_t prize = math.rowEffect(row).prize;
    // A row without a prize is counted with 0 credits; what its jackpot or bonus pays comes from
    // the statistics in creditFeatures, and would otherwise be counted twice. The product is taken
    // in 64 bits so that prize times bet cannot overflow.
    pays.hit(row, prize > 0 ? std::int64_t{prize} * bet : 0);
  }
  for (int c = 0; c < engine::kColumnLines; ++c) {
    if ((mask & (1u << (engine::kPayLines + c))) == 0) continue;
    // Column c lies on reel c, and its first cell is enough to tell which icon won.
    const int icon = grid[c][0];
    const std::int32_t prize = math.columnEffect(icon);
    pays.hit(layout.column(icon), prize > 0 ? std::int64_t{prize} * bet : 0);
  }
}

// What the engine's statistics say the spin paid beyond its lines.
void creditFeatures(const engine::SlotStats& before, const engine::SlotStats& after, const ItemLayout& layout,
                    SpinPays& pays) {
  // A counter that moved during the spin shows that the round was played, even if it paid nothing.
  // The credits are the difference of two running totals.
  for (int k = 0; k < kRounds; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (after.countBonus[i] != before.countBonus[i]) {
      pays.hit(layout.round(k), after.creditOutBonus[i] - before.creditOutBonus[i]);
    }
  }
  for (int level = 0; level < kLevels; ++level) {
    const auto i = static_cast<std::size_t>(level);
    if (after.countJackpot[i] != before.countJackpot[i]) {
      // The statistics keep one credit total for the jackpots, so the level is known from its
      // counter alone. Bad luck below works the same way.
      pays.hit(layout.jackpot(level), after.creditOutJackpot - before.creditOutJackpot);
    }
  }
  if (after.countSena != before.countSena) pays.hit(layout.sena(), after.creditOutSena - before.creditOutSena);
  for (int tier = 0; tier < kTiers; ++tier) {
    const auto i = static_cast<std::size_t>(tier);
    if (after.countBadLuck[i] != before.countBadLuck[i]) {
      pays.hit(layout.badLuck(tier), after.creditOutBadLuck - before.creditOutBadLuck);
    }
  }
}

// The result depends on the options, the seed and the spin count, not on the thread that runs it,
// which is what makes a run repeatable.
ParTally playParShare(const ParOptions& options, const engine::SlotMath& math, std::uint64_t seed,
                      std::uint64_t spins) {
  SimulatedMachine machine(options.machine, seed);
  engine::Slot& slot = machine.slot();
  const ItemLayout layout{static_cast<int>(math.tables().paytable.size())};
  ParTally tally;
  tally.items.resize(static_cast<std::size_t>(layout.count()));
  SpinPays pays(tally.items.size());
  const std::uint32_t stake = slot.getBetPrice();
  for (std::uint64_t spin = 0; spin < spins; ++spin) {
    // Keeps the machine playing however long it loses. The return is measured from creditOut, not
    // from the credit, so these credits do not count as winnings.
    if (slot.getCredit() < stake) slot.addCredit(kTopUp, "simulator top-up");
    // A copy, not a reference: the machine goes on changing its statistics during the spin.
    const engine::SlotStats before = slot.stats();
    // A refused play ends the share but keeps the spins already counted; the message reaches the
    // sheet through ParTally's sum.
    if (const std::int32_t refused = slot.play(); refused != 0) {
      tally.failure = fmt::format("play refused with {} at credit {}", refused, slot.getCredit());
      break;
    }
    // The grid and the line mask are read here, as play left them, because playOutBonus then goes
    // on with the same slot.
    creditLines(slot, math, layout, options.machine.bet, pays);
    for (int k = 0; k < kReels; ++k) {
      for (const std::uint8_t icon : slot.getSlotIcons()[k]) ++tally.icons[k][icon];
    }
    engine::playOutBonus(slot);
    const engine::SlotStats after = slot.stats();
    creditFeatures(before, after, layout, pays);
    pays.addTo(tally);
    // Covers the whole spin, lines and features together, so the total does not rest on the split
    // by source.
    const std::int64_t returned = after.creditOut - before.creditOut;
    ++tally.spins;
    tally.returned += returned;
    tally.returnedSquares += static_cast<double>(returned) * static_cast<double>(returned);
    if (slot.getCredit() > kBankAbove) slot.debugCredit(kTopUp);
  }
  // The machine was made for this share, so no starting value has to be taken off.
  tally.staked = slot.stats().creditIn;
  return tally;
}

// Runs job(i) for i in [0, count) on `threads` threads, each index taken by whichever is free.
template <typename Job>
void forEachIndex(std::uint64_t count, int threads, const Job& job) {
  // fetch_add gives out each index once. After the last one every worker draws one number too
  // many, sees that it is not below count and stops.
  std::atomic<std::uint64_t> next{0};
  // The jthreads join when this vector is destroyed, so the call returns after the last job has
  // ended. It is declared after next, so it goes first and no worker outlives the counter. Jobs
  // run at the same time and must write to separate places.
  std::vector<std::jthread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (std::uint64_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) job(i);
    });
  }
}

std::string iconsText(const engine::MathTables& tables, const std::array<std::int8_t, kReels>& pattern) {
  std::string out;
  for (const std::int8_t icon : pattern) {
    if (!out.empty()) out += ' ';
    out += icon == engine::kAnyIcon ? "-" : tables.iconNames[static_cast<std::size_t>(icon)];
  }
  return out;
}

// The first positive value of prize, jackpot and bonus names the row, in that order, so a row with
// both a prize and a bonus shows the prize alone.
std::string rowName(const engine::MathTables& tables, int r) {
  const engine::PaytableRow& row = tables.paytable[static_cast<std::size_t>(r)];
  const std::string pays = row.prize > 0     ? fmt::format("pays {}", row.prize)
                           : row.jackpot > 0 ? fmt::format("jackpot {}", row.jackpot)
                                             : fmt::format("bonus code {}", row.bonus);
  return fmt::format("row {}: {} ({})", r, iconsText(tables, row.icons), pays);
}

// The order must be exactly that of ItemLayout: runParSheet pairs the names with the tallies by
// position, and a swap would put figures beside the wrong source without any error.
std::vector<ParItem> itemsOf(const engine::MathTables& tables) {
  std::vector<ParItem> items;
  const auto add = [&items](std::string kind, int index, std::string name) {
    ParItem& item = items.emplace_back();
    item.kind = std::move(kind);
    item.index = index;
    item.name = std::move(name);
  };
  for (int r = 0; r < static_cast<int>(tables.paytable.size()); ++r) add("line", r, rowName(tables, r));
  for (int icon = 0; icon < kIcons; ++icon) {
    const engine::ColumnPrize& column = tables.columns[static_cast<std::size_t>(icon)];
    // An icon whose column pays nothing still gets an entry, since ItemLayout reserves one place
    // per icon.
    const std::string pays = column.prize > 0   ? fmt::format("pays {}", column.prize)
                             : column.bonus > 0 ? fmt::format("bonus code {}", column.bonus)
                                                : std::string("pays nothing");
    add("column", icon, fmt::format("column of {} ({})", tables.iconNames[static_cast<std::size_t>(icon)], pays));
  }
  // Rounds and jackpot levels are numbered from 1 in the sheet; rows, icons and tiers keep their
  // index from 0.
  for (int k = 0; k < kRounds; ++k) add("bonus", k + 1, fmt::format("bonus{} {}", k + 1, kRoundNames[k]));
  for (int level = 0; level < kLevels; ++level) add("jackpot", level + 1, fmt::format("jackpot {}", level + 1));
  add("sena", 0, "sena");
  for (int tier = 0; tier < kTiers; ++tier) {
    add("bad_luck", tier,
        fmt::format("bad luck after {} losing spins", tables.badLuck.count[static_cast<std::size_t>(tier)]));
  }
  return items;
}

// Gives, for each factor, the fraction of sessions whose credit reached that multiple of the start
// at some time, even if it was lost again later.
std::array<double, 3> sessionReach(const ParOptions& options, std::uint32_t credit) {
  // Bytes rather than vector<bool>, whose neighbouring elements share a word: threads setting
  // different sessions would then race.
  std::vector<std::uint8_t> reached(options.sessions, 0);  // bit f: reached kParReachFactors[f] times
  forEachIndex(options.sessions, options.threads, [&](std::uint64_t i) {
    // Streams 0 to shares - 1 belong to the main run, so sessions start after them: with 64
    // shares, session 0 plays stream 64.
    SimulatedMachine player(options.machine, platform::SeededRandom::streamSeed(options.seed, options.shares + i));
    engine::Slot& slot = player.slot();
    slot.debugCredit(credit);
    const std::uint32_t stake = slot.getBetPrice();
    std::uint32_t peak = credit;
    // There is no top-up here: a session ends when the credit no longer covers a stake or when it
    // reaches its spin limit.
    for (std::uint64_t spin = 0; spin < kParSessionSpins && slot.getCredit() >= stake; ++spin) {
      if (slot.play() != 0) break;
      engine::playOutBonus(slot);
      // Taken after the bonus has been played out, so its winnings count towards the peak.
      peak = std::max(peak, slot.getCredit());
    }
    for (std::size_t f = 0; f < kParReachFactors.size(); ++f) {
      // The product is taken in 64 bits because a large credit times a factor may exceed 32. From
      // 15000 credits, a peak of 80000 passes 2x (30000) and 5x (75000) but not 10x, so bits 0 and
      // 1 are set and the byte is 3.
      if (std::uint64_t{peak} >= std::uint64_t{credit} * static_cast<std::uint64_t>(kParReachFactors[f])) {
        reached[i] = static_cast<std::uint8_t>(reached[i] | (1u << f));
      }
    }
  });
  std::array<double, 3> shares{};
  for (std::size_t f = 0; f < shares.size(); ++f) {
    const auto count = std::count_if(reached.begin(), reached.end(), [f](std::uint8_t r) { return (r >> f) & 1u; });
    shares[f] = options.sessions > 0 ? static_cast<double>(count) / static_cast<double>(options.sessions) : 0.0;
  }
  return shares;
}

}  // namespace

// Plays the shares, adds them up and derives the sheet. A failed share does not stop the others:
// the message is stored beside figures from the spins that were played.
ParSheet runParSheet(const ParOptions& options) {
  const engine::SlotMath& math = options.machine.math ? *options.machine.math : engine::SlotMath::builtIn();
  const engine::MathTables& tables = math.tables();
  // One place per share, made before the threads start, so each job writes its own element and no
  // lock is needed.
  std::vector<ParTally> shares(options.shares);
  forEachIndex(options.shares, options.threads, [&](std::uint64_t i) {
    shares[i] = playParShare(options, math, platform::SeededRandom::streamSeed(options.seed, i),
                             shareOf(options.spins, options.shares, i));
  });
  ParTally total;
  for (const ParTally& share : shares) total += share;  // in share order, so the sums never depend on the threads

  ParSheet sheet;
  sheet.options = options;
  sheet.failure = total.failure;
  sheet.spins = total.spins;
  sheet.staked = total.staked;
  sheet.paid = total.returned;
  sheet.jackpotOn = math.isJackpotOn(options.machine.lines, options.machine.bet);
  const double n = static_cast<double>(total.spins);
  // The credits of one spin, such as 25 lines at bet 6 = 150; the spreads below are expressed in
  // this unit.
  const double stake = static_cast<double>(options.machine.lines) * options.machine.bet;
  const double staked = static_cast<double>(total.staked);
  // With nothing played there is nothing to divide by. The sheet goes back without items or
  // sessions, carrying just the totals and any failure.
  if (total.spins == 0 || staked == 0) return sheet;
  sheet.rtp = static_cast<double>(total.returned) / staked;
  sheet.sdPerSpin = sdInStakes(total.spins, total.returned, total.returnedSquares, stake);
  sheet.volatilityIndex = 1.645 * sheet.sdPerSpin;
  const double half = halfWidth95(sheet.sdPerSpin, n);
  sheet.rtpCi95 = {sheet.rtp - half, sheet.rtp + half};

  sheet.items = itemsOf(tables);
  for (std::size_t i = 0; i < sheet.items.size(); ++i) {
    ParItem& item = sheet.items[i];
    const ItemTally& tally = total.items[i];
    item.hits = tally.hits;
    // Left unset for a source that never came up, which the text shows as "never" and the JSON as
    // null. 8 hits in 1000 spins give 125.
    if (tally.hits > 0) item.oneIn = n / static_cast<double>(tally.hits);
    item.contribution = static_cast<double>(tally.credits) / staked;
    // The same formula as for the whole return, fed with this item's credits and squares, so each
    // source has an interval of its own.
    const double itemHalf = halfWidth95(sdInStakes(total.spins, tally.credits, tally.squares, stake), n);
    item.ci95 = {item.contribution - itemHalf, item.contribution + itemHalf};
    // The part of the return that this source makes up: 0.19 out of a return of 0.95 is 0.2. It is
    // then added to the base or the feature share, depending on the kind.
    item.share = sheet.rtp > 0 ? item.contribution / sheet.rtp : 0.0;
    (item.kind == "line" || item.kind == "column" ? sheet.baseShare : sheet.featureShare) += item.share;
  }
  for (int k = 0; k < kReels; ++k) {
    for (int icon = 0; icon < kIcons; ++icon) {
      // n spins show n * kRows cells on each reel, so this is a chance per cell, not per spin.
      sheet.iconChance[k][icon] = static_cast<double>(total.icons[k][icon]) / (n * engine::kRows);
    }
  }
  // 0 asks for the default of a hundred stakes: 25 lines at bet 6 start with 15000 credits. The
  // sheet stores the value used so that the reports can show it.
  sheet.sessionCredit = options.sessionCredit != 0 ? options.sessionCredit : static_cast<std::uint32_t>(100 * stake);
  sheet.sessionReach = sessionReach(options, sheet.sessionCredit);
  return sheet;
}

// The sheet holds fractions, and this is where they become per cent. A sheet with no spins prints
// without source rows.
std::string parText(const ParSheet& s) {
  const ParOptions& o = s.options;
  const engine::MathTables& tables = (o.machine.math ? *o.machine.math : engine::SlotMath::builtIn()).tables();
  std::string out =
      fmt::format("par sheet of \"{}\" at {} lines, bet {} (stake {}), jackpot {}, sena {}, bad luck {}\n", tables.name,
                  o.machine.lines, o.machine.bet, o.machine.lines * o.machine.bet, s.jackpotOn ? "on" : "off",
                  o.machine.sena ? "on" : "off", o.machine.badLuck ? "on" : "off");
  out += mathLine(o.math);
  out += fmt::format("{} spins, seed {} ({} shares): return {:.3f} %, 95 % CI {:.3f} .. {:.3f} %\n", s.spins, o.seed,
                     o.shares, 100 * s.rtp, 100 * s.rtpCi95[0], 100 * s.rtpCi95[1]);
  // The widths must match those of the rows below: the interval's 24 characters are 12 for the
  // lower end, 4 for the dots with their spaces and 8 for the upper end.
  out += fmt::format("{:<66}{:>16}{:>11}{:>24}{:>10}\n", "source", "hit rate", "return %", "95 % interval", "share %");
  for (const ParItem& item : s.items) {
    const std::string rate = item.oneIn ? fmt::format("1 in {:.1f}", *item.oneIn) : std::string("never");
    out += fmt::format("{:<66}{:>16}{:>11.4f}{:>12.4f} .. {:<8.4f}{:>10.3f}\n", item.name, rate,
                       100 * item.contribution, 100 * item.ci95[0], 100 * item.ci95[1], 100 * item.share);
  }
  out += fmt::format("base game (lines and columns) {:.2f} % of the return, features {:.2f} %\n", 100 * s.baseShare,
                     100 * s.featureShare);
  out += fmt::format("sd of one spin {:.3f} stakes, volatility index (1.645 sd) {:.3f}{}\n", s.sdPerSpin,
                     s.volatilityIndex, s.jackpotOn ? " (jackpots at this run's sizes: grows with its length)" : "");
  // The labels 2x, 5x and 10x are fixed text and must follow kParReachFactors if that changes;
  // parJson builds its keys from the array.
  out += fmt::format(
      "sessions of up to {} spins from {} credits ({} sessions): reached 2x {:.2f} %, 5x {:.2f} %, 10x {:.2f} %\n",
      kParSessionSpins, s.sessionCredit, o.sessions, 100 * s.sessionReach[0], 100 * s.sessionReach[1],
      100 * s.sessionReach[2]);
  out += "chance of each icon on each reel, the kept grids' cells\n";
  out += fmt::format("  {:<12}", "icon");
  for (int k = 0; k < kReels; ++k) out += fmt::format("{:>10}", fmt::format("reel {}", k));
  out += '\n';
  for (int icon = 0; icon < kIcons; ++icon) {
    out += fmt::format("  {:<12}", tables.iconNames[static_cast<std::size_t>(icon)]);
    for (int k = 0; k < kReels; ++k) out += fmt::format("{:>10.5f}", s.iconChance[k][icon]);
    out += '\n';
  }
  return out;
}

// Ratios are written as fractions, not per cent as in parText, and without rounding in this
// function.
std::string parJson(const ParSheet& s) {
  const ParOptions& o = s.options;
  Json report = {
      {"spins", s.spins},   {"lines", o.machine.lines}, {"bet", o.machine.bet},          {"seed", o.seed},
      {"shares", o.shares}, {"sena", o.machine.sena},   {"bad_luck", o.machine.badLuck}, {"jackpot_on", s.jackpotOn}};
  writeMath(report, o.math);
  report["staked"] = s.staked;
  report["paid"] = s.paid;
  report["rtp"] = s.rtp;
  report["rtp_ci95"] = {s.rtpCi95[0], s.rtpCi95[1]};
  // A reference into report, filled completely before further keys are added.
  Json& sources = report["sources"] = Json::array();
  for (const ParItem& item : s.items) {
    sources.push_back({{"kind", item.kind},
                       {"index", item.index},
                       {"name", item.name},
                       {"hits", item.hits},
                       {"one_in", item.oneIn ? Json(*item.oneIn) : Json(nullptr)},
                       {"contribution", item.contribution},
                       {"contribution_ci95", {item.ci95[0], item.ci95[1]}},
                       {"share", item.share}});
  }
  report["base_share"] = s.baseShare;
  report["feature_share"] = s.featureShare;
  report["sd_per_spin"] = s.sdPerSpin;
  report["volatility_index"] = s.volatilityIndex;
  report["icon_chance"] = s.iconChance;
  Json reached = Json::object();
  for (std::size_t f = 0; f < kParReachFactors.size(); ++f) {
    reached[fmt::format("x{}", kParReachFactors[f])] = s.sessionReach[f];
  }
  report["sessions"] = {{"count", o.sessions},
                        {"credit", s.sessionCredit},
                        {"max_spins", kParSessionSpins},
                        {"reached", std::move(reached)}};
  return jsonText(report);
}

// Returns a gnuplot script with its data inside, so no second file is needed. The script sets the
// terminal and the size but no output file.
std::string parPlotScript(const ParSheet& s, bool svg) {
  // The sources that paid, largest first, as horizontal bars with their intervals.
  std::vector<const ParItem*> paying;
  for (const ParItem& item : s.items) {
    if (item.contribution > 0) paying.push_back(&item);
  }
  // Sorts pointers into the sheet's items, which leaves the sheet itself in its own order.
  std::sort(paying.begin(), paying.end(),
            [](const ParItem* a, const ParItem* b) { return a->contribution > b->contribution; });
  // 18 pixels per bar and 120 for title and axis, but at least 400: 10 sources stay at 400 and 30
  // give 660.
  const int height = std::max(400, 120 + 18 * static_cast<int>(paying.size()));
  std::string script =
      svg ? fmt::format("set terminal svg size 1100,{} dynamic font 'DejaVu Sans,11' background '#ffffff'\n", height)
          : fmt::format("set terminal pngcairo size 1100,{} font 'DejaVu Sans,10' background '#ffffff'\n", height);
  script += "$items << EOD\n";
  for (std::size_t i = 0; i < paying.size(); ++i) {
    std::string name = paying[i]->name;
    // The name is written between double quotes in the data block, and one inside it would end the
    // field early and shift the columns.
    std::replace(name.begin(), name.end(), '"', '\'');
    script += fmt::format("{} \"{}\" {} {} {}\n", i, name, 100 * paying[i]->contribution, 100 * paying[i]->ci95[0],
                          100 * paying[i]->ci95[1]);
  }
  script += "EOD\n";
  // The y range runs from the number of bars up to -1, which puts bar 0, the largest, at the top.
  // A box is given by its centre and half width, so a contribution of 4 % is centred on 2 with
  // half width 2 and spans 0 to 4. The second plot draws the interval from columns 4 and 5 over
  // it.
  script += fmt::format(
      "set title \"Par sheet at {} lines, bet {}: return {:.2f} % ({} spins)\" font ',13'\n"
      "set xlabel 'contribution to the return, %'\n"
      "set yrange [{}:-1]\n"
      "set ytics font ',9'\n"
      "set grid x\n"
      "set style fill solid 0.7\n"
      "unset key\n"
      "plot $items using (($3)/2):1:(($3)/2):(0.35):ytic(2) with boxxyerror lc rgb '#1f4e8c', \\\n"
      "     $items using 3:1:4:5 with xerrorbars lc rgb '#222222' pt 0\n",
      s.options.machine.lines, s.options.machine.bet, 100 * s.rtp, s.spins, paying.size());
  return script;
}

}  // namespace slotsim
