// The prize list: pages of the paytable, the bonus rounds and the jackpots, written
// from the machine's own tables.

#include <fmt/format.h>

#include <map>
#include <vector>

#include "art/paytable_sprites.h"
#include "engine/prize_evaluator.h"
#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "layout/screens.h"
#include "names/names.h"
#include "shell/jackpot_text.h"
#include "shell/portrait_layout.h"
#include "shell/prize_figures.h"
#include "shell/prize_list_scene.h"
#include "shell/prize_rules.h"

namespace layout {
namespace {

using Sprites = art::SpriteCatalogue;

// One text in three languages. The order English, Portuguese, Spanish is the one the translated
// labels take, so joined() must keep it: {"FROG", "SAPO", "RANA"} becomes "FROG|SAPO|RANA". A '|'
// inside one of the texts would be read as a language break.
struct Variants {
  std::string en, pt, es;
  std::string joined() const { return en + "|" + pt + "|" + es; }
};

// Replaces the size an icon image gets from its art, so icons of the bonus and jackpot rows match
// whatever their sprites measure.
constexpr platform::Vec2 kSmallIcon{46, 40};
// Upright, the pages are one column on a board of 450 x 800, and the texts are scaled up so
// the body reads without zoom on a phone: 16-unit text at 1.4 times.
constexpr platform::Vec2 kUprightArea{450, 800};
constexpr float kUprightText = 1.4f;

// Starts a page: a child of `pages` with its title already placed for both orientations. The
// heights 178 and 362 are those given to the page buttons in registerPrizeList, so title and
// buttons must be moved together. The caller hangs the rest of the page on the returned object.
platform::SceneObject& addPage(platform::SceneObject& pages, shell::PortraitLayout& upright, std::string name,
                               std::string title) {
  platform::SceneObject& page = pages.createChild(std::move(name));
  // Between the page controls.
  upright.place(addTitle(page, {0, 178}, {560, 40}, std::move(title), 28).object(), {0, 362}, 1, {236, 44});
  return page;
}

// Gives body text its common look: a translated label in caption colour with a thin outline.
// Callers change the returned label afterwards where they need left alignment, bold or gold. An
// empty `variants` makes a blank label for figures written later.
platform::Label& addText(platform::SceneObject& parent, std::string name, platform::Vec2 at, platform::Vec2 size,
                         std::string variants, float fontSize) {
  platform::Label& label = addTranslatedLabel(parent, std::move(name), at, size, std::move(variants), fontSize);
  label.color = kCaptionColor;
  label.outline = 1;
  label.outlineColor = kCaptionOutline;
  return label;
}

// The object and its sprite share the name "Icon" plus the number, so icon 7 looks up the sprite
// "Icon7". The size is set after the image is made, so that it overrides the art's own.
platform::SceneObject& addIcon(platform::SceneObject& parent, const Sprites& sprites, int icon, platform::Vec2 at) {
  platform::SceneObject& image =
      addImage(parent, fmt::format("Icon{}", icon), sprites.sprite(fmt::format("Icon{}", icon)), at).object();
  image.size = kSmallIcon;
  return image;
}

// Declared ahead of its body because addPrizeLines below already needs it.
Variants bonusName(engine::SlotState state);

// Under each prize of a picture, a second line: the prize in credits at the player's bet, the
// round a bonus entry starts, or the jackpot as the machine's plate shows it.
void addPrizeLines(platform::SceneObject& picture, const platform::Sprite& sprite, int icon,
                   const engine::MathTables& tables, shell::PrizeFigures& figures) {
  // Entries and the picture's captions are matched by index, so both must list the prizes in the
  // same order. The loop stops at the shorter list, which keeps both look-ups in range.
  const std::vector<art::PaytableEntry> entries = art::paytableEntries(icon, tables);
  for (std::size_t i = 0; i < entries.size() && i < sprite.captions.size(); ++i) {
    const platform::SpriteCaption& caption = sprite.captions[i];
    // Captions are stored as fractions of the sprite. Subtracting the pivot and multiplying by the
    // size gives an offset from the picture's own origin: x 0.75 with pivot 0.5 on art 200 wide
    // lands 50 to the right. The drop then lowers the line beneath the printed prize, as y grows
    // upwards.
    const platform::Vec2 at{(caption.x - sprite.pivotX) * sprite.width,
                            (caption.y - sprite.pivotY) * sprite.height - art::kPaytableSecondLineDrop};
    const art::PaytableEntry& entry = entries[i];
    const std::string name = fmt::format("Prize{}", i + 1);
    // The sign of `prize` tells three kinds of entry apart. Negative is a bonus code, negated to
    // find the round whose name is written here at once. Zero is a jackpot and positive a line
    // prize; both start blank and are registered with `figures` below, which needs the label to
    // write the amount.
    platform::Label& line = entry.prize < 0
                                ? addTranslatedLabel(picture, name, at, art::kPaytableSecondLineSize,
                                                     bonusName(engine::bonusStateForCode(-entry.prize)).joined(), 11)
                                : addLabel(picture, name, at, art::kPaytableSecondLineSize, "", 11);
    line.bold = true;
    // Prizes in credits take the caption colour; bonus names and jackpots stand out in gold.
    line.color = entry.prize > 0 ? kCaptionColor : kTitleColor;
    line.outline = 1;
    line.outlineColor = kCaptionOutline;
    if (entry.prize > 0) figures.linePrizes.push_back({line, entry.prize});
    // The third member is left empty because a paytable line has no label for the jackpot's terms;
    // addJackpotPage passes one there.
    if (entry.prize == 0) figures.jackpots.push_back({entry.jackpot, line, {}});
  }
}

// Icons by descending worth, two columns of pictures.
void addPaytablePage(platform::SceneObject& pages, shell::PortraitLayout& upright, const Sprites& sprites,
                     std::string name, const std::vector<int>& icons, const engine::MathTables& tables,
                     shell::PrizeFigures& figures) {
  platform::SceneObject& page = addPage(pages, upright, std::move(name), "PAYTABLE|TABELA DE PRÊMIOS|TABLA DE PREMIOS");
  // Indexed by icon number, not by position on the page.
  const auto pictures = sprites.array("PaytablePictures");
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // The cast to unsigned lets the single `icon < pictures.size()` test below also reject a
    // negative icon number.
    const auto icon = static_cast<std::size_t>(icons[i]);
    // Even positions go left, odd ones right, and `i / 2` is whole-number division, so two
    // neighbours share a row. Position 3 gives x 191 and y 112 - 88 = 24; position 5 gives y 112 -
    // 176 = -64.
    const float x = i % 2 == 0 ? -191.0f : 191.0f;
    const float y = 112 - 88 * static_cast<float>(i / 2);
    auto& picture =
        addImage(page, fmt::format("Prizes{}", icon), icon < pictures.size() ? pictures[icon] : nullptr, {x, y});
    // Upright there is one column, so the full index sets the height: six pictures run from 290
    // down to 290 - 490 = -200, above the note at -290. A seventh would run into it.
    upright.place(picture.object(), {0, 290 - 98 * static_cast<float>(i)}, 1.12f);
    // An icon without a picture has no captions to measure from, so its prize lines are skipped.
    if (picture.sprite) addPrizeLines(picture.object(), *picture.sprite, icons[i], tables, figures);
  }
  auto& note = addText(
      page, "Note", {0, -150}, {700, 40},
      "Prizes are credits per credit of bet, for icons side by side on a line; a reel of one icon pays its column "
      "prize. Below each: its credits at your bet.|Prêmios em créditos por crédito apostado, para ícones lado a lado "
      "numa linha; um rolo de um só ícone paga o prêmio de coluna. Abaixo de cada um: os créditos na sua aposta.|"
      "Premios en créditos por crédito apostado, para iconos seguidos en una línea; un rodillo de un solo icono paga "
      "su premio de columna. Debajo de cada uno: los créditos con tu apuesta.",
      15);
  upright.place(note.object(), {0, -290}, 1.5f, {284, 88});
}

// Names a bonus round for the paytable lines and the bonus page alike, so both show the same word.
// BONUS6 has no case of its own and gets the dice name from the default, as would any state added
// without a case here.
Variants bonusName(engine::SlotState state) {
  switch (state) {
    case engine::SlotState::BONUS1:
      return {"SUN PICK", "ESCOLHA O SOL", "ELIGE EL SOL"};
    case engine::SlotState::BONUS2:
      return {"FROG", "SAPO", "RANA"};
    case engine::SlotState::BONUS4:
      return {"JAGUAR", "ONÇA", "JAGUAR"};
    case engine::SlotState::BONUS5:
      return {"ROULETTE", "ROLETA", "RULETA"};
    default:
      return {"DICE", "DADOS", "DADOS"};
  }
}

// "3, 4 or 5" in each language.
Variants countList(const std::vector<int>& counts) {
  // The counts are joined in the order given, so the caller sorts them first. An empty list leaves
  // the three texts empty.
  Variants out;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // The `i > 0` part keeps a single count free of a joining word. For 3, 4, 5 the prefixes are
    // "", ", " and " or ", giving "3, 4 or 5"; for 5 alone the result is "5".
    const bool last = i + 1 == counts.size() && i > 0;
    const std::string n = std::to_string(counts[i]);
    out.en += (i == 0 ? "" : last ? " or " : ", ") + n;
    out.pt += (i == 0 ? "" : last ? " ou " : ", ") + n;
    out.es += (i == 0 ? "" : last ? " o " : ", ") + n;
  }
  return out;
}

