// The spin history: a page per spin, its grid with the winning lines on the left (on top
// when upright), its figures and its round's steps beside it, "RECALL" in the corner.

#include "engine/slot_defs.h"
#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "layout/screens.h"
#include "names/names.h"
#include "shell/game_manager.h"
#include "shell/history_screen.h"
#include "shell/portrait_layout.h"
#include "shell/screen_song.h"

namespace layout {
namespace {

namespace hn = names::history;

constexpr platform::Color kRecallColour{1.0f, 0.45f, 0.3f, 1};
constexpr float kButtonScale = 1.15f;  // upright, big enough for a thumb
constexpr float kUprightText = 1.2f;

// The constants in names are paths, while createChild takes the object's own name, so only the
// last part of the path is passed on.
std::string nameOf(std::string_view path) { return std::string(names::leaf(path)); }

// The text starts empty in a box aligned left and top, so a text of several lines begins at the
// upper left corner whatever its length. A caller that wants another alignment changes the
// returned label, as the heading does.
platform::Label& addBody(platform::SceneObject& fit, std::string_view path, platform::Vec2 at, platform::Vec2 size,
                         float fontSize) {
  platform::Label& label = addLabel(fit, nameOf(path), at, size, "", fontSize);
  label.color = kCaptionColor;
  label.outline = 1;
  label.outlineColor = kCaptionOutline;
  label.hAlign = platform::HAlign::Left;
  label.vAlign = platform::VAlign::Top;
  return label;
}

// Builds one holder per cell, then hands the grid, the parent for the winning lines, the dot
// sprite and the icons to `screen`, and gives the grid its upright place through `upright`. Both
// components must therefore exist before this is called.
void addGrid(platform::SceneObject& fit, shell::HistoryScreen& screen, shell::PortraitLayout& upright,
             const Assets& assets) {
  platform::SceneObject& grid = fit.createChild(nameOf(hn::kGrid));
  grid.position = {-170, 8};
  grid.scale = {0.85f, 0.85f};
  upright.place(grid, {0, 145}, 1.3f);
  constexpr float kCell = shell::HistoryScreen::kCell;
  // Integer division puts reel kReels / 2 and row kRows / 2 at the grid's origin; the reel after
  // the middle one lands at x = kCell. The row is subtracted from the middle because y grows
  // upwards, which puts row 0 on top.
  for (int cell = 0; cell < engine::kCells; ++cell) {
    // Centred on the middle cell, the top row first.
    const platform::Vec2 at{static_cast<float>(engine::reelOf(cell) - engine::kReels / 2) * kCell,
                            static_cast<float>(engine::kRows / 2 - engine::rowOf(cell)) * kCell};
    // Holders are named by their cell index and their children alike in each, so the parts of cell
    // 0 are at "0/Win" and "0/Icon" below the grid.
    platform::SceneObject& holder = grid.createChild(std::to_string(cell));
    holder.position = at;
    // The frame of a winning cell first, so that its icon is drawn over it.
    platform::SceneObject& frame = holder.createChild("Win");
    // Two units less than the cell keeps neighbouring frames apart. The icon's box is six less, so
    // the frame shows (6 - 2) / 2 = 2 units on each side of it.
    frame.size = {kCell - 2, kCell - 2};
    auto& tint = frame.add<platform::Image>();
    tint.sprite = assets.sprites.sprite("HistoryWinFrame");
    tint.blocksPresses = false;
    platform::SceneObject& iconObject = holder.createChild("Icon");
    iconObject.size = {kCell - 6, kCell - 6};
    auto& icon = iconObject.add<platform::Image>();
    icon.preserveAspect = true;
    icon.blocksPresses = false;
  }
  screen.Grid = grid;
  // Created after the cells, so that what goes under it is drawn over the icons.
  screen.WinLines = grid.createChild("Lines");
  screen.lineDot = assets.sprites.sprite("HistoryLineDot");
  const auto icons = assets.sprites.array("MidSprites");
  screen.icons.assign(icons.begin(), icons.end());
}

}  // namespace

// The builder keeps `assets` by reference, so they must outlive every run of it. Each piece is
// created at its landscape place and then given its upright one.
void registerHistory(platform::Runtime& runtime, const Assets& assets) {
  runtime.registerScreen(std::string(names::kHistory), [&assets](platform::Runtime& rt) {
    rt.createObject("Song").add<shell::ScreenSong>().song = &shell::GameManager::menuMusic;
    const art::SpriteCatalogue& sprites = assets.sprites;
    platform::SceneObject& fit = addScreenCanvas(rt, sprites.sprite("MainMenuBackground"), 0.55f);
    // Added before the pieces because each is registered with it as it is made. Upright places
    // count from the centre of this area, so y runs from -400 to 400: the title at 358 is 42 units
    // below the top edge.
    auto& upright = fit.add<shell::PortraitLayout>();
    upright.workArea = {450, 800};
    // Both boards sit at the same place, one for each orientation, and come before the other
    // pieces so that they are drawn behind them.
    upright.landscapeOnly(addImage(fit, "Background", sprites.sprite("PrizeListBackground"), {0, 0}).object());
    upright.portraitOnly(addImage(fit, "Board", sprites.sprite("PrizeListBoard"), {0, 0}).object());
    auto& screen = fit.add<shell::HistoryScreen>();

    // Upright, the title's box shrinks from 300 to 220 wide: it then ends at x = -110, leaving the
    // corner to the back button centred at -160.
    upright.place(addTitle(fit, {0, 188}, {300, 40}, "HISTORY|HISTÓRICO|HISTORIAL", 30).object(), {0, 358}, 1,
                  {220, 40});
    platform::Label& recall = addLabel(fit, nameOf(hn::kRecall), {290, 188}, {160, 30}, "", 24);
    outlined(recall, kRecallColour, 2);
    upright.place(recall.object(), {0, 318}, 1, {220, 30});
    screen.Recall = recall;

    // Shares x = -170 with the grid, so it stays centred over it in landscape.
    screen.Heading = addBody(fit, hn::kHeading, {-170, 145}, {330, 24}, 18);
    screen.Heading->hAlign = platform::HAlign::Center;
    upright.place(screen.Heading->object(), {0, 282}, 1, {420, 26});
    addGrid(fit, screen, upright, assets);
    // The figures' box spans y from 153 down to 3 and the steps' box from -5 to -185, 8 units
    // apart. Upright, the scale of 1.2 makes both 350 * 1.2 = 420 wide, within the 450 available;
    // a larger scale needs a narrower box.
    screen.Figures = addBody(fit, hn::kFigures, {205, 78}, {360, 150}, 17);
    upright.place(screen.Figures->object(), {0, -45}, kUprightText, {350, 110});
    screen.Steps = addBody(fit, hn::kSteps, {205, -95}, {360, 180}, 14);
    upright.place(screen.Steps->object(), {0, -210}, kUprightText, {350, 150});
    platform::Label& empty = addTranslatedLabel(fit, nameOf(hn::kEmpty), {0, 0}, {500, 40},
                                                "No spins yet|Nenhum giro ainda|Aún no hay tiradas", 24);
    empty.color = kCaptionColor;
    upright.place(empty.object(), {0, 0}, 1, {400, 40});
    screen.Empty = empty;

    platform::Button& back = addButton(fit, std::string(names::kBackButton), sprites.sprite("BackButton"), {-340, 188});
    back.addClickHandler([&screen] { screen.OnBackButtonClick(); });
    upright.place(back.object(), {-160, 358}, kButtonScale);
    screen.BackButton = back;
    // The paging row is centred under the grid: the two buttons lie 105 units either side of the
    // page number at x = -170. Upright, they lie 150 either side of the middle.
    platform::Button& previous =
        addButton(fit, nameOf(hn::kPrevious), sprites.sprite("PreviousPageButton"), {-275, -185});
    previous.addClickHandler([&screen] { screen.OnPreviousClick(); });
    upright.place(previous.object(), {-150, -362}, kButtonScale);
    screen.PreviousButton = previous;
    platform::Button& next = addButton(fit, nameOf(hn::kNext), sprites.sprite("NextPageButton"), {-65, -185});
    next.addClickHandler([&screen] { screen.OnNextClick(); });
    upright.place(next.object(), {150, -362}, kButtonScale);
    screen.NextButton = next;
    platform::Label& number = addLabel(fit, std::string(names::kPageNumber), {-170, -185}, {90, 24}, "", 18);
    number.color = kCaptionColor;
    upright.place(number.object(), {0, -362}, 1.2f);
    screen.PageNumber = number;
  });
}

}  // namespace layout
