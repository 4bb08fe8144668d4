/*
 * Drives the glowing frames and tension sound for reels worth waiting for. SpinStarted() works out
 * each reel's suspense from the settled grid; awaited() then tells which reels should go through
 * Awaiting() before Landed(). At most one reel is held in glowing_, which also decides whether the
 * component ticks, while rising_ remembers that the tension still has to be ended.
 */
#include "machine/suspense_show.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/slot.h"
#include "names/names.h"
#include "platform/image.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace machine {

void SuspenseShow::start() { gm_ = runtime().findComponent<shell::GameManager>(names::kController); }

void SuspenseShow::SpinStarted(const engine::Slot& slot, const Grid& grid) {
  Clear();
  const engine::MathTables& tables = slot.math().tables();
  const int lines = static_cast<int>(slot.getLines());
  const bool jackpotOn = engine::isJackpotOn(lines, static_cast<int>(slot.getBet()), tables.jackpotMinBet);
  reels_ = reelSuspense(tables, grid, lines, jackpotOn);
}

bool SuspenseShow::awaited(int reel) const {
  return reel >= 0 && reel < engine::kReels && reels_[static_cast<std::size_t>(reel)].anticipated;
}

void SuspenseShow::Awaiting(int reel) {
  glow(reel, true);
  rising_ = true;
  if (gm_) gm_->PlaySuspense(gm_->suspenseRise);
}

void SuspenseShow::Landed(int reel) {
  if (reel < 0 || reel >= engine::kReels) return;
  const ReelSuspense& r = reels_[static_cast<std::size_t>(reel)];
  // Read before glow(reel, false), which resets glowing_ and would make this false.
  const bool awaitedNow = glowing_ == reel;  // a fast stop skipped the wait, and the sting or fall with it
  glow(reel, false);
  if (!gm_) return;
  // The second trigger icon gets step 0, the third step 1, and so on; a lone first one has no
  // note.
  if (r.triggers >= 2) gm_->PlayTake(gm_->triggerNote, r.triggers - 2);
  if (awaitedNow) {
    // The sting or fall takes over from the tension; with rising_ cleared, a following Clear()
    // does not cut it off.
    rising_ = false;
    gm_->PlaySuspense(r.completes ? gm_->suspenseLand : gm_->suspenseMiss);
  }
}

void SuspenseShow::Clear() {
  for (int reel = 0; reel < static_cast<int>(Glows.size()); ++reel) glow(reel, false);
  if (gm_ && std::exchange(rising_, false)) gm_->PlaySuspense(nullptr);
}

void SuspenseShow::glow(int reel, bool on) {
  if (reel < 0 || reel >= static_cast<int>(Glows.size()) || !Glows[static_cast<std::size_t>(reel)]) return;
  platform::SceneObject& frame = *Glows[static_cast<std::size_t>(reel)];
  frame.setActive(on);
  if (on) {
    glowing_ = reel;
    seconds_ = 0;
    // Full opacity is also where the pulse begins (0.7 + 0.3 * cos 0 = 1), so it starts without a
    // jump, and it is what reduced motion keeps.
    if (auto* image = frame.get<platform::Image>()) image->color.a = 1;
  } else if (glowing_ == reel) {
    glowing_ = -1;
  }
}

void SuspenseShow::tick(float dt) {
  if (glowing_ < 0 || runtime().reducedMotion()) return;  // a still frame: no pulse
  seconds_ += dt;
  // Pulses 2.5 times a second between 1 and 0.4: at 0.2 s the cosine is -1, giving 0.4, and at 0.4
  // s it is back to 1.
  if (auto* image = Glows[static_cast<std::size_t>(glowing_)]->get<platform::Image>())
    image->color.a = static_cast<float>(0.7 + 0.3 * std::cos(2 * std::numbers::pi * 2.5 * seconds_));
}

void SuspenseShow::requireFields(platform::RequiredFields& need) const {
  need("the controller", gm_);
  need("Glows", Glows);
  need("Glows, one per reel", Glows.size() == static_cast<std::size_t>(engine::kReels));
}

}  // namespace machine
