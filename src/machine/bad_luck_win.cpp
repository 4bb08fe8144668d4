#include "machine/bad_luck_win.h"

#include "platform/scene_object.h"

namespace machine {

// The animation is the player's first state, so each showing starts it from its beginning.
void BadLuckWin::start() {
  anim_ = object().get<platform::Animator>();
  if (anim_) anim_->play(kBlackCatAnimation);
}

void BadLuckWin::tick(float) {
  if (!anim_ || anim_->normalizedTime() >= 1) object().hide();
}

}  // namespace machine
