// The bad-luck display: seven cat lamps for the losing spins in a row, the three
// consolation prizes of the current bet, the cat sound and the black cat's leap.

#include <string>

#include "engine/slot_defs.h"
#include "machine/g_manager.h"
#include "shell/game_manager.h"

namespace machine {
namespace {

constexpr platform::Color kLit{1, 1, 1, 1};
constexpr platform::Color kDarkLamp{1, 1, 1, 0.5f};
constexpr platform::Color kHiddenNumber{1, 1, 1, 0};

}  // namespace

void gManager::ShowBadLuckValues() {
  if (!slot_) return;
  for (std::size_t t = 0; t < BadLuckBonus.size() && t < 3; ++t) {
    if (BadLuckBonus[t])
      BadLuckBonus[t]->text =
          std::to_string(static_cast<std::uint32_t>(slot_->math().tables().badLuck.prize[t]) * slot_->getBet());
  }
}

void gManager::ResetBadLuck() {
  for (const auto& lamp : BlackCat)
    if (lamp) lamp->color = kDarkLamp;
  for (const auto& number : NumbersBlackCat)
    if (number) number->color = kHiddenNumber;
}

void gManager::UpdateBadLuck(bool play) {
  if (!slot_) return;
  std::int32_t n = slot_->getBadLuckId();
  if (!play || n == 0) {
    n = slot_->getBadLuckCount();
    if (n == 0) {
      ResetBadLuck();
      return;
    }
  }
  for (std::size_t i = 0; i < BlackCat.size(); ++i) {
    const bool lit = static_cast<std::int32_t>(i) < n;
    if (BlackCat[i]) BlackCat[i]->color = lit ? kLit : kDarkLamp;
    if (i < NumbersBlackCat.size() && NumbersBlackCat[i]) NumbersBlackCat[i]->color = lit ? kLit : kHiddenNumber;
  }
  if (!play) return;
  if (slot_->getLines() == engine::kMaxLines) gm->PlayCatSound(slot_->getBadLuckId());
  if (slot_->getBadLuckId() != 0 && badLuckWin) badLuckWin->show();
}

}  // namespace machine
