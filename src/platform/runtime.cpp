/*
 * Runs the scene one frame at a time: clock, input, adverts, starts, ticks, routines, destruction,
 * screen change, then the draw list. Objects form a tree owned from roots_, while their components
 * are also listed flat in components_, which the phases walk by index. Destruction is in two
 * steps: a request only marks the subtree, and a later phase tears it down and empties its slots,
 * which are closed up after the walks. Screen loads are put off in the same way, so handlers do
 * not lose their objects while they run. Between frames, secondsUntilDue and onlyAmbientMovement
 * report how soon the next frame is needed.
 */
#include "platform/runtime.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/debug_assert.h"

namespace platform {

// The screen size is read here, so the first frame reports a resize only if the size has changed
// since.
Runtime::Runtime(Backend& backend, Services services, AdSettings ads)
    : backend_(backend),
      services_(services),
      ads_(std::move(ads)),
      inputAt_(services.clock.now().toUtc()),
      screen_(backend.screenSize()) {}

// Looks at roots_ afresh each time round, so a root that an onDestroy handler creates is destroyed
// too.
Runtime::~Runtime() {
  // Routines and channels go while every object they may refer to still exists.
  while (!roots_.empty()) destroyNow(*roots_.back());
}

void Runtime::frame(double dt, std::span<const InputEvent> events) {
  // Written as a negation so that NaN becomes 0 as well as negative values; game time never runs
  // back.
  if (!(dt >= 0)) dt = 0;
  clock_.time += dt;
  ++clock_.frame;
  deltaTime_ = static_cast<float>(dt);
  backend_.audio().beginFrame();
  const ScreenSize size = backend_.screenSize();
  const bool resized = !(size == screen_);
  // Stored before reportResize, so the handlers already convert coordinates with the new size.
  screen_ = size;
  if (resized) reportResize();

  if (!events.empty()) {
    stirredAt_ = clock_.time;
    inputAt_ = services_.clock.now().toUtc();
  }
  handleInput(events);
  // Runs every frame, even without events: a resize or a moved camera changes what lies under a
  // still pointer.
  updatePointerPositions();
  ads_.update(clock_.time, visibleCanvasWidth());
  ads_.deliverEvents();
  // Comes before the ticks, so what an input handler created is started before its first tick.
  runStarts();
  runTicks();
  runRoutines();
  destroyPending();
  applyScreenLoad();
  // A second pass starts what ticks, routines or a new screen's builder created, before the draw
  // list is built.
  runStarts();
  buildDrawList();
}

// Zero while work is outstanding or a started, active component ticks; otherwise the gap to the
// earliest due moment. At time 10, with a routine waking at 10.5 and an advert due at 12, the
// result is 0.5. A routine waiting for the next frame has a wake time already reached, so it gives
// 0.
double Runtime::secondsUntilDue() const {
  if (screenPending_ || !destroyQueue_.empty() || !heldOver_.empty()) return 0;
  double due = ads_.nextDue();
  // A held press must wake the loop by itself, since no event arrives when the long press falls
  // due.
  if (const Button* held = pointer_.held ? pressedButton_.get() : nullptr; held && held->longPress_)
    due = std::min(due, pressedAt_ + Button::kLongPressSeconds);
  for (const Component* component : components_) {
    if (!component || component->object_->destroying_) continue;
    if (!component->started_ && component->isActiveAndEnabled()) return 0;
    if (component->started_ && component->needsTick() && component->isActiveAndEnabled()) return 0;
    if (!component->routines_.empty()) due = std::min(due, component->routines_.nextWake());
  }
  return std::max(0.0, due - clock_.time);
}

// False for kStirSeconds after input, an instantiate or a screen change, and whenever a routine
// wakes within one ambient period. Ticking components are not considered here.
bool Runtime::onlyAmbientMovement() const {
  if (screenPending_ || clock_.time - stirredAt_ < kStirSeconds) return false;
  for (const Component* component : components_) {
    if (!component || component->object_->destroying_ || component->routines_.empty()) continue;
    if (component->routines_.nextWake() < clock_.time + kAmbientFramePeriod) return false;
  }
  return true;
}

void Runtime::reportResize() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i];  // a handler may add components; index, do not iterate
    if (component && component->started_ && !component->object_->destroying_) component->onScreenResized();
  }
}

// --- screens ---

void Runtime::registerScreen(std::string name, ScreenBuilder build) { screens_[std::move(name)] = std::move(build); }

bool Runtime::hasScreen(std::string_view name) const { return screens_.find(name) != screens_.end(); }

std::vector<std::string> Runtime::screenNames() const {
  std::vector<std::string> names;
  for (const auto& entry : screens_) names.push_back(entry.first);
  return names;
}

