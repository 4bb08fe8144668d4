#pragma once
// The runtime: the scene tree, the frame loop and the services components reach.
// A backend drives it once per frame (see backend.h).
//
// The order of one frame, fixed:
//   1. time    game time advances by dt, sampled once for the whole frame; when the
//              window's size changed, every started component hears onScreenResized
//   2. input   pointer and key events; clicks run their handlers. An advert
//              overlay takes every press and the back key while it is up. A press
//              that goes up in the frame it went down is held over to the next
//              frame, so a click never lands in the frame of its own press. Keys
//              that move or use the keyboard focus (keyboard_focus.h) click
//              through the same path and are not reported by keyPressed.
//   3. adverts loads that are due complete; queued advert events are delivered
//   4. starts  components not started yet, in creation order (also those created
//              by another start)
//   5. ticks   every active component, in creation order
//   6. routines whose waits have ended, by component creation order, then start order
//   7. destroy objects destroyed during the frame go, with their components and routines
//   8. load    a screen requested during the frame replaces every object not kept
//   9. starts  again, for whatever steps 5 to 8 created (the new screen included),
//              so no frame is drawn with a component that has not started
//  10. draw    the draw list is rebuilt: world sprites and whole canvases by their
//              order, ties in tree order; the advert strip and overlays on top

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ad_service.h"
#include "platform/backend.h"
#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/keyboard_focus.h"
#include "platform/pointer.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/template.h"

