/*
 * Fills, saves and restores the four 64-bit state words that the header's inline draws advance,
 * and makes real draws from them.
 */
#include "platform/services/seeded_random.h"

namespace platform {
namespace {

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
  std::uint64_t state = seed;
  for (auto& word : state_.s) word = splitmix64(state);
}

std::uint64_t SeededRandom::streamSeed(std::uint64_t seed, std::uint64_t index) {
  // Index 0 leaves the seed as it is, so worker 0 gets the second splitmix64 output of the seed
  // itself.
  std::uint64_t state = seed ^ (index * 0xd1b54a32d192ed03ULL);
  splitmix64(state);
  return splitmix64(state);
}

float SeededRandom::rangeReal(float min, float max) {
  // 24 random bits over [0, 1] inclusive, so both ends can come up.
  const auto bits = static_cast<std::uint32_t>(next() >> 40);
  // Dividing by 2^24 - 1 lets the largest draw, 16777215, give exactly 1; a float holds each of
  // these integers exactly.
  const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * unit;
}

RandomSnapshot SeededRandom::snapshot() const {
  RandomSnapshot out{};
  for (std::size_t i = 0; i < 4; ++i) {
    // High half first, the order restore() joins them in: 0x0000000100000002 becomes 1, 2.
    out[2 * i] = static_cast<std::uint32_t>(state_.s[i] >> 32);
    out[2 * i + 1] = static_cast<std::uint32_t>(state_.s[i]);
  }
  return out;
}

bool SeededRandom::restore(const RandomSnapshot& state) {
  if (state == RandomSnapshot{}) return false;
  for (std::size_t i = 0; i < 4; ++i) state_.s[i] = (static_cast<std::uint64_t>(state[2 * i]) << 32) | state[2 * i + 1];
  return true;
}

}  // namespace platform
