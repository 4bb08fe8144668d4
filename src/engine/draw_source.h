#pragma once
// The engine's random draws. A SeededRandom is called directly so its draw inlines into the
// spin loop; any other Random goes through the virtual call. Both give the same numbers.

#include <cstdint>

#include "platform/random.h"
#include "platform/seeded_random.h"

namespace engine {

class DrawSource {
 public:
  explicit DrawSource(platform::Random& random)
      : random_(&random), seeded_(dynamic_cast<platform::SeededRandom*>(&random)) {}

  // Uniform in [min, max).
  std::int32_t range(std::int32_t min, std::int32_t max) {
    return seeded_ != nullptr ? seeded_->draw(min, max) : random_->range(min, max);
  }

 private:
  platform::Random* random_;
  platform::SeededRandom* seeded_;
};

}  // namespace engine
