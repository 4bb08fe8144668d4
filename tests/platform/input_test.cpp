// Presses: hit testing, clicks, the control last pressed and the pointer state of a frame.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"

namespace platform {
namespace {

using headless::HeadlessBackend;

// Remembers, per frame, whether the pointer went down.
struct PressWatcher : Component {
  std::vector<std::uint64_t> pressFrames;
  void tick(float) override {
    // The pressed flag holds for a single frame, so each press adds one entry however long it is
    // held.
    if (runtime().pointer().pressed) pressFrames.push_back(runtime().frameCount());
  }
};

// A canvas with two 100 x 60 buttons centred at (-200, 0) and (200, 0). Each click is logged as
// the name and the frame it ran in, such as "Right@3". The handlers capture this, so a Screen must
// stay where it was built and not be copied or moved.
struct Screen {
  Screen() {
    Runtime& rt = backend.runtime();
    canvas = &rt.createObject("Canvas");
    canvas->add<Canvas>();
    panel = &canvas->createChild("Panel");
    left = &addButton("Left", {-200, 0});
    right = &addButton("Right", {200, 0});
  }
  Button& addButton(const std::string& name, Vec2 at) {
    SceneObject& object = panel->createChild(name);
    object.position = at;
    object.size = {100, 60};
    object.add<Image>();
    Button& button = object.add<Button>();
    // The name is captured by value because the parameter may refer to a temporary that ends with
    // the call, while the handler runs frames later.
    button.addClickHandler(
        [this, name] { clicks.push_back(name + "@" + std::to_string(backend.runtime().frameCount())); });
    return button;
  }
  HeadlessBackend backend;
  // The pointers refer to objects made through the backend's runtime and are set in the
  // constructor body. They are not owned here.
  SceneObject* canvas;
  SceneObject* panel;
  Button* left;
  Button* right;
  std::vector<std::string> clicks;
};

TEST(Input, PressByPathClicksOnReleaseInTheFollowingFrameAndSetsTheLastPressed) {
  Screen s;
  Runtime& rt = s.backend.runtime();
  EXPECT_EQ(rt.lastPressed(), nullptr);
  auto& watcher = rt.createObject("W").add<PressWatcher>();
  s.backend.step();
  // The press steps the backend itself: after the one step above, the pointer goes down in frame 2
  // and up in frame 3, which is where the click runs.
  ASSERT_TRUE(s.backend.press("Canvas/Panel/Right"));
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"Right@3"}));
  EXPECT_EQ(watcher.pressFrames, (std::vector<std::uint64_t>{2}));  // the press is seen in the frame it went down
  EXPECT_EQ(rt.lastPressed(), rt.find("Canvas/Panel/Right"));
  // An unknown path is answered with false, so tests should check the result.
  EXPECT_FALSE(s.backend.press("Canvas/Panel/Missing"));
}

TEST(Input, ClickHandlersRunInOrderAndMaySeeTheirOwnControl) {
  Screen s;
  Runtime& rt = s.backend.runtime();
  std::string seen;
  // This handler runs after the logging one added by Screen. The last pressed control is already
  // set by then, so a handler can ask which control it belongs to.
  s.left->addClickHandler([&] { seen = rt.lastPressed() ? rt.lastPressed()->name() : "none"; });
  s.backend.press("Left");
  EXPECT_EQ(s.clicks.size(), 1u);
  EXPECT_EQ(seen, "Left");
}

TEST(Input, AHeldOverReleaseKeepsAnIdleWindowAwake) {
  Screen s;  // nothing on it ticks: only input can change it
  s.backend.step();
  EXPECT_EQ(s.backend.runtime().secondsUntilDue(), std::numeric_limits<double>::infinity());
  const Vec2 at = s.backend.runtime().canvasToScreen({200, 0});
  s.backend.queue(PointerEvent{PointerAction::Down, at.x, at.y, 0});
  // Down and Up are queued for the same frame, but the release is kept for the next one.
  s.backend.queue(PointerEvent{PointerAction::Up, at.x, at.y, 0});
  s.backend.step();
  // A due time of 0 asks for another frame at once. Were it still infinite, a sleeping window
  // would leave the click waiting until some other event came.
  EXPECT_EQ(s.backend.runtime().secondsUntilDue(), 0);
  s.backend.step();
  EXPECT_EQ(s.clicks.size(), 1u);
  EXPECT_EQ(s.backend.runtime().secondsUntilDue(), std::numeric_limits<double>::infinity());
}

TEST(Input, PressThatStartsOnOneControlAndEndsOnAnotherClicksNothing) {
  Screen s;
  const Vec2 left = s.backend.runtime().canvasToScreen({-200, 0});
  const Vec2 right = s.backend.runtime().canvasToScreen({200, 0});
  s.backend.queue(PointerEvent{PointerAction::Down, left.x, left.y, 0});
  s.backend.step();
  // The pointer moves to the other button before it is released. A click needs both ends of the
  // press on the same control, so neither Left nor Right gets one.
  s.backend.queue(PointerEvent{PointerAction::Move, right.x, right.y, 0});
  s.backend.queue(PointerEvent{PointerAction::Up, right.x, right.y, 0});
  s.backend.step();
  EXPECT_TRUE(s.clicks.empty());
}

