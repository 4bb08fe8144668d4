#include "platform/sdl/sdl_backend.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/sdl/font_files.h"
#include "platform/sdl/sdl_system.h"

namespace platform::sdl {
namespace {

constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 270;
constexpr double kDefaultRefresh = 60;
constexpr double kLongestFrame = 0.1;  // game time never jumps more than this after a stall
constexpr double kLongestSleep = 0.5;  // an idle window still looks up now and then

constexpr int kIconSize = 64;  // what task bars ask for; they scale it themselves

double secondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlBackend::SdlBackend(const WindowOptions& options, Log& log)
    : log_(log),
      libraries_(SDL_INIT_VIDEO | SDL_INIT_EVENTS, &log),
      fonts_(gameFontFiles()),
      audio_(log),
      language_(options.language),
      downloadLog_(options.downloadLog),
      offersQuit_(options.offersQuit) {
  int width = options.width;
  int height = options.height;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const double fit = std::min({1.0, 0.9 * usable.w / width, 0.9 * usable.h / height});
    width = static_cast<int>(width * fit);
    height = static_cast<int>(height * fit);
  }
  // Hidden until the renderer exists: making a GL renderer recreates the native window,
  // which would otherwise flash a first window on screen and replace it.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
  if (!window_) throw std::runtime_error(fmt::format("cannot open the window: {}", SDL_GetError()));
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
  loop_.period = framePeriod();
  loop_.last = loop_.nextFrame = secondsNow();
  if (!options.iconFile.empty()) setIcon(options.iconFile);
}

void SdlBackend::setIcon(const std::string& svgFile) {
  SDL_RWops* in = SDL_RWFromFile(svgFile.c_str(), "rb");
  SDL_Surface* icon = in != nullptr ? IMG_LoadSizedSVG_RW(in, kIconSize, kIconSize) : nullptr;
  if (in != nullptr) SDL_RWclose(in);
  if (icon == nullptr) {
    log_.line(fmt::format("The window has no icon: {} cannot be drawn: {}", svgFile, SDL_GetError()));
    return;
  }
  SDL_SetWindowIcon(window_.get(), icon);
  SDL_FreeSurface(icon);
}

void SdlBackend::openRenderer(const DrawList& firstFrame) {
  // Without a GPU, GL is a software rasteriser that is slow to load and wakes a thread per core
  // for every frame; SDL's software renderer drawing into the window's shared memory costs far
  // less. SDL_RENDER_DRIVER, where set, is the player's own choice.
  const bool software = SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && !hasGraphicsDevice();
  const RasterStore* store = pictures_ ? &*pictures_ : nullptr;
  SpriteCache::Rasterising pictures =
      SpriteCache::rasterise(firstFrame.items, software ? RasterSizing::Exact : RasterSizing::Stepped, store);
  if (software) {
    // The window's own shared-memory surface, not a GL texture standing in for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  if (!renderer_)
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) throw std::runtime_error(fmt::format("cannot draw in the window: {}", SDL_GetError()));
  drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), fonts_, log_, store);
  // A quit (a close, SIGTERM) cuts short a wait for pictures: no one will see them.
  drawer_->stopWhen([] {
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
  });
  drawer_->adopt(std::move(pictures));
  SDL_RendererInfo info;
  const bool onSurface = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && std::string_view(info.name) == "software";
  // The window's surface keeps its pixels between frames; a GL back buffer does not.
  frame_ = std::make_unique<KeptFrame>(renderer_.get(), *drawer_,
                                       onSurface ? KeptFrame::Keeper::Output : KeptFrame::Keeper::Target);
  SDL_ShowWindow(window_.get());

  int width = 0, height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    // SDL's software renderer lists vsync among its flags but never waits for it.
    const char* how = "";
    if (std::string_view(info.name) == "software") {
      how = software ? " (no GPU found)" : "";
    } else if ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0) {
      how = " with vsync";
    }
    log_.line(fmt::format(
        "window: {} x {} on {}, renderer {}{}, at most {:.0f} frames a second, {}", width, height,
        SDL_GetCurrentVideoDriver(), info.name, how, 1 / framePeriod(),
        frame_->presentsDamageOnly() ? "presenting only what changed" : "presenting whole frames of a kept picture"));
  }
}

SdlBackend::~SdlBackend() = default;

ScreenSize SdlBackend::screenSize() const {
  int w = 0, h = 0;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  } else {
    SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
  }
  return {std::max(w, 1), std::max(h, 1)};
}

void SdlBackend::requestScreenSize(ScreenSize size) {
  if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0 || size.width <= 0 || size.height <= 0) return;
  const PixelScale scale = pixelScale();
  SDL_SetWindowSize(window_.get(), static_cast<int>(std::lround(static_cast<float>(size.width) / scale.x)),
                    static_cast<int>(std::lround(static_cast<float>(size.height) / scale.y)));
}

std::string SdlBackend::deviceLanguage() const { return language_.empty() ? preferredLanguage() : language_; }

bool SdlBackend::openLink(std::string_view url) {
  if (openWebLink(url)) return true;
  log_.line(fmt::format("link not opened: {}", isWebLink(url) ? SDL_GetError() : "only http and https links open"));
  return false;
}

