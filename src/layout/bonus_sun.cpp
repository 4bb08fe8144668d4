// The Bonus1 screen's template: twelve sleeping suns in two rows over a morning sky.

#include <array>
#include <span>
#include <string>

#include "bonus/sun_script.h"
#include "layout/bonus_frame.h"
#include "layout/bonus_templates.h"
#include "layout/kit.h"
#include "names/names.h"
#include "platform/animator.h"
#include "platform/button.h"

namespace layout {
namespace {

using Handler = void (bonus::Bonus1Script::*)();
// Listed in the order of the suns' numbers, because a click looks up entry n - 1; two entries
// swapped would report the wrong sun.
constexpr std::array<Handler, bonus::Bonus1Script::kSuns> kNumbered{
    &bonus::Bonus1Script::On1Click,  &bonus::Bonus1Script::On2Click,  &bonus::Bonus1Script::On3Click,
    &bonus::Bonus1Script::On4Click,  &bonus::Bonus1Script::On5Click,  &bonus::Bonus1Script::On6Click,
    &bonus::Bonus1Script::On7Click,  &bonus::Bonus1Script::On8Click,  &bonus::Bonus1Script::On9Click,
    &bonus::Bonus1Script::On10Click, &bonus::Bonus1Script::On11Click, &bonus::Bonus1Script::On12Click};

// Six by two across a landscape window, three by four upright.
struct Grid {
  int columns;
  float pitchX, topRowY, pitchY;

  // Takes a sun's number from 1 and fills row by row from the top left. Sun 8 in landscape is
  // column 1, row 1: x = 112 * (1 - 2.5) = -168, y = 86 - 112 = -26. Upright it is column 1, row
  // 2: x = 0, y = 215 - 240 = -25. The halving is done in float, or an even number of columns
  // would sit off centre.
  platform::Vec2 at(int n) const {
    const int column = (n - 1) % columns;
    const int row = (n - 1) / columns;
    return {pitchX * (static_cast<float>(column) - static_cast<float>(columns - 1) / 2),
            topRowY - pitchY * static_cast<float>(row)};
  }
};
constexpr Grid kLandscape{6, 112, 86, 112};
constexpr Grid kPortrait{3, 135, 215, 120};
constexpr float kSunScale = 1.15f;

// Closed suns doze, each at its own pace; an opened one bursts awake or shudders dark.
void animateSun(platform::SceneObject& sun, const Assets& assets, int n) {
  const auto& sprites = assets.sprites;
  // Plays the frames at 0.08 s each, then holds the final sprite: with four frames it comes in at
  // 0.32 s, with none at once. Both states that use it last 0.45 s, so up to five frames leave
  // room for it.
  const auto opening = [](std::span<const platform::SpriteRef> frames, const platform::SpriteRef& last) {
    constexpr float kFrameSeconds = 0.08f;
    std::vector<platform::AnimationTrack::SpriteFrame> keys = evenlyTimed(frames, kFrameSeconds);
    keys.push_back({kFrameSeconds * static_cast<float>(frames.size()), last});
    return platform::AnimationTrack::sprites("", std::move(keys));
  };
  auto& animator = sun.add<platform::Animator>();
  platform::AnimationState closed{
      "Closed",
      2.4f,
      true,
      {platform::AnimationTrack::sprites("", {{0, sprites.sprite("SunClosed")}}),
       platform::AnimationTrack::scale("", {{0, {1, 1}}, {1.2f, {1.05f, 0.97f}}, {2.4f, {1, 1}}})}};
  // Speeds run from 0.8 to 1.08 in five steps, so suns next to each other in a row never keep the
  // same pace, while suns five apart do.
  closed.speed = 0.8f + 0.07f * static_cast<float>(n % 5);
  animator.addState(std::move(closed));
  animator.addState(
      {"Good",
       0.45f,
       false,
       {opening(sprites.array("SunGoodFrames"), sprites.sprite("SunGood")),
        platform::AnimationTrack::scale("", {{0, {1, 1}}, {0.2f, {1.2f, 1.2f}}, {0.45f, {1.08f, 1.08f}}})}});
  animator.addState({"Bad",
                     0.45f,
                     false,
                     {opening(sprites.array("SunBadFrames"), sprites.sprite("SunBad")),
                      platform::AnimationTrack::rotation(
                          "", {{0, {0, 0}}, {0.1f, {-8, 0}}, {0.2f, {8, 0}}, {0.3f, {-4, 0}}, {0.45f, {0, 0}}})}});
  animator.addBool("good");
  animator.addBool("bad");
  animator.addTransition({"Closed", "Good", {{"good", true}}});
  animator.addTransition({"Closed", "Bad", {{"bad", true}}});
  // A sun already opened as good can still turn bad. Nothing leads back to "Closed" or out of
  // "Bad", so an opened sun stays open.
  animator.addTransition({"Good", "Bad", {{"bad", true}}});
}

}  // namespace

platform::Template sunBonusTemplate(const Assets& assets) {
  return platform::Template{
      std::string(names::pick::kSunScreen), [&assets](platform::SceneObject& root) {
        BonusFrame frame = addBonusFrame(root, assets, "Bonus1Background", "SUN BONUS|BÔNUS DO SOL|BONO DEL SOL",
                                         "PICK THE SUNS|ESCOLHA OS SÓIS|ELIGE LOS SOLES");
        auto& script = root.add<bonus::Bonus1Script>();
        bindFrame(script, frame);

        auto& suns = frame.fit.createChild(std::string(names::pick::kSuns));
        script.Suns = suns;
        // The number names the child and picks its place in both grids, so it counts from 1
        // throughout; only the handler table needs n - 1.
        for (int n = 1; n <= bonus::Bonus1Script::kSuns; ++n) {
          auto& button = addButton(suns, std::to_string(n), assets.sprites.sprite("SunClosed"), kLandscape.at(n));
          button.disabledTint = button.normalTint;  // a round that is over looks as it ended
          auto& sun = button.object();
          frame.upright.place(sun, kPortrait.at(n));
          sun.scale = {kSunScale, kSunScale};
          auto& value = addLabel(sun, "Value", {0, -27}, {80, 30}, "", 28);
          value.bold = true;
          value.outline = 3;
          animateSun(sun, assets, n);
          // Each sun carries two handlers, this one common to all and the numbered one below, so a
          // single press calls the script twice.
          button.addClickHandler([&script] { script.OnAnySunClick(); });
          button.addClickHandler([&script, n] { (script.*kNumbered[n - 1])(); });
        }
      }};
}

}  // namespace layout
