#include "gnuplot.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fmt/format.h>

extern char** environ;

namespace slotsim {
namespace {

// Both ends close on exec, so the child holds only the ends it is given.
bool makePipe(std::array<int, 2>& ends) { return ::pipe2(ends.data(), O_CLOEXEC) == 0; }

std::string readAll(int fd) {
  std::string text;
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got > 0) {
      text.append(buffer.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return text;
    }
  }
}

void writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else if (put < 0 && errno != EINTR) {
      return;  // gnuplot has gone; its exit status says why
    }
  }
}

}  // namespace

GnuplotResult runGnuplot(const std::string& script) {
  std::array<int, 2> in{-1, -1}, out{-1, -1}, err{-1, -1};
  GnuplotResult result;
  if (!makePipe(in) || !makePipe(out) || !makePipe(err)) {
    result.error = fmt::format("cannot start gnuplot: {}", std::strerror(errno));
    for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
      if (fd >= 0) ::close(fd);
    }
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  char program[] = "gnuplot";
  char* const argv[] = {program, nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned != 0) {
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    result.error = spawned == ENOENT ? "gnuplot is not installed (Debian package gnuplot-nox)"
                                     : fmt::format("cannot start gnuplot: {}", std::strerror(spawned));
    return result;
  }

  // The script goes in and the two streams come out at the same time, so no pipe fills up.
  std::jthread writer([&] {
    // A gnuplot that stops reading must not end the simulator: the write fails instead, and
    // the SIGPIPE left pending on this thread goes with it.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    writeAll(in[1], script);
    ::close(in[1]);
  });
  std::string errors;
  std::jthread errorReader([&] { errors = readAll(err[0]); });
  result.output = readAll(out[0]);
  writer.join();
  errorReader.join();
  ::close(out[0]);
  ::close(err[0]);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const std::string firstError = errors.substr(0, errors.find_first_of('\n', errors.find_first_not_of(" \n")));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || result.output.empty()) {
    result.error = fmt::format("gnuplot failed{}{}", firstError.empty() ? "" : ": ", firstError);
    result.output.clear();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace slotsim
