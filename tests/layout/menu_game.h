#pragma once
// The whole game on the headless backend, started on the main menu, with the
// shortcuts the menu tests share.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/headless_game.h"
#include "names/names.h"
#include "platform/label.h"
#include "test_assets.h"

namespace menu_test {

inline std::string inFit(std::string_view control) {
  return fmt::format("{}/{}/{}", names::kCanvas, names::kFit, control);
}

struct MenuGame {
  explicit MenuGame(game::HeadlessGameOptions options = {}) : game(test_support::testAssets(), options) {}

  // Starts on the main menu, with the clips the controller plays bound.
  bool start() { return game.start(); }
  bool press(std::string_view control) { return game.backend().press(inFit(control)); }
  const std::string& screen() { return game.runtime().currentScreen(); }
  // One-shots on the controller's effects channel and the intro jingle on its music channel, oldest first.
  std::vector<std::string> effects() {
    const auto& controller = *game.controller();
    std::vector<std::string> names;
    for (const auto& event : game.backend().recordedAudio().events())
      if (event.action == platform::headless::AudioAction::OneShot &&
          (event.channel == controller.aud->id() || event.channel == controller.ScreenMusic->id()))
        names.push_back(event.clip);
    return names;
  }
  std::string text(std::string_view label) {
    const auto* object = game.runtime().find(inFit(label));
    const auto* found = object ? object->get<platform::Label>() : nullptr;
    return found ? found->text : "<no label>";
  }

  game::HeadlessGame game;
};

}  // namespace menu_test
