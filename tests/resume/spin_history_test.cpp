// The spin history on a real saved game file: what sixty spins on the machine leave in it,
// checked against the log's trace of each spin, and what a kill in the middle of a spin's
// save leaves.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bonus_autoplay.h"
#include "engine/spin_history.h"
#include "names/names.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/seeded_random.h"
#include "platform/sqlite/sqlite_settings_store.h"
#include "round_session.h"

namespace resume_test {
namespace {

namespace fs = std::filesystem;

fs::path freshFile(std::string_view name) {
  const fs::path folder = fs::path(::testing::TempDir()) / fmt::format("history-{}-{}", name, getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder / "slot.db";
}

// What the trace of one spin says, read from its lines.
struct Traced {
  int lines = 0, bet = 0, state = 0;
  std::uint32_t credit = 0, linePrize = 0, jackpot12 = 0, sena = 0, lineMask = 0, cellMask = 0;
  std::array<int, 15> icons{};
};

// The traces in the log by spin number, from each "SPIN n" line and the lines after it.
std::map<std::int64_t, Traced> tracesIn(const std::vector<std::string>& log) {
  std::map<std::int64_t, Traced> traces;
  for (std::size_t i = 0; i + 11 < log.size(); ++i) {
    std::int64_t number = 0;
    if (std::sscanf(log[i].c_str(), "SPIN %ld", &number) != 1) continue;
    Traced t;
    unsigned hands = 0;
    std::sscanf(log[i + 4].c_str(), "HANDS %u LINES %d BET %d", &hands, &t.lines, &t.bet);
    std::sscanf(log[i + 5].c_str(), "STATE: %d CREDIT %u", &t.state, &t.credit);
    for (int row = 0; row < 3; ++row) {
      std::string grid = log[i + 6 + static_cast<std::size_t>(row)];
      if (row == 2) std::sscanf(grid.substr(grid.find("LineMask")).c_str(), "LineMask %u", &t.lineMask);
      grid = grid.substr(0, grid.find(')'));
      for (char& c : grid)
        if (c == '(' || c == '[' || c == ']') c = ' ';
      std::istringstream cells(grid);
      for (int reel = 0; reel < 5; ++reel) cells >> t.icons[static_cast<std::size_t>(row * 5 + reel)];
    }
    std::sscanf(log[i + 9].c_str(), "Icon Mask %u", &t.cellMask);
    unsigned bonus = 0;
    std::sscanf(log[i + 10].c_str(), "PRIZE: %u BONUS %u JACK %u SENA %u", &t.linePrize, &bonus, &t.jackpot12, &t.sena);
    traces[number] = t;
  }
  return traces;
}

// One spin by the spin control, once the machine has finished presenting the last and any
// advert is closed, played out to its end.
bool spinOnce(RoundSession& s) {
  platform::Runtime& runtime = s.backend().runtime();
  const std::int64_t before = s.slot().spinNumber();
  for (int frame = 0; frame < 60 * 60 && s.slot().spinNumber() == before; ++frame) {
    if (runtime.ads().overlayShowing()) {
      runtime.ads().closeOverlay();
    } else if (s.idle() && s.machine().fastForward == machine::gManager::kNotPresenting) {
      s.backend().press(std::string(names::gameplay::kSpin));
    }
    s.step();
  }
  return s.slot().spinNumber() == before + 1 && s.playOut();
}

TEST(SpinHistory, SixtySpinsKeepTheLastFiftyEachAsTheLogTracedIt) {
  const fs::path file = freshFile("sixty");
  std::map<std::int64_t, Traced> traces;
  {
    platform::CaptureLog storeLog;
    platform::SqliteSettingsStore store(file, storeLog);
    RoundSession s(store, 7);
    ASSERT_TRUE(s.openMachine());
    // Every round there is, among the line wins: the rounds' steps must complete their rows too.
    const engine::SlotState rounds[] = {engine::SlotState::BONUS1, engine::SlotState::BONUS2, engine::SlotState::BONUS4,
                                        engine::SlotState::BONUS5, engine::SlotState::BONUS6};
    for (int spin = 0; spin < 60; ++spin) {
      if (spin % 12 == 5) s.slot().setDebugState(rounds[(spin / 12) % 5], false);
      ASSERT_TRUE(spinOnce(s)) << "spin " << spin;
    }
    traces = tracesIn(s.log().lines());
    ASSERT_EQ(traces.size(), 60u);
  }
  platform::CaptureLog log;
  platform::SqliteSettingsStore reopened(file, log);
  const std::vector<engine::SpinRecord> history = engine::readSpinHistory(reopened, log);
  ASSERT_EQ(history.size(), 50u);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  int withSteps = 0;
  for (std::size_t i = 0; i < history.size(); ++i) {
    const engine::SpinRecord& r = history[i];
    SCOPED_TRACE(fmt::format("spin {}", r.number));
    ASSERT_EQ(r.number, static_cast<std::int64_t>(60 - i)) << "newest first, the oldest ten gone";
    const Traced& t = traces.at(r.number);
    EXPECT_EQ(r.lines, t.lines);
    EXPECT_EQ(r.bet, t.bet);
    EXPECT_EQ(r.stake, static_cast<std::uint32_t>(t.lines * t.bet));
    EXPECT_EQ(static_cast<int>(r.round), t.state);
    for (std::size_t cell = 0; cell < 15; ++cell) EXPECT_EQ(r.icons[cell], t.icons[cell]) << "cell " << cell;
    EXPECT_EQ(r.lineMask, t.lineMask);
    EXPECT_EQ(r.cellMask, t.cellMask);
    EXPECT_EQ(r.linePrize, t.linePrize);
    EXPECT_EQ(r.jackpotLevel == 1 || r.jackpotLevel == 2 ? r.jackpotPrize : 0u, t.jackpot12);
    EXPECT_EQ(r.senaPrize, t.sena);
    // The trace's credit is the spin's; the round's steps pay after it.
    EXPECT_EQ(r.creditAfter, t.credit + r.roundPrize());
    EXPECT_EQ(r.round == engine::SlotState::BET, r.steps.empty());
    withSteps += !r.steps.empty();
    if (i + 1 < history.size()) {
      EXPECT_EQ(history[i + 1].creditAfter, r.creditBefore) << "the credit runs on";
    }
  }
  EXPECT_GE(withSteps, 4) << "the rounds played left their steps";
  EXPECT_EQ(static_cast<std::uint32_t>(reopened.getInt("PCREDIT", 0)), history.front().creditAfter);
}

// Written by the killed child: 1 once it is spinning.
struct Progress {
  volatile int spinning;
};

TEST(SpinHistory, AKillInTheMiddleOfASpinsSaveLeavesItsRowAndItsCreditTogether) {
  const fs::path file = freshFile("kill");
  void* mapped = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* progress = static_cast<Progress*>(mapped);
  std::mt19937 rng(25);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  std::int64_t lastNumber = 0;
  for (int kill = 0; kill < 16; ++kill) {
    progress->spinning = 0;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      platform::CaptureLog log;
      platform::SqliteSettingsStore store(file, log);
      platform::SeededRandom random(static_cast<std::uint64_t>(kill) + 1);
      platform::ManualClock clock;
      engine::Slot slot(store, random, clock, log);
      slot.init();
      // A round a kill cut short is played out first.
      for (;;) {
        engine::playOutBonus(slot);
        if (slot.getCredit() < slot.getBetPrice()) slot.addCredit(100000);
        slot.play();
        progress->spinning = 1;
      }
    }
    while (progress->spinning == 0) usleep(50);
    usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    platform::CaptureLog log;
    platform::SqliteSettingsStore reopened(file, log);
    const std::vector<engine::SpinRecord> history = engine::readSpinHistory(reopened, log);
    EXPECT_TRUE(log.lines().empty()) << kill << ": " << log.lines().front();
    ASSERT_FALSE(history.empty());
    const engine::SpinRecord& newest = history.front();
    SCOPED_TRACE(fmt::format("kill {}, spin {}", kill, newest.number));
    EXPECT_EQ(newest.number, reopened.getInt(engine::kSpinNumberKey, 0));
    // A top-up between spins saves the credit alone, after the spin's row.
    const auto credit = static_cast<std::uint32_t>(reopened.getInt("PCREDIT", 0));
    EXPECT_TRUE(credit == newest.creditAfter || credit == newest.creditAfter + 100000) << credit;
    EXPECT_GT(newest.number, lastNumber);
    EXPECT_LE(history.size(), platform::kHistoryRows);
    for (std::size_t i = 0; i + 1 < history.size(); ++i) EXPECT_EQ(history[i + 1].number + 1, history[i].number);
    lastNumber = newest.number;
  }
  munmap(mapped, sizeof(Progress));
}

}  // namespace
}  // namespace resume_test
