#pragma once
// How a backend and the runtime meet.
//
// A backend (SDL window, headless test rig) implements `Backend` and owns the
// services (settings store, random draws, clock, log). It builds one
// `platform::Runtime` from itself, those services and the ad unit settings,
// registers the screens, loads the first one, and then loops: gather this
// frame's input as window-pixel `InputEvent`s, call `runtime.frame(dt, events)`
// with the game time elapsed since the previous frame, and draw
// `runtime.drawList()` (skip presenting when its revision has not changed).
// The runtime does all the camera and canvas mapping, so the backend only draws
// sprites, texts and filled rects where it is told; sound goes through the
// backend's `AudioOutput`. Everything runs on that one loop thread.

#include <string>
#include <string_view>

#include "platform/audio_output.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"

namespace platform {

struct ScreenSize {
  int width = 800;
  int height = 450;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The drawable size of the window in pixels; read by the runtime every frame.
  virtual ScreenSize screenSize() const = 0;
  // Asks for another window size; a backend that cannot resize ignores it.
  virtual void requestScreenSize(ScreenSize size) = 0;
  // ISO 639-1 code of the device's preferred language, lower case ("en", "pt", "es", "ca"), or "" when unknown.
  virtual std::string deviceLanguage() const = 0;
  // Opens `url` in the system's browser; false when that failed.
  virtual bool openLink(std::string_view url) = 0;
  virtual AudioOutput& audio() = 0;
  // False from the moment the window is told it lost the keyboard to another window until it
  // gets it back; a window never told either way counts as focused.
  virtual bool hasInputFocus() const { return true; }
  // Whether the game may offer a way to quit: false where the platform ends the game itself
  // (a browser build, whose tab is closed instead), so no Quit control is shown there.
  virtual bool offersQuit() const { return true; }
  // Where the log has no file the player can find (a browser tab, whose log is the console),
  // the platform hands it over as a download; screens offer that only where it is offered.
  virtual bool offersLogDownload() const { return false; }
  virtual void downloadLog() {}
};

// The services the game rules use, owned by whoever runs the backend.
struct Services {
  SettingsStore& settings;
  Random& random;
  Clock& clock;
  Log& log;
};

}  // namespace platform
