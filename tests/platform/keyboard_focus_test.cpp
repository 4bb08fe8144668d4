// Keyboard focus: Tab and arrows move it over the controls a player can press,
// Enter and Space press the focused one, Back the back control, overlays take the scope.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"

namespace platform {
namespace {

using headless::HeadlessBackend;

// Canvas "Canvas" with a 2 x 2 grid of controls, A B over C D.
struct Screen {
  // The controls are made in the order A, B, C, D, and that is the tree order Tab is expected to
  // follow in the tests. One frame runs at the end, so a test starts on a screen that has been
  // through a step.
  Screen() {
    canvas = &backend.runtime().createObject("Canvas");
    canvas->add<Canvas>();
    a = &add(*canvas, "A", {-150, 80});
    b = &add(*canvas, "B", {150, 80});
    c = &add(*canvas, "C", {-150, -80});
    d = &add(*canvas, "D", {150, -80});
    backend.step();
  }
  // Takes the parent as an argument so that the overlays built inside the tests get their controls
  // here too.
  Button& add(SceneObject& parent, const std::string& name, Vec2 at) {
    SceneObject& object = parent.createChild(name);
    object.position = at;
    object.size = {120, 60};
    object.add<Image>();
    Button& button = object.add<Button>();
    // The handler keeps its own copy of the name but only a pointer to this Screen, so a control
    // must not be pressed once its Screen is gone. Each press appends one name, which lets the
    // tests check the order of clicks as well as their number.
    button.addClickHandler([this, name] { clicks.push_back(name); });
    return button;
  }
  Runtime& rt() { return backend.runtime(); }
  // Asks the runtime anew on each call, so a test sees the focus drop to null as soon as a control
  // is disabled, with no frame in between.
  Button* focused() { return rt().focus().current(); }

  HeadlessBackend backend;
  SceneObject* canvas;
  Button *a, *b, *c, *d;
  std::vector<std::string> clicks;
};

TEST(KeyboardFocus, TabWalksTheEnabledControlsInTreeOrderAndWraps) {
  Screen s;
  EXPECT_EQ(s.focused(), nullptr);
  s.b->interactable = false;  // skipped
  s.d->object().hide();       // skipped
  std::vector<Button*> seen;
  // With B and D out, three presses over the two that remain give A, C and then A again.
  for (int i = 0; i < 3; ++i) {
    s.backend.pressKey(Key::Tab);
    seen.push_back(s.focused());
  }
  EXPECT_EQ(seen, (std::vector<Button*>{s.a, s.c, s.a}));
  // Going back from A, the first control left, wraps to C, the last.
  s.backend.pressKey(Key::ShiftTab);
  EXPECT_EQ(s.focused(), s.c);
  EXPECT_FALSE(s.rt().keyPressed(Key::Tab));
}

// Controls the keys work another way: with only those on screen the screen gets every key.
TEST(KeyboardFocus, AControlThatTakesNoFocusIsSkippedAndLeavesTheKeysToTheScreen) {
  Screen s;
  s.b->takesFocus = false;
  s.backend.pressKey(Key::Tab);
  s.backend.pressKey(Key::Tab);
  EXPECT_EQ(s.focused(), s.c) << "B is skipped";
  // B is out already, so nothing is left to focus: C loses the focus it had, Right goes to the
  // game as a plain key, and Enter clicks nothing.
  for (Button* button : {s.a, s.c, s.d}) button->takesFocus = false;
  s.backend.pressKey(Key::Right);
  EXPECT_EQ(s.focused(), nullptr);
  EXPECT_TRUE(s.rt().keyPressed(Key::Right));
  s.backend.pressKey(Key::Enter);
  EXPECT_TRUE(s.clicks.empty());
}

TEST(KeyboardFocus, ArrowsMoveToTheNearestControlInThatDirection) {
  Screen s;
  s.rt().focus().set(s.a);
  struct Step {
    Key key;
    Button* expected;
  };
  // The steps form one walk round the grid, A to B to D to C and back to A. Each starts where the
  // one before ended, so their order matters.
  for (const Step step : {Step{Key::Right, s.b}, Step{Key::Down, s.d}, Step{Key::Left, s.c}, Step{Key::Up, s.a},
                          Step{Key::Up, s.a} /* nothing above: stays */}) {
    s.backend.pressKey(step.key);
    EXPECT_EQ(s.focused(), step.expected);
  }
}

TEST(KeyboardFocus, LeftAndRightPressThePageControlsWhileTheyAreSet) {
  Screen s;
  s.rt().focus().set(s.c);
  // The first argument is the control Left presses, the second the one for Right. Right then Left
  // therefore clicks B and then A.
  s.rt().focus().setPageControls(s.a, s.b);
  s.backend.pressKey(Key::Right);
  s.backend.pressKey(Key::Left);
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(s.focused(), s.c) << "the focus stays where it was";
  s.backend.pressKey(Key::Up);
  EXPECT_EQ(s.focused(), s.a) << "Up and Down still move it";
  // Clearing both gives Left and Right back to the focus: Right now moves it from A to B and adds
  // no click to the two already there.
  s.rt().focus().setPageControls(nullptr, nullptr);
  s.backend.pressKey(Key::Right);
  EXPECT_EQ(s.focused(), s.b);
  EXPECT_EQ(s.clicks.size(), 2u);
}

TEST(KeyboardFocus, TheFocusFollowsThePointersLastPress) {
  Screen s;
  s.rt().focus().set(s.a);
  // The pointer's press clicks D once and also focuses it, so the Enter below clicks it a second
  // time.
  ASSERT_TRUE(s.backend.press("Canvas/D"));
  EXPECT_EQ(s.focused(), s.d);
  s.backend.pressKey(Key::Enter);
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"D", "D"}));
  s.c->takesFocus = false;
  ASSERT_TRUE(s.backend.press("Canvas/C"));
  EXPECT_EQ(s.focused(), s.d) << "a control that takes no focus leaves it where it was";
}

