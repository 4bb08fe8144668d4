#pragma once
// The whole game logic of the machine: credit, bet and lines, the spin and its prizes,
// jackpots, sena, bad luck, the bonus rounds, top-ups and statistics. It reaches nothing
// but the four services it is given, all from the one game thread.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/bonus_record.h"
#include "engine/math_model.h"
#include "engine/prize_evaluator.h"
#include "engine/slot_data.h"
#include "engine/slot_state.h"
#include "engine/slot_stats.h"
#include "engine/spin_history.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"

namespace engine {

// Construction-time switches. The game keeps the defaults; the simulator may switch the
// sena draw and the bad-luck count on for a run.
struct SlotConfig {
  bool useDice = true;
  bool useSena = false;
  bool useBadLuck = false;
  bool simulator = false;          // init ignores the saved credit
  bool saveGame = true;            // false: nothing is ever written, for tools that throw the record away
  const SlotMath* math = nullptr;  // the maths played by, which must outlive the Slot; none: the built-in
};

class Slot {
 public:
  static constexpr std::uint32_t kNewGameCredit = 10000;
  static constexpr std::uint32_t kRewardCredit = 4000;
  static constexpr std::uint32_t kDailyInterval = 43200;  // seconds
  static constexpr std::size_t kSaveKeyCount = 23;
  // The saved credit's key, for tools that read the store from outside (a page's probe).
  static constexpr std::string_view kCreditSaveKey = "PCREDIT";

  Slot(platform::SettingsStore& store, platform::Random& random, const platform::Clock& clock, platform::Log& log,
       SlotConfig config = {});
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

  // Defaults, then the saved game if there is one. Always 0.
  std::int32_t init();
  // One paid spin: 0 played, -1 not initialised, -2 not in BET, -3 credit below the stake.
  std::int32_t play();

  std::uint32_t getCredit() const { return data.credit; }
  SlotState getState() const { return data.state; }
  std::uint32_t getBet() const { return data.bet; }
  std::uint32_t getLines() const { return data.lines; }
  // The stake lines * bet, after putting lines back to all lines and bet back to 1 when out of range.
  std::uint32_t getBetPrice();
  void betUp();
  void lineUp();
  void setBet(std::uint16_t bet);

  const SlotGrid& getSlotIcons() const { return data.slot; }
  std::uint32_t getSlotPrize() const { return data.slotPrize; }
  std::uint32_t getLinePrizeMask() const { return linePrizeMask; }
  std::uint32_t getIconPrizeMask() const { return iconPrizeMask; }

  bool isJackpotOn() const { return math_.isJackpotOn(data.lines, data.bet); }
  std::uint32_t getJackpot1() const { return data.jackpot1 / 100; }
  std::uint32_t getJackpot2() const { return data.jackpot2 / 100; }
  std::uint32_t getJackpot3() const { return data.jackpot3 / 100; }
  std::uint32_t getJackpot1Prize() const { return payJackpot == 1 ? jackpotWon : 0; }
  std::uint32_t getJackpot2Prize() const { return payJackpot == 2 ? jackpotWon : 0; }
  std::uint32_t getJackpot3Prize() const { return payJackpot == 3 ? jackpotWon : 0; }

  std::uint32_t getSenaValue() const { return math_.tables().sena.prize; }
  const std::array<std::uint8_t, 6>& getSenaNumbers() const { return data.sena; }
  std::uint32_t getSenaMask() const { return data.senaMask; }
  std::uint32_t getLastSenaNumber() const { return data.lastSena; }
  std::uint32_t getSenaPrize() const { return senaPrize; }

  std::uint32_t getBadLuckPrize() const { return badLuckPrize; }
  std::int32_t getBadLuckIndex() const { return data.bet >= 1 && data.bet <= kMaxBet ? data.bet - 1 : 0; }
  std::int32_t getBadLuckCount() const { return data.badLuckCount[getBadLuckIndex()]; }
  std::int32_t getBadLuckId() const { return badLuckId; }

  // Seconds until the daily credit is due, 0 when due. Logs the elapsed time on every call.
  std::uint32_t nextDailyCredit();
  // 0: credited, stamped and saved; -1: not yet due.
  std::int32_t addDailyCredit(std::uint32_t value);
  void AddRewardCredit();
  // `source` names the credit's origin in its log line.
  void addCredit(std::uint32_t value, std::string_view source = "added");
  void debugCredit(std::uint32_t value);
  void setDebugState(SlotState state, bool jack);
  void setDebugSena(bool senaDb);

  std::uint32_t getBonusPrize() const { return data.bonusPrize; }
  std::uint32_t getBonusMultiplier() const { return data.bonusMultiplier; }
  const BonusValues& getBonusValues() const { return data.bonusValues; }
  // Pick results: 0 done, -1 wrong state, -2 pos out of range, -3 sun already picked.
  std::int32_t bonus1Pick(std::uint32_t pos);
  std::int32_t bonus2Pick(std::uint32_t pos);
  std::int32_t bonus3Pick(std::uint32_t pos);
  std::int32_t bonus4Pick();
  std::int32_t bonus5Pick();
  std::int32_t bonus6Pick();
  // True once, for a round that init loaded from the saved game: the random stream goes
  // on from where the round's last save left it, and the log says so. The machine screen
  // calls it as it reopens the round, after its own draws, so the round's screen and
  // picks draw what they would have drawn without the restart.
  bool resumeSavedRound();

  void printStats();
  std::string getResultText() const;
  SlotStats stats() const;

