/*
 * Hand-built SDL events go through InputTranslator::translate together with a PixelScale, and the
 * optional event that comes back is checked. An empty result means the event is ignored, as
 * happens to right clicks, mouse copies of touches, key repeats and unmapped keys. The translator
 * remembers which finger holds which pointer number, so the order of events matters in the finger
 * test, and each test starts with a translator of its own.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}

// Mouse positions are multiplied by the first two numbers, so 100, 50 becomes 200, 100. Finger
// positions, which SDL gives as fractions from 0 to 1, are multiplied by the last two, so 0.5,
// 0.25 becomes 800, 225.
const PixelScale kRetina{2, 2, 1600, 900};  // drawable pixels are twice the window's

TEST(InputTranslator, MousePressesArriveInDrawablePixels) {
  InputTranslator input;
  const auto down = input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), kRetina);
  ASSERT_TRUE(down);
  const auto& pointer = std::get<PointerEvent>(*down);
  EXPECT_EQ(pointer.action, PointerAction::Down);
  EXPECT_FLOAT_EQ(pointer.x, 200);
  EXPECT_FLOAT_EQ(pointer.y, 100);
  EXPECT_EQ(pointer.pointer, 0);

  EXPECT_FALSE(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), kRetina));
  EXPECT_FALSE(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kRetina))
      << "a touch's mouse copy would press twice";
}

TEST(InputTranslator, FingersGetTheLowestFreePointerNumber) {
  InputTranslator input;
  // The optional is dereferenced unchecked, so this suits only events that must translate;
  // std::get throws if another kind of event comes back.
  const auto pointerOf = [&](Uint32 type, SDL_FingerID id) {
    return std::get<PointerEvent>(*input.translate(finger(type, id, 0.5f, 0.25f), kRetina));
  };
  const PointerEvent first = pointerOf(SDL_FINGERDOWN, 77);
  EXPECT_EQ(first.pointer, 0);
  EXPECT_FLOAT_EQ(first.x, 800);
  EXPECT_FLOAT_EQ(first.y, 225);
  EXPECT_EQ(pointerOf(SDL_FINGERDOWN, 12).pointer, 1);
  EXPECT_EQ(pointerOf(SDL_FINGERMOTION, 12).pointer, 1);
  // Lifting finger 77 still reports its number 0 and frees it afterwards. Finger 12 keeps number 1
  // throughout, so finger 5 gets 0, not 2.
  EXPECT_EQ(pointerOf(SDL_FINGERUP, 77).pointer, 0);
  EXPECT_EQ(pointerOf(SDL_FINGERDOWN, 5).pointer, 0) << "the first finger's number is free again";
  EXPECT_EQ(pointerOf(SDL_FINGERUP, 12).action, PointerAction::Up);
}

TEST(InputTranslator, KeysAndQuit) {
  InputTranslator input;
  const auto back = input.translate(key(SDL_KEYDOWN, SDLK_ESCAPE), kRetina);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::get<KeyEvent>(*back).key, Key::Back);
  EXPECT_TRUE(std::get<KeyEvent>(*back).down);
  EXPECT_EQ(std::get<KeyEvent>(*input.translate(key(SDL_KEYUP, SDLK_RETURN), kRetina)).key, Key::Enter);
  EXPECT_FALSE(input.translate(key(SDL_KEYDOWN, SDLK_SPACE, 1), kRetina)) << "held keys do not repeat presses";
  EXPECT_FALSE(input.translate(key(SDL_KEYDOWN, SDLK_a), kRetina));
  // key() leaves the modifiers at zero, so they are set here: Shift yields a separate Key value
  // for Tab.
  const auto keyOf = [&input](SDL_Keycode code, Uint16 modifiers) {
    SDL_Event e = key(SDL_KEYDOWN, code);
    e.key.keysym.mod = modifiers;
    return std::get<KeyEvent>(*input.translate(e, kRetina)).key;
  };
  EXPECT_EQ(keyOf(SDLK_TAB, KMOD_NONE), Key::Tab);
  EXPECT_EQ(keyOf(SDLK_TAB, KMOD_LSHIFT), Key::ShiftTab);
  EXPECT_EQ(keyOf(SDLK_UP, KMOD_NONE), Key::Up);
  EXPECT_EQ(keyOf(SDLK_DOWN, KMOD_NONE), Key::Down);
  EXPECT_EQ(keyOf(SDLK_LEFT, KMOD_NONE), Key::Left);
  EXPECT_EQ(keyOf(SDLK_RIGHT, KMOD_NONE), Key::Right);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const auto event = input.translate(quit, kRetina);
  ASSERT_TRUE(event);
  EXPECT_TRUE(std::holds_alternative<QuitEvent>(*event));
}

}  // namespace
}  // namespace platform::sdl
