// One frame of a busy screen: 200 sprites (world and canvas) and 100 labels,
// the runtime's tick plus drawing into an offscreen software renderer at 1280 x 720.
// "Still" redraws an unchanged scene; "Moving" slides every sprite and recounts one label each frame
// (reels spinning, a credit count); "Turning" rotates every sprite, which the software renderer
// does on the CPU (a window's GPU renderer does not).

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>

#include "platform/canvas.h"
#include "platform/sdl/frame_png.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/sprite_display.h"

namespace {

constexpr int kWorldSprites = 100;
constexpr int kCanvasSprites = 100;
constexpr int kLabels = 100;

// Makes one icon as SVG text, with no pixels yet, so the first draw has to rasterise it. The
// colour repeats after four kinds: kind 5 would share the blue of kind 1 under another name.
platform::SpriteRef icon(int kind) {
  static const char* const kColours[] = {"#e0322b", "#2b8be0", "#f2b824", "#3fbf4a"};
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = fmt::format("bench icon {}", kind);
  sprite->svg = fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'><circle cx='32' cy='32' r='28' fill='{}' "
      "stroke='#222' stroke-width='4'/><polygon points='32,10 38,26 54,26 41,36 46,52 32,42 18,52 23,36 10,26 "
      "26,26' fill='#fff'/></svg>",
      kColours[kind % 4]);
  sprite->width = 64;
  sprite->height = 64;
  return sprite;
}

enum class Motion { Still, Slide, Turn };

// Moves its object by elapsed time, so the speed does not depend on the length of a frame. Slide
// changes the pose offset and leaves the position set by build() alone; fmod wraps it, so at 0.3 a
// second it climbs from 0 to 0.5 in about 1.7 seconds and drops back. Turn adds 90 a second to the
// rotation without wrapping.
class Move : public platform::Component {
 public:
  explicit Move(Motion motion) : motion_(motion) {}
  void tick(float dt) override {
    if (motion_ == Motion::Turn) object().rotation += 90 * dt;
    if (motion_ == Motion::Slide) object().pose.offset.y = std::fmod(object().pose.offset.y + 0.3f * dt, 0.5f);
  }

 private:
  Motion motion_;
};

// Gives its label a new text on each tick, starting at 1, so that text differs from the frame
// before. The label is fetched without a null check, so the object must already have one when it
// ticks.
class Count : public platform::Component {
 public:
  void tick(float) override { object().get<platform::Label>()->text = fmt::format("{}", ++value_); }

 private:
  int value_ = 0;
};

void build(platform::Runtime& runtime, Motion motion) {
  std::vector<platform::SpriteRef> icons;
  for (int i = 0; i < 4; ++i) icons.push_back(icon(i));
  for (int i = 0; i < kWorldSprites; ++i) {
    auto& object = runtime.createObject(fmt::format("World{}", i));
    // Ten columns by ten rows around the origin: i = 0 lands at (-7.2, -4.0) and i = 99 at (7.2,
    // 4.1).
    object.position = {static_cast<float>(i % 10) * 1.6f - 7.2f, static_cast<float>(i / 10) * 0.9f - 4.0f};
    object.add<platform::SpriteDisplay>().sprite = icons[static_cast<std::size_t>(i) % icons.size()];
    if (motion != Motion::Still) object.add<Move>(motion);
  }
  auto& canvas = runtime.createObject("Canvas");
  canvas.add<platform::Canvas>();
  for (int i = 0; i < kCanvasSprites; ++i) {
    auto& object = canvas.createChild(fmt::format("Icon{}", i));
    // Twenty columns by five rows, from (-361, -80) to (361, 80). A step of 38 with a width of 36
    // leaves a gap of 2 between neighbours.
    object.position = {static_cast<float>(i % 20) * 38 - 361, static_cast<float>(i / 20) * 40 - 80};
    object.size = {36, 36};
    object.add<platform::Image>().sprite = icons[static_cast<std::size_t>(i + 1) % icons.size()];
    if (motion != Motion::Still) object.add<Move>(motion);
  }
  for (int i = 0; i < kLabels; ++i) {
    auto& object = canvas.createChild(fmt::format("Label{}", i));
    object.position = {static_cast<float>(i % 10) * 78 - 351, static_cast<float>(i / 10) * 18 + 40};
    object.size = {76, 16};
    auto& label = object.add<platform::Label>();
    label.text = fmt::format("{:05}", i * 37);
    label.fontSize = 14;
    // Label 0 starts as 00000 and becomes a running count; the other 99 keep their text even in
    // the moving scenes.
    if (motion != Motion::Still && i == 0) object.add<Count>();
  }
}

// The registered builder keeps its own copy of motion. The two steps run here, before the caller's
// timed loop, so loading the screen is not measured.
void loadScene(platform::headless::HeadlessBackend& backend, Motion motion) {
  backend.runtime().registerScreen("Bench", [motion](platform::Runtime& rt) { build(rt, motion); });
  backend.runtime().loadScreen("Bench");
  backend.step(2);
}

void frame(benchmark::State& state, Motion motion) {
  platform::headless::HeadlessBackend backend(platform::headless::HeadlessConfig::sized({1280, 720}));
  loadScene(backend, motion);
  platform::headless::FrameRenderer renderer(backend.log());
  renderer.draw(backend.drawList());  // rasterise once, as a window's first frame does
  for (auto _ : state) {
    backend.step();
    renderer.draw(backend.drawList());
  }
  // Read after the loop, so it gives the size of the last frame's draw list.
  state.counters["items"] = static_cast<double>(backend.drawList().items.size());
}

// The runtime's share of a moving frame: ticks and the draw list, no drawing.
void BM_TickMoving(benchmark::State& state) {
  platform::headless::HeadlessBackend backend(platform::headless::HeadlessConfig::sized({1280, 720}));
  loadScene(backend, Motion::Slide);
  for (auto _ : state) backend.step();
}

void BM_FrameStill(benchmark::State& state) { frame(state, Motion::Still); }
void BM_FrameMoving(benchmark::State& state) { frame(state, Motion::Slide); }
void BM_FrameTurning(benchmark::State& state) { frame(state, Motion::Turn); }

}  // namespace

BENCHMARK(BM_TickMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTurning)->Unit(benchmark::kMillisecond);
