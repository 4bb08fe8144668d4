#pragma once
// Every screen of the game, registered by name. The game starts on the start-up
// screen (names::kStartup), whose controller loads the main menu.

#include "engine/slot.h"
#include "layout/assets.h"
#include "platform/runtime.h"

namespace layout {

// `assets` must outlive the runtime; `config` is the engine's switches for the run.
void registerScreens(platform::Runtime& runtime, const Assets& assets, engine::SlotConfig config = {});

// One per screen file.
void registerStartup(platform::Runtime& runtime, const Assets& assets, engine::SlotConfig config);
void registerMainMenu(platform::Runtime& runtime, const Assets& assets);
void registerAbout(platform::Runtime& runtime, const Assets& assets);
void registerStore(platform::Runtime& runtime, const Assets& assets);
void registerSettings(platform::Runtime& runtime, const Assets& assets);
void registerHistory(platform::Runtime& runtime, const Assets& assets);
void registerPrizeList(platform::Runtime& runtime, const Assets& assets, const engine::SlotMath* math = nullptr);
// `math`: a variant's maths, marked on the machine screen; none for the game's own.
void registerGameplay(platform::Runtime& runtime, const Assets& assets, const engine::SlotMath* math = nullptr);

}  // namespace layout
