#pragma once
// How jackpots are written everywhere the player sees one: hundredths of a credit shown as
// credits over 100 with two decimals after a comma, so 20000000 (200000 credits) is "2000,00".

#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace shell {

inline std::string jackpotText(std::uint32_t hundredths) {
  return fmt::format("{},{:02}", hundredths / 10000, (hundredths / 100) % 100);
}

}  // namespace shell
