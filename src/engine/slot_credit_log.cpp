// The credit's log lines: one for every change, in the order the changes are saved, so
// that replaying the log's lines from a new game's credit arrives at the saved credit.
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/slot.h"

namespace engine {

void Slot::logCredit(std::uint32_t before, std::string_view source) {
  // The simulator's millions of spins are counted in its report instead.
  if (simulator) return;
  const std::int64_t change = std::int64_t{data.credit} - before;
  log_.line(fmt::format("Credit {:+} {}, now {}", change, source, data.credit));
}

std::string Slot::bonusRoundName(const std::int64_t& total) const {
  const std::array totals = {&creditOutBonus1, &creditOutBonus2, &creditOutBonus3,
                             &creditOutBonus4, &creditOutBonus5, &creditOutBonus6};
  const auto round = std::find(totals.begin(), totals.end(), &total) - totals.begin() + 1;
  return fmt::format("bonus round {}", round);
}

}  // namespace engine
