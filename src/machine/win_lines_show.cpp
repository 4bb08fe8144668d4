/*
 * Tells the winning lines of a paid spin one after another, by switching their overlays and
 * writing each one's caption. Begin fills captions_, and while that list holds anything the
 * component ticks; tick waits for the banner to go, then steps through the list. End shows the
 * overlays again and empties the list, which stops the ticking. A spin with no captions starts no
 * show.
 */
#include "machine/win_lines_show.h"

#include "engine/slot.h"
#include "machine/win_show.h"
#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/translate.h"

namespace machine {

void WinLinesShow::Begin(const engine::Slot& slot, const std::array<std::int32_t, engine::kCells>& icons) {
  // A show still running must restore its overlays first, since its captions_ are the only record
  // of which ones it switched.
  End();
  std::array<std::uint8_t, engine::kCells> cells{};
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<std::uint8_t>(icons[i]);
  captions_ = shell::winCaptions(slot.math().tables(), cells, slot.getLinePrizeMask(), slot.getBet(),
                                 shell::Translate::languageFor(runtime().deviceLanguage()));
  shown_ = 0;
  seconds_ = 0;
  started_ = false;
}

void WinLinesShow::End() {
  if (captions_.empty()) return;
  if (Lines)
    for (const shell::LineCaption& c : captions_)
      if (auto* line = Lines->find(std::to_string(c.line))) line->show();
  captions_.clear();
  if (Plate) Plate->hide();
}

std::string_view WinLinesShow::caption() const {
  return showing() && started_ && Caption ? std::string_view(Caption->text) : std::string_view{};
}

void WinLinesShow::showOnly(int line) {
  if (Lines)
    for (const shell::LineCaption& c : captions_)
      if (auto* overlay = Lines->find(std::to_string(c.line))) overlay->setActive(c.line == line);
}

void WinLinesShow::tick(float dt) {
  if (captions_.empty()) return;
  const platform::Runtime& rt = runtime();
  if (rt.pointer().pressed || rt.keyPressed(platform::Key::Space) || rt.keyPressed(platform::Key::Enter)) {
    End();
    return;
  }
  if (!started_) {
    const auto* show = rt.findComponent<WinShow>(names::kManager);
    if (show && show->shownBanner()) return;  // the banner first
    started_ = true;
    seconds_ = kLineSeconds;  // the first line at once
    // Starting on the last index lets the step below wrap to the first: with 3 captions, (2 + 1) %
    // 3 = 0.
    shown_ = captions_.size() - 1;
  }
  seconds_ += dt;
  if (seconds_ < kLineSeconds) return;
  // Dropping the overshoot makes a long frame move on by one line, not several.
  seconds_ = 0;
  shown_ = (shown_ + 1) % captions_.size();
  showOnly(captions_[shown_].line);
  if (Caption) Caption->text = captions_[shown_].text;
  if (Plate) Plate->show();
}

void WinLinesShow::requireFields(platform::RequiredFields& need) const {
  need("Lines", Lines && Lines->childCount() == static_cast<std::size_t>(engine::kMaxLines));
  need("Plate", Plate);
  need("Caption", Caption);
}

}  // namespace machine
