#pragma once
// The whole game played by a random player: presses on enabled controls of whatever
// screen is up (bonus rounds, adverts and the store included), now and then a press
// anywhere or a key, with the credit checked against the engine's ledger after each.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/slot.h"

namespace soak {

struct Figures {
  int presses = 0;
  double virtualSeconds = 0;
  double wallSeconds = 0;
  std::uint32_t spins = 0;
  std::array<std::int64_t, 6> bonusRounds{};  // by kind 1..6 (3: the frog's follow-on)
  std::array<std::int64_t, 3> jackpots{};
  std::int64_t senas = 0;
  std::array<std::int64_t, 3> badLuck{};
  std::int64_t topUps = 0;
  int advertsClosed = 0;
  int rewardsWatched = 0;
  std::map<std::string, int> pressesByScreen;
  double longestWithoutControl = 0;  // virtual seconds on a screen no press could land on a control
  double longestPresentation = 0;    // virtual seconds the machine took to give its controls back

  // The credit in the saved game at the end, and the log's credit lines replayed from the
  // start credit (a fault in them goes to `failure`), with their count by source.
  std::uint32_t savedCredit = 0;
  std::int64_t replayedCredit = 0;
  std::map<std::string, int> creditLinesBySource;
  bool endedMidPresentation = false;

  // Faults: empty when the run was sound.
  std::string failure;
};

struct Options {
  engine::SlotConfig config;
  int presses = 3000;
  std::uint64_t seed = 1;
  double stuckSeconds = 60;
  // A presentation with a slow player in a sun round can take a minute; one that never ends is stuck.
  double presentationSeconds = 180;
  // After the presses, play on until the machine is in the middle of a presentation, and stop there.
  bool endMidPresentation = false;
};

Figures play(const Options& options);

// "presses 10000, 5123.4 s of play, ..." for the log of a run.
std::string describe(const Figures& figures);

}  // namespace soak
