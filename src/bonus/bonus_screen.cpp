/*
 * Ties a bonus or award screen to the machine screen and the game's controller, then serves its
 * round with label, input and lock helpers. startFrame must return true first: slot(), UpdateText
 * and shareValues follow the pointers it finds without checking them.
 */
#include "bonus/bonus_screen.h"

#include <string>

#include "machine/g_manager.h"
#include "machine/manager.h"
#include "names/names.h"
#include "platform/button.h"
#include "platform/debug_assert.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "shell/game_manager.h"

namespace bonus {

bool BonusScreen::startFrame(Music music, Credit credit) {
  gm = runtime().findComponent<shell::GameManager>(names::kController);
  gmm = runtime().findComponent<machine::gManager>(names::kManager);
  mm = runtime().findComponent<machine::Manager>(names::kManager);
  if (!gm || !gmm || !mm || !mm->slot) {
    SLOT_DEBUG_ASSERT(false, "a bonus screen started without the machine screen or the controller");
    runtime().log().line(describe(*this) + ": no machine screen or controller; the screen does nothing");
    return false;
  }
  (gm->*music)();
  // The machine's label is borrowed and not written here, because an award counts on from the
  // figure it shows; a screen's own label gets the engine's credit once.
  if (credit == Credit::kMachineLabel)
    CreditPlate = gmm->CreditPlate;
  else if (CreditPlate)
    CreditPlate->text = std::to_string(slot().getCredit());
  return true;
}

engine::Slot& BonusScreen::slot() const { return *mm->slot; }

void BonusScreen::UpdateText() {
  if (BonusText) BonusText->text = std::to_string(slot().getBonusPrize());
}

// Passes the address, not a copy, so a later pick shows through gmm as well.
void BonusScreen::shareValues() { gmm->bonusValues = &slot().getBonusValues(); }

bool BonusScreen::pressedThisFrame() const { return runtime().pointer().pressed; }

bool BonusScreen::handBackPressed(std::uint64_t overFrame) const {
  // A round that ended in frame 120 takes its first hand-back press in frame 121.
  if (runtime().frameCount() <= overFrame) return false;
  return pressedThisFrame() || runtime().keyPressed(platform::Key::Enter) || runtime().keyPressed(platform::Key::Space);
}

// The object passed in is locked too, then its children, depth first.
void BonusScreen::lockControls(platform::SceneObject& controls) {
  if (auto* button = controls.get<platform::Button>()) button->interactable = false;
  for (std::size_t i = 0; i < controls.childCount(); ++i) lockControls(*controls.child(i));
}

void BonusScreen::requireFields(platform::RequiredFields& need) const {
  need("mm", mm);
  need("gmm", gmm);
  need("gm", gm);
  need("BonusText", BonusText);
  need("PrizeText", PrizeText);
  need("CreditPlate", CreditPlate);
}

}  // namespace bonus
