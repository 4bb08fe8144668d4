#pragma once
// Seeded draws for screen tests, with the next integer draws forced where a test needs an
// exact spin or round (a grid, what a sun holds, where the jaguar stops) before it is played.
// A forced draw outside the range asked for throws. The snapshot is the seeded stream's, so a
// saved round resumes on it; draws still forced are not part of it.

#include <cstdint>
#include <initializer_list>

#include "platform/services/random.h"
#include "platform/services/scripted_random.h"
#include "platform/services/seeded_random.h"

namespace test_support {

class ForcingRandom final : public platform::Random {
 public:
  explicit ForcingRandom(std::uint64_t seed) : seeded_(seed) {}

  void force(std::initializer_list<std::int32_t> draws) { forced_.push(draws); }
  // The forced draws, for helpers that queue them one by one (a whole grid).
  platform::ScriptedRandom& forced() { return forced_; }
  std::size_t forcedLeft() const { return forced_.remaining(); }

  std::int32_t range(std::int32_t min, std::int32_t max) override {
    return forcedLeft() > 0 ? forced_.range(min, max) : seeded_.range(min, max);
  }
  float rangeReal(float min, float max) override { return seeded_.rangeReal(min, max); }
  platform::RandomSnapshot snapshot() const override { return seeded_.snapshot(); }
  bool restore(const platform::RandomSnapshot& state) override { return seeded_.restore(state); }

 private:
  platform::SeededRandom seeded_;
  platform::ScriptedRandom forced_;
};

}  // namespace test_support
