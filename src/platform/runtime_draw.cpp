// Building the frame's draw list and hit testing, which share one draw order.

#include <algorithm>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/runtime.h"
#include "platform/sprite_display.h"

namespace platform {

namespace {

template <class T>
const T* shown(const T* component) {
  return component && component->enabled() ? component : nullptr;
}

bool hasVisual(const SceneObject::Parts& parts) {
  return shown(parts.image) || shown(parts.sprite) || shown(parts.label) || parts.button;
}

// A world sprite sorts alone by its order; a canvas sorts as one block by the
// canvas's order, its subtree inside in tree order. Ties keep tree order.
struct Collector {
  std::vector<Runtime::Visual>* out;
  Affine canvasTransform;

  void visit(const SceneObject& object, const Affine& parentWorld, Color parentTint, const Canvas* inCanvas) const {
    if (!object.activeSelf()) return;
    const SceneObject::Parts& parts = object.parts();
    if (object.childCount() == 0 && !hasVisual(parts)) return;
    const bool isCanvas = parts.canvas != nullptr;
    const Affine world =
        isCanvas
            ? canvasTransform
            : parentWorld * Affine::make(object.position + object.pose.offset, object.rotation + object.pose.rotation,
                                         {object.scale.x * object.pose.scale.x, object.scale.y * object.pose.scale.y});
    const Color tint = parentTint * object.pose.tint;
    const Canvas* canvas = inCanvas ? inCanvas : parts.canvas;
    if (hasVisual(parts)) {
      const SpriteDisplay* display = shown(parts.sprite);
      const int order = canvas ? canvas->order : (display ? display->order : 0);
      out->push_back({&object, world, tint, order});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) visit(*object.child(i), world, tint, canvas);
  }
};

}  // namespace

void Runtime::collectVisuals(std::vector<Visual>& out) const {
  out.clear();
  const float unitsPerPixel = 2 * camera_.orthographicSize / kCanvasHeight;
  const Collector collector{&out, Affine::make(camera_.position, 0, {unitsPerPixel, unitsPerPixel})};
  for (const auto& root : roots_) collector.visit(*root, Affine{}, kWhite, nullptr);
  // A canvas block's entries share one order and sit together, so a stable sort keeps them together.
  std::stable_sort(out.begin(), out.end(), [](const Visual& a, const Visual& b) { return a.order < b.order; });
}

namespace {

struct WindowMap {
  Camera camera;
  ScreenSize screen;
  float k;  // window pixels per world unit

  Vec2 toWindow(Vec2 world) const {
    return {static_cast<float>(screen.width) / 2 + (world.x - camera.position.x) * k,
            static_cast<float>(screen.height) / 2 - (world.y - camera.position.y) * k};
  }

