// The real `slot` under Xvfb: one of each bonus round reached by real clicks (the
// test-only flag forces each spin's bonus state), and --simulator and --math beside a saved
// game that they must leave as it was.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "bonus_spots.h"
#include "child_process.h"
#include "engine/math_file.h"
#include "window_fixture.h"

namespace window_test {
namespace {

// Canvas points of the main menu's play and the machine's spin on a 16:9 window.
constexpr platform::Vec2 kPlay{0, -2};
constexpr platform::Vec2 kSpin{0, -157};

// Lines of the game's log that begin with `start`.
int linesIn(const std::filesystem::path& log, const std::string& start) {
  std::ifstream in(log);
  int count = 0;
  for (std::string text; std::getline(in, text);) count += text.starts_with(start);
  return count;
}

// Every file of the saved game (the database and its journal files), by name.
std::map<std::string, std::string> savedGame(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("slot.db"))
      files[entry.path().filename()] = readFile(entry.path());
  return files;
}

class BonusWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::remove_all(data_);  // the log and the saved game of an earlier run would count
  }

  // Starts slot with `args` and waits for its main menu; false (with the reason logged) when it never came.
  bool launch(std::vector<std::string> args) {
    args.insert(args.begin(), SLOT_BINARY);
    std::filesystem::create_directories(data_);
    slot_ = std::make_unique<ChildProcess>(args, env_, (dir_ / "output.txt").string());
    const auto mapped = waitFor(
        [&] {
          const std::string found = run({"xdotool", "search", "--onlyvisible", "--name", "^Samba Selva$"}, env_).output;
          if (!found.empty())
            geometry_ = parseGeometry(
                run({"xdotool", "getwindowgeometry", "--shell", found.substr(0, found.find('\n'))}, env_).output);
          return geometry_ || !slot_->running();
        },
        deadlines::kWindowMapped);
    if (!mapped || !slot_->running()) return false;
    const Box title = geometry_->canvasBox({0, 150}, {600, 60});
    return settledScreenshot(
               "menu", [&](const Screenshot& shot) { return coloursIn(shot, title) > 4; }, deadlines::kFirstScreen)
        .has_value();
  }

  // A normal run that plays one spin and quits: `saved` is the saved game it leaves.
  void saveOneSpin(std::map<std::string, std::string>& saved) {
    ASSERT_TRUE(launch({"--data-dir", data_.string()})) << readFile(log_);
    click(kPlay);
    pause(deadlines::kScreenSettles);
    click(kSpin);
    ASSERT_TRUE(waitFor([&] { return linesIn(log_, "using prize") >= 1; }, deadlines::kLogLine)) << readFile(log_);
    pause(deadlines::kSpinSaved);
    quit();
    saved = savedGame(data_);
    ASSERT_FALSE(saved.empty()) << "the normal run saved its spin";
  }

  void click(platform::Vec2 canvas) {
    const auto [x, y] = geometry_->toScreen(canvas);
    ASSERT_EQ(
        run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}, env_).exitCode, 0);
  }

  ::testing::AssertionResult waitForLines(const std::string& line, int count,
                                          const Deadline& deadline = deadlines::kLogLine) {
    return waitFor([&] { return linesIn(log_, line) >= count; }, deadline);
  }

  // Asks slot to quit as a window close does, and waits for a clean exit.
  void quit() {
    ASSERT_TRUE(slot_->signal(SIGTERM));
    EXPECT_EQ(slot_->waitExit(deadlines::kQuit), 0) << readFile(log_);
    slot_.reset();
  }

  Box window() const {
    return {geometry_->x, geometry_->y, geometry_->x + geometry_->width, geometry_->y + geometry_->height};
  }

  std::filesystem::path data_ = dir_ / "data";
  std::filesystem::path log_ = data_ / "slot.log";
  std::unique_ptr<ChildProcess> slot_;
  std::optional<Geometry> geometry_;
};

