/*
 * Builds the object trees that screens are made of, each builder returning the component or object
 * it made so that the caller can adjust it further. A screen starts with a canvas holding a fitted
 * group, optionally with a backdrop before it, and its pieces are then added under that group. The
 * richer builders rest on the simpler ones: a button is an image with a button component on the
 * same object, and a translated label is a plain label with one more component.
 */
#include "layout/kit.h"

#include "names/names.h"
#include "platform/canvas.h"
#include "shell/fit_to_window.h"
#include "shell/translate.h"

namespace layout {

namespace {

platform::SceneObject& rootCanvas(platform::Runtime& runtime) {
  auto& canvas = runtime.createObject(std::string(names::kCanvas));
  canvas.add<platform::Canvas>();
  return canvas;
}

platform::SceneObject& fittedGroup(platform::SceneObject& canvas) {
  auto& fit = canvas.createChild(std::string(names::kFit));
  fit.add<shell::FitToWindow>();
  return fit;
}

}  // namespace

platform::Label& outlined(platform::Label& label, platform::Color colour, float outline) {
  label.color = colour;
  label.bold = true;
  label.outline = outline;
  label.outlineColor = kInkText;
  return label;
}

// The start times are multiplied out rather than summed, so rounding does not build up: three
// frames at 0.1 s start at 0, 0.1 and 0.2. No key marks the end of the last frame, and no frames
// give no keys.
std::vector<platform::AnimationTrack::SpriteFrame> evenlyTimed(std::span<const platform::SpriteRef> frames,
                                                               float secondsPerFrame) {
  std::vector<platform::AnimationTrack::SpriteFrame> keys;
  keys.reserve(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) keys.push_back({secondsPerFrame * static_cast<float>(i), frames[i]});
  return keys;
}

platform::SceneObject& addScreenCanvas(platform::Runtime& runtime) { return fittedGroup(rootCanvas(runtime)); }

// The backdrop has a fitting of its own, in Cover mode, apart from the group's. Its sprite's size
// must be read before the sprite is moved into addImage; without a sprite the work area keeps its
// default. A `dim` of 0.55 gives the colour {0.55, 0.55, 0.55, 1}, still opaque.
platform::SceneObject& addScreenCanvas(platform::Runtime& runtime, platform::SpriteRef backdrop, float dim) {
  platform::SceneObject& canvas = rootCanvas(runtime);
  auto& cover = canvas.createChild(std::string(names::kBackdrop));  // before Fit: drawn behind it
  auto& fitting = cover.add<shell::FitToWindow>();
  fitting.mode = shell::FitToWindow::Mode::Cover;
  if (backdrop) fitting.workArea = {backdrop->width, backdrop->height};
  platform::Image& image = addImage(cover, "Picture", std::move(backdrop), {0, 0});
  image.color = {dim, dim, dim, 1};
  return fittedGroup(canvas);
}

platform::Image& addImage(platform::SceneObject& parent, std::string name, platform::SpriteRef sprite,
                          platform::Vec2 at) {
  auto& object = parent.createChild(std::move(name));
  object.position = at;
  // Read before the move below empties `sprite`. A null sprite leaves the object's default size.
  if (sprite) object.size = {sprite->width, sprite->height};
  auto& image = object.add<platform::Image>();
  image.sprite = std::move(sprite);
  return image;
}

platform::Label& addLabel(platform::SceneObject& parent, std::string name, platform::Vec2 at, platform::Vec2 size,
                          std::string text, float fontSize) {
  auto& object = parent.createChild(std::move(name));
  object.position = at;
  object.size = size;
  auto& label = object.add<platform::Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

platform::Label& addTranslatedLabel(platform::SceneObject& parent, std::string name, platform::Vec2 at,
                                    platform::Vec2 size, std::string variants, float fontSize) {
  // The variants go in as the label's text first, so they are already there when Translate is
  // added.
  platform::Label& label = addLabel(parent, std::move(name), at, size, std::move(variants), fontSize);
  label.object().add<shell::Translate>();
  return label;
}

platform::Button& addButton(platform::SceneObject& parent, std::string name, platform::SpriteRef sprite,
                            platform::Vec2 at) {
  auto& image = addImage(parent, std::move(name), std::move(sprite), at);
  return image.object().add<platform::Button>();
}

}  // namespace layout
