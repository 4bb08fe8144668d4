#pragma once
// Random draws that a test scripts exactly. Every draw must be queued; a draw
// with nothing queued, or a queued value outside the asked range, throws.

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "platform/services/random.h"

namespace platform {

class ScriptedRandom final : public Random {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<std::int32_t> draws) { push(draws); }

  void push(std::int32_t value) { ints_.push_back(value); }
  void push(std::initializer_list<std::int32_t> values) { ints_.insert(ints_.end(), values); }
  void pushReal(float value) { reals_.push_back(value); }

  std::size_t remaining() const { return ints_.size() + reals_.size(); }
  int drawsMade() const { return drawsMade_; }

  std::int32_t range(std::int32_t min, std::int32_t max) override;
  float rangeReal(float min, float max) override;

 private:
  std::deque<std::int32_t> ints_;
  std::deque<float> reals_;
  int drawsMade_ = 0;
};

}  // namespace platform
