#pragma once
// xoshiro256** seeded through splitmix64, with Lemire's unbiased bounded draw.
// Header-only so the engine's hot loop can inline the draw when it holds one directly.

#include <cstdint>

#include "platform/services/random.h"

namespace platform {

class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed);

  // A seed for the stream of worker `index` of a run seeded with `seed`:
  // streams of one run never overlap in practice and the run stays reproducible.
  static std::uint64_t streamSeed(std::uint64_t seed, std::uint64_t index);

  std::int32_t range(std::int32_t min, std::int32_t max) override { return draw(min, max); }
  void fillRange(std::span<std::int32_t> out, std::int32_t min, std::int32_t max) override {
    if (max <= min) {
      for (std::int32_t& value : out) value = min;
      return;
    }
    const std::uint32_t bound = spanOf(min, max);
    State local = state_;  // in registers for the whole loop, not stored back after every draw
    for (std::int32_t& value : out) value = offset(min, local.below(bound));
    state_ = local;
  }
  float rangeReal(float min, float max) override;
  RandomSnapshot snapshot() const override;
  // Refuses the all-zero state, from which the generator would give only zeros.
  bool restore(const RandomSnapshot& state) override;

  std::uint64_t next() { return state_.next(); }

  // Uniform in [0, bound), bound > 0, without modulo bias.
  std::uint32_t below(std::uint32_t bound) { return state_.below(bound); }

  std::int32_t draw(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    return offset(min, below(spanOf(min, max)));
  }

 private:
  struct State {
    std::uint64_t s[4];

    std::uint64_t next() {
      const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
      const std::uint64_t t = s[1] << 17;
      s[2] ^= s[0];
      s[3] ^= s[1];
      s[1] ^= s[2];
      s[0] ^= s[3];
      s[2] ^= t;
      s[3] = rotl(s[3], 45);
      return result;
    }

    std::uint32_t below(std::uint32_t bound) {
      std::uint64_t m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(next() >> 32)) * bound;
      auto low = static_cast<std::uint32_t>(m);
      if (low < bound) {
        const std::uint32_t threshold = -bound % bound;
        while (low < threshold) {
          m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(next() >> 32)) * bound;
          low = static_cast<std::uint32_t>(m);
        }
      }
      return static_cast<std::uint32_t>(m >> 32);
    }
  };

  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static std::uint32_t spanOf(std::int32_t min, std::int32_t max) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  }
  static std::int32_t offset(std::int32_t min, std::uint32_t drawn) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + drawn);
  }

  State state_;
};

}  // namespace platform
