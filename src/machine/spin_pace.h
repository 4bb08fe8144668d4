#pragma once
// How fast the machine shows a spin, by the player's spin speed. Only the waits of
// the presentation change: the engine, the steps of the count-up and every label's
// final value are the same at every speed.
//
//   speed   waits   reels              payment and count-up
//   normal  100 %   one after another  0.5 s, then 60 steps a second
//   quick    55 %   one after another  at most 1.0 s in all
//   turbo    25 %   all five together  at most 0.5 s in all

#include <cstdint>

#include "shell/player_choices.h"

namespace machine {

struct SpinPace {
  double waitScale = 1;        // of every wait before the count-up's steps
  bool reelsTogether = false;  // the five reels land in one frame
  double paymentSeconds = 0;   // the longest the payment and its count-up may take; 0: no limit

  // A wait of the normal presentation, in seconds at this pace.
  double scaled(double seconds) const { return seconds * waitScale; }
  // Steps a second for the count-up of `paid`: the normal pace, sped up with the waits and,
  // when that would still run past the limit, as fast as it takes to fit; several steps then
  // fall in one frame.
  double countUpStepsPerSecond(std::uint32_t paid) const;
};

SpinPace spinPace(shell::SpinSpeed speed);

// The waits of the payment before its first step, at the normal pace.
inline constexpr double kPaymentShownSeconds = 0.5;
inline constexpr double kCountUpStartSeconds = 0.01;

// How many steps the count-up of `paid` takes (count_up.h).
std::int64_t countUpSteps(std::uint32_t paid);

}  // namespace machine