namespace platform {

class Button;

using ScreenBuilder = std::function<void(Runtime&)>;

class Runtime {
 public:
  Runtime(Backend& backend, Services services, AdSettings ads = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Runs one frame `dt` seconds of game time after the previous one.
  void frame(double dt, std::span<const InputEvent> events);
  const DrawList& drawList() const { return drawList_; }
  // A quit event arrived or the game asked to quit; the backend ends its loop.
  bool quitRequested() const { return quitRequested_; }
  // The game's own Quit: the backend ends its loop after this frame, as for a closed window.
  void requestQuit() { quitRequested_ = true; }
  // Whether this platform lets the game offer a Quit (backend.h).
  bool offersQuit() const { return backend_.offersQuit(); }
  // How long the backend may wait for input before the next frame: 0 while
  // anything ticks or animates, infinity when only input can change the frame.
  double secondsUntilDue() const;
  // Nothing the player caused is moving: no input, new screen or overlay for `kStirSeconds`,
  // and no stepped movement under way (no routine due within `kAmbientFramePeriod`). What
  // moves then is ambient (dozing, breathing, pulsing): a backend may draw it less often.
  bool onlyAmbientMovement() const;
  static constexpr double kAmbientFramePeriod = 1.0 / 30;
  static constexpr double kStirSeconds = 3;

  // Screens.
  void registerScreen(std::string name, ScreenBuilder build);
  bool hasScreen(std::string_view name) const;
  std::vector<std::string> screenNames() const;
  // Takes effect at the end of this frame; an unknown name is logged and ignored.
  void loadScreen(std::string_view name);
  const std::string& currentScreen() const { return currentScreen_; }
  // The screen before the current one ("" for the first), for a screen reached from several.
  const std::string& previousScreen() const { return previousScreen_; }

  // Objects.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // Builds the template's subtree as a new object at `position` (local to `parent`, or world).
  SceneObject& instantiate(const Template& from, Vec2 position, SceneObject* parent = nullptr);
  // The first object along "root/child/leaf" (a bare name: the first object of
  // that name anywhere, in tree order); objects being destroyed are skipped.
  SceneObject* find(std::string_view path) const;
  std::size_t rootCount() const { return roots_.size(); }
  SceneObject* root(std::size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
  template <class T>
  T* findComponent(std::string_view path) const {
    SceneObject* object = find(path);
    return object ? object->get<T>() : nullptr;
  }

  // Time and input of this frame.
  const FrameClock& clock() const { return clock_; }
  double time() const { return clock_.time; }
  std::uint64_t frameCount() const { return clock_.frame; }
  float deltaTime() const { return deltaTime_; }
  const PointerState& pointer() const { return pointer_; }
  bool keyPressed(Key key) const;
  // The object of the button clicked last; null before the first click or once it is gone.
  SceneObject* lastPressed() const { return lastPressed_.get(); }
  void setLastPressed(SceneObject* object) { lastPressed_ = object; }
  // Tab, the arrows, Enter and Space on the screen's controls; Back on its back control.
  KeyboardFocus& focus() { return focus_; }
  const KeyboardFocus& focus() const { return focus_; }

  // How the player asked to see the game; both apply from the next frame.
  // Text is drawn `textScale` times its size, in a box grown to match where its plate has room.
  void setTextScale(float scale) { textScale_ = scale > 0 ? scale : 1; }
  float textScale() const { return textScale_; }
  // Animators hold a loop's first frame and show a run's last frame, on their usual clock.
  void setReducedMotion(bool on) { reducedMotion_ = on; }
  bool reducedMotion() const { return reducedMotion_; }

  // Screen and camera.
  ScreenSize screenSize() const { return screen_; }
  void requestScreenSize(ScreenSize size) { backend_.requestScreenSize(size); }
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
  // Canvas pixels visible across the window at its current aspect.
  float visibleCanvasWidth() const;

  // Every active label and button, in draw order, with the window pixels of its rect: what a
  // tool outside the game (a page's test probe) needs to find and press controls.
  struct ShownObject {
    std::string path;
    PixelRect bounds;  // of the rect as drawn, rotation included
    std::string text;  // the label's, or "" where there is none
    bool button = false;
    bool interactable = false;
  };
  std::vector<ShownObject> shownObjects() const;

  // Services.
  SettingsStore& settings() const { return services_.settings; }
  Random& random() const { return services_.random; }
  const Clock& wallClock() const { return services_.clock; }
  // The wall-clock time of the last frame with input; the runtime's creation before any.
  std::chrono::sys_seconds lastInputAt() const { return inputAt_; }
  Log& log() const { return services_.log; }
  AdService& ads() { return ads_; }
  // The language the screens show: the one chosen in the game once there is one, else the device's.
  std::string deviceLanguage() const { return chosenLanguage_.empty() ? backend_.deviceLanguage() : chosenLanguage_; }
  // A two-letter code; screens started from now on show it.
  void chooseLanguage(std::string code) { chosenLanguage_ = std::move(code); }
  bool windowFocused() const { return backend_.hasInputFocus(); }
  bool openLink(std::string_view url) { return backend_.openLink(url); }
  bool offersLogDownload() const { return backend_.offersLogDownload(); }
  void downloadLog() { backend_.downloadLog(); }
  AudioOutput& audio() const { return backend_.audio(); }
  void resetAudio() { backend_.audio().reset(); }
  ChannelId allocateChannel() { return nextChannel_++; }

  // An active object with something to draw or to hit, in draw order (the draw code's own type).
  struct Visual {
    const SceneObject* object;
    Affine world;
    Color tint;
    int order;
  };

 private:
  friend class SceneObject;
  friend class Component;
  friend class Button;

  void registerComponent(Component& component);
  void reportResize();
  void scheduleDestroy(SceneObject& object);
  void handleInput(std::span<const InputEvent> events);
  void handlePointer(const PointerEvent& event);
  void runLongPress();
  void runStarts();
  void runTicks();
  void runRoutines();
  void destroyPending();
  void destroyNow(SceneObject& object);
  void teardown(SceneObject& object);
  void compactComponents();
  void applyScreenLoad();
  void collectVisuals(std::vector<Visual>& out) const;
  void buildDrawList();
  void updatePointerPositions();
  Button* buttonAt(Vec2 screen) const;
  void clickButton(Button& button);
  void pressLong(Button& button);

  Backend& backend_;
  Services services_;
  AdService ads_;
  FrameClock clock_;
  float deltaTime_ = 0;
  double stirredAt_ = 0;  // game time of the last input, new screen or overlay
  std::chrono::sys_seconds inputAt_;
  ScreenSize screen_;
  Camera camera_;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> components_;  // creation order; null once destroyed
  std::vector<ObjectHandle> destroyQueue_;

  std::map<std::string, ScreenBuilder, std::less<>> screens_;
  std::string currentScreen_;
  std::string chosenLanguage_;
  std::string previousScreen_;
  std::string pendingScreen_;
  bool screenPending_ = false;

  InputEvents heldOver_;
  PointerState pointer_;
  std::vector<Key> keysPressed_;
  Handle<Button> pressedButton_;
  double pressedAt_ = 0;  // when pressedButton_ went down, for a long press
  bool pressTakenByAdvert_ = false;
  KeyboardFocus focus_{*this};
  ObjectHandle lastPressed_;
  bool quitRequested_ = false;
  float textScale_ = 1;
  bool reducedMotion_ = false;
  ChannelId nextChannel_ = 1;

  DrawList drawList_;
  std::vector<DrawItem> scratch_;
  mutable std::vector<Visual> visuals_;
};

}  // namespace platform