// Only notes the request; applyScreenLoad acts on it late in the frame, so the calling component
// outlives its own call. Of several loads in one frame the last wins. An unknown name leaves any
// earlier request in place.
void Runtime::loadScreen(std::string_view name) {
  if (!hasScreen(name)) {
    SLOT_DEBUG_ASSERT(false, "a screen was loaded by a name that is not registered");
    log().line(fmt::format("Screen '{}' is not registered; staying on '{}'", name, currentScreen_));
    return;
  }
  pendingScreen_ = std::string(name);
  screenPending_ = true;
}

void Runtime::applyScreenLoad() {
  if (!screenPending_) return;
  // Cleared before the builder runs, so a load the builder asks for stays pending for the next
  // frame.
  screenPending_ = false;
  stirredAt_ = clock_.time;
  const auto screen = screens_.find(pendingScreen_);
  // Everyone hears of the change before any root is destroyed, so a handler can still reach the
  // old screen's objects. Components on kept roots are told too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i];  // a handler may add components; index, do not iterate
    if (component && component->started_ && !component->object_->destroying_) component->onScreenLeft(currentScreen_);
  }
  // Goes backwards because destroyNow erases from roots_, and checks i again in case an onDestroy
  // handler shortened the list further.
  for (std::size_t i = roots_.size(); i-- > 0;)
    if (i < roots_.size() && !roots_[i]->kept_) destroyNow(*roots_[i]);
  compactComponents();
  // Reset before the build, so the builder's own camera settings last and none leak from the old
  // screen.
  camera_ = Camera{};
  // A press held across the change clicks nothing on release, even on a kept root.
  pressedButton_ = nullptr;
  previousScreen_ = std::move(currentScreen_);
  currentScreen_ = pendingScreen_;
  const ScreenBuilder build = screen->second;  // the builder may register screens itself
  build(*this);
}

// --- objects ---

SceneObject& Runtime::createObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& object = *owned;
  object.parent_ = parent;
  if (parent) {
    // A child made under an object that is going away takes over its mark, so it is never started
    // or ticked.
    object.destroying_ = parent->destroying_;
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  return object;
}

SceneObject& Runtime::instantiate(const Template& from, Vec2 position, SceneObject* parent) {
  SceneObject& root = createObject(from.name, parent);
  // Set before the build, so the builder can already read where the object stands.
  root.position = position;
  stirredAt_ = clock_.time;
  if (from.build) from.build(root);
  return root;
}

namespace {

// Depth first, and the first name may match at any depth. If the rest of the path isn't found
// under a match, the search goes on: for "Panel/Title" a Panel without a Title is passed over for
// a later one that has it. Subtrees being destroyed are skipped whole.
const SceneObject* findNamed(const SceneObject& at, std::string_view first, std::string_view rest) {
  if (at.destroying()) return nullptr;
  if (at.name() == first) {
    if (rest.empty()) return &at;
    if (const SceneObject* below = at.find(rest)) return below;
  }
  for (std::size_t i = 0; i < at.childCount(); ++i)
    if (const SceneObject* hit = findNamed(*at.child(i), first, rest)) return hit;
  return nullptr;
}

}  // namespace

SceneObject* Runtime::find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  // Without a slash the position is npos and substr takes the whole path. "A/B/C" splits into "A"
  // and "B/C".
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& root : roots_)
    if (const SceneObject* hit = findNamed(*root, first, rest)) return const_cast<SceneObject*>(hit);
  return nullptr;
}

void Runtime::registerComponent(Component& component) {
  // The component's own slot number, which lets teardown empty the slot without a search;
  // compactComponents has to keep it true.
  component.registry_ = components_.size();
  components_.push_back(&component);
}

// The mark covers the whole subtree at once, so the phases skip it from now on, while the memory
// stays valid until destroyPending. The queue holds handles because an object may be queued twice
// or go earlier with its parent.
void Runtime::scheduleDestroy(SceneObject& object) {
  struct Mark {
    static void subtree(SceneObject& at) {
      at.destroying_ = true;
      for (std::size_t i = 0; i < at.childCount(); ++i) subtree(*at.child(i));
    }
  };
  Mark::subtree(object);
  destroyQueue_.emplace_back(&object);
}

void Runtime::destroyPending() {
  // An onDestroy handler may queue more objects, so this repeats until a round adds none.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const auto& handle : queue)
      if (SceneObject* object = handle.get()) destroyNow(*object);
  }
  compactComponents();
}

