#pragma once
// The count-up of a payment onto the labels: big steps while much is left, so a
// large prize takes little longer than a small one.

#include <cstdint>

namespace machine {

// Steps a second of every stepped movement (count-ups, the jaguar's run, the dice's fall): they
// were made at a step a frame on a 60 Hz display, and keep that pace at any frame rate.
inline constexpr double kStepsPerSecond = 60;

// The step for `left` = payment - position: 100 from 101 up, 10 from 11 to 100, else 1.
constexpr std::int64_t countUpStep(std::int64_t left) { return left >= 101 ? 100 : left >= 11 ? 10 : 1; }

}  // namespace machine