// Builds one row as an object of its own, with name, icon and rule placed relative to it. Moving
// the row therefore moves its parts in both orientations. `row` counts from zero: row 2 sits at
// 124 - 116 = 8, or at 285 - 228 = 57 upright, and its object is called "Bonus3".
void addBonusRow(platform::SceneObject& page, shell::PortraitLayout& upright, const Sprites& sprites, std::size_t row,
                 const Variants& name, int icon, const Variants& rule) {
  const float y = 124 - 58 * static_cast<float>(row);
  platform::SceneObject& line = page.createChild(fmt::format("Bonus{}", row + 1));
  line.position = {0, y};
  // Upright: the icon, then the name over its rule.
  upright.place(line, {0, 285 - 114 * static_cast<float>(row)});
  platform::Label& title = addTranslatedLabel(line, "Name", {-270, 0}, {200, 40}, name.joined(), 21);
  title.bold = true;
  title.color = kTitleColor;
  title.outline = 1.5f;
  title.outlineColor = kCaptionOutline;
  title.hAlign = platform::HAlign::Left;
  upright.place(title.object(), {10, 24}, 1.2f, {250, 40});
  upright.place(addIcon(line, sprites, icon, {-130, 0}), {-178, 0}, 1.4f);
  platform::Label& text = addText(line, "Rule", {115, 0}, {410, 48}, rule.joined(), 16);
  text.hAlign = platform::HAlign::Left;
  upright.place(text.object(), {35, -28}, kUprightText, {250, 52});
}

