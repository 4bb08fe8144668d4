#include "virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <random>

namespace window_test {
namespace {

using namespace std::chrono_literals;

std::string freshCookie() {
  std::random_device device;
  std::string hex;
  for (int i = 0; i < 32; ++i) hex += "0123456789abcdef"[device() % 16];
  return hex;
}

bool writeCookie(const std::filesystem::path& authority, const std::string& display, const std::string& cookie) {
  return run({"xauth", "-q", "-f", authority.string(), "add", display, ".", cookie}).exitCode == 0;
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::filesystem::path& folder) : folder_(folder), cookie_(freshCookie()) {
  // The server takes every cookie in its file, whatever display the entry names.
  const auto serverAuthority = folder_ / "xvfb.xauth";
  std::filesystem::remove(serverAuthority);
  if (!writeCookie(serverAuthority, ":0", cookie_)) return;
  int fds[2];
  if (::pipe(fds) != 0) return;
  // -noreset: by default the server resets when its last client leaves, and drops a client
  // that connects meanwhile; the readiness probe leaves just as the client under test arrives.
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x900x24", "-nolisten",
                               "tcp", "-noreset", "-auth", serverAuthority.string(), "-audit", "4"},
      Environment{}, (folder_ / "xvfb.log").string());
  ::close(fds[1]);
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  char c = 0;
  while (::poll(&wait, 1, static_cast<int>(deadlines::kServerStarts.length().count())) > 0 &&
         ::read(fds[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  ::close(fds[0]);
  if (number.empty()) return;
  display_ = ":" + number;
  if (!admit(folder_ / "xauthority")) return;
  // The number comes when the server listens; a client is the proof that it answers.
  answered_ = static_cast<bool>(waitFor([&] { return answers().exitCode == 0; }, deadlines::kServerStarts));
}

VirtualDisplay::~VirtualDisplay() {
  if (server_ && server_->signal(SIGTERM)) server_->waitExit(deadlines::kServerQuits);
}

Environment VirtualDisplay::clientEnvironment() const {
  return {{"DISPLAY", display_}, {"XAUTHORITY", (folder_ / "xauthority").string()}};
}

Environment VirtualDisplay::slotEnvironment() const {
  Environment env = clientEnvironment();
  // The system's D-Bus and GL driver keep start-up allocations until exit, which a
  // sanitizer build would report as leaks; our own code's leaks are the unit tests' job.
  env.insert({{"SDL_AUDIODRIVER", "dummy"}, {"WAYLAND_DISPLAY", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  // With no session bus named, D-Bus forks to start one; a sanitizer build's forked child can
  // hang on a lock another of the game's threads held at the fork, and the game waits on it.
  // A bus address that does not exist fails at once instead, as a desktop without D-Bus does.
  env.insert({"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder_ / "no-session-bus").string()});
  return env;
}

bool VirtualDisplay::admit(const std::filesystem::path& authority) const {
  return !display_.empty() && writeCookie(authority, display_, cookie_);
}

RunResult VirtualDisplay::answers() const { return run({"xdotool", "getdisplaygeometry"}, clientEnvironment()); }

std::string VirtualDisplay::report() {
  std::string state;
  if (!server_) {
    state = "Xvfb was not started";
  } else if (const auto exitCode = server_->exitCode()) {
    state = "Xvfb (pid " + std::to_string(server_->pid()) + ") has ended, exit code " + std::to_string(*exitCode);
  } else {
    const RunResult probe = answers();
    state = "Xvfb " + display_ + " (pid " + std::to_string(server_->pid()) + ") is running and " +
            (probe.exitCode == 0 ? "answers now: " : "does not answer now: ") + probe.output;
  }
  return state + "\nXvfb's log (its audit lines name each client's pid):\n" + readFile(folder_ / "xvfb.log");
}

}  // namespace window_test
