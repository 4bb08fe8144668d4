/*
 * Draws lists into a memory surface through SDL's software renderer, and turns surfaces into plain
 * pixel arrays or PNG files. Drawing and measuring both first fit the surface to the list's size;
 * reading back or saving then takes whatever the surface holds. Surface, renderer and drawer
 * depend on each other in that order and are replaced together when the size changes.
 */
#include "platform/sdl/frame_png.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_libraries.h"

namespace platform::headless {
namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 450;

// The packed format puts red in the top byte of each 32-bit value on any byte order, which matches
// 0xRRGGBBAA. A failed conversion gives a 0 x 0 image.
FrameImage toImage(SDL_Surface* surface) {
  sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0));
  FrameImage image;
  if (!rgba) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < rgba->h; ++y) {
    // The pitch counts bytes and may exceed four times the width, so rows are located by pitch but
    // stored without gaps.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    std::copy(row, row + rgba->w, image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

}  // namespace

struct FrameRenderer::Impl {
  Log& log;
  // Members are built in this order and destroyed in reverse: fonts need the libraries started,
  // and the drawer uses the renderer, which draws into the surface.
  sdl::SdlLibraries libraries{0};
  sdl::FontSet fonts{sdl::gameFontFiles()};
  sdl::SurfacePtr surface;
  sdl::RendererPtr renderer;
  std::unique_ptr<sdl::DrawListRenderer> drawer;

  explicit Impl(Log& l) : log(l) {}

  void resize(int width, int height) {
    if (surface && surface->w == width && surface->h == height) return;
    drawer.reset();
    renderer.reset();
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
      throw std::runtime_error(fmt::format("cannot make a {} x {} frame: {}", width, height, SDL_GetError()));
    renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) throw std::runtime_error(fmt::format("cannot draw offscreen: {}", SDL_GetError()));
    drawer = std::make_unique<sdl::DrawListRenderer>(renderer.get(), fonts, log);
  }
};

FrameRenderer::FrameRenderer(Log& log) : impl_(std::make_unique<Impl>(log)) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::draw(const DrawList& list) {
  impl_->resize(list.screenWidth > 0 ? list.screenWidth : kDefaultWidth,
                list.screenHeight > 0 ? list.screenHeight : kDefaultHeight);
  impl_->drawer->draw(list);
  // SDL may queue draw commands; presenting runs them, so the surface holds the full picture when
  // it is read.
  SDL_RenderPresent(impl_->renderer.get());
}

// Takes the bounds from beginFrame and closes the frame without asking for any area to be drawn. A
// list of another size still replaces the surface, and the picture drawn before goes with it.
std::vector<PixelRect> FrameRenderer::placements(const DrawList& list) {
  impl_->resize(list.screenWidth > 0 ? list.screenWidth : kDefaultWidth,
                list.screenHeight > 0 ? list.screenHeight : kDefaultHeight);
  const sdl::DrawListRenderer::Placement placed = impl_->drawer->beginFrame(list);
  impl_->drawer->endFrame();
  std::vector<PixelRect> out;
  out.reserve(placed.bounds.size());
  for (const sdl::PixelBox& box : placed.bounds)
    out.push_back(box.empty()
                      ? PixelRect{}
                      : PixelRect{static_cast<float>(box.left), static_cast<float>(box.top),
                                  static_cast<float>(box.right - box.left), static_cast<float>(box.bottom - box.top)});
  return out;
}

FrameImage FrameRenderer::image() const { return impl_->surface ? toImage(impl_->surface.get()) : FrameImage{}; }

bool FrameRenderer::savePng(const std::string& path) const {
  if (!impl_->surface) {
    impl_->log.line(fmt::format("frame not saved to {}: nothing drawn yet", path));
    return false;
  }
  if (IMG_SavePNG(impl_->surface.get(), path.c_str()) != 0) {
    impl_->log.line(fmt::format("frame not saved to {}: {}", path, IMG_GetError()));
    return false;
  }
  return true;
}

// Gives nullopt when the file cannot be loaded; a picture that loads but cannot be converted comes
// back as a 0 x 0 image.
std::optional<FrameImage> readPng(const std::string& path) {
  sdl::SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) return std::nullopt;
  return toImage(loaded.get());
}

}  // namespace platform::headless