// Gathers the single triggers from the tables into one row per round and icon, then adds the dice
// round at the end. The wording is built from the tables' counts, so changed tables change the
// text.
void addBonusPage(platform::SceneObject& pages, shell::PortraitLayout& upright, const Sprites& sprites,
                  const engine::MathTables& tables) {
  platform::SceneObject& page = addPage(pages, upright, "Bonus", "BONUS ROUNDS|RODADAS BÔNUS|RONDAS DE BONO");
  struct Ways {
    std::vector<int> lineCounts;
    bool column = false;
  };
  // The map's key order is also the order of the rows. A round that two icons can start gets two
  // rows, since the icon is part of the key.
  std::map<std::pair<int, int>, Ways> ways;  // by bonus state, then icon
  for (const shell::BonusTrigger& t : shell::bonusTriggers(tables)) {
    Ways& w = ways[{static_cast<int>(t.state), t.icon}];
    // A column trigger sets a flag instead of adding its reel count, because it is worded
    // separately. Line counts are added once: without the search, a repeated trigger would read
    // "3, 3 or 4".
    if (t.column)
      w.column = true;
    else if (std::find(w.lineCounts.begin(), w.lineCounts.end(), t.reels) == w.lineCounts.end())
      w.lineCounts.push_back(t.reels);
  }
  std::size_t row = 0;
  for (auto& [key, w] : ways) {
    // Triggers arrive in the order of the tables, while countList writes what it gets, so the
    // counts are sorted here to read upwards.
    std::sort(w.lineCounts.begin(), w.lineCounts.end());
    const Variants counts = countList(w.lineCounts);
    Variants rule{counts.en + " in a row on a line", counts.pt + " seguidos numa linha",
                  counts.es + " seguidos en una línea"};
    if (w.column) {
      rule.en += ", or a reel full of them";
      rule.pt += ", ou um rolo cheio deles";
      rule.es += ", o un rodillo lleno de ellos";
    }
    // `row` moves on after each use, so when the loop ends it already holds the free place for the
    // dice row.
    addBonusRow(page, upright, sprites, row++, bonusName(static_cast<engine::SlotState>(key.first)), key.second, rule);
  }
  // The dice rule depends on icons anywhere and on the sum of the line prizes, which the "in a
  // row" wording cannot express. It has its own sentence, with both thresholds read from the
  // tables and passed in the same order for the three languages.
  const int icons = tables.bonus.diceJackpotIcons, times = tables.bonus.diceLinePrize;
  addBonusRow(
      page, upright, sprites, row, bonusName(engine::SlotState::BONUS6), shell::kDiceIcon,
      {fmt::format("{} or more anywhere, when the line prizes reach {} times the bet", icons, times),
       fmt::format("{} ou mais em qualquer lugar, quando os prêmios das linhas somam {} vezes a aposta", icons, times),
       fmt::format("{} o más en cualquier lugar, cuando los premios de las líneas suman {} veces la apuesta", icons,
                   times)});
  auto& note = addText(page, "Note", {0, -160}, {700, 40},
                       "On the paytable, BONUS +1, +2 or +3 starts the round named under it with that many steps of "
                       "its multiplier.|Na tabela, BONUS +1, +2 ou +3 abre a rodada indicada abaixo com esse número de "
                       "passos do multiplicador.|En la tabla, BONUS +1, +2 o +3 abre la ronda indicada debajo con esos "
                       "pasos de su multiplicador.",
                       15);
  upright.place(note.object(), {0, -300}, 1.5f, {284, 80});
}

