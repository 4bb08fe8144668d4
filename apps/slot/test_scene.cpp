/*
 * Builds a small scene in code: a background, a title, a picture, a status label and a button. A
 * press goes through the button's click handler, which plays a blip synthesized here, rewrites the
 * status label with its own running count and logs the new text. Registration only hands the
 * builder to the runtime under the scene's name. The button's place and size and the label's first
 * text come from the header, so code driving the scene can use the same values.
 */
#include "test_scene.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/label.h"

namespace slot_app {
namespace {

constexpr const char* kCoinSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <defs>
    <radialGradient id="gold" cx="40%" cy="35%" r="65%">
      <stop offset="0" stop-color="#fff6b0"/><stop offset="0.6" stop-color="#f2b824"/><stop offset="1" stop-color="#b56d08"/>
    </radialGradient>
  </defs>
  <circle cx="50" cy="50" r="46" fill="url(#gold)" stroke="#7a4300" stroke-width="4"/>
  <circle cx="50" cy="50" r="35" fill="none" stroke="#fff1a0" stroke-width="2" stroke-opacity="0.7"/>
  <polygon points="50,22 57,42 78,42 61,55 67,76 50,63 33,76 39,55 22,42 43,42"
           fill="#d2261c" stroke="#7a1208" stroke-width="2" stroke-linejoin="round"/>
</svg>)svg";

// The view box has the 3:1 shape of kTestButtonSize (240 by 80), so a change to one needs the
// other. The outline stays inside it: the rect starts at 3 and half the stroke is 2, leaving 1
// unit at each edge.
constexpr const char* kButtonSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 240 80">
  <defs>
    <linearGradient id="face" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0" stop-color="#62d85c"/><stop offset="1" stop-color="#1d7a1a"/>
    </linearGradient>
  </defs>
  <rect x="3" y="3" width="234" height="74" rx="22" fill="url(#face)" stroke="#0d3d0b" stroke-width="4"/>
  <rect x="16" y="9" width="208" height="24" rx="12" fill="#ffffff" fill-opacity="0.28"/>
</svg>)svg";

platform::SpriteRef sprite(const char* name, const char* svg, float width, float height) {
  auto made = std::make_shared<platform::Sprite>();
  made->name = name;
  made->svg = svg;
  made->width = width;
  made->height = height;
  return made;
}

// A short falling blip, so a press is heard as well as seen.
platform::AudioClipRef clickSound() {
  auto clip = std::make_shared<platform::AudioClip>();
  clip->name = "test click";
  clip->channels = 1;
  // A sixteenth of a second. By its end the envelope is down to exp(-3.75), about 2% of the start,
  // so the cut-off is barely heard.
  const int frames = clip->sampleRate / 16;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / clip->sampleRate;
    const double envelope = std::exp(-t * 60);
    // The phase is 900t - 3000t², so the pitch at time t is 900 - 6000t: it falls from 900 Hz to
    // 525 Hz over the clip. The peak of 12000 fits a 16-bit sample with room to spare, so the cast
    // cannot overflow.
    clip->samples.push_back(static_cast<std::int16_t>(12000 * envelope * std::sin(2 * M_PI * (900 - 3000 * t) * t)));
  }
  return clip;
}

platform::Label& addLabel(platform::SceneObject& parent, const char* name, platform::Vec2 at, platform::Vec2 size,
                          std::string text, float fontSize) {
  auto& object = parent.createChild(name);
  object.position = at;
  object.size = size;
  auto& label = object.add<platform::Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

void build(platform::Runtime& runtime) {
  auto& canvas = runtime.createObject("Canvas");
  canvas.add<platform::Canvas>().bindToCamera();

  auto& background = canvas.createChild("Background");
  background.size = {platform::kCanvasWidth, platform::kCanvasHeight};
  background.add<platform::Image>().color = {0.10f, 0.06f, 0.22f, 1};

  auto& title = addLabel(canvas, "Title", {0, 160}, {700, 70}, "Window check", 48);
  title.bold = true;
  title.color = {1.0f, 0.82f, 0.25f, 1};

  auto& picture = canvas.createChild("Picture");
  picture.position = {-170, -40};
  picture.size = {180, 180};
  picture.add<platform::Image>().sprite = sprite("test coin", kCoinSvg, 180, 180);

  auto& status = addLabel(canvas, "Status", {0, -170}, {700, 50}, kTestLabelBefore, 34);

  auto& press = canvas.createChild("Press");
  press.position = kTestButtonCentre;
  press.size = kTestButtonSize;
  press.add<platform::Image>().sprite = sprite("test button", kButtonSvg, kTestButtonSize.x, kTestButtonSize.y);
  // A child of the button, so its position is relative to it and it moves along when
  // kTestButtonCentre changes.
  auto& caption = addLabel(press, "Text", {0, 0}, {220, 70}, "PRESS", 36);
  caption.bold = true;

  auto& button = press.add<platform::Button>();
  const platform::ChannelId channel = runtime.allocateChannel();
  // The handler owns the press count and the clip, hence mutable; the count starts at 0 each time
  // the scene is built. The runtime is held by reference and must outlive the button, while the
  // label is held through a handle that is checked before use.
  button.addClickHandler([&runtime, channel, label = platform::Handle<platform::Label>(&status), presses = 0,
                          click = clickSound()]() mutable {
    ++presses;
    runtime.audio().playOneShot(channel, click, 0.8f);
    // By now the press is counted and heard, so without a label only the text and the log line are
    // skipped.
    if (!label) return;
    label->text = fmt::format("Pressed {} time{}", presses, presses == 1 ? "" : "s");
    runtime.log().line(fmt::format("test scene: label reads \"{}\"", label->text));
  });
}

}  // namespace

void registerTestScene(platform::Runtime& runtime) { runtime.registerScreen(kTestSceneName, build); }

}  // namespace slot_app
