#pragma once
// Random draws for the game rules: uniform integers with the maximum excluded,
// uniform reals with both ends included.

#include <cstdint>

namespace platform {

class Random {
 public:
  virtual ~Random() = default;

  // Uniform in [min, max); returns min when max <= min.
  virtual std::int32_t range(std::int32_t min, std::int32_t max) = 0;

  // Uniform in [min, max].
  virtual float rangeReal(float min, float max) = 0;
};

}  // namespace platform