TEST(KeyboardFocus, EnterAndSpacePressTheFocusedControlThroughTheClickPath) {
  Screen s;
  s.rt().focus().set(s.c);
  s.backend.pressKey(Key::Enter);
  s.backend.pressKey(Key::Space);
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"C", "C"}));
  // A key press leaves the same trace as a pointer's: the handler runs and the object is recorded
  // as last pressed.
  EXPECT_EQ(s.rt().lastPressed(), &s.c->object());
  EXPECT_FALSE(s.rt().keyPressed(Key::Space));

  s.c->interactable = false;  // a disabled control is no longer focused: the key reaches the game
  s.backend.pressKey(Key::Enter);
  EXPECT_EQ(s.clicks.size(), 2u);
  EXPECT_TRUE(s.rt().keyPressed(Key::Enter));
}

TEST(KeyboardFocus, BackPressesTheBackControlOnlyWhileItCanBePressed) {
  Screen s;
  s.backend.pressKey(Key::Back);
  EXPECT_TRUE(s.rt().keyPressed(Key::Back)) << "no back control: a plain key";
  // Nothing has the focus in this test, so the back control is pressed without needing it.
  s.rt().focus().setBackControl(s.a);
  s.backend.pressKey(Key::Back);
  EXPECT_EQ(s.clicks, std::vector<std::string>{"A"});
  s.a->interactable = false;
  s.backend.pressKey(Key::Back);
  EXPECT_EQ(s.clicks.size(), 1u);
}

// The machine's spin control: Space presses it whatever has the focus, Enter the focused one.
TEST(KeyboardFocus, SpacePressesItsOwnControlWhileItsScreenHasTheScope) {
  Screen s;
  // The Space control and the focus are set to different controls on purpose: Space must click A
  // and Enter D.
  s.rt().focus().setSpaceControl(s.a);
  s.rt().focus().set(s.d);
  s.backend.pressKey(Key::Space);
  s.backend.pressKey(Key::Enter);
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"A", "D"}));
  s.a->interactable = false;
  s.backend.pressKey(Key::Space);
  EXPECT_EQ(s.clicks.size(), 2u) << "Space never falls to the focused control";
  EXPECT_TRUE(s.rt().keyPressed(Key::Space)) << "it reaches the game as a key";

  s.a->interactable = true;
  SceneObject& overlay = s.rt().createObject("Overlay");
  overlay.add<Canvas>();
  Button& ok = s.add(overlay, "Ok", {0, 0});
  s.rt().focus().set(&ok);
  s.backend.step();
  s.backend.pressKey(Key::Space);
  EXPECT_EQ(s.clicks.back(), "Ok") << "an overlay with controls has Space for its focus";
  // A is not set as the Space control again after this, so its click below shows that the setting
  // outlived the overlay.
  overlay.destroy();
  s.backend.step();
  s.backend.pressKey(Key::Space);
  EXPECT_EQ(s.clicks.back(), "A");
}

