/*
 * Checks that only one copy of the game can hold the lock file at a time and that the lock goes
 * away with its holder. Each test has a temporary folder of its own. Holders are told apart by
 * what they report: held, held elsewhere, or neither with an error text. The kill test uses a real
 * child process, because no destructor may run there.
 */
#include "instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace slot_app {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the Xs, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "slot-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  fs::path file() const { return folder_ / "slot.lock"; }

  fs::path folder_;
};

TEST_F(InstanceLockTest, ASecondCopyFindsItHeldUntilTheFirstEnds) {
  {
    const InstanceLock first(file());
    ASSERT_TRUE(first.held()) << first.error();
    const InstanceLock second(file());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.heldElsewhere());
  }
  const InstanceLock later(file());
  EXPECT_TRUE(later.held()) << later.error();
}

TEST_F(InstanceLockTest, AKilledCopyLeavesNoStaleLock) {
  // The child writes one byte once it has tried for the lock, so the parent cannot look too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const InstanceLock lock(file());
    const char held = lock.held() ? 'y' : 'n';
    // _exit ends the child at once, without running the parent's test teardown in the copy.
    if (write(ready[1], &held, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  EXPECT_TRUE(InstanceLock(file()).heldElsewhere());

  kill(child, SIGKILL);
  // Waiting makes sure that the child is gone, and its lock with it, before the file is tried
  // again.
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  close(ready[0]);
  close(ready[1]);
  // The file outlives its holder, so its presence alone must not count as a lock.
  EXPECT_TRUE(fs::exists(file()));
  EXPECT_TRUE(InstanceLock(file()).held());
}

TEST_F(InstanceLockTest, AFolderThatCannotHoldTheFileSaysWhy) {
  const InstanceLock lock(folder_ / "missing" / "slot.lock");
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.heldElsewhere());
  EXPECT_NE(lock.error().find("No such file"), std::string::npos) << lock.error();
}

}  // namespace
}  // namespace slot_app