  // The window rect of a local rect of `size` whose pivot (fractions, y up) sits at the local origin.
  PixelRect rect(const Affine& world, Vec2 size, float pivotX, float pivotY, bool flipX, bool flipY,
                 float* rotation = nullptr, Vec2* pivot = nullptr) const {
    const Vec2 scale = world.scale();
    const float w = size.x * std::fabs(scale.x) * k;
    const float h = size.y * scale.y * k;
    const float px = flipX ? 1 - pivotX : pivotX;
    const float py = flipY ? 1 - pivotY : pivotY;
    const Vec2 at = toWindow(world.translation());
    if (rotation) *rotation = world.rotationDegrees();
    if (pivot) *pivot = {px * w, (1 - py) * h};
    return {at.x - px * w, at.y - (1 - py) * h, w, h};
  }
};

PixelRect fitInside(const PixelRect& box, float aspect) {
  if (aspect <= 0 || box.h <= 0) return box;
  if (box.w / box.h > aspect) {
    const float w = box.h * aspect;
    return {box.x + (box.w - w) / 2, box.y, w, box.h};
  }
  const float h = box.w / aspect;
  return {box.x, box.y + (box.h - h) / 2, box.w, h};
}

}  // namespace

namespace {

void drawImage(const Image& image, const Runtime::Visual& visual, const WindowMap& map, std::vector<DrawItem>& out) {
  Color color = image.color * visual.tint;
  if (const Button* button = visual.object->parts().button) color = color * button->currentTint();
  if (color.a <= 0) return;  // a clear image still blocks presses, but there is nothing to draw
  const bool mirrored = visual.world.determinant() < 0;
  float rotation = 0;
  Vec2 pivot;
  const PixelRect dest = map.rect(visual.world, visual.object->size, 0.5f, 0.5f, mirrored, false, &rotation, &pivot);
  if (!image.sprite) {
    out.emplace_back(RectItem{dest, color});
    return;
  }
  PixelRect fitted = dest;
  if (image.preserveAspect && image.sprite->height > 0)
    fitted = fitInside(dest, image.sprite->width / image.sprite->height);
  out.emplace_back(SpriteItem{image.sprite, fitted, rotation, pivot.x - (fitted.x - dest.x),
                              pivot.y - (fitted.y - dest.y), color, mirrored, false});
}

void drawSprite(const SpriteDisplay& display, const Runtime::Visual& visual, const WindowMap& map,
                std::vector<DrawItem>& out) {
  const Color color = display.color * visual.tint;
  if (!display.sprite || color.a <= 0) return;
  const bool flipX = display.flipX != (visual.world.determinant() < 0);
  float rotation = 0;
  Vec2 pivot;
  const PixelRect dest = map.rect(visual.world, display.bounds(), display.sprite->pivotX, display.sprite->pivotY, flipX,
                                  display.flipY, &rotation, &pivot);
  out.emplace_back(SpriteItem{display.sprite, dest, rotation, pivot.x, pivot.y, color, flipX, display.flipY});
}

// The label's parent shows a picture: the label is written on it.
bool onPlate(const SceneObject& object) {
  const SceneObject* plate = object.parent();
  const Image* picture = plate ? shown(plate->parts().image) : nullptr;
  return picture && picture->sprite;
}

// The label's box grown by the text scale about its centre, where it hangs free. On a plate, whose
// art carries a rim round the box and often a pictogram beside it, the box stays as laid out and
// the larger text is shrunk to it only as far as it must.
PixelRect grownBox(const PixelRect& box, float scale, bool onPlate) {
  if (scale <= 1 || onPlate) return box;
  const float dx = box.w * (scale - 1) / 2, dy = box.h * (scale - 1) / 2;
  return {box.x - dx, box.y - dy, box.w + 2 * dx, box.h + 2 * dy};
}

void drawLabel(const Label& label, const Runtime::Visual& visual, const WindowMap& map, float textScale,
               std::vector<DrawItem>& out) {
  const Color color = label.color * visual.tint;
  if (label.text.empty() || color.a <= 0) return;
  const PixelRect laidOut = map.rect(visual.world, visual.object->size, 0.5f, 0.5f, false, false);
  const PixelRect box = textScale > 1 ? grownBox(laidOut, textScale, onPlate(*visual.object)) : laidOut;
  const float fontSize = label.fontSize * textScale * visual.world.scale().y * map.k;
  const float outline = label.outline * visual.world.scale().y * map.k;
  const Color outlineColor = label.outlineColor * visual.tint;
  out.emplace_back(TextItem{label.text, fontSize, label.bold, color, label.hAlign, label.vAlign, label.overflow, box,
                            outline, outlineColor});
}

}  // namespace

void Runtime::buildDrawList() {
  collectVisuals(visuals_);
  const WindowMap map{
      camera_, screen_,
      camera_.orthographicSize > 0 ? static_cast<float>(screen_.height) / (2 * camera_.orthographicSize) : 0};
  scratch_.clear();
  // Per object: its picture, then its sprite, then its text on top.
  for (const Visual& visual : visuals_) {
    const SceneObject::Parts& parts = visual.object->parts();
    if (const Image* image = shown(parts.image)) drawImage(*image, visual, map, scratch_);
    if (const SpriteDisplay* display = shown(parts.sprite)) drawSprite(*display, visual, map, scratch_);
    if (const Label* label = shown(parts.label)) drawLabel(*label, visual, map, textScale_, scratch_);
  }
  for (const RectItem& edge : focus_.ring()) scratch_.emplace_back(edge);
  ads_.draw(scratch_, [this](Vec2 centre, Vec2 size) {
    const Vec2 at = canvasToScreen(centre);
    const float s = static_cast<float>(screen_.height) / kCanvasHeight;
    return PixelRect{at.x - size.x * s / 2, at.y - size.y * s / 2, size.x * s, size.y * s};
  });

  const float s = static_cast<float>(screen_.height) / kCanvasHeight;
  drawList_.viewport = {static_cast<float>(screen_.width) / 2 - kCanvasWidth * s / 2, 0, kCanvasWidth * s,
                        static_cast<float>(screen_.height)};
  const bool resized = drawList_.screenWidth != screen_.width || drawList_.screenHeight != screen_.height;
  if (resized || scratch_ != drawList_.items) {
    drawList_.items.swap(scratch_);
    drawList_.screenWidth = screen_.width;
    drawList_.screenHeight = screen_.height;
    ++drawList_.revision;
  }
}

Button* Runtime::buttonAt(Vec2 screen) const {
  collectVisuals(visuals_);
  const Vec2 world = screenToWorld(screen);
  for (auto it = visuals_.rbegin(); it != visuals_.rend(); ++it) {
    const SceneObject& object = *it->object;
    const Image* image = shown(object.parts().image);
    const Button* own = object.parts().button;
    if (!(image && image->blocksPresses) && !own) continue;
    if (!it->world.invertible()) continue;
    const Vec2 local = it->world.inverse().apply(world);
    if (std::fabs(local.x) > object.size.x / 2 || std::fabs(local.y) > object.size.y / 2) continue;
    // The topmost thing under the press decides: a control, a part of one, or something that blocks.
    Button* button = object.getInParents<Button>();
    return button && button->isActiveAndEnabled() ? button : nullptr;
  }
  return nullptr;
}

std::vector<Runtime::ShownObject> Runtime::shownObjects() const {
  collectVisuals(visuals_);
  std::vector<ShownObject> shown;
  for (const Visual& visual : visuals_) {
    const SceneObject& object = *visual.object;
    const Label* label = object.parts().label;
    const Button* button = object.parts().button;
    if (!label && !(button && button->isActiveAndEnabled())) continue;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (int corner = 0; corner < 4; ++corner) {
      const Vec2 local{(corner % 2 == 0 ? -0.5f : 0.5f) * object.size.x, (corner < 2 ? -0.5f : 0.5f) * object.size.y};
      const Vec2 screen = worldToScreen(visual.world.apply(local));
      left = corner == 0 ? screen.x : std::min(left, screen.x);
      right = corner == 0 ? screen.x : std::max(right, screen.x);
      top = corner == 0 ? screen.y : std::min(top, screen.y);
      bottom = corner == 0 ? screen.y : std::max(bottom, screen.y);
    }
    shown.push_back({object.path(),
                     {left, top, right - left, bottom - top},
                     label ? label->text : std::string(),
                     button != nullptr,
                     button != nullptr && button->interactable});
  }
  return shown;
}

}  // namespace platform