void Runtime::teardown(SceneObject& object) {
  object.destroying_ = true;
  for (const auto& component : object.components_) {
    // An emptied slot no longer matches its component, which keeps onDestroy to one call when a
    // handler or an earlier teardown came first.
    if (components_[component->registry_] != component.get()) continue;  // already torn down
    // Stopped before onDestroy, while the component that the routines' locals may refer to is
    // still whole.
    component->routines_.stopAll();
    component->onDestroy();
    // Emptied, not erased: a phase may be walking the list by index, and erasing would shift
    // components past it.
    components_[component->registry_] = nullptr;
  }
  for (const auto& child : object.children_) teardown(*child);
}

void Runtime::destroyNow(SceneObject& object) {
  // The whole subtree is torn down before any of it is freed, so an onDestroy handler can still
  // use its parent and children.
  teardown(object);
  if (pressedButton_ && &pressedButton_->object() == &object) pressedButton_ = nullptr;
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  // Looked up after the teardown, since handlers may have changed the sibling list.
  const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &object; });
  if (it == siblings.end()) return;
  const std::unique_ptr<SceneObject> doomed = std::move(*it);  // the subtree dies at the end of this scope
  siblings.erase(it);
}

// Call this only when no phase is walking components_. From [A, null, C], C moves from slot 2 to 1
// and must be renumbered, or teardown would compare it with the wrong slot and skip its onDestroy.
void Runtime::compactComponents() {
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registry_ = i;
}

// --- the frame's phases ---

void Runtime::runStarts() {
  // Grows while it runs: what a start creates starts in the same pass.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i];
    // A component that is inactive now is passed over and gets its start in the first pass that
    // finds it active.
    if (!component || component->started_ || component->object_->destroying_ || !component->isActiveAndEnabled())
      continue;
    // Set before the call, so start() is not run again whatever it sets off.
    component->started_ = true;
    component->wasActive_ = true;
    component->start();
  }
}

void Runtime::runTicks() {
  const std::size_t count = components_.size();  // created during ticks: first tick next frame
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (!component || !component->started_ || component->object_->destroying_ || !component->isActiveAndEnabled())
      continue;
    component->tick(deltaTime_);
  }
}

// Unlike runTicks it does not ask whether the component is active: hiding an object leaves its
// routines running.
void Runtime::runRoutines() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (!component || component->object_->destroying_ || component->routines_.empty()) continue;
    component->routines_.resumeDue(clock_);
  }
}

// --- input ---

bool Runtime::keyPressed(Key key) const {
  // Holds only the keys of this frame that neither an advert nor the keyboard focus used up.
  return std::find(keysPressed_.begin(), keysPressed_.end(), key) != keysPressed_.end();
}

void Runtime::handleInput(std::span<const InputEvent> events) {
  pointer_.pressed = false;
  pointer_.released = false;
  keysPressed_.clear();
  // Events held over from the last frame go first, which keeps the order in which they arrived.
  InputEvents pending = std::move(heldOver_);
  heldOver_.clear();
  pending.insert(pending.end(), events.begin(), events.end());

  bool wentDown = false;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const InputEvent& event = pending[i];
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
      if (pointer->pointer != 0) continue;
      // A press and its release never share a frame, so components see `held` for at least one.
      // From [Down, Up, Key] this frame handles Down; Up and everything after it wait for the
      // next.
      if (pointer->action == PointerAction::Up && wentDown) {
        heldOver_.assign(pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end());
        break;
      }
      wentDown = wentDown || pointer->action == PointerAction::Down;
      handlePointer(*pointer);
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
      if (!key->down) continue;
      if (key->key == Key::Back && ads_.overlayShowing()) {
        ads_.closeOverlay();  // back closes an advert, as on a phone, and goes no further
        continue;
      }
      if ((key->key == Key::Space || key->key == Key::Enter) && ads_.interstitialShowing()) {
        ads_.closeOverlay();  // the keys that spin close the advert between spins
        continue;
      }
      // While an advert covers the screen the focus is bypassed, so no covered control is pressed
      // and the key goes on to keysPressed_.
      if (!ads_.overlayShowing() && focus_.handleKey(key->key)) continue;
      keysPressed_.push_back(key->key);
    } else {
      quitRequested_ = true;
    }
  }
  // Runs after the events, so a release that arrived in this frame ends the press first.
  runLongPress();
}

void Runtime::runLongPress() {
  Button* held = pointer_.held ? pressedButton_.get() : nullptr;
  if (!held || !held->longPress_ || clock_.time - pressedAt_ < Button::kLongPressSeconds) return;
  pressedButton_ = nullptr;  // the release clicks nothing
  held->pressedNow_ = false;
  // The pointer must still be over the same control. If it has slid off, the press is spent with
  // neither a long press nor a click.
  if (held->interactable && buttonAt(pointer_.screen) == held) pressLong(*held);
}

void Runtime::pressLong(Button& button) {
  lastPressed_ = &button.object();
  const auto handler = button.longPress_;  // the handler may replace itself
  handler();
}

