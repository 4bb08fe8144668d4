// The Bonus4 screen: three digit stones on the temple steps and the jaguar that runs
// in from the right across them.

#include <span>
#include <string>

#include "bonus/jaguar_script.h"
#include "layout/bonus_frame.h"
#include "layout/bonus_templates.h"
#include "layout/kit.h"
#include "platform/animator.h"
#include "platform/sprite_display.h"
#include "shell/portrait_layout.h"

namespace layout {
namespace {

constexpr float kStoneScale = 1.4f;
constexpr float kStoneGap = 84;  // between slot centres
constexpr platform::Vec2 kStones{0, -20};
constexpr platform::Vec2 kStonesUpright{0, 70};
// The units slot is centred at x = 84, so the run to it covers 246 units in landscape. Upright the
// area reaches only 225 from its centre, hence the nearer start at 215, 131 units from that slot.
constexpr float kJaguarStartX = 330;  // right of the units slot, so the run is seen
constexpr float kJaguarStartUprightX = 215;
constexpr float kJaguarAbove = 6;
constexpr float kStrideSeconds = 0.4f;

// Slots count from the right: k = 0 gives x = 84, k = 1 gives 0 and k = 2 gives -84, added to the
// row's own x. Both layouts use this, so the order of the digits is the same in each.
platform::Vec2 slotAt(platform::Vec2 row, int k) { return {row.x + kStoneGap * static_cast<float>(1 - k), row.y}; }

// Places the jaguar 6 units above the centre of the stones' row, in landscape and upright alike,
// and hands it to the script. The animator here only cycles the legs; it has no track that moves
// the jaguar along the row.
void addJaguar(BonusFrame& frame, const Assets& assets, bonus::Bonus4Script& script) {
  const std::span<const platform::SpriteRef> frames = assets.sprites.array("JaguarRun");
  auto& jaguar = frame.fit.createChild("Jaguar");
  jaguar.position = {kJaguarStartX, kStones.y + kJaguarAbove};
  frame.upright.place(jaguar, {kJaguarStartUprightX, kStonesUpright.y + kJaguarAbove});
  auto& display = jaguar.add<platform::SpriteDisplay>();
  display.pixelsPerUnit = 1;
  if (!frames.empty()) display.sprite = frames.front();
  // One stride lasts 0.4 s however many frames it has: eight frames would show for 0.05 s each.
  const auto stride = evenlyTimed(frames, kStrideSeconds / static_cast<float>(frames.size()));
  jaguar.add<platform::Animator>().addState(
      {"Run", kStrideSeconds, true, {platform::AnimationTrack::sprites("", stride)}});
  script.Jaguar = jaguar;
}

}  // namespace

platform::Template jaguarBonusTemplate(const Assets& assets) {
  return platform::Template{"Bonus4", [&assets](platform::SceneObject& root) {
                              BonusFrame frame = addBonusFrame(root, assets, "Bonus4Background",
                                                               "JAGUAR RUN|CORRIDA DA ONÇA|CARRERA DEL JAGUAR",
                                                               "THE JAGUAR BRINGS YOUR NUMBER|A ONÇA TRAZ SEU "
                                                               "NÚMERO|EL JAGUAR TRAE TU NÚMERO");
                              auto& script = root.add<bonus::Bonus4Script>();
                              bindFrame(script, frame);
                              const std::span<const platform::SpriteRef> digits = assets.sprites.array("numbers");
                              // Stops at the shorter of the two, so a missing digit sprite leaves
                              // its entry as it was. The index is the digit's value.
                              for (std::size_t d = 0; d < script.numbers.size() && d < digits.size(); ++d)
                                script.numbers[d] = digits[d];

                              // Entry 0, the units, is the rightmost slot: the jaguar reaches it first.
                              for (int k = 0; k < 3; ++k) {
                                // The empty stone borrows entry 8 of the digit sprites, darkened
                                // by the colour below; that entry exists only when there are at
                                // least nine, otherwise the socket has no sprite.
                                auto& socket = addImage(frame.fit, "Socket" + std::to_string(k),
                                                        digits.size() > 8 ? digits[8] : nullptr, slotAt(kStones, k));
                                socket.object().scale = {kStoneScale, kStoneScale};
                                socket.color = {0.18f, 0.12f, 0.08f, 0.8f};  // an empty stone, its digit still to come
                                frame.upright.place(socket.object(), slotAt(kStonesUpright, k));
                                auto& slot = frame.fit.createChild("Slot" + std::to_string(k));
                                slot.position = slotAt(kStones, k);
                                slot.scale = {kStoneScale, kStoneScale};
                                frame.upright.place(slot, slotAt(kStonesUpright, k));
                                auto& shown = slot.add<platform::SpriteDisplay>();
                                shown.pixelsPerUnit = 1;
                                // Starts switched off, so the dark socket at the same place is
                                // what the player sees until a digit is shown.
                                shown.setEnabled(false);
                                script.Spriteshows[static_cast<std::size_t>(k)] = slot;
                              }
                              // Added after the sockets and slots, so the jaguar is drawn over the
                              // stones it crosses.
                              addJaguar(frame, assets, script);
                            }};
}

}  // namespace layout
