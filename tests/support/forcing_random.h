#pragma once
// Seeded draws for screen tests, with the next integer draws forced where a test needs an
// exact round (what a sun holds, where the jaguar stops) before it is played.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>

#include "platform/services/random.h"
#include "platform/services/seeded_random.h"

namespace test_support {

class ForcingRandom final : public platform::Random {
 public:
  explicit ForcingRandom(std::uint64_t seed) : seeded_(seed) {}

  void force(std::initializer_list<std::int32_t> draws) { forced_.insert(forced_.end(), draws); }
  std::size_t forcedLeft() const { return forced_.size(); }

  std::int32_t range(std::int32_t min, std::int32_t max) override {
    if (forced_.empty()) return seeded_.range(min, max);
    const std::int32_t value = forced_.front();
    forced_.pop_front();
    if (value < min || value >= max) throw std::logic_error("forced draw outside its range");
    return value;
  }
  float rangeReal(float min, float max) override { return seeded_.rangeReal(min, max); }

 private:
  platform::SeededRandom seeded_;
  std::deque<std::int32_t> forced_;
};

}  // namespace test_support
