/*
 * Turns one SDL event at a time into at most one runtime input event, with positions scaled to
 * drawable pixels. Mouse, touch and key events each take their own branch, and whatever the game
 * has no use for comes back empty. The finger table is the only state kept between calls, so a
 * touch's down, moves and up must all pass through the same translator.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// Matches the keycode, which follows the keyboard layout, not the key's physical place.
std::optional<Key> keyOf(SDL_Keycode code, Uint16 modifiers) {
  switch (code) {
    case SDLK_TAB:
      return (modifiers & KMOD_SHIFT) != 0 ? Key::ShiftTab : Key::Tab;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return Key::Minus;
    case SDLK_PLUS:
    case SDLK_EQUALS:  // the plus key's own, unshifted
    case SDLK_KP_PLUS:
      return Key::Plus;
    default:
      return std::nullopt;
  }
}

}  // namespace

// A finger keeps its number until it lifts. With fingers 0 and 1 down, lifting the first frees 0
// for the next touch while the other stays 1.
int InputTranslator::pointerFor(SDL_FingerID finger) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  const auto taken = [this](int n) {
    return std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& entry) { return entry.second == n; });
  };
  int number = 0;
  while (taken(number)) ++number;
  fingers_[finger] = number;
  return number;
}

std::optional<InputEvent> InputTranslator::translate(const SDL_Event& event, const PixelScale& scale) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their mouse copies would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                          static_cast<float>(event.button.x) * scale.x, static_cast<float>(event.button.y) * scale.y,
                          0};
    // Moves pass with no button held too, so hovering reaches the runtime.
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return PointerEvent{PointerAction::Move, static_cast<float>(event.motion.x) * scale.x,
                          static_cast<float>(event.motion.y) * scale.y, 0};
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Looked up before the erase below, so the up event still carries the number its down had.
      const int pointer = pointerFor(event.tfinger.fingerId);
      if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
      const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                                   : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                : PointerAction::Move;
      // SDL gives touch positions as fractions of the window: 0.5 across a 1920-pixel drawable is
      // 960.
      return PointerEvent{action, event.tfinger.x * static_cast<float>(scale.width),
                          event.tfinger.y * static_cast<float>(scale.height), pointer};
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key counts as one press; SDL's auto-repeats are dropped.
      if (event.key.repeat != 0) return std::nullopt;
      const auto key = keyOf(event.key.keysym.sym, event.key.keysym.mod);
      if (!key) return std::nullopt;
      return KeyEvent{*key, event.type == SDL_KEYDOWN};
    }
    case SDL_QUIT:
      return QuitEvent{};
    default:
      return std::nullopt;
  }
}

}  // namespace platform::sdl
