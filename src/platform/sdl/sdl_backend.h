#pragma once
// The game's window on SDL2. Implements:
//  - a resizable window (minimum size, F11 toggles fullscreen), high-DPI drawable size
//  - the frame loop: vsync where there is one, a frame-rate cap where there is not, 30 frames a
//    second while only ambient things move, and no redraw while the draw list is unchanged (the
//    loop then sleeps in the event wait)
//  - drawing the runtime's draw list (DrawListRenderer), only what changed (KeptFrame) and, on the
//    software renderer, presenting only that; fonts from beside the binary,
//    on GL where there is a GPU and on SDL's software renderer where there is none
//  - sound through an SDL audio device (SdlAudioOutput), mouse/touch/keys as input events
//  - device language, web links, the per-user data folder (sdl_system.h)

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backend.h"
#include "platform/runtime.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/kept_frame.h"
#include "platform/sdl/raster_store.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/services/log.h"

namespace platform::sdl {

struct WindowOptions {
  std::string title = "Samba Selva";
  bool fullscreen = false;
  int width = 1280;  // window size asked for; shrunk to fit the screen
  int height = 720;
  std::string language;  // two-letter code the game plays in; "" = the device's
  std::string iconFile;  // an SVG drawing for the task bar and the title bar; "" = none
  // Hands the log to the player as a file, where the platform can (a browser tab); empty elsewhere.
  std::function<void()> downloadLog;
  bool offersQuit = true;  // false where the platform ends the game itself (a browser tab)
};

class SdlBackend final : public Backend {
 public:
  // Throws NoDisplayError, FontError (naming the file) or std::runtime_error.
  SdlBackend(const WindowOptions& options, Log& log);
  ~SdlBackend() override;

  ScreenSize screenSize() const override;
  void requestScreenSize(ScreenSize size) override;
  std::string deviceLanguage() const override;
  bool openLink(std::string_view url) override;
  AudioOutput& audio() override { return audio_; }
  bool hasInputFocus() const override { return focused_; }
  bool offersQuit() const override { return offersQuit_; }
  bool offersLogDownload() const override { return static_cast<bool>(downloadLog_); }
  void downloadLog() override {
    if (downloadLog_) downloadLog_();
  }

  // Keeps big rasterised pictures in `folder` between runs; call before run().
  void keepPicturesIn(std::filesystem::path folder) { pictures_.emplace(std::move(folder)); }

  // Runs frames until the runtime has seen a quit event. Throws std::runtime_error when the
  // window cannot be drawn in.
  void run(Runtime& runtime);
  // For a loop that someone else paces (a browser's animation frames): whether a frame is due
  // (input waiting, a redraw, or the planned time reached), and one frame, as run() runs them.
  bool frameDue();
  void frame(Runtime& runtime);

 private:
  // Starts the renderer while the first frame's pictures rasterise on workers: both take a
  // while on a machine without a GPU. Then shows the window.
  void openRenderer(const DrawList& firstFrame);
  // A window without its icon still plays: a drawing that cannot be read is one log line.
  void setIcon(const std::string& svgFile);
  // Shows the frame just drawn: on the window's surface only the `changed` areas.
  void present(const std::vector<PixelBox>& changed);
  // After a new screen's first frame: the textures it did not draw are the last screen's.
  void freeLastScreen(std::string_view screen);
  void handleWindowEvent(const SDL_Event& event);
  void collect(const SDL_Event& event);
  PixelScale pixelScale() const;
  void toggleFullscreen();
  double framePeriod() const;

  Log& log_;
  SdlLibraries libraries_;
  FontSet fonts_;
  WindowPtr window_;
  RendererPtr renderer_;
  std::optional<RasterStore> pictures_;
  std::unique_ptr<DrawListRenderer> drawer_;
  std::unique_ptr<KeptFrame> frame_;
  SdlAudioOutput audio_;
  InputTranslator input_;
  struct Loop {
    InputEvents events;  // gathered for the next frame
    std::uint64_t shownRevision = 0;
    std::string shownScreen;
    double period = 0;
    double last = 0;  // when the last frame ran
    double nextFrame = 0;
    double plannedGap = 0;
    bool quitting = false;  // a quit event has been seen
  } loop_;
  bool redraw_ = true;        // the window lost what it showed (exposed, resized)
  bool lostTextures_ = true;  // the kept picture is gone too (device or targets reset)
  bool visible_ = true;       // not minimised or hidden
  bool focused_ = true;       // no focus-lost event since the last focus-gained one
  std::string language_;
  std::function<void()> downloadLog_;
  bool offersQuit_;
};

}  // namespace platform::sdl
