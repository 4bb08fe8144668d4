#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// Credits and jackpots stop at the top of their 32 bits instead of wrapping to a small number.
constexpr std::uint32_t addSaturating(std::uint32_t to, std::uint64_t amount) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  const std::uint64_t sum = to + amount;
  return static_cast<std::uint32_t>(sum < kMax ? sum : kMax);
}

// Takes up to `amount` from what is `left`: the share of a prize that reached a capped credit.
constexpr std::uint64_t takeUpTo(std::uint64_t& left, std::uint64_t amount) {
  const std::uint64_t taken = amount < left ? amount : left;
  left -= taken;
  return taken;
}

}  // namespace engine
