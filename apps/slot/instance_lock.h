#pragma once
// One copy of the game per data folder. Two copies on one saved game would each overwrite
// part of the other's record, so the second one is told the game is already running.
// The lock is the system's advisory lock on a file, held while the process lives: a copy
// that crashed or was killed leaves no stale lock behind.

#include <filesystem>
#include <string>

namespace slot_app {

class InstanceLock {
 public:
  // Tries to take the lock on `path`, creating the file if it is missing.
  explicit InstanceLock(const std::filesystem::path& path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Another process holds it: a copy of the game is running on this folder.
  bool heldElsewhere() const { return heldElsewhere_; }
  // Why the lock could not be taken, when neither of the above.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
  std::string error_;
};

}  // namespace slot_app
