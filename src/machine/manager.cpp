/*
 * Plays one spin on the engine, copies its grid and winning cells to the machine's controller and
 * logs the result. Later in the same presentation it opens the award or bonus screen that the
 * result calls for. The two sides meet in the controller's awarding flags: opening a screen raises
 * one, the presentation polls it, and EndBonus lowers it so that the presentation can go on.
 */
#include "machine/manager.h"

#include <fmt/format.h>

#include "machine/g_manager.h"
#include "machine/session.h"
#include "names/names.h"
#include "platform/debug_assert.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace machine {

// Any other level gives 0, so startSpin, which subtracts this from the credit it shows, leaves a
// level-3 payout in the label while the reels run.
std::uint32_t jackpot12(const engine::Slot& slot) {
  const std::uint32_t level = slot.getPayJackpot();
  return level == 1 || level == 2 ? slot.getJackpotWon() : 0;
}

void Manager::start() {
  gm = runtime().findComponent<gManager>(names::kManager);
  gmm = runtime().findComponent<shell::GameManager>(names::kController);
  // A borrowed pointer: the game's controller keeps the engine. It stays null without that
  // controller, and each spin then returns -1.
  slot = gmm ? gmm->slot.get() : nullptr;
}

std::int32_t Manager::onClickButton() { return performOneSpin(); }

// Returns 0 once a spin is played and -1 when none was, which the spin control takes as a refusal
// and starts no presentation.
std::int32_t Manager::performOneSpin() {
  if (!slot || !gm) return -1;
  // Taken before play() changes the engine, so the session receives the totals from before this
  // spin.
  const PlayTotals before = playTotals(*slot);
  if (slot->play() != 0) return -1;
  if (auto* session = runtime().findComponent<Session>(names::kController)) session->notePlayedSpin(before);
  platform::Log& log = runtime().log();
  const engine::SlotData& data = slot->getData();
  gm->bonusValues = &slot->getBonusValues();
  // The saved game's count of spins opens the trace, so a spin of the history can be found in the log.
  log.line(fmt::format("SPIN {}", slot->spinNumber()));
  log.line(fmt::format("{}zzzz{}", data.bonusValues[0], data.bonusValues[1]));
  log.line(std::string(engine::slotStateName(data.state)));
  log.line("=================================================");
  log.line(fmt::format("HANDS {} LINES {} BET {}", slot->hands, data.lines, data.bet));
  log.line(fmt::format("STATE: {} CREDIT {}", static_cast<int>(data.state), data.credit));
  // Must run before the presentation starts, since stopReels reads the icons and winners written
  // here.
  printSlot();
  log.line(fmt::format("PRIZE: {} BONUS {} JACK {} SENA {} SENAVALUE {}", static_cast<std::int32_t>(data.slotPrize),
                       data.bonusPrize, jackpot12(*slot), slot->senaPrize, slot->getSenaValue()));
  log.line("using prize");
  return 0;
}

void Manager::printSlot() {
  if (!slot || !gm) return;
  platform::Log& log = runtime().log();
  const engine::SlotGrid& grid = slot->getSlotIcons();
  const std::uint32_t iconMask = slot->getIconPrizeMask();
  for (int row = 0; row < engine::kRows; ++row) {
    std::string text = "( ";
    for (int reel = 0; reel < engine::kReels; ++reel) {
      const int cell = engine::cellIndex(reel, row);
      const int icon = grid[reel][row];
      gm->characters[cell] = icon;
      // The cell index is both the array position and the bit number: a mask of binary 101 marks
      // cells 0 and 2 as winners.
      const bool wins = (iconMask >> cell) & 1u;
      gm->winners[cell] = wins ? 1 : 0;
      text += wins ? fmt::format("[{}]", icon) : fmt::format(" {} ", icon);
    }
    log.line(row < 2 ? text + " )" : fmt::format("{} ) LineMask {}", text, slot->getLinePrizeMask()));
  }
  log.line(fmt::format("Icon Mask {}", iconMask));
}

// With both amounts non-zero only the sena screen opens, and if that fails the jackpot is not
// tried. Awards leave BetObjects visible, unlike bonus rounds.
bool Manager::CreateAward(std::uint32_t senaPrize, std::uint32_t jackpot12) {
  if (!gm) return false;
  if (senaPrize != 0) {
    if (!createBonusScreen(senaBonus, gm->awardingSena, false)) return false;
    if (gmm) gmm->senaCovered.clear();
    return true;
  }
  return jackpot12 != 0 && createBonusScreen(JackpotBonus, gm->awardingJackpot, false);
}

bool Manager::CreateBonusRound(engine::SlotState state) {
  if (!gm) return false;
  // There is no default label, so a compiler that checks enum switches can point out a state added
  // later.
  switch (state) {
    case engine::SlotState::BONUS1:
      return createBonusScreen(Bonus1, gm->awardingBonus, true);
    case engine::SlotState::BONUS2:
    case engine::SlotState::BONUS3:
      return createBonusScreen(Bonus2, gm->awardingBonus, true);
    case engine::SlotState::BONUS4:
      return createBonusScreen(Bonus4, gm->awardingBonus, true);
    case engine::SlotState::BONUS5:
      return createBonusScreen(Bonus5, gm->awardingBonus, true);
    case engine::SlotState::BONUS6:
      return createBonusScreen(Bonus6, gm->awardingBonus, true);
    case engine::SlotState::BET:
      break;
  }
  return false;
}

bool Manager::createBonusScreen(const platform::Template& from, bool& flag, bool hideBetObjects) {
  // Without a template nothing would ever hand back, and the presentation would wait for good.
  if (!from) {
    SLOT_DEBUG_ASSERT(false, "the layout bound no template for a bonus or award screen");
    runtime().log().line(describe(*this) + ": a bonus template is missing; the round is not shown");
    return false;
  }
  // Raised before the screen is created, so this line cannot undo a clearing by EndBonus during
  // creation. The early return above leaves it down, and the presentation's wait then ends at its
  // first check.
  flag = true;
  if (hideBetObjects && BetObjects) BetObjects->hide();
  currentBonus = &runtime().instantiate(from, {0, 0});
  return true;
}

// Lowers all three flags without asking which screen ended. The presentation notices at its next
// poll, up to half a second later before pace scaling.
void Manager::EndBonus() {
  if (currentBonus) currentBonus->destroy();
  if (BetObjects) BetObjects->show();
  if (!gm) return;
  gm->awardingBonus = false;
  gm->awardingSena = false;
  gm->awardingJackpot = false;
}

// currentBonus is not listed, because it is empty whenever no screen is up.
void Manager::requireFields(platform::RequiredFields& need) const {
  need("slot", slot);
  need("gm", gm);
  need("gmm", gmm);
  need("BetObjects", BetObjects);
  need("Bonus1", Bonus1);
  need("Bonus2", Bonus2);
  need("Bonus4", Bonus4);
  need("Bonus5", Bonus5);
  need("Bonus6", Bonus6);
  need("JackpotBonus", JackpotBonus);
  need("senaBonus", senaBonus);
}

}  // namespace machine