TEST_F(BonusWindowTest, PlaysOneOfEachBonusRoundByRealClicks) {
  const std::string rounds[] = {"BONUS1", "BONUS2", "BONUS4", "BONUS5", "BONUS6"};
  ASSERT_TRUE(launch({"--data-dir", data_.string(), "--test-bonuses", "1,2,4,5,6"})) << readFile(log_);
  click(kPlay);
  pause(deadlines::kMachineLabels);  // the machine screen's labels are written 0.2 s after it starts

  int presented = 0;
  for (const std::string& state : rounds) {
    SCOPED_TRACE(state);
    const auto machine = screenshot("machine-" + state);
    ASSERT_TRUE(machine);
    click(kSpin);
    ASSERT_TRUE(waitForLines(state, 1)) << "the forced spin did not come\n" << readFile(log_);
    ASSERT_TRUE(waitForLines("Playing Bonuses", presented + 1)) << readFile(log_);
    pause(deadlines::kScreenSettles);
    const auto shown = screenshot(state);
    ASSERT_TRUE(shown);
    const Box box = window();
    EXPECT_GT(differingPixels(*machine, *shown, box), (box.x1 - box.x0) * (box.y1 - box.y0) / 3)
        << "the round's screen covers the machine";
    // Picks where the round has them; presses while it plays itself do nothing; the first
    // press after it is over hands back.
    const std::vector<platform::Vec2> clicks = roundClicks(state);
    std::size_t next = 0;
    ASSERT_TRUE(waitFor(
        [&] {
          click(clicks[next++ % clicks.size()]);
          pause(deadlines::kBetweenClicks);
          return linesIn(log_, "Paying Bonus Amount") > presented;
        },
        deadlines::kRoundPlayed))
        << readFile(log_);
    ++presented;
    ASSERT_TRUE(waitFor([&] { return linesIn(log_, "Presentation paid") >= presented; }, deadlines::kRoundPlayed))
        << readFile(log_);
    // A big win's banner ends on a press of its own, off the controls, so the next press spins.
    click(kNoControl);
    pause(deadlines::kBetweenClicks);
  }
  quit();
  EXPECT_TRUE(savedGame(data_).empty()) << "a run with forced rounds plays on a game in memory";
}

TEST_F(BonusWindowTest, TheSimulatorNeverOpensOrChangesTheSavedGame) {
  std::map<std::string, std::string> before;
  ASSERT_NO_FATAL_FAILURE(saveOneSpin(before));

  ASSERT_TRUE(launch({"--data-dir", data_.string(), "--simulator"})) << readFile(log_);
  click(kPlay);
  pause(deadlines::kScreenSettles);
  click(kSpin);
  ASSERT_TRUE(waitForLines("SIMULATING START. PLEASE WAIT!", 1)) << readFile(log_);
  ASSERT_TRUE(waitForLines("SIMULATING END", 1, deadlines::kSimulatorRun)) << readFile(log_);
  EXPECT_EQ(linesIn(log_, "HANDS 100000"), 1) << "the statistics of the whole run";
  quit();
  EXPECT_EQ(savedGame(data_), before) << "the simulator's 100000 spins never reach the saved game";
}

TEST_F(BonusWindowTest, AMathFileIsPlayedOnAGameInMemory) {
  std::map<std::string, std::string> before;
  ASSERT_NO_FATAL_FAILURE(saveOneSpin(before));

  engine::MathTables variant = engine::builtInTables();
  variant.name = "window test";
  for (engine::PaytableRow& row : variant.paytable) row.prize *= 2;
  const auto file = dir_ / "variant.json";
  std::ofstream(file) << engine::mathJson(variant);
  ASSERT_TRUE(launch({"--data-dir", data_.string(), "--math", file.string()})) << readFile(log_);
  EXPECT_EQ(linesIn(log_, "Playing the maths \"window test\" of " + file.string()), 1) << readFile(log_);
  click(kPlay);
  pause(deadlines::kScreenSettles);
  // One spin: a second could find a bonus round of the first in the way.
  const int played = linesIn(log_, "using prize");
  click(kSpin);
  ASSERT_TRUE(waitFor([&] { return linesIn(log_, "using prize") > played; }, deadlines::kLogLine)) << readFile(log_);
  pause(deadlines::kSpinSaved);
  quit();
  EXPECT_EQ(savedGame(data_), before) << "a variant's spins never reach the saved game";
}

}  // namespace
}  // namespace window_test
