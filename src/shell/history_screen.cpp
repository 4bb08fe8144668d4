/*
 * Shows the saved spins one page at a time, with the texts, the icon grid and the winning lines of
 * the chosen spin. On start the records are copied from the slot, so the page count holds while
 * the screen is up. The page buttons go through ShowPage, which sets page_, fills the labels from
 * historyTexts and calls drawGrid; that in turn calls drawLine for the lines set in the spin's
 * mask. With no records only the empty notice and the controls are left.
 */
#include "shell/history_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "names/names.h"
#include "platform/image.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"
#include "shell/history_text.h"

namespace shell {
namespace {

constexpr float kLineWidth = 6;
// Less than the dot's width, so neighbours overlap and the chain looks solid. The step count is
// rounded down, which widens the gap slightly: the 27-unit end pieces get 5 dots 5.4 apart, still
// under 6.
constexpr float kDotSpacing = 5;

// The centre of a cell in the grid's units: reel 2, row 1 at the origin, row 0 on top.
platform::Vec2 cellCentre(int reel, int row) {
  // Rows count downwards while y grows upwards, hence the 1 - row: reel 4, row 2 is at (120, -60).
  return {(static_cast<float>(reel) - 2) * HistoryScreen::kCell, (1 - static_cast<float>(row)) * HistoryScreen::kCell};
}

}  // namespace

void openHistory(platform::Runtime& runtime) {
  if (auto* gm = runtime.findComponent<GameManager>(names::kController)) gm->PlayButtonClick();
  runtime.loadScreen(names::kHistory);
}

void HistoryScreen::start() {
  gm = runtime().findComponent<GameManager>(names::kController);
  // Reached from the prize list or the settings; anything else returns to the machine.
  const std::string& from = runtime().previousScreen();
  // Coming from the history itself also falls back to the machine, or Back would load this same
  // screen again.
  returnTo_ = from.empty() || from == names::kHistory ? std::string(names::kGameplay) : from;
  if (gm && gm->slot) records_ = gm->slot->spinHistory();
  // A record of play carries no advert, and its controls sit where the banner would.
  if (gm) gm->HideBanner();
  runtime().focus().setBackControl(BackButton.get());
  runtime().focus().setPageControls(PreviousButton.get(), NextButton.get());  // Left and Right turn the pages
  // With fewer than two records ShowPage disables both page buttons, so the focus starts on Back.
  runtime().focus().set(records_.size() > 1 ? NextButton.get() : BackButton.get());
  const Translate::Language language = Translate::languageFor(runtime().deviceLanguage());
  if (Recall) Recall->text = recallMark(language);
  ShowPage(0);
}

// Takes any number and wraps it: with 50 records, page 50 shows the first again. The empty list is
// tested first, because the remainder by zero is undefined.
void HistoryScreen::ShowPage(std::size_t page) {
  const bool any = !records_.empty();
  page_ = any ? page % records_.size() : 0;
  if (Empty) Empty->object().setActive(!any);
  for (platform::SceneObject* part : {Grid.get(), Heading ? &Heading->object() : nullptr,
                                      Figures ? &Figures->object() : nullptr, Steps ? &Steps->object() : nullptr}) {
    if (part) part->setActive(any);
  }
  for (const auto* button : {&PreviousButton, &NextButton})
    if (*button) (*button)->interactable = records_.size() > 1;
  if (PageNumber) PageNumber->text = any ? fmt::format("{} / {}", page_ + 1, records_.size()) : "";
  if (!any) return;
  const engine::SpinRecord& spin = records_[page_];
  // The line captions are worked out from these tables, so the running slot's own are preferred;
  // the built-in ones serve only when there is no controller or slot.
  const engine::MathTables& tables = gm && gm->slot ? gm->slot->math().tables() : engine::SlotMath::builtIn().tables();
  const HistoryTexts texts = historyTexts(spin, Translate::languageFor(runtime().deviceLanguage()),
                                          runtime().wallClock().now().utcOffset, tables);
  if (Heading) Heading->text = texts.heading;
  if (Figures) Figures->text = texts.figures;
  if (Steps) Steps->text = texts.steps;
  drawGrid(spin);
}

// Cells are found by name, "0" upwards, and a missing cell or part is skipped. The same number
// indexes spin.icons and is the bit tested in cellMask.
void HistoryScreen::drawGrid(const engine::SpinRecord& spin) {
  if (!Grid) return;
  for (int cell = 0; cell < engine::kCells; ++cell) {
    platform::SceneObject* at = Grid->find(std::to_string(cell));
    if (!at) continue;
    const std::uint8_t icon = spin.icons[static_cast<std::size_t>(cell)];
    platform::SceneObject* iconObject = at->find("Icon");
    // An icon id beyond the list clears the picture instead of reading past the end.
    if (auto* image = iconObject ? iconObject->get<platform::Image>() : nullptr)
      image->sprite = icon < icons.size() ? icons[icon] : nullptr;
    if (platform::SceneObject* frame = at->find("Win")) frame->setActive(((spin.cellMask >> cell) & 1u) != 0);
  }
  if (!WinLines) return;
  // Destroyed at the end of the frame: the new page's lines are drawn beside them until then.
  for (std::size_t i = 0; i < WinLines->childCount(); ++i) WinLines->child(i)->destroy();
  for (int line = 0; line < engine::kMaxLines; ++line)
    if ((spin.lineMask >> line) & 1u) drawLine(line);
}

// Indices from kPayLines on are whole columns, the first of them reel 0; lower ones follow the row
// that the tables give for each reel. Both kinds run 27 units (0.45 of a cell) past their outer
// cell centres, so a column goes from y 87 down to -87.
void HistoryScreen::drawLine(int line) {
  if (!gm || !gm->slot) return;
  std::vector<platform::Vec2> points;
  if (line >= engine::kPayLines) {
    const int reel = line - engine::kPayLines;
    points = {cellCentre(reel, 0) + platform::Vec2{0, kCell * 0.45f},
              cellCentre(reel, 2) - platform::Vec2{0, kCell * 0.45f}};
  } else {
    const auto& rows = gm->slot->math().tables().lines[static_cast<std::size_t>(line)];
    points.push_back(cellCentre(0, static_cast<int>(rows[0])) - platform::Vec2{kCell * 0.45f, 0});
    for (int reel = 0; reel < engine::kReels; ++reel)
      points.push_back(cellCentre(reel, static_cast<int>(rows[static_cast<std::size_t>(reel)])));
    points.push_back(cellCentre(engine::kReels - 1, static_cast<int>(rows[engine::kReels - 1])) +
                     platform::Vec2{kCell * 0.45f, 0});
  }
  // A chain of dots: a picture is drawn unrotated, and a dot needs no turning.
  int dot = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const platform::Vec2 from = points[i], along = points[i + 1] - points[i];
    // At least one step, so that a very short piece still gets a dot and the division below is
    // never by zero.
    const int steps = std::max(1, static_cast<int>(std::hypot(along.x, along.y) / kDotSpacing));
    // Stops short of the piece's end point, which is the next piece's first dot, so corners are
    // not drawn twice.
    for (int k = 0; k < steps; ++k) {
      platform::SceneObject& segment =
          runtime().createObject(fmt::format("Line{}-{}", line + 1, dot++), WinLines.get());
      segment.position = from + along * (static_cast<float>(k) / static_cast<float>(steps));
      segment.size = {kLineWidth, kLineWidth};
      auto& image = segment.add<platform::Image>();
      image.sprite = lineDot;
      // The dots lie over the grid and must not catch presses meant for what is beneath.
      image.blocksPresses = false;
    }
  }
}