TEST(KeyboardFocus, AnOverlayWithControlsTakesTheScopeUntilItGoes) {
  Screen s;
  s.rt().focus().set(s.a);
  // Both A's focus and D as back control belong to the covered screen, so neither Enter nor Back
  // may click anything while the overlay is up.
  s.rt().focus().setBackControl(s.d);
  SceneObject& overlay = s.rt().createObject("Overlay");
  overlay.add<Canvas>();
  Button& ok = s.add(overlay, "Ok", {0, 0});
  s.backend.step();

  EXPECT_EQ(s.focused(), nullptr) << "the screen's focus is covered";
  s.backend.pressKey(Key::Enter);
  s.backend.pressKey(Key::Back);
  EXPECT_TRUE(s.clicks.empty());
  s.backend.pressKey(Key::Tab);
  EXPECT_EQ(s.focused(), &ok);
  s.backend.pressKey(Key::Tab);
  EXPECT_EQ(s.focused(), &ok) << "only the overlay's controls take the focus";
  s.backend.pressKey(Key::Space);
  EXPECT_EQ(s.clicks, std::vector<std::string>{"Ok"});

  overlay.destroy();
  s.backend.step();
  EXPECT_EQ(s.focused(), s.a) << "the screen gets the keys back, and its focus";
  // Tab continues from the restored A to B; had the focus been lost, it would have started over at
  // A.
  s.backend.pressKey(Key::Tab);
  EXPECT_EQ(s.focused(), s.b);
}

// A bonus round gives its first pick the focus; once it hands back, Enter spins again.
TEST(KeyboardFocus, AnOverlayThatSetsItsOwnFocusGivesTheScreensBackWhenItGoes) {
  Screen s;
  s.rt().focus().set(s.b);
  SceneObject& overlay = s.rt().createObject("Overlay");
  overlay.add<Canvas>();
  Button& pick = s.add(overlay, "Pick", {0, 0});
  // B had the focus first. Setting it on the overlay's control must not forget B, which Enter
  // clicks at the end without another call to set.
  s.rt().focus().set(&pick);
  s.backend.step();
  EXPECT_EQ(s.focused(), &pick);
  pick.interactable = false;
  EXPECT_EQ(s.focused(), nullptr) << "the screen below stays covered while the overlay is up";

  overlay.destroy();
  s.backend.step();
  s.backend.pressKey(Key::Enter);
  EXPECT_EQ(s.clicks, std::vector<std::string>{"B"});
  s.rt().focus().set(s.d);
  s.d->interactable = false;
  EXPECT_EQ(s.focused(), nullptr) << "a new focus on the screen replaces the one it kept";
}

TEST(KeyboardFocus, TheRingIsDrawnAroundTheFocusedControlOnly) {
  Screen s;
  // Recognises the ring by colour alone: a rectangle with green above 0.8 and blue below 0.3. A
  // new ring colour outside that range would make this find nothing.
  auto rings = [&s] {
    std::vector<RectItem> found;
    for (const DrawItem& item : s.backend.drawList().items)
      if (const auto* rect = std::get_if<RectItem>(&item); rect && rect->color.g > 0.8f && rect->color.b < 0.3f)
        found.push_back(*rect);
    return found;
  };
  EXPECT_TRUE(rings().empty());
  s.rt().focus().set(s.b);
  s.backend.step();
  const std::vector<RectItem> edges = rings();
  // The ring is four rectangles, one for each edge, with the top first and the bottom second. The
  // check is fatal because those two are read by index next.
  ASSERT_EQ(edges.size(), 4u);
  // B sits at canvas (150, 80), 120 x 60: at 1280 x 720 (1.6 pixels each) that is x 784..976, y 184..280.
  const PixelRect top = edges[0].rect, bottom = edges[1].rect;
  // B's centre is at x 640 + 150 x 1.6 = 880 and y 360 - 80 x 1.6 = 232, with half sizes 96 and
  // 48. The top edge must reach past both sides of B yet end at or above 184, so that it frames
  // the control without covering it.
  EXPECT_LT(top.x, 784);
  EXPECT_LT(top.y, 184);
  EXPECT_GT(top.x + top.w, 976);
  EXPECT_LE(top.y + top.h, 184);
  EXPECT_GE(bottom.y, 280);
  s.b->object().hide();
  s.backend.step();
  EXPECT_TRUE(rings().empty());
}

}  // namespace
}  // namespace platform
