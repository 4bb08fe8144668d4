// `slot` and a display that refuses it at first, as an X server does while it resets:
// slot tries again for a moment, and names the display when it gives up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "child_process.h"
#include "virtual_display.h"

namespace window_test {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Gives each test a running server and an environment whose cookie file is still missing, so slot
// is refused until a test calls admit() on lateAuthority_.
class DisplayRetryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (findOnPath("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
    // Must come before the display is made, which writes its log and cookie files into this
    // folder.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    display_ = std::make_unique<VirtualDisplay>(dir_);
    ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start:\n" << display_->report();
    env_ = display_->slotEnvironment();
    env_["XAUTHORITY"] = lateAuthority_.string();  // holds no cookie yet, so the server refuses slot
  }

  std::filesystem::path dir_ =
      std::filesystem::current_path() / "window-test" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // Built from dir_, so it has to be declared after it.
  std::filesystem::path lateAuthority_ = dir_ / "late.xauth";
  std::unique_ptr<VirtualDisplay> display_;
  Environment env_;
};

TEST_F(DisplayRetryTest, ADisplayThatRefusesAtFirstIsOpenedOnceItLetsSlotIn) {
  const auto log = dir_ / "slot.log";
  ChildProcess slot({SLOT_BINARY, "--data-dir", (dir_ / "data").string()}, env_, log.string());
  // Reads the log afresh at each call, so a poll sees what slot has written since.
  const auto said = [&](const std::string& text) { return readFile(log).find(text) != std::string::npos; };

  // An ended slot also stops this wait and the next one, so an early exit shows up at once in the
  // running() check below, with the logs.
  ASSERT_TRUE(waitFor([&] { return said("trying again") || !slot.running(); }, deadlines::kDisplayRetry));
  // The cookie arrives only after the first refusal is logged, so a window proves that a later try
  // succeeded.
  ASSERT_TRUE(display_->admit(lateAuthority_));
  EXPECT_TRUE(waitFor([&] { return said("window: ") || !slot.running(); }, deadlines::kWindowMapped));
  ASSERT_TRUE(slot.running()) << "slot (pid " << slot.pid() << ") ended:\n" << readFile(log) << display_->report();
  EXPECT_THAT(readFile(log), HasSubstr("display DISPLAY=" + display_->name() + " opened after "));

  ASSERT_TRUE(slot.signal(SIGTERM));
  // A slot still running at the deadline gives nullopt and one ended by the signal gives -1;
  // neither equals 0.
  EXPECT_EQ(slot.waitExit(deadlines::kQuit), 0) << readFile(log);
}

TEST_F(DisplayRetryTest, ADisplayThatKeepsRefusingIsNamedWhenSlotGivesUp) {
  // Nothing admits slot here. The deadline must outlast its 2 s of tries, or run() kills it and
  // reports -1 instead of 1.
  const RunResult result = run({SLOT_BINARY, "--data-dir", (dir_ / "data").string()}, env_, deadlines::kRefusal);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_THAT(result.output, HasSubstr("slot: no display available: x11: x11 not available (DISPLAY=" +
                                       display_->name() + ", tried for 2 s)"));
}

}  // namespace
}  // namespace window_test
