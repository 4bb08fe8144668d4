// The scene tree: finding, creating, destroying, screen loads and the start order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug_assert.h"
#include "platform/headless/headless_backend.h"

namespace platform {
namespace {

using headless::HeadlessBackend;

// Writes "start:name" and "tick:name" into a shared journal.
class Journal : public Component {
 public:
  // Borrowed from the test, which must keep the list alive while the backend steps. start() and
  // tick() write through it unchecked, so it has to be set before the first frame in which the
  // component is active.
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  bool awoken = false;

 protected:
  // Runs inside add(), before the caller can set `journal`, so it may only set the flag.
  void awake() override { awoken = true; }
  void start() override { journal->push_back("start:" + tag); }
  void tick(float) override { journal->push_back("tick:" + tag); }
};

// The list and tag are filled in after add() returns. That is early enough, because start() waits
// for a frame.
Journal& addJournal(SceneObject& object, std::vector<std::string>& journal, std::string tag) {
  auto& j = object.add<Journal>();
  j.journal = &journal;
  j.tag = std::move(tag);
  return j;
}

TEST(Scene, FindsByPathNameAndChildIndexAndMissesQuietly) {
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  SceneObject& canvas = rt.createObject("Canvas");
  SceneObject& panel = canvas.createChild("Panel");
  // The names are one ahead of the indices, so a mix-up of the two shows: child(0) is "1" and
  // child(1) is "2".
  SceneObject& first = panel.createChild("1");
  SceneObject& second = panel.createChild("2");
  SceneObject& deep = second.createChild("Value");
  rt.createObject("m");

  EXPECT_EQ(rt.find("Canvas/Panel/2"), &second);
  EXPECT_EQ(rt.find("Value"), &deep);          // a bare name anywhere in the tree
  EXPECT_EQ(rt.find("Panel/2/Value"), &deep);  // a path may start below a root
  EXPECT_EQ(panel.find("2/Value"), &deep);
  EXPECT_EQ(panel.child(0), &first);
  EXPECT_EQ(panel.child(1), &second);
  EXPECT_EQ(deep.path(), "Canvas/Panel/2/Value");

  EXPECT_EQ(rt.find("Canvas/Panel/3"), nullptr);
  EXPECT_EQ(rt.find("Nowhere"), nullptr);
  EXPECT_EQ(rt.find(""), nullptr);
  // An empty part between slashes matches nothing; it is not skipped.
  EXPECT_EQ(rt.find("Canvas//Panel"), nullptr);
  EXPECT_EQ(panel.child(2), nullptr);
  EXPECT_EQ(panel.find(""), nullptr);
  // The object exists but has no Journal, which gives null just like a missing object.
  EXPECT_EQ(rt.findComponent<Journal>("Canvas"), nullptr);
}

TEST(Scene, HiddenObjectsAreFoundButNeitherStartNorTick) {
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  std::vector<std::string> journal;
  SceneObject& parent = rt.createObject("Parent");
  SceneObject& child = parent.createChild("Child");
  addJournal(child, journal, "child");
  parent.hide();
  backend.step(2);
  EXPECT_EQ(rt.find("Child"), &child);
  // Hiding the parent leaves the child's own flag set and only makes it inactive through the tree,
  // so showing the parent is enough to bring it back.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_TRUE(journal.empty());

  parent.show();
  backend.step();
  // The start was put off, not lost: it comes in the first frame the object is active, ahead of
  // that frame's tick.
  EXPECT_EQ(journal, (std::vector<std::string>{"start:child", "tick:child"}));
}

TEST(Scene, StartsRunBeforeFirstTicksInCreationOrder) {
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  std::vector<std::string> journal;
  SceneObject& b = rt.createObject("B");
  SceneObject& a = rt.createObject("A");
  Journal& first = addJournal(b, journal, "b1");
  addJournal(a, journal, "a");
  addJournal(b, journal, "b2");
  EXPECT_TRUE(first.awoken);  // at once, when added
  EXPECT_FALSE(first.started());
  backend.step();
  // The order is that in which components were added across the whole scene, not object by object:
  // "b2" comes after "a" although B was made first. All three starts precede the first tick, so a
  // tick can rely on the others having started.
  EXPECT_EQ(journal, (std::vector<std::string>{"start:b1", "start:a", "start:b2", "tick:b1", "tick:a", "tick:b2"}));
}

TEST(Scene, ComponentCreatedDuringATickStartsBeforeTheDrawAndTicksNextFrame) {
  struct Spawner : Component {
    std::vector<std::string>* journal = nullptr;
    void tick(float) override {
      // Limited to frame 1, so a second Late does not blur the journal of frame 2.
      if (runtime().frameCount() == 1) addJournal(runtime().createObject("Late"), *journal, "late");
    }
  };
  HeadlessBackend backend;
  std::vector<std::string> journal;
  backend.runtime().createObject("S").add<Spawner>().journal = &journal;
  backend.step();
  // Late was added while the ticks of this frame were running: it gets its start in the same frame
  // but no tick until the next.
  EXPECT_EQ(journal, (std::vector<std::string>{"start:late"}));
  backend.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"start:late", "tick:late"}));
}

