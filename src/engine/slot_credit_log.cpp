// The credit's log lines: one for every change, in the order the changes are saved, so
// that replaying the log's lines from a new game's credit arrives at the saved credit.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/slot.h"

namespace engine {

void Slot::logCredit(std::uint32_t before, std::string_view source) {
  // The simulator's millions of spins are counted in its report instead.
  if (simulator || !log_.keepsLines()) return;
  const std::int64_t change = std::int64_t{data.credit} - before;
  // Formatted on the stack: a line per spin must not cost a spin an allocation.
  fmt::memory_buffer text;
  fmt::format_to(std::back_inserter(text), "Credit {:+} {}, now {}", change, source, data.credit);
  log_.line({text.data(), text.size()});
}

std::string Slot::bonusRoundName(const std::int64_t& total) const {
  const std::array totals = {&creditOutBonus1, &creditOutBonus2, &creditOutBonus3,
                             &creditOutBonus4, &creditOutBonus5, &creditOutBonus6};
  const auto round = std::find(totals.begin(), totals.end(), &total) - totals.begin() + 1;
  return fmt::format("bonus round {}", round);
}

}  // namespace engine