TEST(Input, DownAndUpInOneFrameClickInTheNext) {
  Screen s;
  auto& watcher = s.backend.runtime().createObject("W").add<PressWatcher>();
  const Vec2 at = s.backend.runtime().canvasToScreen({200, 0});
  s.backend.queue(PointerEvent{PointerAction::Down, at.x, at.y, 0});
  s.backend.queue(PointerEvent{PointerAction::Up, at.x, at.y, 0});
  s.backend.step();
  EXPECT_TRUE(s.clicks.empty());
  // Splitting the pair over two frames lets a component that polls the pointer see even the
  // shortest tap.
  EXPECT_EQ(watcher.pressFrames, (std::vector<std::uint64_t>{1}));
  s.backend.step();
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"Right@2"}));
}

TEST(Input, APressHeldLongRunsTheLongPressOnceAndItsReleaseClicksNothing) {
  Screen s;
  Runtime& rt = s.backend.runtime();
  int longPresses = 0;
  s.right->setLongPressHandler([&] { ++longPresses; });
  const Vec2 right = rt.canvasToScreen({200, 0});
  // Goes down, lets the given time pass and releases, with a step for each event. The Down must be
  // stepped before time advances, or the hold would not have begun.
  const auto holdFor = [&](double seconds) {
    s.backend.queue(PointerEvent{PointerAction::Down, right.x, right.y, 0});
    s.backend.step();
    EXPECT_LE(rt.secondsUntilDue(), Button::kLongPressSeconds) << "an idle window wakes for the long press";
    s.backend.advance(seconds);
    s.backend.queue(PointerEvent{PointerAction::Up, right.x, right.y, 0});
    s.backend.step();
  };
  // The step that takes the release also moves the clock, so the factor stays well under 1 to keep
  // this a short press.
  holdFor(Button::kLongPressSeconds * 0.6);
  EXPECT_EQ(longPresses, 0);
  EXPECT_EQ(s.clicks.size(), 1u) << "a short press clicks";
  holdFor(Button::kLongPressSeconds * 3);
  EXPECT_EQ(longPresses, 1) << "once, however long it is held";
  EXPECT_EQ(s.clicks.size(), 1u) << "the release of a long press clicks nothing";
  EXPECT_EQ(rt.lastPressed(), &s.right->object());

  // Without a handler a held press is a plain click; Minus is the focused control's long press.
  const Vec2 left = rt.canvasToScreen({-200, 0});
  // Left has no long press handler, so the same long hold ends in an ordinary click.
  s.backend.queue(PointerEvent{PointerAction::Down, left.x, left.y, 0});
  s.backend.step();
  s.backend.advance(Button::kLongPressSeconds * 3);
  s.backend.queue(PointerEvent{PointerAction::Up, left.x, left.y, 0});
  s.backend.step();
  EXPECT_EQ(s.clicks.size(), 2u);
  // Keys act on the focused control, so focus is set before each pair of checks; the pointer plays
  // no part here.
  rt.focus().set(s.right);
  s.backend.pressKey(Key::Minus);
  EXPECT_EQ(longPresses, 2);
  s.backend.pressKey(Key::Plus);
  EXPECT_EQ(s.clicks.size(), 3u) << "Plus presses as Enter";
  rt.focus().set(s.left);
  s.backend.pressKey(Key::Minus);
  EXPECT_EQ(s.clicks.size(), 3u) << "Minus on a control without a long press does nothing";
  EXPECT_TRUE(rt.keyPressed(Key::Minus)) << "and reaches the game as a key";
}

TEST(Input, ControlsThatCannotBePressed) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; all they change
    // comes in through the Screen.
    void (*setUp)(Screen&);
  };
  const Case cases[] = {
      {"not interactable", [](Screen& s) { s.right->interactable = false; }},
      {"hidden", [](Screen& s) { s.right->object().hide(); }},
      {"parent hidden", [](Screen& s) { s.panel->hide(); }},
      {"button disabled", [](Screen& s) { s.right->setEnabled(false); }},
      {"covered by a later image",
       [](Screen& s) {
         SceneObject& cover = s.canvas->createChild("Overlay");
         cover.size = {800, 450};
         // A fully transparent image still takes the press: what counts is that it lies on top,
         // not that it can be seen.
         cover.add<Image>().color = kClear;
       }},
  };
  for (const Case& c : cases) {
    // Each case builds its own Screen, so one case's change cannot hide the result of the next.
    Screen s;
    c.setUp(s);
    // Takes canvas coordinates, here the centre of Right, which would click if the setup had
    // changed nothing.
    s.backend.pressAt({200, 0});
    EXPECT_TRUE(s.clicks.empty()) << c.what;
  }
}