void Runtime::handlePointer(const PointerEvent& event) {
  pointer_.screen = {event.x, event.y};
  switch (event.action) {
    case PointerAction::Move:
      return;
    case PointerAction::Down: {
      if (ads_.overlayShowing()) {
        ads_.takePress(screenToCanvas(pointer_.screen));
        // Remembered so that the matching release is swallowed too, even if the advert has closed
        // by then.
        pressTakenByAdvert_ = true;
        return;
      }
      pressTakenByAdvert_ = false;
      pointer_.pressed = true;
      pointer_.held = true;
      Button* button = buttonAt(pointer_.screen);
      // A control that isn't interactable still takes the hit: nothing is pressed, and no control
      // beneath it is tried.
      pressedButton_ = button && button->interactable ? button : nullptr;
      if (pressedButton_) pressedButton_->pressedNow_ = true;
      pressedAt_ = clock_.time;
      return;
    }
    case PointerAction::Up: {
      if (std::exchange(pressTakenByAdvert_, false)) return;
      // A release without a press that began here is ignored.
      if (!pointer_.held) return;
      pointer_.held = false;
      pointer_.released = true;
      Button* pressed = pressedButton_.get();
      pressedButton_ = nullptr;
      if (!pressed) return;
      pressed->pressedNow_ = false;
      if (ads_.overlayShowing()) return;  // an advert opened while the press was held: it covers the control
      // Sliding off before the release cancels the click.
      if (buttonAt(pointer_.screen) != pressed || !pressed->interactable) return;
      // The focus moves before the click, so a focus that the handler sets, for example in an
      // overlay it opens, is the one that stays.
      focus_.followPress(*pressed);
      clickButton(*pressed);
      return;
    }
  }
}

void Runtime::clickButton(Button& button) {
  lastPressed_ = &button.object();
  const auto handlers = button.handlers_;  // a handler may change the list
  for (const auto& handler : handlers) handler();
}

void Runtime::updatePointerPositions() {
  pointer_.canvas = screenToCanvas(pointer_.screen);
  pointer_.world = screenToWorld(pointer_.screen);
}

// --- coordinates ---

namespace {

// orthographicSize is half the visible height: 1080 pixels at size 5 give 1080 / 10 = 108 pixels
// per unit. A size of zero or less gives 0, which screenToWorld checks before dividing.
float pixelsPerUnit(const Camera& camera, ScreenSize screen) {
  return camera.orthographicSize > 0 ? static_cast<float>(screen.height) / (2 * camera.orthographicSize) : 0;
}

float pixelsPerCanvasPixel(ScreenSize screen) { return static_cast<float>(screen.height) / kCanvasHeight; }

}  // namespace

// World y points up and window y down, hence the minus. In a 1920 by 1080 window, at size 5 with
// the camera at the origin, (1, 1) lands on (960 + 108, 540 - 108) = (1068, 432).
Vec2 Runtime::worldToScreen(Vec2 world) const {
  const float k = pixelsPerUnit(camera_, screen_);
  return {static_cast<float>(screen_.width) / 2 + (world.x - camera_.position.x) * k,
          static_cast<float>(screen_.height) / 2 - (world.y - camera_.position.y) * k};
}

Vec2 Runtime::screenToWorld(Vec2 screen) const {
  const float k = pixelsPerUnit(camera_, screen_);
  if (k <= 0) return camera_.position;
  return {camera_.position.x + (screen.x - static_cast<float>(screen_.width) / 2) / k,
          camera_.position.y - (screen.y - static_cast<float>(screen_.height) / 2) / k};
}

// The origin moves to the window's centre and y turns upward, so (960, 540) in a 1920 by 1080
// window becomes (0, 0). A window without height gives the origin.
Vec2 Runtime::screenToCanvas(Vec2 screen) const {
  const float s = pixelsPerCanvasPixel(screen_);
  if (s <= 0) return {};
  return {(screen.x - static_cast<float>(screen_.width) / 2) / s,
          (static_cast<float>(screen_.height) / 2 - screen.y) / s};
}

Vec2 Runtime::canvasToScreen(Vec2 canvas) const {
  const float s = pixelsPerCanvasPixel(screen_);
  return {static_cast<float>(screen_.width) / 2 + canvas.x * s, static_cast<float>(screen_.height) / 2 - canvas.y * s};
}

// The canvas height is fixed and the width follows the window's shape: a window twice as wide as
// high shows 2 * kCanvasHeight. Without a height it falls back to kCanvasWidth.
float Runtime::visibleCanvasWidth() const {
  return screen_.height > 0 ? kCanvasHeight * static_cast<float>(screen_.width) / static_cast<float>(screen_.height)
                            : kCanvasWidth;
}

}  // namespace platform