// Writes one row per jackpot rule, then the terms common to them. Each row's amount and pays
// labels are handed to `figures` under the jackpot's level, so live figures can replace what is
// written here.
void addJackpotPage(platform::SceneObject& pages, shell::PortraitLayout& upright, const Sprites& sprites,
                    const engine::MathTables& tables, shell::PrizeFigures& figures) {
  platform::SceneObject& page = addPage(pages, upright, "Jackpots", "JACKPOTS|JACKPOTS|BOTES");
  std::size_t row = 0;
  for (const shell::JackpotRule& rule : shell::jackpotRules(tables)) {
    platform::SceneObject& line = page.createChild(fmt::format("Jackpot{}", rule.level));
    // Uses `row` before the upright placement below advances it, so both positions belong to the
    // same row: row 1 gets 108 - 74 = 34 here and 250 - 110 = 140 upright. Swapping the two
    // statements would shift this one by a row.
    line.position = {0, 108 - 74 * static_cast<float>(row)};
    // Upright: the plate, the icon and the rule side by side, the rule wrapped to two lines.
    upright.place(line, {0, 250 - 110 * static_cast<float>(row++)});
    auto& plate = addImage(line, "Plate", sprites.sprite(fmt::format("Jackpot{}Plate", rule.level)), {-250, 0});
    upright.place(plate.object(), {-120, 0}, 1.1f);
    // As the machine's plates write it: credits over 100. Now the jackpot's amount; until the
    // screen starts, its minimum.
    platform::Label& least =
        addLabel(line, "Minimum", {-250, -8}, {150, 22}, shell::jackpotText(rule.minimumCredits * 100), 17);
    least.bold = true;
    least.color = kTitleColor;
    upright.place(least.object(), {-120, -9}, 1.1f);
    upright.place(addIcon(line, sprites, rule.icon, {-110, 0}), {20, 0}, 1.3f);
    // The numbered placeholder {0} lets one argument fill the three languages; plain {} would ask
    // for three.
    platform::Label& text = addText(
        line, "Rule", {140, 14}, {400, 26},
        fmt::format("{0} in a row on a line|{0} seguidos numa linha|{0} seguidos en una línea", rule.reels), 18);
    text.hAlign = platform::HAlign::Left;
    upright.place(text.object(), {136, 0}, 1.25f, {110, 64});
    // Blank at first: its text depends on figures that are not known while the page is being
    // built.
    platform::Label& pays = addText(line, "Pays", {140, -16}, {400, 34}, "", 15);
    pays.hAlign = platform::HAlign::Left;
    upright.place(pays.object(), {0, -48}, 1.25f, {320, 30});
    figures.jackpots.push_back({rule.level, least, pays});
  }
  // The line count and least bet are read from the engine's constant and the tables, so the text
  // follows the rules in force. {0} and {1} repeat in each language and must keep their meaning in
  // a translation.
  auto& rules = addText(
      page, "Rules", {0, -128}, {700, 76},
      fmt::format("Jackpots are played with all {0} lines and a bet of {1} or more per line. Every stake makes "
                  "them grow; a won jackpot starts again from its minimum. The plates show credits divided by "
                  "100, as on the machine.|Os jackpots valem com as {0} linhas e aposta de {1} ou mais por "
                  "linha. Cada aposta faz os jackpots crescerem; um jackpot ganho recomeça do mínimo. As placas "
                  "mostram os créditos divididos por 100, como na máquina.|Los botes se juegan con las {0} "
                  "líneas y una apuesta de {1} o más por línea. Cada apuesta los hace crecer; un bote ganado "
                  "vuelve a empezar desde su mínimo. Las placas muestran los créditos divididos por 100, como "
                  "en la máquina.",
                  engine::kMaxLines, tables.jackpotMinBet),
      16);
  upright.place(rules.object(), {0, -140}, kUprightText, {300, 150});
}

