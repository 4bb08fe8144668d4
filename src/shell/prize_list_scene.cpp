/*
 * Shows one child of `Pages` at a time and leaves for the machine on a press or a key. ShowPage is
 * the single way a page changes: it stores the index, switches the children and restarts the
 * timing routine, which in turn calls ShowPage for the next page.
 */
#include "shell/prize_list_scene.h"

#include <fmt/format.h>

#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"

namespace shell {

void PrizeListScene::start() { ShowPage(0); }

void PrizeListScene::tick(float) {
  platform::Runtime& rt = runtime();
  using platform::Key;
  // A press on a page control is exempt here, since it would otherwise leave the screen as well as
  // turn the page.
  if ((rt.pointer().pressed && !pressOnPageControl()) || rt.keyPressed(Key::Enter) || rt.keyPressed(Key::Space) ||
      rt.keyPressed(Key::Back)) {
    rt.loadScreen(names::kGameplay);
    return;
  }
  const std::size_t n = pageCount();
  if (n == 0) return;
  if (rt.keyPressed(Key::Right) || rt.keyPressed(Key::Down) || rt.keyPressed(Key::Tab)) OnNextPage();
  if (rt.keyPressed(Key::Left) || rt.keyPressed(Key::Up) || rt.keyPressed(Key::ShiftTab)) OnPreviousPage();
}

bool PrizeListScene::pressOnPageControl() const {
  return (PreviousPage && PreviousPage->pressedNow()) || (NextPage && NextPage->pressedNow());
}

void PrizeListScene::OnPreviousPage() {
  const std::size_t n = pageCount();
  // Adding n before taking 1 keeps the unsigned index from wrapping below zero: from page 0 of 4,
  // (0 + 4 - 1) % 4 gives 3.
  if (n != 0) ShowPage((page_ + n - 1) % n);
}

void PrizeListScene::OnNextPage() {
  const std::size_t n = pageCount();
  if (n != 0) ShowPage((page_ + 1) % n);
}

std::size_t PrizeListScene::pageCount() const { return Pages ? Pages->childCount() : 0; }

void PrizeListScene::ShowPage(std::size_t page) {
  const std::size_t n = pageCount();
  if (n == 0) return;
  page_ = page % n;
  for (std::size_t i = 0; i < n; ++i) Pages->child(i)->setActive(i == page_);
  if (PageNumber) PageNumber->text = fmt::format("{} / {}", page_ + 1, n);
  // A page turned by hand gets its full time too.
  if (turning_.value != 0) stopRoutine(turning_);
  turning_ = startRoutine(TurnPages());
}

platform::Routine PrizeListScene::TurnPages() {
  co_await platform::wait(pageSeconds);
  // Cleared first, so that ShowPage does not stop the very routine that is calling it.
  turning_ = {};
  ShowPage(page_ + 1);
}

void PrizeListScene::requireFields(platform::RequiredFields& need) const {
  need("Pages", Pages && Pages->childCount() > 0);
  need("PageNumber", PageNumber);
  need("PreviousPage", PreviousPage);
  need("NextPage", NextPage);
}

}  // namespace shell