TEST(Input, ImageThatLetsPressesThroughAndChildOfAControlBothReachIt) {
  Screen s;
  SceneObject& glass = s.canvas->createChild("Glass");
  glass.size = {800, 450};
  // The glass covers the whole canvas and lies above the panel, so without this flag it would stop
  // the press as the overlay does in the test before.
  glass.add<Image>().blocksPresses = false;
  SceneObject& icon = s.right->object().createChild("Icon");
  icon.size = {20, 20};
  icon.add<Image>();  // drawn over its control; a press on it is the control's
  s.backend.pressAt({200, 0});
  EXPECT_EQ(s.clicks.size(), 1u);
  // The control is recorded, not the icon that was hit.
  EXPECT_EQ(s.backend.runtime().lastPressed(), &s.right->object());
}

TEST(Input, HitAreaFollowsTheWindowSizeAndRotatedControls) {
  Screen s;
  s.backend.setScreenSize({1024, 768});  // 4:3: the canvas is 600 pixels wide and still 450 high
  s.backend.step();
  // Inside Right, whose half height is 30.
  s.backend.pressAt({200, 25});
  EXPECT_EQ(s.clicks.size(), 1u);
  // The turned hit area reaches 30 sideways and 50 up and down. The press at (200, 45) hits only
  // because of the turn; the one at (240, 0) is 40 to the side, which would have hit before and
  // now misses. That makes two clicks in all.
  s.right->object().rotation = 90;  // now 60 wide and 100 high
  s.backend.pressAt({200, 45});
  s.backend.pressAt({240, 0});
  EXPECT_EQ(s.clicks.size(), 2u);
}

TEST(Input, PointerPositionsInScreenCanvasAndWorld) {
  Screen s;
  Runtime& rt = s.backend.runtime();
  // 1280 x 720: 1.6 window pixels per canvas pixel, 72 per world unit.
  s.backend.queue(PointerEvent{PointerAction::Down, 640 + 160, 360 - 72, 0});
  s.backend.step();
  const PointerState& p = rt.pointer();
  EXPECT_TRUE(p.pressed);
  EXPECT_TRUE(p.held);
  EXPECT_FLOAT_EQ(p.canvas.x, 100);
  EXPECT_FLOAT_EQ(p.canvas.y, 45);
  EXPECT_FLOAT_EQ(p.world.x, 160.0f / 72);
  EXPECT_FLOAT_EQ(p.world.y, 1);
  s.backend.step();
  EXPECT_FALSE(rt.pointer().pressed);  // only in the frame it went down
  EXPECT_TRUE(rt.pointer().held);
}

TEST(Input, SecondFingerAndKeys) {
  Screen s;
  Runtime& rt = s.backend.runtime();
  const Vec2 at = rt.canvasToScreen({200, 0});
  // The last field tells the fingers apart. Only pointer 0 drives the pointer state, so this press
  // on Right leaves it untouched.
  s.backend.queue(PointerEvent{PointerAction::Down, at.x, at.y, 1});
  s.backend.queue(KeyEvent{Key::Back, true});
  s.backend.step();
  EXPECT_FALSE(rt.pointer().pressed);
  EXPECT_TRUE(rt.keyPressed(Key::Back));
  EXPECT_FALSE(rt.keyPressed(Key::Enter));
  s.backend.step();
  // A key counts as pressed only in the frame that took its event, with no release needed to clear
  // it.
  EXPECT_FALSE(rt.keyPressed(Key::Back));
  s.backend.queue(QuitEvent{});
  s.backend.step();
  // Quitting is a request that the runtime records; it can still be asked about it afterwards.
  EXPECT_TRUE(rt.quitRequested());
}

TEST(Input, ClickFromCodeKeepsTheRulesOfAPressButNeedsNoHit) {
  Screen s;
  SceneObject& cover = s.canvas->createChild("Cover");
  cover.size = {800, 450};
  cover.add<Image>();
  // The cover would stop a pointer press, but a click from code does no hit test. Interactable and
  // visible are still required, as the refusals below show.
  EXPECT_TRUE(s.right->click());
  EXPECT_EQ(s.backend.runtime().lastPressed(), &s.right->object());
  s.right->interactable = false;
  EXPECT_FALSE(s.right->click());
  s.left->object().hide();
  EXPECT_FALSE(s.left->click());
  // The handler ran inside the call itself, before any step, hence frame 0. The single entry also
  // shows that the refused clicks reached no handler.
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"Right@0"}));
}

TEST(Input, ButtonTintShowsPressedAndDisabledOnItsImage) {
  Screen s;
  const Vec2 at = s.backend.runtime().canvasToScreen({200, 0});
  s.backend.queue(PointerEvent{PointerAction::Down, at.x, at.y, 0});
  s.backend.step();
  // The state is checked between Down and Up, the only time the pressed tint applies.
  EXPECT_TRUE(s.right->pressedNow());
  EXPECT_EQ(s.right->currentTint(), s.right->pressedTint);
  s.backend.queue(PointerEvent{PointerAction::Up, at.x, at.y, 0});
  s.backend.step();
  // The press has ended by now, so the tint can only come from this flag. It takes effect at once,
  // without a step.
  s.right->interactable = false;
  EXPECT_EQ(s.right->currentTint(), s.right->disabledTint);
}

}  // namespace
}  // namespace platform