// What the machine returns at the player's lines and bet; the figures are written when the
// screen starts.
void addReturnPage(platform::SceneObject& pages, shell::PortraitLayout& upright, shell::PrizeFigures& figures) {
  platform::SceneObject& page = addPage(pages, upright, std::string(names::kReturnPage),
                                        "WHAT THE MACHINE RETURNS|O QUE A MÁQUINA DEVOLVE|LO QUE DEVUELVE LA MÁQUINA");
  // One label's place in both orientations. The rows below fill it by position, so the order of
  // the members matters.
  struct Row {
    const char* name;
    platform::Vec2 at, size, uprightAt, uprightSize;
    float fontSize;
  };
  // Makes a blank, left-aligned label and places it for both orientations. The result is stored in
  // `figures`, which is how the text gets written later; a label made here but not stored would
  // stay blank.
  const auto add = [&](const Row& row) -> platform::Label& {
    platform::Label& label = addText(page, row.name, row.at, row.size, "", row.fontSize);
    label.hAlign = platform::HAlign::Left;
    upright.place(label.object(), row.uprightAt, kUprightText, row.uprightSize);
    return label;
  };
  platform::Label& setting = add({"Setting", {0, 128}, {700, 26}, {0, 304}, {270, 44}, 19});
  setting.bold = true;
  setting.color = kTitleColor;
  figures.ReturnSetting = setting;
  figures.ReturnFigure = add({"Figure", {0, 90}, {700, 44}, {0, 236}, {270, 80}, 17});
  figures.HitFigure = add({"Hits", {0, 56}, {700, 24}, {0, 172}, {270, 44}, 17});
  // The two bonus figures stand side by side at x -180 and 180, but one above the other upright,
  // at 98 and 12, where the board is too narrow for the pair.
  figures.BonusFigures[0] = add({"Bonus1", {-180, 10}, {340, 78}, {0, 98}, {270, 90}, 16});
  figures.BonusFigures[1] = add({"Bonus2", {180, 10}, {340, 78}, {0, 12}, {270, 90}, 16});
  // Two lines where the jackpots are off: what the stakes feed them is left out of the return.
  figures.JackpotTerms = add({"Jackpots", {0, -47}, {700, 36}, {0, -70}, {270, 64}, 16});
  figures.PlayerFigures = add({"Player", {0, -88}, {700, 44}, {0, -152}, {270, 90}, 17});
  platform::Label& note = add({"Note", {0, -138}, {700, 40}, {0, -244}, {270, 80}, 15.5f});
  note.color = kCaptionColor;
  figures.ReturnNote = note;
}

