#pragma once
// `slot --screen-shots DIR`: a scripted tour of the game on the headless backend,
// with no display and a fixed seed, writing one PNG per screen and stage at each
// window shape. Each part of the game adds its stages in a file of its own.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "game/headless_game.h"
#include "platform/sdl/frame_png.h"

namespace slot_app {

class Tour {
 public:
  // Only the stages whose names start with `only` are drawn and written ("" for all).
  Tour(const layout::Assets& assets, std::filesystem::path folder, platform::Log& log, std::string only = "");
  ~Tour();

  void setShape(platform::ScreenSize shape);
  platform::ScreenSize shape() const { return shape_; }
  // A fresh game at the current shape, started on the main menu.
  game::HeadlessGame& restart(game::HeadlessGameOptions options = {});
  game::HeadlessGame& game() { return *game_; }
  // Writes the current frame as "<stage>-<width>x<height>.png"; false, logged, when it cannot.
  bool shoot(std::string_view stage);
  // Whether `shoot` writes this stage: a long way to a stage no one asked for can be skipped.
  bool wants(std::string_view stage) const { return stage.starts_with(only_); }
  int failures() const { return failures_; }
  int shots() const { return shots_; }

 private:
  const layout::Assets& assets_;
  std::filesystem::path folder_;
  platform::Log& log_;
  std::string only_;
  platform::ScreenSize shape_{1280, 720};
  std::unique_ptr<game::HeadlessGame> game_;
  platform::headless::FrameRenderer renderer_;
  int failures_ = 0;
  int shots_ = 0;
};

// The stages of each part of the game.
void shellTour(Tour& tour);
void prizeListTour(Tour& tour);  // every page; part of shellTour
void machineTour(Tour& tour);
void autoplayTour(Tour& tour);     // part of machineTour
void pickBonusTour(Tour& tour);    // the sun and the frog
void chanceBonusTour(Tour& tour);  // the jaguar, the roulette, the dice and both awards
void sessionTour(Tour& tour);      // the session plate and the reality check
void viewTour(Tour& tour);         // reduced motion and larger text
void historyTour(Tour& tour);      // a line win, a bonus round and a jackpot in the spin history

// Runs every stage (or those starting with `only`) at every shape; the program's exit code.
int writeScreenTour(const std::string& folder, const std::string& only = "");

}  // namespace slot_app
