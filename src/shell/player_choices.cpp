/*
 * Lets through only the values a choice lists: read gives the fallback for anything else, and
 * write refuses it before the store is touched.
 */
#include "shell/player_choices.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace shell {
namespace {

// Never a stored value: tells "not there" from anything written.
constexpr std::int32_t kAbsent = std::numeric_limits<std::int32_t>::min();

}  // namespace

bool Choice::allows(std::int32_t value) const { return std::find(values.begin(), values.end(), value) != values.end(); }

std::int32_t ChoiceStore::read(const Choice& choice) {
  const std::int32_t value = settings_.getInt(choice.key, kAbsent);
  if (value == kAbsent || choice.allows(value)) return value == kAbsent ? choice.fallback : value;
  // insert reports true only the first time a key is added. A stored 45 for kRealityCheckChoice is
  // logged once and reads as 60 each time.
  if (reported_.insert(std::string(choice.key)).second)
    log_.line(fmt::format("Setting {} holds {}, not one of its choices; using {}", choice.key, value,
                          choice.fallbackName.empty() ? std::to_string(choice.fallback) : choice.fallbackName));
  return choice.fallback;
}

bool ChoiceStore::write(const Choice& choice, std::int32_t value) {
  return choice.allows(value) && settings_.setInt(choice.key, value);
}

}  // namespace shell
