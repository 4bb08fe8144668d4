// The prize list: pages of the paytable, the bonus rounds and the jackpots, written
// from the machine's own tables.

#include <fmt/format.h>

#include <map>
#include <vector>

#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "layout/screens.h"
#include "names/names.h"
#include "shell/portrait_layout.h"
#include "shell/prize_list_scene.h"
#include "shell/prize_rules.h"

namespace layout {
namespace {

using Sprites = art::SpriteCatalogue;

// One text in three languages. joined() gives the order the translated labels take, English,
// Portuguese, Spanish: "FROG|SAPO|RANA". A text must not hold a bar of its own, or the parts would
// shift.
struct Variants {
  std::string en, pt, es;
  std::string joined() const { return en + "|" + pt + "|" + es; }
};

constexpr platform::Vec2 kSmallIcon{46, 40};
// Upright, the pages are one column on a board of 450 x 800, and the texts are scaled up so
// the body reads without zoom on a phone: 16-unit text at 1.4 times.
constexpr platform::Vec2 kUprightArea{450, 800};
// Box sizes passed along with an upright scale count before scaling: a 300-unit box at 1.4 covers
// 420 of the board's 450.
constexpr float kUprightText = 1.4f;

// Adds one child to the pages object, which holds one child per page, so nothing else should be
// created directly under it.
platform::SceneObject& addPage(platform::SceneObject& pages, shell::PortraitLayout& upright, std::string name,
                               std::string title) {
  platform::SceneObject& page = pages.createChild(std::move(name));
  // The landscape title box is 560 wide, more than the upright board, so upright it shrinks to
  // 430; centred at 362 and 44 high, it ends at 384, below the board's top edge at 400.
  upright.place(addTitle(page, {0, 178}, {560, 40}, std::move(title), 28).object(), {0, 362}, 1, {430, 44});
  return page;
}

platform::Label& addText(platform::SceneObject& parent, std::string name, platform::Vec2 at, platform::Vec2 size,
                         std::string variants, float fontSize) {
  platform::Label& label = addTranslatedLabel(parent, std::move(name), at, size, std::move(variants), fontSize);
  label.color = kCaptionColor;
  label.outline = 1;
  label.outlineColor = kCaptionOutline;
  return label;
}

platform::SceneObject& addIcon(platform::SceneObject& parent, const Sprites& sprites, int icon, platform::Vec2 at) {
  platform::SceneObject& image =
      addImage(parent, fmt::format("Icon{}", icon), sprites.sprite(fmt::format("Icon{}", icon)), at).object();
  // Overrides the size so that every icon takes the same space in a row, whatever its art
  // measures.
  image.size = kSmallIcon;
  return image;
}

// Icons by descending worth, two columns of pictures.
void addPaytablePage(platform::SceneObject& pages, shell::PortraitLayout& upright, const Sprites& sprites,
                     std::string name, const std::vector<int>& icons) {
  platform::SceneObject& page = addPage(pages, upright, std::move(name), "PAYTABLE|TABELA DE PRÊMIOS|TABLA DE PREMIOS");
  const auto pictures = sprites.array("PaytablePictures");
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const auto icon = static_cast<std::size_t>(icons[i]);
    // Even positions go left, odd ones right, and the integer division drops a row after each
    // pair: i = 0 and 1 share y 112, i = 4 and 5 share y -64. Six icons is the limit, since a
    // seventh would land at -152, on the note.
    const float x = i % 2 == 0 ? -191.0f : 191.0f;
    const float y = 112 - 88 * static_cast<float>(i / 2);
    // The icon number is also the index into the pictures. An icon with no picture still gets its
    // named object, with a null sprite; a negative number turns into a huge index and ends the
    // same way.
    auto& picture =
        addImage(page, fmt::format("Prizes{}", icon), icon < pictures.size() ? pictures[icon] : nullptr, {x, y});
    // Upright, the order runs straight down in one column, from 290 for the first icon to -200 for
    // the sixth, with the note below.
    upright.place(picture.object(), {0, 290 - 98 * static_cast<float>(i)}, 1.12f);
  }
  auto& note = addText(
      page, "Note", {0, -150}, {700, 40},
      "Prizes are credits per credit of bet, for icons side by side on a line; a reel of one icon pays its column "
      "prize.|Prêmios em créditos por crédito apostado, para ícones lado a lado numa linha; um rolo de um só ícone "
      "paga o prêmio de coluna.|Premios en créditos por crédito apostado, para iconos seguidos en una línea; un "
      "rodillo de un solo icono paga su premio de columna.",
      15);
  upright.place(note.object(), {0, -290}, 1.5f, {284, 88});
}

// The dice round comes through the default, as does any state not listed, so a new bonus needs its
// own case or it will be called DICE.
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
  // Joins the counts in the order given, so the caller sorts them first. The last of several gets
  // the "or" word, a single count stands alone, and an empty list gives empty texts.
  Variants out;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const bool last = i + 1 == counts.size() && i > 0;
    const std::string n = std::to_string(counts[i]);
    out.en += (i == 0 ? "" : last ? " or " : ", ") + n;
    out.pt += (i == 0 ? "" : last ? " ou " : ", ") + n;
    out.es += (i == 0 ? "" : last ? " o " : ", ") + n;
  }
  return out;
}