TEST(Scene, DestroyTakesEffectAtTheEndOfTheFrameWithEverythingBelow) {
  struct DestroyOnTick : Component {
    Handle<SceneObject> target;
    bool seenAfterDestroy = false;
    void tick(float) override {
      if (!target) return;
      target->destroy();
      // Three things hold between destroy() and the end of the frame: the handle still points to
      // the object, the object says it is going, and a search no longer returns it.
      seenAfterDestroy = target && target->destroying() && runtime().find("Doomed") == nullptr;
    }
  };
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  std::vector<std::string> journal;
  auto& killer = rt.createObject("Killer").add<DestroyOnTick>();  // ticks first
  SceneObject& doomed = rt.createObject("Doomed");
  SceneObject& child = doomed.createChild("Child");
  Handle<Journal> childJournal = &addJournal(child, journal, "child");
  Handle<SceneObject> childHandle = &child;
  killer.target = &doomed;
  backend.step();
  EXPECT_TRUE(killer.seenAfterDestroy);  // still there, marked, no longer found
  // Destroying the parent took the child and its component with it, though only the parent was
  // named.
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(childJournal);
  EXPECT_EQ(rt.rootCount(), 1u);
  // Started, but destroyed before its tick came round: a destroyed object ticks no more.
  EXPECT_EQ(journal, (std::vector<std::string>{"start:child"}));
}

TEST(Scene, HandlesTurnNullWhenTheirTargetIsDestroyed) {
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  SceneObject& object = rt.createObject("Thing");
  Handle<SceneObject> objectHandle = &object;
  Handle<Journal> componentHandle = &object.add<Journal>();
  // A handle to a base class follows the same target, and so turns null along with the handle it
  // was made from.
  Handle<Component> asBase = componentHandle;
  std::vector<std::string> journal;
  // Needed before any step, since a started Journal writes through this pointer.
  componentHandle->journal = &journal;
  EXPECT_TRUE(objectHandle);
  EXPECT_EQ(asBase.get(), componentHandle.get());
  object.destroy();
  EXPECT_TRUE(objectHandle);  // until the end of the frame
  backend.step();
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(componentHandle);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(objectHandle.get(), nullptr);
}

TEST(Scene, ScreenLoadReplacesEverythingNotKeptAtTheEndOfTheFrame) {
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  std::vector<std::string> journal;
  // The builder runs when the screen is loaded, not here. It refers to the local journal, so the
  // journal must outlive the last load.
  rt.registerScreen("First", [&](Runtime& r) { addJournal(r.createObject("FirstRoot"), journal, "first"); });
  rt.registerScreen("Second", [&](Runtime& r) { addJournal(r.createObject("SecondRoot"), journal, "second"); });
  SceneObject& keeper = rt.createObject("m");
  keeper.createChild("Kid").keepAcrossLoads();  // keeps the whole root
  rt.loadScreen("First");
  // loadScreen() only notes the request. Code that asks for a load in mid-frame can go on using
  // its own objects until the frame ends.
  EXPECT_EQ(rt.find("FirstRoot"), nullptr);  // not before the end of the frame
  backend.step();
  ASSERT_NE(rt.find("FirstRoot"), nullptr);
  EXPECT_EQ(rt.currentScreen(), "First");
  EXPECT_EQ(journal, (std::vector<std::string>{"start:first"}));  // started before its first draw

  Handle<SceneObject> firstRoot = rt.find("FirstRoot");
  rt.camera().orthographicSize = 8;
  rt.loadScreen("Second");
  backend.step();
  EXPECT_FALSE(firstRoot);
  EXPECT_NE(rt.find("m/Kid"), nullptr);
  EXPECT_NE(rt.find("SecondRoot"), nullptr);
  EXPECT_FLOAT_EQ(rt.camera().orthographicSize, kDefaultOrthographicSize);  // each screen sets up its own
  // "tick:first" comes from the frame at whose end the screens were exchanged: the old screen gets
  // its full last frame, then the new one is built and started but not yet ticked.
  EXPECT_EQ(journal, (std::vector<std::string>{"start:first", "tick:first", "start:second"}));
}

TEST(Scene, KeptObjectKeepsItsRoutinesAcrossLoads) {
  struct Counter : Component {
    int steps = 0;
    void start() override {
      // The component is passed as an argument instead of being captured. Captures live in the
      // lambda object, which is gone once this statement ends, while arguments are stored with the
      // suspended routine.
      startRoutine([](Counter& self) -> Routine {
        for (;;) {
          co_await wait(0.1);
          ++self.steps;
          if (self.steps == 2) self.runtime().loadScreen("Menu");
        }
      }(*this));
    }
  };
  HeadlessBackend backend(headless::HeadlessConfig::sized({1280, 720}, 0.1));
  Runtime& rt = backend.runtime();
  rt.registerScreen("Menu", [](Runtime& r) { r.createObject("MenuRoot"); });
  SceneObject& m = rt.createObject("m");
  m.keepAcrossLoads();
  Counter& counter = m.add<Counter>();
  SceneObject& scratch = rt.createObject("Scratch");
  Handle<SceneObject> scratchHandle = &scratch;
  backend.step(5);
  // start() runs in frame 1, and the waits end in frames 2, 3, 4 and 5. The second step, in frame
  // 3, asks for the load, so steps 3 and 4 show the routine going on after it.
  EXPECT_EQ(counter.steps, 4);
  // Scratch was not kept; its loss shows that the load really cleared the scene.
  EXPECT_FALSE(scratchHandle);
  EXPECT_EQ(rt.currentScreen(), "Menu");
}

