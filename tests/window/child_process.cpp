/*
 * Starts commands with posix_spawnp and learns of their end by polling waitpid without blocking.
 * pid_ and status_ carry the state: running() is the one place that reaps the child and stores its
 * status, and waitExit() and exitCode() go through it before they read status_. run() puts a
 * ChildProcess to work on a temporary file and reads that file back once the object is gone.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace window_test {
namespace {

// Lays the changes over this process's own environment: with FOO=1 inherited, {"FOO", ""} drops it
// and {"FOO", "2"} passes FOO=2. A variable inherited with an empty value stays.
std::vector<std::string> mergedEnvironment(const Environment& changes) {
  std::map<std::string, std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto eq = text.find('=');
    if (eq != std::string::npos) merged[text.substr(0, eq)] = text.substr(eq + 1);
  }
  for (const auto& [key, value] : changes) {
    if (value.empty()) {
      merged.erase(key);
    } else {
      merged[key] = value;
    }
  }
  std::vector<std::string> out;
  for (const auto& [key, value] : merged) out.push_back(key + "=" + value);
  return out;
}

// The result points into `strings`, which must outlive it and stay unchanged; the closing null
// marks the end for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& env,
                           const std::string& outputPath) {
  std::vector<std::string> args = argv;
  std::vector<std::string> environment = mergedEnvironment(env);
  auto argp = pointers(args);
  auto envp = pointers(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after stdout is opened, so that stderr follows it into the file and both share one write
  // position.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // `argv` must not be empty: its first entry is also the program to look up.
  const int error = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + args[0]);
}

ChildProcess::~ChildProcess() {
  if (running()) {
    signal(SIGKILL);
    // Reaps the killed child, which would otherwise stay a zombie.
    waitExit(deadlines::kKilledEnds);
  }
}

bool ChildProcess::signal(int number) const { return pid_ > 0 && ::kill(pid_, number) == 0; }

bool ChildProcess::running() {
  // A reaped child can't be waited for again, so the stored status settles later calls.
  if (status_ || pid_ <= 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
  }
  return true;
}

std::optional<int> ChildProcess::waitExit(const Deadline& deadline) {
  waitFor([this] { return !running(); }, deadline);
  return status_;
}

std::optional<int> ChildProcess::exitCode() {
  running();
  return status_;
}

RunResult run(const std::vector<std::string>& argv, const Environment& env, const Deadline& deadline) {
  const auto output = std::filesystem::temp_directory_path() /
                      ("slot-window-test-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()) + ".out");
  RunResult result;
  std::string lapse;
  {
    // The inner scope makes the destructor kill a child past its deadline before the output is
    // read; exitCode is -1 by then.
    ChildProcess child(argv, env, output.string());
    const auto ended = waitFor([&] { return !child.running(); }, deadline);
    if (!ended) lapse = "\n" + argv[0] + ": " + ended.message() + "\n";
    result.exitCode = child.exitCode().value_or(-1);
  }
  result.output = readFile(output) + lapse;
  std::filesystem::remove(output);
  return result;
}

std::string findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // An unset PATH falls back to the two usual folders.
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const auto candidate = std::filesystem::path(dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace window_test
