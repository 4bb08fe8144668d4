/*
 * Plays the game without a window in several screen shapes and saves PNGs of its stages. The
 * assets are built once, then one Tour is given each shape in turn and passed to the tour
 * functions, which work through restart() for a fresh game and shoot() for a picture. Failed
 * starts and failed saves are counted instead of ending the run, and the exit code is decided from
 * the counts at the end.
 */
#include "screen_tour.h"

#include <fmt/format.h>

#include <exception>
#include <system_error>

#include "art_tools.h"
#include "program_name.h"
#include "layout/game_assets.h"
#include "platform/services/stream_log.h"

namespace slot_app {
namespace {

// Landscape phone and desktop shapes, a 4:3 tablet, a wide phone and a portrait phone.
constexpr platform::ScreenSize kShapes[] = {{1280, 720}, {1024, 768}, {2340, 1080}, {1080, 1920}};
// A taller phone and a tablet held upright, for the screens that arrange themselves by the window's height.
constexpr platform::ScreenSize kMoreUpright[] = {{1080, 2340}, {768, 1024}};

}  // namespace

Tour::Tour(const layout::Assets& assets, std::filesystem::path folder, platform::Log& log, std::string only)
    : assets_(assets), folder_(std::move(folder)), log_(log), only_(std::move(only)), renderer_(log) {}

Tour::~Tour() = default;

// Drops the current game, so shoot() returns false until restart() has built one in the new shape.
void Tour::setShape(platform::ScreenSize shape) {
  shape_ = shape;
  game_.reset();
}

// The tour's shape replaces any screen size in `options`. A game that fails to start is counted
// but still returned; the reference lasts until the next restart() or setShape().
game::HeadlessGame& Tour::restart(game::HeadlessGameOptions options) {
  options.screen = shape_;
  game_.reset();
  game_ = std::make_unique<game::HeadlessGame>(assets_, options);
  if (!game_->start()) {
    log_.line("screen tour: the main menu never came up");
    ++failures_;
  }
  return *game_;
}

bool Tour::shoot(std::string_view stage) {
  if (!game_) return false;
  // A stage filtered out by the prefix is a success but not a shot; an empty prefix matches every
  // stage.
  if (!stage.starts_with(only_)) return true;
  ++shots_;
  renderer_.draw(game_->backend().drawList());
  // Stage "MainMenu-en" at 1280 by 720 becomes MainMenu-en-1280x720.png.
  const auto path = folder_ / fmt::format("{}-{}x{}.png", stage, shape_.width, shape_.height);
  if (renderer_.savePng(path.string())) return true;
  ++failures_;
  return false;
}

int writeScreenTour(const std::string& folder, const std::string& only) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    fmt::print(stderr, "{}: cannot make {}: {}\n", slot_app::programName(), folder, error.message());
    return 1;
  }
  platform::StreamLog log((std::filesystem::path(folder) / "tour.log").string());
  try {
    const layout::GameAssets assets = layout::buildGameAssets(assetsFolder());
    const layout::Assets view = assets.view();  // the tour's games keep a reference to it
    Tour tour(view, folder, log, only);
    for (const platform::ScreenSize shape : kShapes) {
      tour.setShape(shape);
      shellTour(tour);
      machineTour(tour);
      pickBonusTour(tour);
      chanceBonusTour(tour);
      sessionTour(tour);
      viewTour(tour);
      historyTour(tour);
    }
    for (const platform::ScreenSize shape : kMoreUpright) {
      tour.setShape(shape);
      prizeListTour(tour);
      machineTour(tour);
      sessionTour(tour);
    }
    // Shots are counted before saving, so zero means that no stage matched, not that the PNGs
    // failed to write.
    if (tour.shots() == 0) {
      fmt::print(stderr, "{}: no stage of the screen tour starts with '{}' (the names are those of its PNGs)\n", slot_app::programName(),
                 only);
      return 1;
    }
    if (tour.failures() > 0) {
      fmt::print(stderr, "{}: the screen tour failed {} time(s); see {}/tour.log\n", slot_app::programName(), tour.failures(), folder);
      return 1;
    }
  } catch (const std::exception& e) {
    fmt::print(stderr, "{}: screen tour: {}\n", slot_app::programName(), e.what());
    return 1;
  }
  return 0;
}

}  // namespace slot_app
