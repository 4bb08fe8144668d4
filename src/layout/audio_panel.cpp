// The audio panel over the main menu: mute, music and effects volumes, close.

#include "layout/audio_panel.h"

#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "names/names.h"
#include "platform/canvas.h"
#include "shell/audio_panel.h"
#include "shell/fit_to_window.h"

namespace layout {
namespace {

constexpr int kPanelCanvasOrder = 20;  // over the menu and its banner strip
constexpr platform::Color kShade{0, 0, 0, 0.6f};
constexpr platform::Color kBoard{0.1f, 0.22f, 0.15f, 0.96f};

// One volume row: its name, a step down, the value, a step up.
platform::Label& volumeRow(platform::SceneObject& board, const art::SpriteCatalogue& sprites, std::string_view name,
                           float y, std::string title, shell::AudioPanel& panel, void (shell::AudioPanel::*step)(int)) {
  // The caption takes the row's name plus "Title", since the bare name goes to the value label
  // below; siblings need distinct names to be found by name.
  addTranslatedLabel(board, std::string(name) + "Title", {-150, y}, {140, 30}, std::move(title), 20).color =
      kCaptionColor;
  platform::Button& down = addPlateButton(board, sprites, std::string(name) + "Down", {-10, y}, "\u2212");
  down.object().size = {60, 36};
  // The member pointer is copied but the panel is held by reference, so it must live as long as
  // the button; both belong to the same root.
  down.addClickHandler([&panel, step] { (panel.*step)(-1); });
  platform::Label& value = addLabel(board, std::string(name), {70, y}, {90, 30}, "", 22);
  value.bold = true;
  value.color = kCaptionColor;
  platform::Button& up = addPlateButton(board, sprites, std::string(name) + "Up", {150, y}, "+");
  up.object().size = {60, 36};
  up.addClickHandler([&panel, step] { (panel.*step)(1); });
  return value;
}

}  // namespace

platform::Template audioPanelTemplate(const Assets& assets) {
  // The builder holds a reference to the assets, not a copy, so they must outlive the template and
  // not just this call.
  return {std::string(shell::kAudioPanel), [&assets](platform::SceneObject& root) {
            const art::SpriteCatalogue& sprites = assets.sprites;
            root.add<platform::Canvas>().order = kPanelCanvasOrder;
            auto& shade = root.createChild("Shade");
            // A child of the root and not of the fitted group, so the group's scale can't shrink
            // it away from the window's edges. It comes before the board, which is therefore drawn
            // over it.
            shade.size = {2000, 460};                     // past the sides of the widest window
            shade.add<platform::Image>().color = kShade;  // takes every press meant for the menu
            auto& fit = root.createChild(std::string(names::kFit));
            fit.add<shell::FitToWindow>();
            // Added before the rows and buttons, because their click handlers capture it.
            auto& panel = root.add<shell::AudioPanel>();
            auto& board = fit.createChild("Board");
            board.size = {440, 250};
            board.add<platform::Image>().color = kBoard;
            addTitle(board, {0, 95}, {400, 40}, "SOUND|SOM|SONIDO", 28);
            platform::Button& mute = addPlateButton(board, sprites, std::string(shell::kMuteButton), {0, 45}, "");
            mute.object().size = {220, 36};
            // The mute button's text is its own caption child, looked up by name; this relies on
            // addPlateButton having made one. The text stays empty here and the label is handed to
            // the panel.
            panel.MuteLabel = mute.object().find(names::kCaption)->get<platform::Label>();
            panel.MuteLabel->object().size = {210, 30};
            mute.addClickHandler([&panel] { panel.OnMuteClick(); });
            panel.MuteButton = mute;
            // Passing the step method lets one row builder serve both volumes: the minus button
            // here ends up calling OnMusicStep(-1), the plus button OnMusicStep(1).
            panel.MusicLabel =
                volumeRow(board, sprites, "Music", -5, "MUSIC|MÚSICA|MÚSICA", panel, &shell::AudioPanel::OnMusicStep);
            panel.EffectsLabel = volumeRow(board, sprites, "Effects", -50, "EFFECTS|EFEITOS|EFECTOS", panel,
                                           &shell::AudioPanel::OnEffectsStep);
            platform::Button& close = addPlateButton(board, sprites, std::string(names::kBackButton), {0, -97}, "OK");
            close.addClickHandler([&panel] { panel.OnCloseClick(); });
            panel.CloseButton = close;
          }};
}

}  // namespace layout
