#pragma once
// Child processes for the window test: spawn with extra environment, output to a
// file, wait with a deadline. Deadlines are generous: CI machines are loaded.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

using Environment = std::map<std::string, std::string>;  // an empty value unsets the variable

class ChildProcess {
 public:
  // stdout and stderr go to `outputPath`; open descriptors without close-on-exec are inherited.
  ChildProcess(const std::vector<std::string>& argv, const Environment& env, const std::string& outputPath);
  ~ChildProcess();  // kills a child still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool signal(int number) const;
  // The exit code once the child ended normally, -1 if a signal ended it; nullopt at the deadline.
  std::optional<int> waitExit(std::chrono::seconds deadline);
  bool running();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

struct RunResult {
  int exitCode = -1;  // -1 also when it ran past the deadline
  std::string output;
};

// Runs a command to completion and returns its exit code and output.
RunResult run(const std::vector<std::string>& argv, const Environment& env = {},
              std::chrono::seconds deadline = std::chrono::seconds(60));

// Where `program` is on PATH, or "".
std::string findOnPath(const std::string& program);

// The whole of a text file, "" when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Polls `condition` every 50 ms until it holds or `deadline` passes.
template <class Condition>
bool waitFor(Condition condition, std::chrono::seconds deadline);

}  // namespace window_test

#include <thread>

template <class Condition>
bool window_test::waitFor(Condition condition, std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}
