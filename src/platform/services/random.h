#pragma once
// Random draws for the game rules: uniform integers with the maximum excluded,
// uniform reals with both ends included.

#include <array>
#include <cstdint>
#include <span>

namespace platform {

// A generator's whole state, so a saved game can go on with the stream where it was.
// All zero means none.
using RandomSnapshot = std::array<std::uint32_t, 8>;

class Random {
 public:
  virtual ~Random() = default;

  // Uniform in [min, max); returns min when max <= min.
  virtual std::int32_t range(std::int32_t min, std::int32_t max) = 0;

  // `out.size()` draws of range(min, max), in order: one call where the caller needs many.
  virtual void fillRange(std::span<std::int32_t> out, std::int32_t min, std::int32_t max) {
    for (std::int32_t& value : out) value = range(min, max);
  }

  // Uniform in [min, max].
  virtual float rangeReal(float min, float max) = 0;

  // Generators that cannot be set to a state give none and refuse one.
  virtual RandomSnapshot snapshot() const { return {}; }
  virtual bool restore(const RandomSnapshot& /*state*/) { return false; }
};

}  // namespace platform
