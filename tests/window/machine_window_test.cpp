// The real `slot` under Xvfb, played by keys only: from the main menu to the machine,
// ten spins with Space, quit; the saved credit must be what the log says was staked and paid.

#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "bonus_spots.h"
#include "platform/services/capture_log.h"
#include "platform/sqlite/sqlite_settings_store.h"
#include "window_fixture.h"

namespace window_test {
namespace {

constexpr int kSpins = 10;
constexpr std::uint32_t kNewGameCredit = 10000;
constexpr std::uint32_t kStake = 25;  // a new game plays 25 lines at bet 1

// What the log says so far: spins played, presentations finished and what they paid.
struct Played {
  int spins = 0;
  int presented = 0;
  std::int64_t paid = 0;    // presentations' payments plus the jackpots and sena prizes they hand to award screens
  std::string state;        // the engine's state after the last spin: "BET", or the round it entered
  bool handedBack = false;  // the last spin's round, if any, has handed back to the machine
};

Played readLog(const std::string& log) {
  static const std::regex prize(R"(^PRIZE: -?\d+ BONUS \d+ JACK (\d+) SENA (\d+) SENAVALUE)");
  static const std::regex presented(R"(^Presentation paid (-?\d+)$)");
  Played played;
  std::stringstream lines(log);
  std::string previous;
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("HANDS ", 0) == 0) ++played.spins;
    // The trace names the state the spin left the engine in just above this line.
    if (line == "=================================================") {
      played.state = previous;
      played.handedBack = false;
    }
    if (line == "Paying Bonus Amount") played.handedBack = true;
    if (std::regex_search(line, match, prize)) played.paid += std::stoll(match[1]) + std::stoll(match[2]);
    if (std::regex_search(line, match, presented)) {
      ++played.presented;
      played.paid += std::stoll(match[1]);
    }
    previous = line;
  }
  return played;
}

// The reel glass: cream drums across the middle of the work area.
bool showsTheMachine(const Screenshot& shot, const Geometry& window) {
  const Box glass = window.canvasBox({0, 9}, {440, 220});
  int cream = 0, all = 0;
  for (int y = glass.y0; y < glass.y1; y += 4)
    for (int x = glass.x0; x < glass.x1; x += 4) {
      const std::uint32_t p = shot.at(x, y);
      cream += (p >> 16) > 0xd8 && ((p >> 8) & 0xff) > 0xc8 && (p & 0xff) > 0xa0;
      ++all;
    }
  return cream * 5 > all;
}

class MachineWindowTest : public WindowTest {
 protected:
  // The window can lose the X focus (there is no window manager); give it back before each key.
  void key(const std::string& name) {
    run({"xdotool", "windowfocus", "--sync", window_}, env_);
    run({"xdotool", "key", name}, env_);
  }
  void click(std::pair<int, int> at) {
    run({"xdotool", "mousemove", "--sync", std::to_string(at.first), std::to_string(at.second), "click", "1"}, env_);
  }
  // Waits for the game's window, then reaches the machine screen from the main menu by keys.
  void openMachine(ChildProcess& slot, const std::function<std::string()>& log) {
    ASSERT_TRUE(waitFor(
        [&] {
          const std::string found = run({"xdotool", "search", "--onlyvisible", "--name", "^Samba Selva$"}, env_).output;
          if (!found.empty()) {
            window_ = found.substr(0, found.find('\n'));
            geometry_ = parseGeometry(run({"xdotool", "getwindowgeometry", "--shell", window_}, env_).output);
          }
          return geometry_ || !slot.running();
        },
        deadlines::kWindowMapped));
    ASSERT_TRUE(slot.running()) << readFile(dir_ / "slot.out");
    const Box windowBox{geometry_->x, geometry_->y, geometry_->x + geometry_->width, geometry_->y + geometry_->height};
    ASSERT_TRUE(settledScreenshot(
        "menu", [&](const Screenshot& shot) { return coloursIn(shot, windowBox) > 50; }, deadlines::kFirstScreen))
        << log();

    // Enter presses the menu's focused control (its play control); where the menu gives no first
    // focus, Tab moves it on, one control further at each try, until Enter reaches the machine.
    bool onMachine = false;
    for (int attempt = 0; attempt < 6 && !onMachine; ++attempt) {
      for (int tab = 0; tab < attempt; ++tab) key("Tab");
      key("Return");
      onMachine = static_cast<bool>(waitFor(
          [&] {
            const auto shot = screenshot("machine");
            return shot && showsTheMachine(*shot, *geometry_);
          },
          deadlines::kMachineByKeys));
      if (!onMachine) key("Escape");
    }
    ASSERT_TRUE(onMachine) << "the keys never reached the machine screen\n" << log();
  }
  // Plays whatever round the last spin entered, by pointer at the spots where its screen takes
  // presses, until `done` holds; no control of the machine lies under those spots.
  ::testing::AssertionResult playRoundsUntil(const std::function<std::string()>& log,
                                             const std::function<bool(const Played&)>& done, const Deadline& deadline) {
    std::size_t next = 0;
    return waitFor(
        [&] {
          // Keeps the window in front: a game in the background ends its autoplay.
          run({"xdotool", "windowfocus", "--sync", window_}, env_);
          const Played played = readLog(log());
          if (done(played)) return true;
          if (played.state != "BET" && !played.handedBack) {
            const std::vector<platform::Vec2> spots = roundClicks(played.state);
            click(geometry_->toScreen(spots[next++ % spots.size()]));
            pause(deadlines::kBetweenClicks);
          }
          return false;
        },
        deadline);
  }
  std::string window_;
  std::optional<Geometry> geometry_;
};

