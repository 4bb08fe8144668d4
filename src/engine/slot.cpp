/*
 * Keeps the machine's state between spins and restarts: credit, jackpots, card, streak counters
 * and a running bonus round. init sets up a new game and then lays a saved one over it;
 * resumeSavedRound afterwards picks up a round found there. During play, saveAfterDraws and
 * saveRoundStep lead into save, which compares the state with what the store is known to hold and
 * writes the differences in one batch. That comparison rests on savedValues_ and storedRound_,
 * which must follow the store exactly. Bet and line changes, the grid draw and the statistics work
 * on the same data.
 */
#include "engine/slot.h"

#include <fmt/format.h>

#include "engine/slot_defs.h"

namespace engine {
namespace {

// The batch order of a save.
constexpr std::array<std::string_view, Slot::kSaveKeyCount> kSaveKeys = {
    "PFLAGS",   "PCREDIT",  "PLASTDAILY", "PJACKPOT1", "PJACKPOT2", "PJACKPOT3", "SENA1",    "SENA2",
    "SENA3",    "SENA4",    "SENA5",      "SENA6",     "SENAMASK",  "BADLUCK0",  "BADLUCK1", "BADLUCK2",
    "BADLUCK3", "BADLUCK4", "BADLUCK5",   "BADLUCK6",  "BADLUCK7",  "BADLUCK8",  "BADLUCK9",
};
// Positions in kSaveKeys, by which save fills its values. The assertions below stop the build if
// the list is reordered without them.
constexpr std::size_t kFlagsKey = 0;
constexpr std::size_t kCreditKey = 1;
constexpr std::size_t kLastDailyKey = 2;
constexpr std::size_t kFirstJackpotKey = 3;
constexpr std::size_t kFirstSenaKey = 6;
constexpr std::size_t kSenaMaskKey = 12;
constexpr std::size_t kFirstBadLuckKey = 13;
static_assert(kSaveKeys[kFlagsKey] == "PFLAGS");
static_assert(kSaveKeys[kCreditKey] == Slot::kCreditSaveKey);
static_assert(kSaveKeys[kLastDailyKey] == "PLASTDAILY");
static_assert(kSaveKeys[kFirstJackpotKey] == "PJACKPOT1" && kSaveKeys[kFirstJackpotKey + 2] == "PJACKPOT3");
static_assert(kSaveKeys[kFirstSenaKey] == "SENA1" && kSaveKeys[kFirstSenaKey + 5] == "SENA6");
static_assert(kSaveKeys[kSenaMaskKey] == "SENAMASK");
static_assert(kSaveKeys[kFirstBadLuckKey] == "BADLUCK0" && kSaveKeys[kFirstBadLuckKey + 9] == "BADLUCK9");
// There is one streak counter per bet size, so raising kMaxBet needs more BADLUCK keys: 13 + 10 =
// 23.
static_assert(kFirstBadLuckKey + kMaxBet == Slot::kSaveKeyCount, "every key has its place in the batch");
// The latest daily collection the clock ever showed: saved with the collection, beside the record.
constexpr std::string_view kLatestDailyKey = "x.daily.latest";

// The store keeps signed integers; unsigned fields travel as their 32-bit pattern.
constexpr std::int32_t asStored(std::uint32_t value) { return static_cast<std::int32_t>(value); }
// Undoes asStored without loss: 4294967295 is stored as -1 and comes back as 4294967295.
constexpr std::uint32_t asU32(std::int32_t stored) { return static_cast<std::uint32_t>(stored); }

}  // namespace

Slot::Slot(platform::SettingsStore& store, platform::Random& random, const platform::Clock& clock, platform::Log& log,
           SlotConfig config)
    : simulator(config.simulator),
      saveGame_(config.saveGame),
      store_(store),
      random_(random),
      clock_(clock),
      log_(log),
      math_(config.math ? *config.math : SlotMath::builtIn()),
      USE_DICE(config.useDice),
      USE_SENA(config.useSena),
      USE_BADLUCK(config.useBadLuck) {}

// New-game values come first, so a store without a saved game needs no further work. The card and
// grid are drawn in either case, which uses up the same random numbers with or without a save.
std::int32_t Slot::init() {
  initialized = true;
  data.state = SlotState::BET;
  data.credit = kNewGameCredit;
  data.slotPrize = 0;
  data.bonusPrize = 0;
  data.lastDailyCredit = now();
  latestDailyCredit_ = data.lastDailyCredit;
  data.lines = kMaxLines;
  data.bet = 1;
  const auto& minimum = math_.tables().jackpotMinimum;
  data.jackpot1 = asU32(minimum[0]);
  data.jackpot2 = asU32(minimum[1]);
  data.jackpot3 = asU32(minimum[2]);
  data.bonusMultiplier = 0;
  data.badLuckCount.fill(0);
  randSena();
  // Needs data.bet to be set already, because the bet selects the icon weights.
  shuffleIcons();

  data.flags = static_cast<std::uint16_t>(store_.getInt("PFLAGS", 0));
  // Read even without a saved game, so that the first save clears a round left behind.
  storedRound_ = readBonusRecordValues(store_);
  // Any value other than the default means the store still holds something of a round, which save
  // must overwrite once the state is BET.
  roundStored_ = storedRound_ != BonusRecordValues{};
  spinNumber_ = store_.getInt(kSpinNumberKey, 0);
  if (spinNumber_ < 0) {
    log_.line(fmt::format("The saved game's {} holds {}, which no count of spins can; counting from 0", kSpinNumberKey,
                          static_cast<std::uint32_t>(spinNumber_)));
    spinNumber_ = 0;
  }
  lastSpin_.reset();
  if (saveGame_ && !simulator) {
    std::vector<SpinRecord> history = readSpinHistory(store_, log_);
    if (!history.empty()) {
      lastSpin_ = std::move(history.front());
      // The larger number wins, so that a counter behind the history does not give out a number
      // twice: with 40 stored and row 42 in the history, counting goes on from 42.
      spinNumber_ = std::max(spinNumber_, lastSpin_->number);
    }
  }
  if ((data.flags & FLAG_HAS_SAVE) == 0) return 0;

  // A simulation starts from the new-game credit even over a saved game, while the jackpots and
  // counters are still read.
  data.credit = simulator ? kNewGameCredit : asU32(store_.getInt("PCREDIT", asStored(kNewGameCredit)));
  data.jackpot1 = asU32(store_.getInt("PJACKPOT1", minimum[0]));
  data.jackpot2 = asU32(store_.getInt("PJACKPOT2", minimum[1]));
  data.jackpot3 = asU32(store_.getInt("PJACKPOT3", minimum[2]));
  data.lastDailyCredit = asU32(store_.getInt("PLASTDAILY", asStored(now())));
  // A save without this key takes the last collection as the latest one known.
  latestDailyCredit_ = asU32(store_.getInt(kLatestDailyKey, asStored(data.lastDailyCredit)));
  for (std::size_t i = 0; i < data.sena.size(); ++i) {
    const auto fallback = static_cast<std::int32_t>(i + 1);
    data.sena[i] = static_cast<std::uint8_t>(store_.getInt(kSaveKeys[kFirstSenaKey + i], fallback));
  }
  data.senaMask = static_cast<std::uint16_t>(store_.getInt("SENAMASK", 0));
  for (std::size_t i = 0; i < data.badLuckCount.size(); ++i) {
    data.badLuckCount[i] = static_cast<std::uint8_t>(store_.getInt(kSaveKeys[kFirstBadLuckKey + i], 0));
  }
  loadRound();
  return 0;
}

// Checks the stored values against the bonus tables now in use. If they give no valid round, the
// state stays BET and storedRound_ keeps the old values, so the next save can clear them.
void Slot::loadRound() {
  const std::optional<BonusRecord> round =
      parseBonusRecord(storedRound_, missingBonusRecordKeys(store_), math_.tables().bonus, log_);
  if (!round) return;
  data.state = round->state;
  data.bet = round->bet;
  data.lines = round->lines;
  data.bonusMultiplier = round->multiplier;
  data.slotPrize = round->slotPrize;
  data.bonusPrize = round->bonusPrize;
  data.bonusValues = round->values;
  // Only kept here; the generator itself is set back in resumeSavedRound, after init has made its
  // own draws.
  roundRandom_ = round->random;
  roundFromSave_ = true;
}

// Answers true at most once per loaded round, as the flag is cleared on the first call; the caller
// then continues the round in data.state.
bool Slot::resumeSavedRound() {
  if (!roundFromSave_) return false;
  roundFromSave_ = false;
  if (data.state == SlotState::BET) return false;
  // A default snapshot means that no stream position was saved, so nothing is restored or logged.
  // A failed restore is logged, but the round still goes on.
  if (roundRandom_ != platform::RandomSnapshot{} && !random_.restore(roundRandom_))
    log_.line("The random stream cannot be set back; the resumed round draws afresh");
  log_.line(fmt::format("Resumed bonus round {} after a restart", static_cast<int>(data.state)));
  return true;
}

// Call it once the draws of a step are done: the snapshot then lets a restarted round draw the
// same numbers next. A plain save writes the snapshot taken here last, even if more draws were
// made since. In BET there is nothing to resume, so a default snapshot is kept.
void Slot::saveAfterDraws(const SpinRecord* spin) {
  roundRandom_ = data.state == SlotState::BET ? platform::RandomSnapshot{} : random_.snapshot();
  save(spin);
}

// Call it when the spin is fully settled, since creditAfter, the prizes and the entered round are
// read from the current state.
SpinRecord Slot::recordSpin(std::uint32_t creditBefore, std::uint32_t stake) const {
  SpinRecord r;
  r.number = spinNumber_;
  r.time = now();
  r.lines = data.lines;
  r.bet = data.bet;
  r.stake = stake;
  for (int reel = 0; reel < kReels; ++reel) {
    // Stored by cellIndex, the same numbering as the bits of cellMask, so bit n speaks of
    // icons[n].
    for (int row = 0; row < kRows; ++row) r.icons[cellIndex(reel, row)] = data.slot[reel][row];
  }
  r.lineMask = linePrizeMask;
  r.cellMask = iconPrizeMask;
  r.linePrize = data.slotPrize;
  // payJackpot can name a level without anything being paid; the record names one only if credits
  // were won.
  r.jackpotLevel = jackpotWon == 0 ? 0 : payJackpot;
  r.jackpotPrize = r.jackpotLevel == 0 ? 0 : jackpotWon;
  r.senaPrize = senaPrize;
  r.badLuckPrize = badLuckPrize;
  r.round = data.state;
  r.multiplier = data.bonusMultiplier;
  r.creditBefore = creditBefore;
  r.creditAfter = data.credit;
  return r;
}

// Adds one step to the row of the spin that started the round and saves both together. The row
// must carry the current spin number, have entered a round and have space below kBonusSteps;
// otherwise the state is saved without the step.
void Slot::saveRoundStep(SlotState stage, std::int32_t pick, std::int32_t value, std::uint32_t prize) {
  // A round whose spin's row is gone (a history set aside) still saves; it only has no row to complete.
  const bool ownsRow = lastSpin_ && lastSpin_->number == spinNumber_ && lastSpin_->round != SlotState::BET &&
                       lastSpin_->steps.size() < kBonusSteps;
  if (ownsRow) {
    lastSpin_->steps.push_back({stage, pick, value, prize});
    // The row's final credit moves along with each step, so it covers what the round has paid so
    // far.
    lastSpin_->creditAfter = data.credit;
  }
  saveAfterDraws(ownsRow ? &*lastSpin_ : nullptr);
}

// Collects changed keys into saveBatch_ and hands them over in one write, together with the
// history row if a spin is given. The bookkeeping after the write decides what the next call may
// leave out.
void Slot::save(const SpinRecord* spin) {
  // Before init the record holds no saved game yet: writing it would replace the player's.
  if (!initialized || !saveGame_) return;
  // This flag is what makes the next init read the other keys at all.
  data.flags = static_cast<std::uint16_t>(data.flags | FLAG_HAS_SAVE);

  std::array<std::int32_t, kSaveKeyCount> values{};
  values[kFlagsKey] = data.flags;
  values[kCreditKey] = asStored(data.credit);
  values[kLastDailyKey] = asStored(data.lastDailyCredit);
  values[kFirstJackpotKey] = asStored(data.jackpot1);
  values[kFirstJackpotKey + 1] = asStored(data.jackpot2);
  values[kFirstJackpotKey + 2] = asStored(data.jackpot3);
  for (std::size_t i = 0; i < data.sena.size(); ++i) values[kFirstSenaKey + i] = data.sena[i];
  values[kSenaMaskKey] = data.senaMask;
  for (std::size_t i = 0; i < data.badLuckCount.size(); ++i) values[kFirstBadLuckKey + i] = data.badLuckCount[i];

  // Only what changed since the last successful save; everything after a failure, since
  // the store then holds what it held before.
  std::size_t size = 0;
  for (std::size_t i = 0; i < kSaveKeyCount; ++i) {
    // If only the credit and one streak counter changed, two entries are written; after a failed
    // write all 23 are.
    if (!savedValuesValid_ || values[i] != savedValues_[i]) saveBatch_[size++] = {kSaveKeys[i], values[i]};
  }
  // In BET the round's keys hold 0, so spins that enter no round write none of them (and
  // skip the comparison). A failed batch leaves the store as it was, so what it holds of
  // them stays known.
  const bool roundKept = data.state != SlotState::BET || roundStored_;
  BonusRecordValues round{};
  if (roundKept) {
    round = bonusRecordValues({data.state, data.bet, data.lines, data.bonusMultiplier, data.slotPrize, data.bonusPrize,
                               data.bonusValues, roundRandom_});
    for (std::size_t i = 0; i < kBonusRecordKeyCount; ++i) {
      if (round[i] != storedRound_[i]) saveBatch_[size++] = {kBonusRecordKeys[i], round[i]};
    }
  }
  if (latestDailyToSave_) saveBatch_[size++] = {kLatestDailyKey, asStored(latestDailyCredit_)};
  platform::HistoryRow row;
  if (spin) {
    // The counter goes into the same batch as the row, so the two cannot drift apart.
    saveBatch_[size++] = {kSpinNumberKey, static_cast<std::int32_t>(spin->number)};
    row = {spin->number, spinRecordText(*spin)};
  }
  // row is declared outside the block above because its address has to stay valid until this call.
  savedValuesValid_ = store_.write({saveBatch_.data(), size}, spin ? &row : nullptr);
  // A failed write leaves the date pending for the next save.
  latestDailyToSave_ = latestDailyToSave_ && !savedValuesValid_;
  // Can be set even after a failure, because savedValuesValid_ is then false and the comparison is
  // not used.
  savedValues_ = values;
  // Unlike savedValues_, this copy has no validity flag, so it may change only when the write
  // succeeded.
  if (savedValuesValid_ && roundKept) {
    storedRound_ = round;
    roundStored_ = data.state != SlotState::BET;
  }
}

// Converts to UTC first, so the result does not depend on the local time zone, and keeps the low
// 32 bits of the count.
std::uint32_t Slot::toEpochTime(const platform::LocalDateTime& dateTime) {
  return static_cast<std::uint32_t>(dateTime.toUtc().time_since_epoch().count());
}

void Slot::shuffleIcons() {
  const IconTable& icons = math_.icons(data.bet);
  // One call for the fifteen draws, reel by reel and top row first, as cell-by-cell draws came.
  std::array<std::int32_t, kCells> draws;
  // The table has entries 0 to sum() - 1, so the upper bound must be exclusive.
  random_.fillRange(draws, 0, icons.sum());
  const std::int32_t* next = draws.data();
  for (auto& reel : data.slot) {
    for (auto& cell : reel) cell = icons.icon(*next++);
  }
}

void Slot::randSena() {
  for (std::size_t i = 0; i < data.sena.size(); ++i) {
    // The bands start at 1, 13, 25 and so on up to 61 and do not overlap, so the six numbers are
    // distinct and ascending without a redraw.
    const auto band = static_cast<std::int32_t>(12 * i);
    data.sena[i] = static_cast<std::uint8_t>(random_.range(1 + band, 11 + band));
  }
  // The marks belong to the old card and must go with it.
  data.senaMask = 0;
}

// Also repairs the state: lines out of range become kMaxLines and a bet out of range becomes 1, in
// data itself, so that later steps see the values that were priced. Nine lines at bet 3 cost 27.
std::uint32_t Slot::getBetPrice() {
  if (data.lines == 0 || data.lines > kMaxLines) data.lines = kMaxLines;
  if (data.bet == 0 || data.bet > kMaxBet) data.bet = 1;
  return static_cast<std::uint32_t>(data.lines) * data.bet;
}

// Does nothing during a bonus round, whose saved record carries the bet it was started with. Past
// the top it wraps: 10 goes to 1.
void Slot::betUp() {
  if (data.state != SlotState::BET) return;
  data.bet = static_cast<std::uint16_t>(data.bet >= kMaxBet ? 1 : data.bet + 1);
}

void Slot::lineUp() {
  if (data.state != SlotState::BET) return;
  data.lines = static_cast<std::uint16_t>(data.lines >= kMaxLines ? 1 : data.lines + 1);
}

// Stores the value unchecked; getBetPrice puts one outside 1 to kMaxBet back to 1.
void Slot::setBet(std::uint16_t bet) {
  if (data.state != SlotState::BET) return;
  data.bet = bet;
}

SlotStats Slot::stats() const {
  SlotStats s;
  s.hands = hands;
  s.creditIn = data.creditIn;
  s.creditOut = data.creditOut;
  s.creditOutSlot = creditOutSlot;
  s.creditOutJackpot = creditOutJackpot;
  s.creditOutSena = creditOutSena;
  s.creditOutBadLuck = creditOutBadLuck;
  // Position n - 1 holds bonus n, here and in countBonus, so the two lists can be read side by
  // side.
  s.creditOutBonus = {creditOutBonus1, creditOutBonus2, creditOutBonus3,
                      creditOutBonus4, creditOutBonus5, creditOutBonus6};
  s.countJackpot = {countJackpot1, countJackpot2, countJackpot3};
  s.countSena = countSena;
  s.countBadLuck = {countBadLuck[0], countBadLuck[1], countBadLuck[2]};
  s.countBonus = {countBonus1, countBonus2, countBonus3, countBonus4, countBonus5, countBonus6};
  return s;
}

void Slot::printStats() {
  for (const std::string& line : statsLines(stats())) log_.line(line);
}

std::string Slot::getResultText() const { return resultText(stats()); }

}  // namespace engine