PixelScale SdlBackend::pixelScale() const {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_.get(), &windowW, &windowH);
  const ScreenSize drawable = screenSize();
  return {windowW > 0 ? static_cast<float>(drawable.width) / static_cast<float>(windowW) : 1.0f,
          windowH > 0 ? static_cast<float>(drawable.height) / static_cast<float>(windowH) : 1.0f, drawable.width,
          drawable.height};
}

void SdlBackend::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw_ = true;
}

double SdlBackend::framePeriod() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  const double refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                             ? mode.refresh_rate
                             : kDefaultRefresh;
  // A little under the refresh period, so a working vsync sets the pace and the cap only
  // steps in where presenting does not wait.
  return 0.95 / refresh;
}

void SdlBackend::handleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      visible_ = true;
      redraw_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      visible_ = false;
      break;
    // Told by events rather than read from the window's flags: without a window manager
    // (a bare X server) a window may never be given the focus at all.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    default:
      break;
  }
}

void SdlBackend::present(const std::vector<PixelBox>& changed) {
  if (!frame_->presentsDamageOnly()) {
    SDL_RenderPresent(renderer_.get());
    return;
  }
  if (changed.empty()) return;
  // Only the changed rectangles of the window's surface go to the screen.
  SDL_RenderFlush(renderer_.get());
  std::vector<SDL_Rect> rects;
  rects.reserve(changed.size());
  for (const PixelBox& box : changed) rects.push_back({box.left, box.top, box.right - box.left, box.bottom - box.top});
  if (SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size())) != 0)
    SDL_RenderPresent(renderer_.get());
}

void SdlBackend::freeLastScreen(std::string_view screen) {
  const std::size_t before = drawer_->cachedSprites() + drawer_->cachedTexts();
  drawer_->keepOnlyLastFrame();
  const std::size_t kept = drawer_->cachedSprites() + drawer_->cachedTexts();
#ifdef __GLIBC__
  if (kept < before) malloc_trim(0);  // the freed pixels go back to the system, not only to the heap
#endif
  log_.line(fmt::format("{}: {} pictures and {} texts drawn, {} of the last screen's freed", screen,
                        drawer_->cachedSprites(), drawer_->cachedTexts(), before - kept));
}

void SdlBackend::collect(const SDL_Event& event) {
  loop_.quitting = loop_.quitting || event.type == SDL_QUIT;
  if (event.type == SDL_RENDER_DEVICE_RESET) {
    drawer_->forgetTextures();
    redraw_ = true;
    lostTextures_ = true;
  } else if (event.type == SDL_RENDER_TARGETS_RESET) {
    redraw_ = true;
    lostTextures_ = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    handleWindowEvent(event);
    if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) loop_.period = framePeriod();
  } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
    toggleFullscreen();
  } else if (auto input = input_.translate(event, pixelScale())) {
    loop_.events.push_back(*input);
  }
}

void SdlBackend::run(Runtime& runtime) {
  while (!runtime.quitRequested()) {
    // Sleep in the event wait until the next frame is due; input cuts an idle wait short, and a
    // quit is handled at once, not when the next frame is due.
    SDL_Event event;
    for (double wait = loop_.nextFrame - secondsNow(); wait > 0 && !loop_.quitting;
         wait = loop_.nextFrame - secondsNow()) {
      if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(wait * 1000))) == 0) continue;
      collect(event);
      if (!redraw_ && loop_.events.empty()) continue;
      loop_.nextFrame = std::min(loop_.nextFrame, loop_.last + loop_.period);
    }
    frame(runtime);
  }
}

bool SdlBackend::frameDue() {
  SDL_PumpEvents();
  return redraw_ || secondsNow() >= loop_.nextFrame || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void SdlBackend::frame(Runtime& runtime) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) collect(event);

  const double now = secondsNow();
  // A stall (window dragged, machine busy) must not jump game time; a planned idle sleep does.
  runtime.frame(std::clamp(now - loop_.last, 0.0, loop_.plannedGap + kLongestFrame), loop_.events);
  loop_.events.clear();
  if (runtime.quitRequested()) return;  // a frame no one will see is not drawn
  loop_.last = now;
  audio_.update();

  const DrawList& list = runtime.drawList();
  if (!renderer_) openRenderer(list);
  if (visible_ && (redraw_ || list.revision != loop_.shownRevision)) {
    // A new screen's first frame is drawn whole, so it touches every texture it shows and the
    // last screen's are freed at once.
    const bool newScreen = runtime.currentScreen() != loop_.shownScreen;
    present(frame_->draw(list, newScreen || lostTextures_ || (redraw_ && frame_->presentsDamageOnly())));
    if (newScreen) {
      loop_.shownScreen = runtime.currentScreen();
      freeLastScreen(loop_.shownScreen);
    }
    loop_.shownRevision = list.revision;
    redraw_ = false;
    lostTextures_ = false;
  }
  // Only ambient movement: 30 frames a second; input cuts the wait short.
  const double pace =
      runtime.onlyAmbientMovement() ? std::max(loop_.period, Runtime::kAmbientFramePeriod) : loop_.period;
  loop_.plannedGap = std::max(pace, std::min(runtime.secondsUntilDue(), kLongestSleep));
  loop_.nextFrame = loop_.last + loop_.plannedGap;
}

}  // namespace platform::sdl
