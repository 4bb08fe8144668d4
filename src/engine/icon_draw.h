#pragma once
// The weighted draw of one reel icon, as a lookup from the drawn number to the icon.

#include <array>
#include <cstdint>

namespace engine {

using IconWeights = std::array<std::int32_t, 10>;

// At bets above 1 one weight moves from icon 2 to the jackpot icon 9.
inline constexpr IconWeights iconFrequenceB1 = {39, 38, 36, 10, 9, 9, 9, 10, 7, 4};
inline constexpr IconWeights iconFrequenceBx = {39, 38, 35, 10, 9, 9, 9, 10, 7, 5};

class IconTable {
 public:
  static constexpr std::int32_t kMaxSum = 256;

  // Gives for every r in [0, sum) the first icon whose running weight sum exceeds r.
  constexpr explicit IconTable(const IconWeights& weights) {
    std::int32_t running = 0;
    for (std::size_t icon = 0; icon < weights.size(); ++icon) {
      for (std::int32_t w = 0; w < weights[icon]; ++w) icons_[running++] = static_cast<std::uint8_t>(icon);
    }
    sum_ = running;
  }

  constexpr std::int32_t sum() const { return sum_; }
  constexpr std::uint8_t icon(std::int32_t r) const { return icons_[r]; }

 private:
  std::array<std::uint8_t, kMaxSum> icons_{};
  std::int32_t sum_ = 0;
};

inline constexpr IconTable kIconsB1{iconFrequenceB1};
inline constexpr IconTable kIconsBx{iconFrequenceBx};

}  // namespace engine
