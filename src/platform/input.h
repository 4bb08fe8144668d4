#pragma once
// Input a backend hands to the runtime each frame, in window pixels.

#include <cstdint>
#include <variant>
#include <vector>

namespace platform {

enum class PointerAction : std::uint8_t { Down, Up, Move };

struct PointerEvent {
  PointerAction action = PointerAction::Down;
  float x = 0, y = 0;  // window pixels, origin top left
  int pointer = 0;     // 0 = mouse or first finger; only pointer 0 presses controls
};

enum class Key : std::uint8_t {
  Back,  // escape on a desktop, the back button on a phone
  Enter,
  Space,
  Tab,       // moves the keyboard focus on (keyboard_focus.h)
  ShiftTab,  // and back
  Up,
  Down,
  Left,
  Right,
  Minus,  // steps the focused control the other way (its long press)
  Plus,   // steps it on, as Enter
};

struct KeyEvent {
  Key key = Key::Back;
  bool down = true;
};

// The window asked to close (close button, OS request).
struct QuitEvent {};

using InputEvent = std::variant<PointerEvent, KeyEvent, QuitEvent>;
using InputEvents = std::vector<InputEvent>;

}  // namespace platform
