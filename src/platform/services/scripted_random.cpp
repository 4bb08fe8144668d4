/*
 * Integer and real draws come from separate first-in, first-out queues but share one count, so the
 * draw number in an error covers both kinds.
 */
#include "platform/services/scripted_random.h"

#include <fmt/format.h>

#include <stdexcept>

namespace platform {

std::int32_t ScriptedRandom::range(std::int32_t min, std::int32_t max) {
  if (ints_.empty()) {
    throw std::logic_error(fmt::format("scripted random ran dry at draw {} (range [{}, {}))", drawsMade_ + 1, min, max));
  }
  const std::int32_t value = ints_.front();
  // An empty range such as [5, 5) accepts only its min, 5, as Random::range promises.
  const bool inRange = max <= min ? value == min : (value >= min && value < max);
  if (!inRange) {
    throw std::logic_error(fmt::format("scripted draw {} is {}, outside [{}, {})", drawsMade_ + 1, value, min, max));
  }
  // Popped only after the checks, so a draw that throws leaves queue and count unchanged.
  ints_.pop_front();
  ++drawsMade_;
  return value;
}

float ScriptedRandom::rangeReal(float min, float max) {
  if (reals_.empty()) {
    throw std::logic_error(fmt::format("scripted random ran dry at real draw {} (range [{}, {}])", drawsMade_ + 1, min, max));
  }
  const float value = reals_.front();
  if (value < min || value > max) {
    throw std::logic_error(fmt::format("scripted real draw {} is {}, outside [{}, {}]", drawsMade_ + 1, value, min, max));
  }
  reals_.pop_front();
  ++drawsMade_;
  return value;
}

}  // namespace platform
