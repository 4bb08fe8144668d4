#pragma once
// Keyboard focus: Tab and the arrow keys move a focus between the controls a
// player can press now, Enter or Space presses the focused one (Plus as well, and
// Minus gives it a long press, stepping a stepping control the other way), and Back presses
// the screen's back control, so every screen plays without a pointer. A screen may
// give Space a control of its own.
//
// Focusable: a Button that is interactable, enabled and active in the hierarchy.
// Scope: the last root with a Canvas that holds an active Button. An overlay
// created over a screen (a later root with its own canvas) with controls of its
// own therefore takes every key press, and the screen below gets them back once
// it is gone. A focus or back control outside the scope is ignored until the
// scope returns to it.
//
// The focus follows the pointer: a control a press clicks takes the focus, so the
// ring is always on the last control used.
//
// Each scope keeps its focus: when an overlay that took the focus goes, the
// control focused below it before is focused again, so Enter still spins after
// a bonus round.

#include <optional>
#include <vector>

#include "platform/draw_list.h"
#include "platform/handle.h"
#include "platform/input.h"

namespace platform {

class Button;
class Runtime;
class SceneObject;

class KeyboardFocus {
 public:
  explicit KeyboardFocus(Runtime& runtime) : runtime_(runtime) {}

  // The control a screen starts with (the main menu's play control); null clears it.
  void set(Button* button);
  // The control Back presses while its screen has the scope; null: Back is a plain key.
  void setBackControl(Button* button);
  // The control Space presses while its screen has the scope, whatever has the focus (the
  // machine's spin control); Enter still presses the focused one. Null: Space is as Enter.
  void setSpaceControl(Button* button);
  // The controls Left and Right press while their screen has the scope (a screen of pages); null
  // clears them, and the arrows move the focus again.
  void setPageControls(Button* previous, Button* next);
  // A pointer press is about to click `button`: the focus moves to it, where it can take one.
  void followPress(Button& button);

  // The focused control when it can take a press now, else null.
  Button* current() const;
  Button* backControl() const;

  // Acts on a key that went down; true when the key was used up here. With no control
  // to focus, every key reaches the game.
  bool handleKey(Key key);

  // The ring around the focused control, in window pixels: four edges.
  std::vector<RectItem> ring() const;

  // The controls that may take the focus now, in tree order.
  std::vector<Button*> candidates() const;

 private:
  bool inScope(const Button& button) const;
  const SceneObject* scopeRoot() const;
  void move(int step);
  void moveToward(float dx, float dy);
  void focusOn(Button* button);
  PixelRect windowRect(const Button& button) const;

  Runtime& runtime_;
  Handle<Button> focused_;
  std::vector<Handle<Button>> covered_;  // the focus of the scopes below, latest last
  Handle<Button> back_;
  Handle<Button> space_;
  Handle<Button> previousPage_;
  Handle<Button> nextPage_;
};

}  // namespace platform
