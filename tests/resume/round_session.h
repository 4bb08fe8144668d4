#pragma once
// One launch of the whole game on the headless backend over a saved game that outlives it,
// with a player who plays bonus rounds the same way every time: five seconds after a round
// screen appears and after each move, the next sun in order, frog 3 then frog 2, a throw of
// the dice, and once the round is over the key that hands it back. The same seed and the
// same saved game therefore give the same round, move by move, in every launch; a test that
// needs a particular round forces its draws (support/forcing_random.h).

#include <cstdint>
#include <set>
#include <vector>

#include "engine/slot.h"
#include "forcing_random.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/settings_store.h"

namespace resume_test {

class RoundSession {
 public:
  static constexpr double kMoveSeconds = 5;  // longer than the frogs' animations and their passage to the second stage

  RoundSession(platform::SettingsStore& store, std::uint64_t seed);

  // From the start-up screen through the main menu's Play to the machine screen.
  bool openMachine();
  // Bet 2, then a spin forced into `round`.
  bool spinInto(engine::SlotState round);
  // Bet 2, then a spin forced onto five jackpot icons of level 2 on the middle line: its
  // award screen comes up. False when it did not.
  bool spinIntoAnAward();
  // The draws of the player's next moves, one list a move (what each picked sun or frog holds), forced.
  void forceMoves(std::vector<std::vector<std::int32_t>> moves) { moves_ = std::move(moves); }
  // One frame, the player's move included.
  void step();
  // Frames until the machine is back in BET with its controls given back; false after `maxSeconds`.
  bool playOut(double maxSeconds = 120);
  bool idle();

  engine::Slot& slot();
  machine::Manager& manager();
  machine::gManager& machine();
  platform::headless::HeadlessBackend& backend() { return backend_; }
  const platform::CaptureLog& log() const { return log_; }
  // Every engine state seen at a frame while the session ran.
  const std::set<engine::SlotState>& statesSeen() const { return statesSeen_; }
  // Award screens shown (a jackpot or a sena card).
  int awardsShown() const { return awardsShown_; }

 private:
  void move();

  test_support::ForcingRandom random_;
  platform::ManualClock clock_;
  platform::CaptureLog log_;
  platform::headless::HeadlessBackend backend_;
  const platform::SceneObject* screen_ = nullptr;  // the round screen the player is on
  double sinceMove_ = 0;
  std::vector<std::vector<std::int32_t>> moves_;  // still to force, the next move's first
  bool awarding_ = false;
  int awardsShown_ = 0;
  std::set<engine::SlotState> statesSeen_;
};

}  // namespace resume_test