// Shared by the two page buttons so that they match in size. The scale set here serves the wide
// layout, and the upright placement brings its own.
platform::Button& addPageButton(platform::SceneObject& fit, shell::PortraitLayout& upright, const Sprites& sprites,
                                std::string_view name, const char* sprite, platform::Vec2 at,
                                platform::Vec2 uprightAt) {
  platform::Button& button = addButton(fit, std::string(name), sprites.sprite(sprite), at);
  button.object().scale = {0.72f, 0.72f};
  button.takesFocus = false;                         // the arrow keys turn the pages
  upright.place(button.object(), uprightAt, 1.45f);  // a thumb's size on a phone
  return button;
}

}  // namespace

// Registers the screen without building it: the function given to the runtime builds it when the
// screen is loaded. It keeps a reference to `assets` and the bare pointer `math`, so both must
// stay valid for as long as the screen can be loaded.
void registerPrizeList(platform::Runtime& runtime, const Assets& assets, const engine::SlotMath* math) {
  runtime.registerScreen(std::string(names::kPrizeList), [&assets, math](platform::Runtime& rt) {
    // A null `math` selects the built-in tables. The paytable, bonus and jackpot pages are all
    // written from this one set, so they agree with one another.
    const engine::MathTables& tables = (math ? *math : engine::SlotMath::builtIn()).tables();
    const Sprites& sprites = assets.sprites;
    platform::SceneObject& fit = addScreenCanvas(rt, sprites.sprite("MainMenuBackground"), 0.55f);
    // Added before the content because the helpers below record their upright placements with it
    // as they create each object.
    auto& upright = fit.add<shell::PortraitLayout>();
    upright.workArea = kUprightArea;
    // Two boards are created, one shown for each orientation. They come before the pages and the
    // controls, which are meant to lie on top of them.
    upright.landscapeOnly(addImage(fit, "Background", sprites.sprite("PrizeListBackground"), {0, 0}).object());
    upright.portraitOnly(addImage(fit, "Board", sprites.sprite("PrizeListBoard"), {0, 0}).object());
    auto& scene = fit.add<shell::PrizeListScene>();
    auto& figures = fit.add<shell::PrizeFigures>();
    // Tells the figures whether the tables are the game's own or a variant's.
    figures.builtInMaths = math == nullptr;

    platform::SceneObject& pages = fit.createChild(std::string(names::kPrizePages));
    // The order of these calls is the order of the pages under `pages`. The icons are split six
    // and four: six fill three rows of the wide layout, which leaves room for the note at the
    // bottom.
    addPaytablePage(pages, upright, sprites, "Paytable1", {9, 8, 7, 6, 5, 4}, tables, figures);
    addPaytablePage(pages, upright, sprites, "Paytable2", {3, 2, 1, 0}, tables, figures);
    addBonusPage(pages, upright, sprites, tables);
    addJackpotPage(pages, upright, sprites, tables, figures);
    addReturnPage(pages, upright, figures);
    scene.Pages = pages;

    // The buttons hang on `fit` beside the pages, not inside one, so a single pair serves the
    // whole list.
    platform::Button& previous = addPageButton(fit, upright, sprites, names::kPreviousPageButton, "PreviousPageButton",
                                               {-336, 178}, {-170, 362});
    // The handler holds a reference to the scene component. Button and scene both belong to `fit`,
    // so they are parts of the same screen.
    previous.addClickHandler([&scene] { scene.OnPreviousPage(); });
    scene.PreviousPage = previous;
    platform::Button& next =
        addPageButton(fit, upright, sprites, names::kNextPageButton, "NextPageButton", {336, 178}, {170, 362});
    next.addClickHandler([&scene] { scene.OnNextPage(); });
    scene.NextPage = next;

    platform::Label& hint =
        addText(fit, "Hint", {0, -192}, {480, 24},
                "TAP ANYWHERE TO PLAY|TOQUE EM QUALQUER LUGAR PARA JOGAR|TOCA EN CUALQUIER LUGAR PARA JUGAR", 16);
    hint.bold = true;
    upright.place(hint.object(), {-40, -375}, kUprightText, {230, 24});
    // Left blank for the scene, which is given the label below and knows the current page.
    platform::Label& number = addLabel(fit, std::string(names::kPageNumber), {330, -192}, {90, 24}, "", 16);
    number.color = kCaptionColor;
    upright.place(number.object(), {175, -375}, kUprightText, {60, 24});
    scene.PageNumber = number;
  });
}

}  // namespace layout
