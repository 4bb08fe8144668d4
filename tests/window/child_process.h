#pragma once
// Child processes for the window test: spawn with extra environment, output to a
// file, wait with one of the deadlines of deadlines.h.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "deadlines.h"

namespace window_test {

using deadlines::Deadline;
using deadlines::pause;
using deadlines::waitFor;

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
  std::optional<int> waitExit(const Deadline& deadline);
  // The same at once: nullopt while it runs.
  std::optional<int> exitCode();
  bool running();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

struct RunResult {
  int exitCode = -1;   // -1 also when it ran past the deadline
  std::string output;  // ends with the deadline's message when it ran past it
};

// Runs a command to completion and returns its exit code and output.
RunResult run(const std::vector<std::string>& argv, const Environment& env = {},
              const Deadline& deadline = deadlines::kCommand);

// Where `program` is on PATH, or "".
std::string findOnPath(const std::string& program);

// The whole of a text file, "" when it cannot be read.
std::string readFile(const std::filesystem::path& path);

}  // namespace window_test
