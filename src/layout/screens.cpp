/*
 * Registers the screens one by one, passing the whole config to the start-up screen but only its
 * maths to the prize list and gameplay.
 */
#include "layout/screens.h"

namespace layout {

void registerScreens(platform::Runtime& runtime, const Assets& assets, engine::SlotConfig config) {
  registerStartup(runtime, assets, config);
  registerMainMenu(runtime, assets);
  registerAbout(runtime, assets);
  registerStore(runtime, assets);
  registerPrizeList(runtime, assets, config.math);
  registerHistory(runtime, assets);
  registerGameplay(runtime, assets, config.math);
  registerSettings(runtime, assets);
}

}  // namespace layout
