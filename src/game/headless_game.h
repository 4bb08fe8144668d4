#pragma once
// The whole game on the headless backend: every screen registered, started on the
// start-up screen. Tests and the screen tour drive it frame by frame in virtual time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/slot.h"
#include "layout/assets.h"
#include "platform/headless/headless_backend.h"
#include "shell/game_manager.h"

namespace game {

struct HeadlessGameOptions {
  platform::ScreenSize screen{1280, 720};
  std::string language = "en";  // as --lang; empty: the device's, or the saved game's choice
  std::uint64_t seed = 1;
  // Draws from this generator instead of one seeded with `seed`; it must outlive the game.
  platform::Random* random = nullptr;
  engine::SlotConfig config;
  platform::AdSettings ads;
  // What the game starts on, as a launch starts on what the last one saved; empty: a new game.
  std::optional<platform::MemorySettingsStore> savedGame;
};

class HeadlessGame {
 public:
  // `assets` must outlive the game.
  explicit HeadlessGame(const layout::Assets& assets, HeadlessGameOptions options = {});

  platform::headless::HeadlessBackend& backend() { return backend_; }
  platform::Runtime& runtime() { return backend_.runtime(); }
  // The controller "m"; null before start().
  shell::GameManager* controller();
  engine::Slot& slot() { return *controller()->slot; }

  // Loads the start-up screen and runs until the main menu is up; false if it never came.
  bool start();
  // Runs until `screen` is the current screen (at most `maxSeconds` of game time).
  bool runUntilScreen(std::string_view screen, double maxSeconds = 5);

 private:
  platform::headless::HeadlessBackend backend_;
};

}  // namespace game
