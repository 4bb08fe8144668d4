// Kills the game at random moments of its bonus rounds, on a real saved game file, and
// checks that the next launch resumes the round and ends on the credit of a run that was
// never interrupted. SLOT_BONUS_KILL_TEST_KILLS sets the number of kills (12 by default);
// the closing line gives the figures of the run.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/services/capture_log.h"
#include "platform/services/memory_settings_store.h"
#include "platform/sqlite/sqlite_settings_store.h"
#include "round_session.h"

namespace resume_test {
namespace {

using engine::SlotState;

constexpr useconds_t kFrameMicroseconds = 150;  // the killed game's pace: wide enough windows to land in

// What the killed launch does before its kill window opens, and how its round begins.
struct Kind {
  const char* name;
  SlotState round;
  bool award;  // a forced jackpot with an award screen, which the window opens on
  std::vector<std::vector<std::int32_t>> moves = {};  // the draws of the player's first moves, forced
};

constexpr std::uint64_t kSeed = 1;

// Written by the killed child.
struct Progress {
  volatile int ready;   // 1 once its kill window is open
  volatile int frames;  // frames played in the window
};

// The launch up to the window: on the machine screen, the spin into the round played, or
// the award on screen.
bool begin(RoundSession& s, const Kind& kind) {
  if (!s.openMachine()) return false;
  s.forceMoves(kind.moves);
  return kind.award ? s.spinIntoAnAward() : s.spinInto(kind.round);
}

struct Reference {
  std::uint32_t credit = 0;
  int frames = 0;         // from the window's opening to the machine's controls given back
  int pendingFrames = 0;  // of those, the first ones with the round still to be played out
  std::set<SlotState> statesSeen;
};

// The uninterrupted run, with the frames of its window.
std::optional<Reference> referenceFor(const Kind& kind) {
  platform::MemorySettingsStore store;
  RoundSession run(store, kSeed);
  if (!begin(run, kind)) return std::nullopt;
  int frames = 0, pending = 0;
  for (; frames < 60 * 200 && !run.idle(); ++frames) {
    run.step();
    if (run.slot().getState() != SlotState::BET) pending = frames + 1;
  }
  if (!run.idle()) return std::nullopt;
  return Reference{run.slot().getCredit(), frames, pending, run.statesSeen()};
}

TEST(BonusKill, EveryKillInARoundResumesAndPaysWhatTheUninterruptedRunPays) {
  const char* asked = std::getenv("SLOT_BONUS_KILL_TEST_KILLS");
  const int kills = asked ? std::atoi(asked) : 12;
  const std::vector<Kind> kinds = {
      {"sun", SlotState::BONUS1, false},
      {"frog", SlotState::BONUS2, false, {{0, 1, 4, 3, 4}}},  // frog 3, the first pick, leads on to the second stage
      {"jaguar", SlotState::BONUS4, false},
      {"roulette", SlotState::BONUS5, false},
      {"dice", SlotState::BONUS6, false},
      {"award", SlotState::BET, true},
  };
  std::vector<Reference> references;
  for (const Kind& kind : kinds) {
    const std::optional<Reference> reference = referenceFor(kind);
    ASSERT_TRUE(reference) << kind.name << ": the uninterrupted run never came back to the machine";
    references.push_back(*reference);
  }
  EXPECT_EQ(references[1].statesSeen.count(SlotState::BONUS3), 1u) << "the forced frog leads on to the second stage";

  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / fmt::format("kills-{}", getpid());
  std::filesystem::create_directories(folder);
  void* mapped = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* progress = static_cast<Progress*>(mapped);
  std::mt19937 rng(2026);
  // Found by the next launch, by kind: "round N" still to be played out, or "over".
  std::map<std::string, std::map<std::string, int>> found;
  int wrong = 0, damaged = 0, afterTheEnd = 0;

  for (int kill = 0; kill < kills; ++kill) {
    const std::size_t k = static_cast<std::size_t>(kill) % kinds.size();
    const Kind& kind = kinds[k];
    const Reference& reference = references[k];
    const std::filesystem::path file = folder / fmt::format("slot-{}.db", kill);
    progress->ready = 0;
    progress->frames = 0;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      platform::CaptureLog log;
      platform::SqliteSettingsStore store(file, log);
      RoundSession s(store, kSeed);
      if (!begin(s, kind)) _exit(1);
      progress->ready = 1;
      for (int frame = 1; !s.idle(); ++frame) {
        s.step();
        progress->frames = frame;
        usleep(kFrameMicroseconds);
      }
      _exit(0);
    }
    // A random frame of the window, half the time one with the round still to be played
    // out (the jaguar's and the roulette's are few: they play as their screens open), and a
    // random moment within it.
    const bool pendingOnly = (static_cast<std::size_t>(kill) / kinds.size()) % 2 == 0;
    const int last = pendingOnly ? reference.pendingFrames : reference.frames;
    const int target = std::uniform_int_distribution<int>(0, last)(rng);
    for (int waited = 0; (progress->ready == 0 || progress->frames < target) && waited < 20'000'000; waited += 20)
      usleep(20);
    usleep(std::uniform_int_distribution<useconds_t>(0, kFrameMicroseconds)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status);
    afterTheEnd += !killed;
    ASSERT_TRUE(killed || WEXITSTATUS(status) == 0) << kind.name << ": the killed launch failed on its own";

    platform::CaptureLog log;
    platform::SqliteSettingsStore store(file, log);
    damaged += !log.lines().empty();
    // The window opens after the spin into the round has saved.
    ASSERT_NE(store.getInt("PFLAGS", 0) & 1, 0);
    const std::int32_t round = store.getInt("x.round.state", 0);
    found[kind.name][round == 0 ? "over" : fmt::format("round {}", round)] += 1;
    RoundSession next(store, kSeed + 7919);  // another stream: the resume must set it back
    // Killed before the round's first move, the next launch makes that move: forced as in the reference.
    if (round == static_cast<std::int32_t>(kind.round)) next.forceMoves(kind.moves);
    ASSERT_TRUE(next.openMachine());
    ASSERT_TRUE(next.playOut()) << kind.name << ", kill " << kill;
    const bool right = next.slot().getCredit() == reference.credit &&
                       store.getInt("PCREDIT", 0) == static_cast<std::int32_t>(reference.credit);
    wrong += !right;
    EXPECT_EQ(next.awardsShown(), 0) << kind.name << ", kill " << kill << ": an award is never shown again";
    EXPECT_TRUE(right) << kind.name << ", kill " << kill << " at frame " << target << ": credit "
                       << next.slot().getCredit() << ", uninterrupted " << reference.credit;
    std::filesystem::remove(file);
  }
  munmap(mapped, sizeof(Progress));
  std::filesystem::remove_all(folder);

  EXPECT_EQ(damaged, 0);
  std::string figures = fmt::format("kills {}, wrong totals {}, damaged files {}, after the round's end {};", kills,
                                    wrong, damaged, afterTheEnd);
  for (const auto& [kind, states] : found) {
    figures += fmt::format(" {}:", kind);
    for (const auto& [state, count] : states) figures += fmt::format(" {} {},", state, count);
  }
  std::cout << figures << "\n";
}

}  // namespace
}  // namespace resume_test
