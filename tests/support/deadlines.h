#pragma once
// Every wall-clock deadline and pause a test keeps, in one table. A length here is what an
// idle machine needs with room to spare; each is stretched by one factor: the build's
// (larger for the sanitizer build, which runs the game several times slower), or
// SLOT_TEST_DEADLINE_FACTOR from the environment for a slow or busy machine. A wait that
// runs out names its deadline and says how long it waited.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#ifndef SLOT_TEST_DEADLINE_FACTOR
#define SLOT_TEST_DEADLINE_FACTOR 1
#endif

namespace deadlines {

using namespace std::chrono_literals;

// How much longer than the table's lengths every wait may take here.
inline double factor() {
  static const double chosen = [] {
    if (const char* text = std::getenv("SLOT_TEST_DEADLINE_FACTOR")) {
      char* end = nullptr;
      const double value = std::strtod(text, &end);
      if (end != text && *end == '\0' && value > 0) return value;
      std::cerr << "SLOT_TEST_DEADLINE_FACTOR=" << text << " is not a positive number; using "
                << SLOT_TEST_DEADLINE_FACTOR << "\n";
    }
    return static_cast<double>(SLOT_TEST_DEADLINE_FACTOR);
  }();
  return chosen;
}

struct Deadline {
  const char* what;  // what the test waits for, as a failure names it
  std::chrono::milliseconds base;

  std::chrono::milliseconds length() const {
    return std::chrono::milliseconds(static_cast<long long>(static_cast<double>(base.count()) * factor()));
  }
};

// What a test waits for, and for how long on an idle machine.
inline constexpr Deadline kServerStarts{"the X server to start and answer", 60s};
// The game makes its pictures and sounds before its first frame: the sanitizer build on a
// busy machine takes minutes (63 to 70 s was seen at 60 s x 1 on a loaded runner).
inline constexpr Deadline kWindowMapped{"the game's window to be mapped", 120s};
inline constexpr Deadline kFirstScreen{"the first screen to be drawn and settle", 120s};
inline constexpr Deadline kScreenChanges{"a key or a click to change the screen", 30s};
inline constexpr Deadline kMachineByKeys{"Enter to reach the machine screen", 5s};
inline constexpr Deadline kLogLine{"a line in the game's log", 30s};
inline constexpr Deadline kSpinLogged{"a spin to reach the log", 10s};
inline constexpr Deadline kRoundPlayed{"a bonus round to be played by clicks to its payment", 60s};
inline constexpr Deadline kSpinPresented{"a spin's presentation, with any round in it, to end", 120s};
inline constexpr Deadline kAutoplayPlayed{"ten spins of autoplay, with their rounds, to end", 300s};
inline constexpr Deadline kSimulatorRun{"the in-game simulator's spins", 240s};
inline constexpr Deadline kDisplayRetry{"the game to try the refusing display again", 60s};
// Generous: a loaded sanitizer build is slow to quit soon after launch.
inline constexpr Deadline kQuit{"the game to quit after SIGTERM", 90s};
inline constexpr Deadline kKilledEnds{"a killed child process to end", 10s};
inline constexpr Deadline kServerQuits{"the X server to quit after SIGTERM", 30s};
inline constexpr Deadline kCommand{"a short command (xdotool, import, xauth)", 60s};
inline constexpr Deadline kRefusal{"the game to start, refuse and exit", 120s};
// The tour plays every stage's way there, drawing only the one asked for.
inline constexpr Deadline kTourStage{"one stage of the screen tour", 180s};
inline constexpr Deadline kArtSheet{"the art sheet", 180s};
inline constexpr Deadline kSoundSheet{"the sound sheet", 120s};

// Pauses: time the game is given to settle before the next press.
inline constexpr Deadline kScreenSettles{"a new screen to settle before a press", 1s};
inline constexpr Deadline kMachineLabels{"the machine screen's labels to be written", 1500ms};
inline constexpr Deadline kBetweenClicks{"a click's effect before the next click", 500ms};
inline constexpr Deadline kSpinSaved{"a paid spin to be saved", 3s};

inline void pause(const Deadline& pause) { std::this_thread::sleep_for(pause.length()); }

// The message of a deadline that ran out after `waited`.
inline std::string ranOut(const Deadline& deadline, std::chrono::steady_clock::duration waited) {
  std::ostringstream text;
  text.precision(3);
  text << "deadline passed: waited " << std::chrono::duration<double>(waited).count() << " s for " << deadline.what
       << " (" << std::chrono::duration<double>(deadline.base).count() << " s x " << factor()
       << "; SLOT_TEST_DEADLINE_FACTOR sets the factor)";
  return text.str();
}

// Polls `condition` every 50 ms until it holds or the deadline passes; a failure names the
// deadline, in the test's message and on stderr.
template <class Condition>
::testing::AssertionResult waitFor(Condition condition, const Deadline& deadline) {
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + deadline.length();
  while (true) {
    if (condition()) return ::testing::AssertionSuccess();
    const auto now = std::chrono::steady_clock::now();
    if (now > end) {
      const std::string message = ranOut(deadline, now - start);
      std::cerr << message << "\n";
      return ::testing::AssertionFailure() << message;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace deadlines