  // The number of the last spin played in this saved game, 0 before the first; the trace shows it.
  std::int64_t spinNumber() const { return spinNumber_; }
  // The last spin as the history holds it, steps of its round included; none before the first.
  const std::optional<SpinRecord>& lastSpin() const { return lastSpin_; }
  // The saved history, newest first; rows that do not parse are left out with one log line.
  std::vector<SpinRecord> spinHistory() const { return readSpinHistory(store_, log_); }

  // Read-only views for the machine screen's trace and for tools.
  const SlotData& getData() const { return data; }
  const SlotMath& math() const { return math_; }
  std::uint32_t getPayJackpot() const { return payJackpot; }
  std::uint32_t getJackpotWon() const { return jackpotWon; }

  std::uint32_t hands = 0;
  std::uint32_t senaPrize = 0;
  std::uint32_t badLuckPrize = 0;
  std::int64_t creditOutSlot = 0;
  std::int64_t creditOutJackpot = 0;
  std::int64_t creditOutSena = 0;
  std::int64_t creditOutBadLuck = 0;
  std::int64_t creditOutBonus1 = 0;
  std::int64_t creditOutBonus2 = 0;
  std::int64_t creditOutBonus3 = 0;
  std::int64_t creditOutBonus4 = 0;
  std::int64_t creditOutBonus5 = 0;
  std::int64_t creditOutBonus6 = 0;
  // Credits added outside play (daily credit, rewarded video, packs), so a ledger can be checked.
  std::int64_t creditTopUp = 0;
  std::int32_t countJackpot1 = 0;
  std::int32_t countJackpot2 = 0;
  std::int32_t countJackpot3 = 0;
  std::int32_t countSena = 0;
  std::array<std::int32_t, 3> countBadLuck{};
  std::int32_t countBonus1 = 0;
  std::int32_t countBonus2 = 0;
  std::int32_t countBonus3 = 0;
  std::int32_t countBonus4 = 0;
  std::int32_t countBonus5 = 0;
  std::int32_t countBonus6 = 0;
  std::int32_t badLuckId = 0;
  bool simulator = false;
  bool debugBadLuck = false;  // spins lose until the top bad-luck tier is reached

 private:
  static constexpr std::uint16_t FLAG_HAS_SAVE = 1;

  // `spin`: the history row this save completes, written in the same transaction.
  void save(const SpinRecord* spin = nullptr);
  // The save of a spin or pick: a round still in progress keeps the random stream as
  // these draws left it.
  void saveAfterDraws(const SpinRecord* spin = nullptr);
  // The history row of the spin just played.
  SpinRecord recordSpin(std::uint32_t creditBefore, std::uint32_t stake) const;
  // Adds a round's step to the last spin's row, when that spin entered the round, and saves.
  void saveRoundStep(SlotState stage, std::int32_t pick, std::int32_t value, std::uint32_t prize);
  void loadRound();
  static std::uint32_t toEpochTime(const platform::LocalDateTime& dateTime);
  std::uint32_t now() const { return toEpochTime(clock_.now()); }
  void shuffleIcons();
  void randSena();

  void newSpin();
  bool isAccepted(bool ok, const Evaluation& ev, std::int32_t difficulty);
  void initBonus();
  void payOutJackpot();
  void playSena();
  void playBadLuck();
  bool isSenaOn() const { return data.lines >= kMaxLines; }
  // Adds a top-up to the credit and to its total.
  void topUp(std::uint32_t value, std::string_view source);
  // One log line for a change of the credit from `before`, with the change and the new credit,
  // so that the log accounts for every credit the save holds.
  void logCredit(std::uint32_t before, std::string_view source);
  // "bonus round N" for the round whose total is `total`.
  std::string bonusRoundName(const std::int64_t& total) const;
  // Adds a bonus prize to the credit and to the totals.
  void payBonus(std::uint32_t amount, std::int64_t& bonusTotal);

  bool saveGame_;
  platform::SettingsStore& store_;
  platform::Random& random_;
  const platform::Clock& clock_;
  platform::Log& log_;
  const SlotMath& math_;

  bool initialized = false;
  std::uint32_t jackpotWon = 0;
  std::uint16_t payJackpot = 0;
  SlotData data;
  std::uint32_t linePrizeMask = 0;
  std::uint32_t iconPrizeMask = 0;
  SlotState debugState = SlotState::BET;
  bool debugJackpot = false;
  bool debugSena = false;
  bool USE_DICE;
  bool USE_SENA;
  bool USE_BADLUCK;
  bool showDifficult = true;
  enum class DailyStatus { kUnknown, kWaiting, kDue };
  DailyStatus dailyLogged_ = DailyStatus::kUnknown;  // what the daily credit's last log line said
  // The latest collection the clock ever showed, which the last one may be earlier than
  // once the clock was set back.
  std::uint32_t latestDailyCredit_ = 0;
  bool latestDailyToSave_ = false;

  platform::RandomSnapshot roundRandom_{};
  bool roundFromSave_ = false;

  // What the last save wrote, so the next one hands the store only what changed. The record
  // is the only writer of its keys.
  std::array<std::int32_t, kSaveKeyCount> savedValues_{};
  bool savedValuesValid_ = false;
  // The round's keys as the store holds them: read at init, so a game that never enters a
  // round never writes them.
  BonusRecordValues storedRound_{};
  bool roundStored_ = false;  // storedRound_ holds anything but zeros
  std::array<platform::Setting, kSaveKeyCount + kBonusRecordKeyCount + 2>
      saveBatch_{};  // kept so a save clears no buffer

  std::int64_t spinNumber_ = 0;
  std::optional<SpinRecord> lastSpin_;
};

}  // namespace engine
