/*
 * Decides which control the keyboard acts on and turns keys into clicks, long presses and focus
 * moves. The scope is not stored: it is found again from the runtime's roots whenever it is
 * needed, so a control that is hidden or covered stops qualifying without being told. The focus is
 * held in handles, one in use and a list for the scopes beneath, and current() filters both before
 * a press. Keys come in through handleKey, whose result says whether the key was used up; focus
 * changes from keys, pointer presses and set() all go through focusOn.
 */
#include "platform/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/button.h"
#include "platform/runtime.h"

namespace platform {
namespace {

constexpr Color kRingColor{1.0f, 0.84f, 0.2f, 1.0f};
constexpr float kRingWidth = 0.05f;  // of the control's height, so the ring scales with it

// An object waiting to be destroyed is still in the tree, so destroying() is checked as well.
bool focusable(const Button& button) {
  return button.interactable && button.takesFocus && button.isActiveAndEnabled() && !button.object().destroying();
}

// Ignores interactable and takesFocus: an overlay whose controls are all uninteractable still
// holds the scope, so keys do not fall through to the screen below.
bool holdsActiveButton(const SceneObject& object) {
  if (!object.activeSelf() || object.destroying()) return false;
  if (object.parts().button && object.parts().button->enabled()) return true;
  for (std::size_t i = 0; i < object.childCount(); ++i)
    if (holdsActiveButton(*object.child(i))) return true;
  return false;
}

// Parent before children, siblings in child order; this is the order Tab follows. An inactive
// object cuts off its whole subtree.
void collect(const SceneObject& object, std::vector<Button*>& out) {
  if (!object.activeSelf()) return;
  if (Button* button = object.parts().button; button && focusable(*button)) out.push_back(button);
  for (std::size_t i = 0; i < object.childCount(); ++i) collect(*object.child(i), out);
}

const SceneObject* rootOf(const SceneObject& object) {
  const SceneObject* at = &object;
  while (at->parent()) at = at->parent();
  return at;
}

}  // namespace

void KeyboardFocus::set(Button* button) { focusOn(button); }

// With A focused on a screen and B then focused in an overlay, A moves to covered_; once the
// overlay is gone current() finds A there. A null button clears only the focus in use and keeps
// the covered ones.
void KeyboardFocus::focusOn(Button* button) {
  // A new focus in a scope replaces the one that scope kept.
  std::erase_if(covered_, [button](const Handle<Button>& kept) {
    return !kept || (button && rootOf(kept->object()) == rootOf(button->object()));
  });
  const Button* was = focused_.get();
  if (was && button && rootOf(was->object()) != rootOf(button->object())) covered_.push_back(focused_);
  focused_ = button;
}
void KeyboardFocus::setBackControl(Button* button) { back_ = button; }
void KeyboardFocus::setSpaceControl(Button* button) { space_ = button; }
void KeyboardFocus::setPageControls(Button* previous, Button* next) {
  previousPage_ = previous;
  nextPage_ = next;
}

// A control that refuses the focus leaves it where it was; the caller still clicks that control.
void KeyboardFocus::followPress(Button& button) {
  if (focusable(button) && inScope(button)) focusOn(&button);
}
Button* KeyboardFocus::backControl() const { return back_.get(); }

// Walks from the last root back, so a later root wins. Null means no canvas root holds a button,
// and then inScope accepts every control.
const SceneObject* KeyboardFocus::scopeRoot() const {
  for (std::size_t i = runtime_.rootCount(); i-- > 0;) {
    const SceneObject* root = runtime_.root(i);
    if (root->parts().canvas && holdsActiveButton(*root)) return root;
  }
  return nullptr;
}

bool KeyboardFocus::inScope(const Button& button) const {
  const SceneObject* scope = scopeRoot();
  return !scope || rootOf(button.object()) == scope;
}

std::vector<Button*> KeyboardFocus::candidates() const {
  std::vector<Button*> out;
  if (const SceneObject* scope = scopeRoot()) {
    collect(*scope, out);
  } else {
    for (std::size_t i = 0; i < runtime_.rootCount(); ++i) collect(*runtime_.root(i), out);
  }
  return out;
}

// The focus in use comes first, then the covered ones, latest first. A covered one is returned
// without becoming focused_, so the query changes nothing.
Button* KeyboardFocus::current() const {
  const auto usable = [this](Button* button) { return button && focusable(*button) && inScope(*button); };
  if (usable(focused_.get())) return focused_.get();
  for (auto kept = covered_.rbegin(); kept != covered_.rend(); ++kept)
    if (usable(kept->get())) return kept->get();
  return nullptr;
}

// Takes the bounds of all four corners, because rotation and the flipped y axis can make any of
// them the outermost.
PixelRect KeyboardFocus::windowRect(const Button& button) const {
  const SceneObject& object = button.object();
  const Affine world = object.worldTransform();
  const Vec2 half = object.size * 0.5f;
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, half.y}, half}) {
    const Vec2 at = runtime_.worldToScreen(world.apply(corner));
    x0 = std::min(x0, at.x);
    y0 = std::min(y0, at.y);
    x1 = std::max(x1, at.x);
    y1 = std::max(y1, at.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void KeyboardFocus::move(int step) {
  const std::vector<Button*> all = candidates();
  if (all.empty()) return;
  const auto at = std::find(all.begin(), all.end(), current());
  if (at == all.end()) {
    focusOn(step > 0 ? all.front() : all.back());
    return;
  }
  const auto n = static_cast<std::ptrdiff_t>(all.size());
  // Adding n keeps a step back from the first control from going negative: with 4 controls, (0 - 1
  // + 4) % 4 = 3, the last.
  const std::ptrdiff_t index = ((at - all.begin()) + step + n) % n;
  focusOn(all[static_cast<std::size_t>(index)]);
}

// The nearest control in the direction (window pixels, y down); straight lines beat diagonals.
void KeyboardFocus::moveToward(float dx, float dy) {
  Button* from = current();
  if (!from) return move(1);
  const PixelRect origin = windowRect(*from);
  const float ox = origin.x + origin.w / 2, oy = origin.y + origin.h / 2;
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* button : candidates()) {
    if (button == from) continue;
    const PixelRect r = windowRect(*button);
    const float vx = r.x + r.w / 2 - ox, vy = r.y + r.h / 2 - oy;
    const float along = vx * dx + vy * dy;
    // A control must lie more than one pixel ahead; when none does, the focus stays.
    if (along <= 1) continue;
    // Sideways distance counts double. Going right, an offset of (100, 0) scores 100 and (60, 40)
    // scores 60 + 80 = 140, so the straight one wins.
    const float score = along + 2 * std::fabs(vx * dy - vy * dx);
    if (score < bestScore) {
      bestScore = score;
      best = button;
    }
  }
  if (best) focusOn(best);
}

bool KeyboardFocus::handleKey(Key key) {
  switch (key) {
    case Key::Left:
    case Key::Right:
      // A page control in scope claims its arrow even when it can't be pressed: the result is then
      // false and the focus does not move.
      if (Button* page = (key == Key::Left ? previousPage_ : nextPage_).get(); page && inScope(*page))
        return focusable(*page) && page->click();
      [[fallthrough]];
    case Key::Tab:
    case Key::ShiftTab:
    case Key::Up:
    case Key::Down:
      // A screen without controls (the prize list) gets these keys for itself.
      if (candidates().empty()) return false;
      if (key == Key::Tab || key == Key::ShiftTab) {
        move(key == Key::Tab ? 1 : -1);
      } else {
        const float dx = key == Key::Left ? -1.0f : key == Key::Right ? 1.0f : 0.0f;
        const float dy = key == Key::Up ? -1.0f : key == Key::Down ? 1.0f : 0.0f;
        moveToward(dx, dy);
      }
      return true;
    case Key::Space:
      // When its control cannot take the press now, Space reaches the game as a key (a round
      // over the machine hands back on it), never another control.
      if (Button* own = space_.get(); own && inScope(*own)) return focusable(*own) && own->click();
      [[fallthrough]];
    case Key::Enter:
    case Key::Plus:
      if (Button* button = current()) return button->click();
      return false;
    case Key::Minus:
      if (Button* button = current()) return button->longPress();
      return false;
    // Needs no focus, but the back control must pass the same focusable test, takesFocus included.
    case Key::Back: {
      Button* back = back_.get();
      return back && focusable(*back) && inScope(*back) && back->click();
    }
  }
  return false;
}

std::vector<RectItem> KeyboardFocus::ring() const {
  const Button* button = current();
  if (!button) return {};
  const PixelRect r = windowRect(*button);
  const float w = std::max(2.0f, kRingWidth * r.h);
  // The ring lies outside the control. Top and bottom span the corners and the sides fit between:
  // a 200 by 100 control gets w = 5, edges 210 wide and sides 100 high.
  const float x0 = r.x - w, y0 = r.y - w, x1 = r.x + r.w, y1 = r.y + r.h;
  const float outerW = x1 + w - x0, innerH = y1 - (y0 + w);
  return {RectItem{{x0, y0, outerW, w}, kRingColor}, RectItem{{x0, y1, outerW, w}, kRingColor},
          RectItem{{x0, y0 + w, w, innerH}, kRingColor}, RectItem{{x1, y0 + w, w, innerH}, kRingColor}};
}

}  // namespace platform