void HistoryScreen::OnPreviousClick() {
  if (records_.empty()) return;
  if (gm) gm->PlayButtonClick();
  // page_ is unsigned, so going back from 0 is handled here; 0 - 1 would become a huge number
  // before ShowPage took the remainder.
  ShowPage(page_ == 0 ? records_.size() - 1 : page_ - 1);
}

void HistoryScreen::OnNextClick() {
  if (records_.empty()) return;
  if (gm) gm->PlayButtonClick();
  // May pass the last index by one; ShowPage wraps it to 0.
  ShowPage(page_ + 1);
}

void HistoryScreen::OnBackButtonClick() {
  if (gm) gm->PlayButtonClick();
  runtime().loadScreen(returnTo_);
}

void HistoryScreen::requireFields(platform::RequiredFields& need) const {
  need("gm", gm);
  need("BackButton", BackButton);
  need("PreviousButton", PreviousButton);
  need("NextButton", NextButton);
  need("Heading", Heading);
  need("Figures", Figures);
  need("Steps", Steps);
  need("PageNumber", PageNumber);
  need("Recall", Recall);
  need("Empty", Empty);
  need("Grid", Grid && Grid->childCount() >= engine::kCells);
  need("WinLines", WinLines);
  need("icons", icons);
  // Checked apart from the empty list, because drawGrid would show a blank cell for an icon id
  // without a sprite.
  need("icons, one per icon", icons.size() >= engine::kIcons);
  need("lineDot", lineDot);
}

}  // namespace shell
