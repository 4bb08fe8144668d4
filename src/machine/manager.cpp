#include "machine/manager.h"

#include <fmt/format.h>

#include "machine/g_manager.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace machine {

void Manager::start() {
  gm = runtime().findComponent<gManager>(kManagerObject);
  gmm = runtime().findComponent<shell::GameManager>(shell::kControllerObject);
  slot = gmm ? gmm->slot.get() : nullptr;
}

std::int32_t Manager::onClickButton() { return performOneSpin(); }

std::int32_t Manager::performOneSpin() {
  if (!slot || !gm || slot->play() != 0) return -1;
  platform::Log& log = runtime().log();
  const engine::SlotData& data = slot->getData();
  gm->bonusValues = &slot->getBonusValues();
  log.line(fmt::format("{}zzzz{}", data.bonusValues[0], data.bonusValues[1]));
  log.line(std::string(engine::slotStateName(data.state)));
  log.line("=================================================");
  log.line(fmt::format("HANDS {} LINES {} BET {}", slot->hands, data.lines, data.bet));
  log.line(fmt::format("STATE: {} CREDIT {}", static_cast<int>(data.state), data.credit));
  printSlot();
  const std::uint32_t payJackpot = slot->getPayJackpot();
  const std::uint32_t jack = payJackpot == 1 || payJackpot == 2 ? slot->getJackpotWon() : 0;
  log.line(fmt::format("PRIZE: {} BONUS {} JACK {} SENA {} SENAVALUE {}", static_cast<std::int32_t>(data.slotPrize),
                       data.bonusPrize, jack, slot->senaPrize, slot->getSenaValue()));
  log.line("using prize");
  return 0;
}

void Manager::printSlot() {
  if (!slot || !gm) return;
  platform::Log& log = runtime().log();
  const engine::SlotGrid& grid = slot->getSlotIcons();
  const std::uint32_t iconMask = slot->getIconPrizeMask();
  for (int row = 0; row < 3; ++row) {
    std::string text = "( ";
    for (int reel = 0; reel < 5; ++reel) {
      const int cell = row * 5 + reel;
      const int icon = grid[reel][row];
      gm->characters[cell] = icon;
      const bool wins = (iconMask >> cell) & 1u;
      gm->winners[cell] = wins ? 1 : 0;
      text += wins ? fmt::format("[{}]", icon) : fmt::format(" {} ", icon);
    }
    log.line(row < 2 ? text + " )" : fmt::format("{} ) LineMask {}", text, slot->getLinePrizeMask()));
  }
  log.line(fmt::format("Icon Mask {}", iconMask));
}

void Manager::EndBonus() {
  if (currentBonus) currentBonus->destroy();
  if (BetObjects) BetObjects->show();
  if (!gm) return;
  gm->awardingBonus = false;
  gm->awardingSena = false;
  gm->awardingJackpot = false;
}

}  // namespace machine