void addBonusRow(platform::SceneObject& page, shell::PortraitLayout& upright, const Sprites& sprites, std::size_t row,
                 const Variants& name, int icon, const Variants& rule) {
  const float y = 118 - 62 * static_cast<float>(row);
  // Names count from 1 while rows count from 0. The parts below are placed relative to this
  // object, so moving it moves the whole row.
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
  // Upright, name and rule share a left edge: 250 at 1.2 centred on 10 and 250 at 1.4 centred on
  // 35 both start at -140. The icon, 46 at 1.4 centred on -178, ends near -146, just clear of
  // them. Change one of these numbers and the others need checking.
  upright.place(title.object(), {10, 24}, 1.2f, {250, 40});
  upright.place(addIcon(line, sprites, icon, {-130, 0}), {-178, 0}, 1.4f);
  platform::Label& text = addText(line, "Rule", {115, 0}, {410, 48}, rule.joined(), 16);
  text.hAlign = platform::HAlign::Left;
  upright.place(text.object(), {35, -28}, kUprightText, {250, 52});
}

// Folds the machine's triggers into one row per bonus and icon, then adds the dice row last. The
// map's keys set the row order, by the state's numeric value, whatever order the triggers come in.
void addBonusPage(platform::SceneObject& pages, shell::PortraitLayout& upright, const Sprites& sprites,
                  const engine::MathTables& tables) {
  platform::SceneObject& page = addPage(pages, upright, "Bonus", "BONUS ROUNDS|RODADAS BÔNUS|RONDAS DE BONO");
  struct Ways {
    std::vector<int> lineCounts;
    bool column = false;
  };
  std::map<std::pair<int, int>, Ways> ways;  // by bonus state, then icon
  for (const shell::BonusTrigger& t : shell::bonusTriggers(tables)) {
    // The first trigger of a pair creates its entry. A column trigger only sets the flag; line
    // triggers collect their reel counts, each kept once, so 3, 4, 4, 5 leaves 3, 4, 5.
    Ways& w = ways[{static_cast<int>(t.state), t.icon}];
    if (t.column)
      w.column = true;
    else if (std::find(w.lineCounts.begin(), w.lineCounts.end(), t.reels) == w.lineCounts.end())
      w.lineCounts.push_back(t.reels);
  }
  std::size_t row = 0;
  for (auto& [key, w] : ways) {
    // Counts were collected in trigger order; ascending order makes the text read "3, 4 or 5".
    std::sort(w.lineCounts.begin(), w.lineCounts.end());
    const Variants counts = countList(w.lineCounts);
    Variants rule{counts.en + " in a row on a line", counts.pt + " seguidos numa linha",
                  counts.es + " seguidos en una línea"};
    if (w.column) {
      rule.en += ", or a reel full of them";
      rule.pt += ", ou um rolo cheio deles";
      rule.es += ", o un rodillo lleno de ellos";
    }
    addBonusRow(page, upright, sprites, row++, bonusName(static_cast<engine::SlotState>(key.first)), key.second, rule);
  }
  const int icons = tables.bonus.diceJackpotIcons, times = tables.bonus.diceLinePrize;
  // The loop has left row at the number of rows placed, so the dice go right under them. Their
  // rule is written apart because it counts icons anywhere and needs a total of line prizes, not
  // icons side by side.
  addBonusRow(
      page, upright, sprites, row, bonusName(engine::SlotState::BONUS6), shell::kDiceIcon,
      {fmt::format("{} or more anywhere, when the line prizes reach {} times the bet", icons, times),
       fmt::format("{} ou mais em qualquer lugar, quando os prêmios das linhas somam {} vezes a aposta", icons, times),
       fmt::format("{} o más en cualquier lugar, cuando los premios de las líneas suman {} veces la apuesta", icons,
                   times)});
}

