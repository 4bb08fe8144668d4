// What a frame draws: the camera and canvas mapping to window pixels, order, and the revision.

#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/sprite_display.h"

namespace platform {
namespace {

using headless::HeadlessBackend;
using headless::HeadlessConfig;

// Pivots are fractions of the size with y up: (0.5, 0) is the bottom centre and the default is the
// middle. As a world sprite, 45 of these pixels make one unit, so 90 x 45 covers 2 x 1 units.
SpriteRef sprite(float w, float h, float pivotX = 0.5f, float pivotY = 0.5f) {
  return std::make_shared<Sprite>(Sprite{"box", "", "", w, h, pivotX, pivotY, {}});
}

// Takes window pixels with y down, so x and y are the top left corner. The tolerance absorbs float
// rounding from scales such as 768 / 450. A failure is reported at a line in this helper, so a
// caller that loops over cases needs a SCOPED_TRACE to tell which one failed.
void expectRect(const PixelRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3);
  EXPECT_NEAR(r.y, y, 1e-3);
  EXPECT_NEAR(r.w, w, 1e-3);
  EXPECT_NEAR(r.h, h, 1e-3);
}

TEST(DrawList, CanvasFillsTheWindowHeightOnEveryAspect) {
  struct Case {
    ScreenSize screen;
    float scale;  // window pixels per canvas pixel
  };
  // The scale is the window height over 450, whatever the width: 720 / 450 = 1.6 and 900 / 450 =
  // 2. The three windows are 16:9, a narrower one and a wider one.
  for (const Case& c : {Case{{1280, 720}, 1.6f}, Case{{1024, 768}, 768.0f / 450}, Case{{2000, 900}, 2.0f}}) {
    HeadlessBackend backend(HeadlessConfig::sized(c.screen));
    SceneObject& canvas = backend.runtime().createObject("Canvas");
    canvas.add<Canvas>();
    SceneObject& box = canvas.createChild("Box");
    box.position = {100, 50};
    box.size = {200, 100};
    box.add<Image>().color = {1, 0, 0, 1};
    backend.step();
    const auto& items = backend.drawList().items;
    // An ASSERT, because the index below would be undefined behaviour on an empty list.
    ASSERT_EQ(items.size(), 1u);
    // An Image without a sprite draws as a plain coloured rectangle; std::get throws if the item
    // is of another kind.
    const auto& rect = std::get<RectItem>(items[0]);
    const float cx = static_cast<float>(c.screen.width) / 2, cy = static_cast<float>(c.screen.height) / 2;
    // The canvas origin is the window centre with y up. The box centre (100, 50) less half its
    // size puts the left edge at 0, and 50 + 50 puts the top at 100. At 1.6 that gives x = 640, y
    // = 360 - 160 = 200 and a size of 320 x 160.
    expectRect(rect.rect, cx + 0 * c.scale, cy - 100 * c.scale, 200 * c.scale, 100 * c.scale);
    EXPECT_EQ(rect.color, (Color{1, 0, 0, 1}));
    // The viewport stays 800 canvas pixels wide even when the window is not: 1600 of 2000 pixels
    // in the widest case, and about 1365 in the 1024 pixel window, which is more than it can show.
    EXPECT_NEAR(backend.drawList().viewport.w, 800 * c.scale, 1e-3);
  }
}

// What a tool outside the game reads to find controls: the window pixels each one covers as
// drawn (rotated rects by their bounds), its text, and whether it can be pressed.
TEST(DrawList, ShownObjectsListActiveLabelsAndButtonsWhereTheyAreDrawn) {
  HeadlessBackend backend(HeadlessConfig::sized({1280, 720}));  // 1.6 window pixels per canvas pixel
  Runtime& rt = backend.runtime();
  SceneObject& canvas = rt.createObject("Canvas");
  canvas.add<Canvas>();
  SceneObject& spin = canvas.createChild("Spin");
  spin.position = {100, 50};
  spin.size = {200, 100};
  spin.add<Image>();
  Button& button = spin.add<Button>();
  // A button that cannot be pressed must still be listed; only its flag changes.
  button.interactable = false;
  SceneObject& caption = spin.createChild("Caption");
  // With no position of its own the caption is centred on its parent, at canvas (100, 50).
  caption.size = {100, 20};
  caption.add<Label>().text = "SPIN";
  SceneObject& turned = canvas.createChild("Turned");
  turned.rotation = 90;
  turned.size = {40, 10};
  turned.add<Label>().text = "up";
  SceneObject& hidden = canvas.createChild("Hidden");
  hidden.size = {40, 10};
  hidden.add<Label>().text = "gone";
  // An inactive object drops out of the list even though it has a label.
  hidden.setActive(false);
  SceneObject& picture = canvas.createChild("Picture");  // neither a label nor a button
  picture.size = {10, 10};
  picture.add<Image>();
  backend.step();

  const std::vector<Runtime::ShownObject> shown = rt.shownObjects();
  // Five objects sit under the canvas, but Hidden is inactive and Picture has neither label nor
  // button. The entries follow tree order, which the indexes below rely on.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].path, "Canvas/Spin");
  expectRect(shown[0].bounds, 640 + (100 - 100) * 1.6f, 360 - (50 + 50) * 1.6f, 200 * 1.6f, 100 * 1.6f);
  EXPECT_TRUE(shown[0].button);
  EXPECT_FALSE(shown[0].interactable);
  // The button reports only its own text; the caption's "SPIN" belongs to the child's entry.
  EXPECT_EQ(shown[0].text, "");
  EXPECT_EQ(shown[1].path, "Canvas/Spin/Caption");
  expectRect(shown[1].bounds, 640 + (100 - 50) * 1.6f, 360 - (50 + 10) * 1.6f, 100 * 1.6f, 20 * 1.6f);
  EXPECT_EQ(shown[1].text, "SPIN");
  EXPECT_FALSE(shown[1].button);
  EXPECT_EQ(shown[2].path, "Canvas/Turned");
  // Turned by 90 degrees, the 40 x 10 label covers 10 x 40 canvas pixels round the centre, so the
  // bounds are (632, 328) with a size of 16 x 64.
  expectRect(shown[2].bounds, 640 - 5 * 1.6f, 360 - 20 * 1.6f, 10 * 1.6f, 40 * 1.6f);

  button.interactable = true;
  // The list is asked for again because the earlier vector is a snapshot. No step is needed for
  // the new flag to show.
  EXPECT_TRUE(rt.shownObjects()[0].interactable);
}

TEST(DrawList, WorldSpritesUseTheCameraAndSitOnTheirPivot) {
  HeadlessBackend backend(HeadlessConfig::sized({1280, 720}));
  Runtime& rt = backend.runtime();
  SceneObject& jaguar = rt.createObject("Jaguar");
  jaguar.position = {2, -1};
  jaguar.scale = {-1, 2};  // mirrored and stretched
  auto& display = jaguar.add<SpriteDisplay>();
  display.sprite = sprite(90, 45, 0.5f, 0);  // 2 x 1 units, pivot at the bottom centre
  // These bounds are in world units and leave out the object's scale of (-1, 2). They can be read
  // before the first step.
  EXPECT_EQ(display.bounds(), (Vec2{2, 1}));
  backend.step();
  const auto& item = std::get<SpriteItem>(backend.drawList().items.at(0));
  // 72 window pixels per unit: the pivot lands at (640 + 144, 360 + 72); the sprite is 144 x 144 above it.
  expectRect(item.dest, 640 + 144 - 72, 360 + 72 - 144, 144, 144);
  // Mirroring travels as a flag, so the destination keeps a positive width.
  EXPECT_TRUE(item.flipX);
  EXPECT_NEAR(item.rotation, 0, 1e-4);
  // The item's pivot is in window pixels from the top left of dest: 72 is half the width, and 144
  // is the bottom edge.
  EXPECT_NEAR(item.pivotX, 72, 1e-3);
  EXPECT_NEAR(item.pivotY, 144, 1e-3);

  // This is half the height of the view in units, so a pixel scale of 720 / (2 * 10) = 36 per unit
  // replaces the earlier 72.
  rt.camera().orthographicSize = 10;  // twice the view: everything half the size
  rt.camera().position = {2, -1};
  backend.step();
  const auto& zoomed = std::get<SpriteItem>(backend.drawList().items.at(0));
  // The camera now sits on the object, so the pivot lands at the window centre. The 2 x 2 unit
  // sprite is 72 pixels square and stands above that point.
  expectRect(zoomed.dest, 640 - 36, 360 - 72, 72, 72);
}

// World sprites sort by their order, a canvas as one block by its own; ties keep tree order.
TEST(DrawList, SortsWorldSpritesAndWholeCanvasesByOrderThenTreeOrder) {
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  // Red carries the order divided by ten, so the loop at the end can tell from the tint which
  // sprite was drawn. Keep the orders distinct where the sprites must be told apart.
  auto addSprite = [&](const char* name, int order, SceneObject* parent) -> SceneObject& {
    SceneObject& object = rt.createObject(name, parent);
    auto& display = object.add<SpriteDisplay>();
    display.sprite = sprite(10, 10);
    display.order = order;
    display.color = {static_cast<float>(order) / 10, 0, 0, 1};
    return object;
  };
  // Leaves the canvas at its default order, so it ties with the sprites of order 0 and tree order
  // decides.
  auto addCanvas = [&](const char* text) -> SceneObject& {
    SceneObject& canvas = rt.createObject("Canvas");
    canvas.add<Canvas>();
    SceneObject& label = canvas.createChild("Label");
    label.size = {100, 40};
    label.add<Label>().text = text;
    return canvas;
  };
  addSprite("Background", 0, nullptr);
  addCanvas("screen");
  addSprite("Front", 5, nullptr);
  addSprite("Back", -1, nullptr);
  // Orders 3 and 4 are used by no other sprite, so a hidden or disabled one that was drawn would
  // show up as its own entry before "5".
  addSprite("Hidden", 3, nullptr).hide();
  addSprite("Disabled", 4, nullptr).get<SpriteDisplay>()->setEnabled(false);
  SceneObject& overlay = rt.createObject("Overlay");  // created later, as a bonus screen is
  addSprite("Jaguar", 0, &overlay);
  SceneObject& overlayCanvas = addCanvas("overlay");
  // Moving the canvas under Overlay places it after Jaguar, and the drawn order follows this new
  // place in the tree.
  overlayCanvas.setParent(&overlay);
  // Its order of 9 would put it after Front if it counted among the world sprites; within the
  // canvas it is ignored, so "9" comes before "5".
  addSprite("UnderCanvas", 9, &overlayCanvas);  // inside a canvas: drawn in its tree order
  backend.step();

  std::vector<std::string> drawn;
  for (const DrawItem& item : backend.drawList().items) {
    if (const auto* text = std::get_if<TextItem>(&item)) drawn.push_back(text->text);
    if (const auto* picture = std::get_if<SpriteItem>(&item))
      drawn.push_back(std::to_string(static_cast<int>(picture->tint.r * 10)));
  }
  // Back(-1), Background(0), screen canvas(0), Jaguar(0), overlay canvas(0) with its sprite, Front(5).
  EXPECT_EQ(drawn, (std::vector<std::string>{"-1", "0", "screen", "0", "overlay", "9", "5"}));
}

TEST(DrawList, LabelsScaleWithTheCanvasAndTintsPassDown) {
  HeadlessBackend backend(HeadlessConfig::sized({1600, 900}));
  Runtime& rt = backend.runtime();
  SceneObject& canvas = rt.createObject("Canvas");
  canvas.add<Canvas>();
  SceneObject& panel = canvas.createChild("Panel");
  // The tint multiplies into the descendants: the label's alpha of 1 becomes 0.5, and so does that
  // of its outline.
  panel.pose.tint = kWhite.withAlpha(0.5f);  // as a fading animation leaves it
  SceneObject& text = panel.createChild("Text");
  text.size = {300, 50};
  // The uneven scale shows that the font and outline follow the vertical factor, while the box
  // uses both: 300 * 2 * 1 = 600 wide and 50 * 2 * 2 = 200 high.
  text.scale = {1, 2};
  auto& label = text.add<Label>();
  label.text = "AGUARDE\nPARA MAIS";
  label.fontSize = 20;
  label.color = {1, 1, 0, 1};
  label.hAlign = HAlign::Left;
  label.outline = 1.5f;
  backend.step();
  const auto& item = std::get<TextItem>(backend.drawList().items.at(0));
  EXPECT_NEAR(item.fontSize, 20 * 2 * 2, 1e-3);  // 2 window pixels per canvas pixel, scale 2
  expectRect(item.rect, 800 - 300, 450 - 100, 600, 200);
  EXPECT_EQ(item.color, (Color{1, 1, 0, 0.5f}));
  EXPECT_EQ(item.hAlign, HAlign::Left);
  EXPECT_NEAR(item.outline, 1.5f * 2 * 2, 1e-4);
  EXPECT_EQ(item.outlineColor, (Color{0, 0, 0, 0.5f}));
}

TEST(DrawList, LargerTextGrowsTheBoxOfAFreeLabelAndKeepsTheBoxOfOneOnAPlate) {
  struct Case {
    const char* what;
    Vec2 plate;     // {0, 0}: the label hangs free
    PixelRect box;  // in the 800 x 450 window, y down
  };
  // A label 100 x 20 at the window's centre (400, 225); grown by 1.25 it would be 125 x 25.
  const Case cases[] = {
      {"free", {0, 0}, {337.5f, 212.5f, 125, 25}},
      {"on a roomy plate", {200, 60}, {350, 215, 100, 20}},
      {"on a tight plate", {110, 22}, {350, 215, 100, 20}},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend(HeadlessConfig::sized({800, 450}));
    Runtime& rt = backend.runtime();
    SceneObject& canvas = rt.createObject("Canvas");
    canvas.add<Canvas>();
    SceneObject& parent = canvas.createChild("Plate");
    // A free label gets a parent with neither size nor image, so nothing behind it limits its
    // growth.
    if (c.plate.x > 0) {
      parent.size = c.plate;
      parent.add<Image>().sprite = sprite(c.plate.x, c.plate.y);
    }
    SceneObject& text = parent.createChild("Text");
    text.size = {100, 20};
    text.add<Label>().text = "1000";
    text.get<Label>()->fontSize = 16;
    rt.setTextScale(1.25f);
    backend.step();
    const auto& items = backend.drawList().items;
    // The label is drawn after its plate, so it is the last item with or without one.
    const auto& item = std::get<TextItem>(items.back());
    SCOPED_TRACE(c.what);
    // The font grows to 16 * 1.25 = 20 in all three cases; only the box depends on the plate.
    EXPECT_NEAR(item.fontSize, 20, 1e-3);
    expectRect(item.rect, c.box.x, c.box.y, c.box.w, c.box.h);
    rt.setTextScale(1);
    backend.step();
    // Going back to 1 must restore the original box, so growth may not be written into the
    // object's own size, where repeated steps would also add it up.
    expectRect(std::get<TextItem>(backend.drawList().items.back()).rect, 350, 215, 100, 20);
  }
}

TEST(DrawList, RevisionChangesOnlyWithTheContentOrTheScreen) {
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  SceneObject& canvas = rt.createObject("Canvas");
  canvas.add<Canvas>();
  SceneObject& text = canvas.createChild("Text");
  text.size = {100, 40};
  auto& label = text.add<Label>();
  label.text = std::string("0");  // g++ 12 warns falsely (-Wrestrict) on assigning a short literal here
  backend.step();
  const std::uint64_t first = backend.drawList().revision;
  // Three more frames with nothing changed must leave the revision alone, so a reader can compare
  // it to tell whether a redraw is needed.
  backend.step(3);
  EXPECT_EQ(backend.drawList().revision, first);
  EXPECT_EQ(rt.secondsUntilDue(), std::numeric_limits<double>::infinity());  // nothing ticks: the window may sleep
  label.text = std::string("1");
  backend.step();
  // One changed frame adds exactly one, however many items it holds.
  EXPECT_EQ(backend.drawList().revision, first + 1);
  // The label is untouched here; the new window size alone moves the revision on.
  backend.setScreenSize({800, 450});
  backend.step();
  EXPECT_EQ(backend.drawList().revision, first + 2);
}

TEST(DrawList, SecondsUntilDueFollowsRoutinesAndTickingComponents) {
  struct Waiter : Component {
    // Without this override the component would count as ticking, and the due time would be 0
    // instead of the routine's wait.
    bool needsTick() const override { return false; }
    void start() override {
      // The lambda is a temporary that is gone once the routine is suspended. It captures nothing,
      // so the coroutine has nothing left to dangle; a capture added here would.
      startRoutine([]() -> Routine { co_await wait(2.0); }());
    }
  };
  struct Ticker : Component {};
  // Each step moves the clock by half a second.
  HeadlessBackend backend(HeadlessConfig::sized({1280, 720}, 0.5));
  Runtime& rt = backend.runtime();
  rt.createObject("W").add<Waiter>();
  EXPECT_EQ(rt.secondsUntilDue(), 0);  // a start is pending
  backend.step();
  // The routine starts during this step, so the whole wait is still ahead; the next step takes it
  // from 2.0 to 1.5.
  EXPECT_NEAR(rt.secondsUntilDue(), 2.0, 1e-9);
  backend.step();
  EXPECT_NEAR(rt.secondsUntilDue(), 1.5, 1e-9);
  rt.createObject("T").add<Ticker>();
  backend.step();
  // A component that ticks wants every frame, which outweighs the routine's remaining wait.
  EXPECT_EQ(rt.secondsUntilDue(), 0);
}

TEST(DrawList, ImagePreservingAspectFitsInsideItsRect) {
  HeadlessBackend backend(HeadlessConfig::sized({800, 450}));
  SceneObject& canvas = backend.runtime().createObject("Canvas");
  canvas.add<Canvas>();
  SceneObject& picture = canvas.createChild("Picture");
  picture.size = {200, 100};
  auto& image = picture.add<Image>();
  image.sprite = sprite(50, 50);
  image.preserveAspect = true;
  backend.step();
  const auto& item = std::get<SpriteItem>(backend.drawList().items.at(0));
  // The square sprite grows to the largest square inside 200 x 100, which is 100 x 100, and stays
  // centred in the rect. The window is 450 high, so canvas and window pixels are the same size.
  expectRect(item.dest, 400 - 50, 225 - 50, 100, 100);
  // The pivot follows the fitted size, not the sprite's own: half of 100, where half of the sprite
  // would be 25.
  EXPECT_NEAR(item.pivotX, 50, 1e-3);
}

}  // namespace
}  // namespace platform
