#include "art/ui_sprites.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "art/button_art.h"
#include "art/drawing.h"
#include "art/metrics.h"
#include "art/palette.h"
#include "art/svg_compose.h"

namespace art {
namespace {

namespace m = metrics;

constexpr std::array kMachineButtons = {
    ButtonArt{"LinesButton", "lines", tints::kTeal},           ButtonArt{"BetButton", "bet", tints::kMagenta},
    ButtonArt{"MaxBetButton", "maxbet", tints::kPurple},       ButtonArt{"BackButton", "back", tints::kGreen},
    ButtonArt{"PrizeListButton", "prizes", tints::kBlue},      ButtonArt{"SettingsButton", "gear", tints::kOrange},
    ButtonArt{"PreviousPageButton", "previous", tints::kTeal}, ButtonArt{"NextPageButton", "next", tints::kTeal},
};

// Round controls, small enough for the gaps beside the spin control.
constexpr std::array kRoundButtons = {
    ButtonArt{"AutoplayButton", "autoplay", tints::kOrange},
    ButtonArt{"HistoryButton", "history", tints::kBlue},
};
constexpr int kRoundButtonSize = 48;

// Pressed buttons sit lower in their rim, so the glyph follows them down.
constexpr double kPressDepth = 3.5;

void addButtons(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  for (const auto& button : kMachineButtons) {
    for (const bool pressed : {false, true}) {
      const auto base = tinted(uiPart(assets, pressed ? "button_pressed.svg" : "button.svg", "btn-"), button.tint);
      const double glyphSize = 30;
      const auto drawing = base + glyph(assets, button.glyph, (m::kButtonWidth - glyphSize) / 2 - 0.5,
                                        7.5 + (pressed ? kPressDepth : 0), glyphSize);
      catalogue.add(svg::sprite(fmt::format("{}{}", button.name, pressed ? "Pressed" : ""), m::kButtonWidth,
                                m::kButtonHeight, drawing));
    }
  }
  for (const auto& button : kRoundButtons) {
    const double glyphSize = 30;
    const double at = (kRoundButtonSize - glyphSize) / 2;
    catalogue.add(svg::sprite(std::string(button.name), kRoundButtonSize, kRoundButtonSize,
                              tinted(uiPart(assets, "round_button.svg", "round-"), button.tint) +
                                  glyph(assets, button.glyph, at, at, glyphSize)));
  }
  for (const bool pressed : {false, true}) {
    const auto base = uiPart(assets, pressed ? "spin_pressed.svg" : "spin.svg", "spin-");
    const double glyphSize = 40;
    const auto drawing =
        base + glyph(assets, "spin", (m::kSpinButtonWidth - glyphSize) / 2 - 0.5, 9.5 + (pressed ? 3 : 0), glyphSize);
    catalogue.add(
        svg::sprite(pressed ? "SpinButtonPressed" : "SpinButton", m::kSpinButtonWidth, m::kSpinButtonHeight, drawing));
  }
  // Its face without the pictogram, for a count in its place.
  catalogue.add(
      svg::sprite("SpinButtonBlank", m::kSpinButtonWidth, m::kSpinButtonHeight, uiPart(assets, "spin.svg", "spin-")));
}

struct PlateArt {
  std::string_view name;
  std::string_view glyph;  // empty: a plain plate
};

constexpr std::array kPlates = {
    PlateArt{"CreditPlate", "coin"}, PlateArt{"BetPlate", "bet"},   PlateArt{"LinesPlate", "lines"},
    PlateArt{"StakePlate", "stack"}, PlateArt{"PaidPlate", "paid"}, PlateArt{"Plate", ""},
};

void addPlates(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  for (const auto& plate : kPlates) {
    auto drawing = uiPart(assets, "plate.svg", "plate-");
    if (!plate.glyph.empty()) drawing += glyph(assets, plate.glyph, 7, 5.5, 23);
    catalogue.add(svg::sprite(std::string(plate.name), m::kPlateWidth, m::kPlateHeight, drawing));
  }

  // Level 1 is the richest: hottest colour.
  constexpr std::array kJackpotTints = {tints::kRed, tints::kMagenta, tints::kTeal};
  for (int level = 1; level <= 3; ++level) {
    const auto drawing = tinted(uiPart(assets, "jackpot_plate.svg", "jp-"), kJackpotTints[level - 1]);
    auto sprite = svg::sprite(fmt::format("Jackpot{}Plate", level), 170, 52, drawing);
    sprite.captions.push_back(drawing::caption(fmt::format("JACKPOT {}", level), 8.5f, palette::kCream, palette::kInk,
                                               2.0f, 0.5f, 1.0f - 10.5f / 52.0f));
    catalogue.add(std::move(sprite));
  }

  // The machine's session plate: a title over three figures.
  catalogue.add(svg::sprite("SessionPlate", 56, 64, uiPart(assets, "session_plate.svg", "session-")));

  // Under each of the three bad-luck prize labels, beside the cat lamps.
  catalogue.add(svg::sprite("BadLuckPrizePlate", 64, 24, uiPart(assets, "small_plate.svg", "small-")));
}

// The sena card, upright to fit the cabinet's side bay: ball on top, prize strip, six number slots.
void addSenaPanel(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  auto sprite = svg::sprite("SenaCardPanel", 112, 224, uiPart(assets, "sena_panel.svg", "sena-"));
  sprite.captions.push_back(
      drawing::caption("SENA", 9.0f, palette::kCream, palette::kInk, 2.0f, 0.5f, 1.0f - 11.0f / 224.0f));
  catalogue.add(std::move(sprite));
}

// The spin history's marks: the frame round a winning cell and a dot of a winning line's trail.
void addHistoryMarks(SpriteCatalogue& catalogue) {
  catalogue.add(svg::sprite(
      "HistoryWinFrame", 58, 58,
      fmt::format(R"(<rect x="2" y="2" width="54" height="54" rx="8" fill="{}" fill-opacity="0.55" stroke="{}" )"
                  R"(stroke-width="3"/>)",
                  palette::kGold, palette::kGoldLight)));
  catalogue.add(svg::sprite(
      "HistoryLineDot", 8, 8,
      fmt::format(R"(<circle cx="4" cy="4" r="3.6" fill="{}" fill-opacity="0.92"/>)", palette::kGoldLight)));
}

}  // namespace

void addUiSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  addButtons(catalogue, assets);
  addPlates(catalogue, assets);
  addSenaPanel(catalogue, assets);
  addHistoryMarks(catalogue);
}

}  // namespace art