void addJackpotPage(platform::SceneObject& pages, shell::PortraitLayout& upright, const Sprites& sprites,
                    const engine::MathTables& tables) {
  platform::SceneObject& page = addPage(pages, upright, "Jackpots", "JACKPOTS|JACKPOTS|BOTES");
  std::size_t row = 0;
  for (const shell::JackpotRule& rule : shell::jackpotRules(tables)) {
    platform::SceneObject& line = page.createChild(fmt::format("Jackpot{}", rule.level));
    // Reads row before the upright placement below increments it; both must use the same value.
    // The first row sits at 108, or 250 upright, the second at 34, or 140.
    line.position = {0, 108 - 74 * static_cast<float>(row)};
    // Upright: the plate, the icon and the rule side by side, the rule wrapped to two lines.
    upright.place(line, {0, 250 - 110 * static_cast<float>(row++)});
    auto& plate = addImage(line, "Plate", sprites.sprite(fmt::format("Jackpot{}Plate", rule.level)), {-250, 0});
    upright.place(plate.object(), {-120, 0}, 1.1f);
    // The amount sits over the plate's art as a plain label, the same in every language; ",00" is
    // added as text, so 500 reads "500,00".
    platform::Label& least =
        addLabel(line, "Minimum", {-250, -8}, {150, 22}, fmt::format("{},00", rule.minimumCredits), 17);
    least.bold = true;
    least.color = kTitleColor;
    upright.place(least.object(), {-120, -9}, 1.1f);
    upright.place(addIcon(line, sprites, rule.icon, {-110, 0}), {20, 0}, 1.3f);
    // The indexed {0} puts the one reel count into all three languages.
    platform::Label& text = addText(
        line, "Rule", {140, 0}, {400, 48},
        fmt::format("{0} in a row on a line|{0} seguidos numa linha|{0} seguidos en una línea", rule.reels), 18);
    text.hAlign = platform::HAlign::Left;
    upright.place(text.object(), {136, 0}, 1.25f, {110, 64});
  }
  // The bet limit comes from the tables in use, but the line count is the engine's constant, so a
  // variant's maths changes only the first.
  auto& rules =
      addText(page, "Rules", {0, -128}, {700, 76},
              fmt::format("Jackpots are played with all {0} lines and a bet of {1} or more per line. Every stake makes "
                          "them grow; a won jackpot starts again from its minimum.|Os jackpots valem com as {0} linhas e "
                          "aposta de {1} ou mais por linha. Cada aposta faz os jackpots crescerem; um jackpot ganho "
                          "recomeça do mínimo.|Los botes se juegan con las {0} líneas y una apuesta de {1} o más por "
                          "línea. Cada apuesta los hace crecer; un bote ganado vuelve a empezar desde su mínimo.",
                          engine::kMaxLines, tables.jackpotMinBet),
              16);
  upright.place(rules.object(), {0, -140}, kUprightText, {300, 150});
}

}  // namespace

// The builder keeps the pointer and the assets by reference, so both must outlive the
// registration. A null math means the built-in maths.
void registerPrizeList(platform::Runtime& runtime, const Assets& assets, const engine::SlotMath* math) {
  runtime.registerScreen(std::string(names::kPrizeList), [&assets, math](platform::Runtime& rt) {
    const engine::MathTables& tables = (math ? *math : engine::SlotMath::builtIn()).tables();
    const Sprites& sprites = assets.sprites;
    platform::SceneObject& fit = addScreenCanvas(rt, sprites.sprite("MainMenuBackground"), 0.55f);
    auto& upright = fit.add<shell::PortraitLayout>();
    upright.workArea = kUprightArea;
    upright.landscapeOnly(addImage(fit, "Background", sprites.sprite("PrizeListBackground"), {0, 0}).object());
    upright.portraitOnly(addImage(fit, "Board", sprites.sprite("PrizeListBoard"), {0, 0}).object());
    auto& scene = fit.add<shell::PrizeListScene>();

    platform::SceneObject& pages = fit.createChild(std::string(names::kPrizePages));
    // Six icons fill the three rows of the first page; the other four take two rows of the second.
    addPaytablePage(pages, upright, sprites, "Paytable1", {9, 8, 7, 6, 5, 4});
    addPaytablePage(pages, upright, sprites, "Paytable2", {3, 2, 1, 0});
    addBonusPage(pages, upright, sprites, tables);
    addJackpotPage(pages, upright, sprites, tables);
    scene.Pages = pages;

    platform::Label& hint =
        addText(fit, "Hint", {0, -192}, {480, 24},
                "TAP ANYWHERE TO PLAY|TOQUE EM QUALQUER LUGAR PARA JOGAR|TOCA EN CUALQUIER LUGAR PARA JUGAR", 16);
    hint.bold = true;
    // Upright, the hint covers about -201 to 121 and the page number 133 to 217, so they share the
    // bottom line without touching.
    upright.place(hint.object(), {-40, -375}, kUprightText, {230, 24});
    platform::Label& number = addLabel(fit, std::string(names::kPageNumber), {330, -192}, {90, 24}, "", 16);
    number.color = kCaptionColor;
    upright.place(number.object(), {175, -375}, kUprightText, {60, 24});
    // The label is created empty and handed to the scene, as the pages are above.
    scene.PageNumber = number;
  });
}

}  // namespace layout
