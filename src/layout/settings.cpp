// The settings screen: the language and the sound in one column, the choices of play
// and view in the other, on the prize list's board; upright, one column down the board.

#include <string>
#include <utility>

#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "layout/screens.h"
#include "names/names.h"
#include "shell/portrait_layout.h"
#include "shell/settings_screen.h"

namespace layout {
namespace {

namespace ns = names::settings;

constexpr float kColumnX = 190;                    // either side of the middle
constexpr float kFirstRowY = 118, kRowPitch = 52;  // six rows clear of the banner advert
constexpr platform::Vec2 kUprightArea{450, 800};
constexpr float kUprightScale = 1.32f;  // a thumb's size on a phone
constexpr float kUprightFirstRowY = 280, kUprightRowPitch = 54;
// In a row: its title on the left, its control on the right.
constexpr float kTitleX = -80, kControlX = 85;
constexpr platform::Vec2 kTitleSize{150, 40};
constexpr float kPlateHeight = 38;

struct Rows {
  platform::SceneObject& fit;
  const art::SpriteCatalogue& sprites;
  shell::SettingsScreen& screen;
  shell::PortraitLayout& upright;
  int placed = 0;  // rows so far, both columns: their order upright
  // The controls' handlers outlive these rows: they hold the screen, never the rows.

  // A new row at `slot` of column `column` (-1 left, 1 right), with its title.
  platform::SceneObject& row(std::string name, int column, int slot) {
    platform::SceneObject& object = fit.createChild(std::move(name));
    object.position = {kColumnX * static_cast<float>(column), kFirstRowY - kRowPitch * static_cast<float>(slot)};
    upright.place(object, {0, kUprightFirstRowY - kUprightRowPitch * static_cast<float>(placed++)}, kUprightScale);
    return object;
  }

  platform::Label& title(platform::SceneObject& row) {
    platform::Label& label = addTranslatedLabel(row, "Title", {kTitleX, 0}, kTitleSize, "", 17);
    outlined(label, kCaptionColor, 1.5f);
    label.hAlign = platform::HAlign::Left;
    return label;
  }

  platform::Button& plate(platform::SceneObject& row, std::string name, platform::Vec2 at, platform::Vec2 size) {
    platform::Button& button = addButton(row, std::move(name), sprites.sprite("Plate"), at);
    button.object().size = size;
    return button;
  }

  platform::Label& face(platform::SceneObject& parent, platform::Vec2 size) {
    platform::Label& label = addTranslatedLabel(parent, std::string(names::kCaption), {0, 0}, size, "", 18);
    label.bold = true;
    label.color = kTitleColor;
    return label;
  }

  void add(shell::SettingRow setting, int column, int slot) {
    platform::SceneObject& at = row(setting.name, column, slot);
    platform::Label& name = title(at);
    if (!setting.stepped) {
      platform::Button& choose = plate(at, std::string(ns::kChoose), {kControlX, 0}, {140, kPlateHeight});
      platform::Label& shown = face(choose.object(), {132, 30});
      const std::size_t index = screen.addRow(std::move(setting), name, shown);
      choose.addClickHandler([&to = screen, index] { to.OnRowStep(index, 1); });
      if (!screen.FirstControl) screen.FirstControl = choose;
      return;
    }
    platform::Button& down = plate(at, std::string(ns::kDown), {kControlX - 48, 0}, {44, kPlateHeight});
    face(down.object(), {40, 30}).text = "\u2212";
    platform::Label& value = addTranslatedLabel(at, std::string(ns::kValue), {kControlX, 0}, {52, 30}, "", 18);
    value.bold = true;
    value.color = kCaptionColor;
    platform::Button& up = plate(at, std::string(ns::kUp), {kControlX + 48, 0}, {44, kPlateHeight});
    face(up.object(), {40, 30}).text = "+";
    const std::size_t index = screen.addRow(std::move(setting), name, value);
    down.addClickHandler([&to = screen, index] { to.OnRowStep(index, -1); });
    up.addClickHandler([&to = screen, index] { to.OnRowStep(index, 1); });
  }

  // The way to the spin history, last in the right column.
  void addHistory(int slot) {
    platform::SceneObject& at = row("HistoryRow", 1, slot);
    screen.addText(title(at), "HISTORY|HISTÓRICO|HISTORIAL");
    platform::Button& open = plate(at, std::string(ns::kHistoryButton), {kControlX, 0}, {140, kPlateHeight});
    screen.addText(face(open.object(), {132, 30}), "VIEW|VER|VER");
    open.addClickHandler([&to = screen] { to.OnHistoryClick(); });
  }
};

}  // namespace

void registerSettings(platform::Runtime& runtime, const Assets& assets) {
  runtime.registerScreen(std::string(names::kSettings), [&assets](platform::Runtime& rt) {
    const art::SpriteCatalogue& sprites = assets.sprites;
    platform::SceneObject& fit = addScreenCanvas(rt, sprites.sprite("MainMenuBackground"), 0.55f);
    // First, so that it relabels every text before their translators start.
    auto& screen = fit.add<shell::SettingsScreen>();
    auto& upright = fit.add<shell::PortraitLayout>();
    upright.workArea = kUprightArea;
    upright.landscapeOnly(addImage(fit, "Background", sprites.sprite("PrizeListBackground"), {0, 0}).object());
    upright.portraitOnly(addImage(fit, "Board", sprites.sprite("PrizeListBoard"), {0, 0}).object());

    platform::Label& title = addTitle(fit, {0, 180}, {420, 44}, "", 32);
    screen.addText(title, "SETTINGS|CONFIGURAÇÕES|AJUSTES");
    upright.place(title.object(), {55, 352}, 0.85f, {330, 44});
    platform::Button& back = addButton(fit, std::string(names::kBackButton), sprites.sprite("BackButton"), {-330, 180});
    back.addClickHandler([&screen] { screen.OnBackButtonClick(); });
    screen.BackButton = back;
    upright.place(back.object(), {-150, 352}, 1.3f);

    Rows rows{fit, sprites, screen, upright};
    int slot = 0;
    for (shell::SettingRow& row : shell::languageAndSoundRows()) rows.add(std::move(row), -1, slot++);
    slot = 0;
    for (shell::SettingRow& row : shell::playRows()) rows.add(std::move(row), 1, slot++);
    rows.addHistory(slot);
  });
}

}  // namespace layout