TEST_F(MachineWindowTest, TenSpinsBySpaceSaveTheCreditTheLogAccountsFor) {
  const auto data = dir_ / "data";
  std::filesystem::remove_all(data);  // a new game, and a log of this run alone
  ChildProcess slot({SLOT_BINARY, "--data-dir", data.string()}, env_, (dir_ / "slot.out").string());
  const auto log = [&] { return readFile(data / "slot.log"); };
  openMachine(slot, log);
  if (HasFatalFailure()) return;

  // The keys stay the machine's while a round is played by pointer.
  for (int spin = 1; spin <= kSpins; ++spin) {
    key("space");
    ASSERT_TRUE(waitFor([&] { return readLog(log()).spins == spin; }, deadlines::kSpinLogged))
        << "spin " << spin << "\n"
        << log();
    ASSERT_TRUE(playRoundsUntil(
        log, [&](const Played& played) { return played.presented == spin; }, deadlines::kSpinPresented))
        << "presentation " << spin << " never ended\n"
        << log();
  }
  const Played played = readLog(log());
  EXPECT_EQ(played.spins, kSpins);

  ASSERT_TRUE(slot.signal(SIGTERM));
  ASSERT_EQ(slot.waitExit(deadlines::kQuit), 0) << readFile(dir_ / "slot.out");
  platform::CaptureLog storeLog;
  const platform::SqliteSettingsStore saved(data / "slot.db", storeLog);
  ASSERT_TRUE(saved.persistent());
  const auto credit = static_cast<std::uint32_t>(saved.getInt("PCREDIT", -1));
  EXPECT_EQ(std::int64_t{credit}, std::int64_t{kNewGameCredit} - kSpins * kStake + played.paid) << log();
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

// Every "Credit +N source, now C" line replayed from a new game's credit: where it ends, and
// whether each line's C follows from the one before.
struct CreditTrail {
  std::int64_t credit = kNewGameCredit;
  bool consistent = true;
  int spins = 0;  // lines of the source "spin"
};

CreditTrail replayCredit(const std::string& log) {
  static const std::regex line(R"(^Credit ([+-]\d+) (.+), now (\d+)$)");
  CreditTrail trail;
  std::stringstream lines(log);
  std::smatch match;
  for (std::string text; std::getline(lines, text);) {
    if (!std::regex_search(text, match, line)) continue;
    trail.credit += std::stoll(match[1]);
    trail.consistent = trail.consistent && trail.credit == std::stoll(match[3]);
    trail.spins += match[2] == "spin";
  }
  return trail;
}

TEST_F(MachineWindowTest, AutoplayOfTenSpinsByKeysAloneSavesTheCreditTheLogAccountsFor) {
  const auto data = dir_ / "data";
  std::filesystem::remove_all(data);
  ChildProcess slot({SLOT_BINARY, "--data-dir", data.string()}, env_, (dir_ / "slot.out").string());
  const auto log = [&] { return readFile(data / "slot.log"); };
  openMachine(slot, log);
  if (HasFatalFailure()) return;

  // The machine opens on the spin control; the autoplay control is the last of its controls,
  // one Shift+Tab back. The panel opens on its spin count (10); three Tabs on, the stop on
  // bonus rounds goes off, so a round waits for the pointer below instead of ending the run;
  // one more Tab reaches Start, which asks for a second press.
  key("shift+Tab");
  key("Return");
  for (int tab = 0; tab < 3; ++tab) key("Tab");
  key("Return");
  key("Tab");
  key("Return");
  key("Return");
  ASSERT_TRUE(waitFor(
      [&] {
        return log().find("Autoplay started: 10 spins, loss limit none, win limit none, stop on bonus off") !=
               std::string::npos;
      },
      deadlines::kLogLine))
      << log();
  ASSERT_TRUE(playRoundsUntil(
      log, [&](const Played&) { return log().find("Autoplay stopped: ") != std::string::npos; },
      deadlines::kAutoplayPlayed))
      << log();
  EXPECT_NE(log().find("Autoplay stopped: all spins played"), std::string::npos) << log();
  const Played played = readLog(log());
  EXPECT_EQ(played.spins, kSpins);
  EXPECT_EQ(played.presented, kSpins);

  ASSERT_TRUE(slot.signal(SIGTERM));
  ASSERT_EQ(slot.waitExit(deadlines::kQuit), 0) << readFile(dir_ / "slot.out");
  const CreditTrail trail = replayCredit(log());
  EXPECT_TRUE(trail.consistent) << log();
  EXPECT_EQ(trail.spins, kSpins);
  platform::CaptureLog storeLog;
  const platform::SqliteSettingsStore saved(data / "slot.db", storeLog);
  ASSERT_TRUE(saved.persistent());
  EXPECT_EQ(saved.getInt("PCREDIT", -1), trail.credit) << log();
}

}  // namespace
}  // namespace window_test
