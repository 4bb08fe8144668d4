// The Bonus4 screen: three digit stones on the temple steps and the jaguar that runs
// in from the right across them.

#include <span>

#include "art/bonus_sprites.h"
#include "bonus/bonus4_script.h"
#include "layout/bonus_frame.h"
#include "layout/bonus_templates.h"
#include "layout/kit.h"
#include "platform/animator.h"
#include "platform/sprite_display.h"

namespace layout {
namespace {

constexpr float kStoneScale = 1.4f;
constexpr float kStoneGap = 84;  // work-area pixels between slot centres
constexpr float kStonesY = -20;
constexpr float kJaguarStartX = 330;  // right of the units slot, so the run is seen
constexpr float kRunSeconds = 0.4f;   // one stride

void addJaguar(platform::SceneObject& fit, const Assets& assets, bonus::Bonus4Script& script) {
  const std::span<const platform::SpriteRef> frames = assets.sprites.array("JaguarRun");
  auto& jaguar = fit.createChild("Jaguar");
  jaguar.position = {kJaguarStartX, kStonesY + 6};
  auto& display = jaguar.add<platform::SpriteDisplay>();
  display.pixelsPerUnit = 1;
  if (!frames.empty()) display.sprite = frames.front();
  std::vector<platform::AnimationTrack::SpriteFrame> stride;
  for (std::size_t i = 0; i < frames.size(); ++i)
    stride.push_back({kRunSeconds * static_cast<float>(i) / static_cast<float>(frames.size()), frames[i]});
  auto& run = jaguar.add<platform::Animator>();
  run.addState({"Run", kRunSeconds, true, {platform::AnimationTrack::sprites("", stride)}});
  script.Jaguar = jaguar;
}

}  // namespace

platform::Template jaguarBonusTemplate(const Assets& assets) {
  return platform::Template{"Bonus4", [&assets](platform::SceneObject& root) {
                              auto& fit = addBonusScreen(root, assets, "Bonus4Background");
                              auto& script = root.add<bonus::Bonus4Script>();
                              const std::span<const platform::SpriteRef> digits = assets.sprites.array("numbers");
                              for (std::size_t d = 0; d < script.numbers.size() && d < digits.size(); ++d)
                                script.numbers[d] = digits[d];
                              // Entry 0, the units, is the rightmost slot: the jaguar reaches it first.
                              for (int k = 0; k < 3; ++k) {
                                const platform::Vec2 at{kStoneGap * static_cast<float>(1 - k), kStonesY};
                                auto& socket = addImage(fit, "Socket" + std::to_string(k),
                                                        digits.size() > 8 ? digits[8] : nullptr, at);
                                socket.object().scale = {kStoneScale, kStoneScale};
                                socket.color = {0.18f, 0.12f, 0.08f, 0.75f};
                                auto& slot = fit.createChild("Slot" + std::to_string(k));
                                slot.position = at;
                                slot.scale = {kStoneScale, kStoneScale};
                                auto& shown = slot.add<platform::SpriteDisplay>();
                                shown.pixelsPerUnit = 1;
                                shown.setEnabled(false);
                                script.Spriteshows[static_cast<std::size_t>(k)] = slot;
                              }
                              addJaguar(fit, assets, script);
                              addBonusPlates(fit, assets, {.title = "JAGUAR RUN"}, script);
                            }};
}

}  // namespace layout