TEST(Scene, UnknownScreenStopsADebugBuildAndIsLoggedAndIgnoredInRelease) {
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  SceneObject& survivor = rt.createObject("Survivor");
  if (kDebugAssertions) {
    // The death test runs the call in a separate process, so this one goes on. The return skips
    // the release checks, where the same call would stop the test.
    EXPECT_DEATH(rt.loadScreen("Nope"), "not registered");
    return;
  }
  rt.loadScreen("Nope");
  backend.step();
  // The failed load must not clear the scene: nothing would be there to replace it.
  EXPECT_EQ(rt.find("Survivor"), &survivor);
  ASSERT_EQ(backend.log().lines().size(), 1u);
  EXPECT_NE(backend.log().lines()[0].find("Nope"), std::string::npos);
}

TEST(Scene, ADeadHandleDereferencedStopsADebugBuild) {
  if (!kDebugAssertions) GTEST_SKIP() << "debug assertions are off in this build";
  HeadlessBackend backend;
  Handle<SceneObject> gone = &backend.runtime().createObject("Gone");
  gone->destroy();
  // Until the frame ends the handle is still good, as the destroy() call above relies on; only
  // after this step is it dead.
  backend.step();
  ASSERT_FALSE(gone);
  EXPECT_DEATH(static_cast<void>(gone->name()), "after its target was destroyed");
}

TEST(Scene, TemplateBuildsASubtreeAtAPosition) {
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  const Template bonus{"Bonus", [](SceneObject& root) {
                         root.createChild("Panel").createChild("1");
                         // This Journal is given no list to write to, so the test must not step
                         // the backend: start() would write through a null pointer.
                         root.add<Journal>();
                       }};
  SceneObject& parent = rt.createObject("Parent");
  parent.position = {1, 2};
  SceneObject& made = rt.instantiate(bonus, {3, 4}, &parent);
  SceneObject& again = rt.instantiate(bonus, {0, 0});
  EXPECT_EQ(made.name(), "Bonus");
  EXPECT_NE(made.find("Panel/1"), nullptr);
  EXPECT_NE(made.get<Journal>(), nullptr);
  // The position given to instantiate() is local to the parent: (1, 2) + (3, 4) = (4, 6).
  EXPECT_EQ(made.worldPosition(), (Vec2{4, 6}));
  EXPECT_EQ(again.parent(), nullptr);
  // Each call runs the builder anew, so the two copies share no objects.
  EXPECT_NE(again.find("Panel/1"), made.find("Panel/1"));
}

TEST(Scene, WorldPositionComposesParentsAndCanBeSet) {
  HeadlessBackend backend;
  Runtime& rt = backend.runtime();
  SceneObject& parent = rt.createObject("P");
  parent.position = {10, 0};
  parent.rotation = 90;
  parent.scale = {2, 2};
  SceneObject& child = parent.createChild("C");
  child.position = {1, 0};
  // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), a quarter turn
  // makes it (0, 2), and the parent's (10, 0) gives (10, 2).
  const Vec2 world = child.worldPosition();
  EXPECT_NEAR(world.x, 10, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  // The same steps undone in reverse: (10, -4) less (10, 0) is (0, -4), turned back it is (-4, 0),
  // and halved it is (-2, 0).
  child.setWorldPosition({10, -4});
  EXPECT_NEAR(child.position.x, -2, 1e-5);
  EXPECT_NEAR(child.position.y, 0, 1e-5);

  child.setParent(nullptr);  // keeps the local transform
  EXPECT_EQ(rt.rootCount(), 2u);
  // The local (-2, 0) is now read without the parent, so the child jumps from (10, -4) to (-2, 0)
  // in the world.
  EXPECT_NEAR(child.worldPosition().x, -2, 1e-5);
  parent.setParent(&child);
  child.setParent(&parent);  // would be a cycle: refused
  // The parent already hangs below the child. The refusal leaves the tree as it was, with the
  // child still a root.
  EXPECT_EQ(child.parent(), nullptr);
}

TEST(Scene, DescribeNamesTheObjectAndType) {
  struct Label2 : Component {
    std::string_view typeName() const override { return "Text"; }
  };
  HeadlessBackend backend;
  auto& label = backend.runtime().createObject("Title").add<Label2>();
  // The part in brackets is what typeName() returns, not the name of the C++ type.
  EXPECT_EQ(describe(label), "Title (Text)");
}

}  // namespace
}  // namespace platform
