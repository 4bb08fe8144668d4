/*
 * Builds a scene whose script works in two steps: start sets up the frame and settles the round in
 * the engine, then tick waits for one press to stop the bonus sound and end the bonus. Both go by
 * ready_, so a failed start leaves tick idle.
 */
#include "layout/bonus_placeholder.h"

#include "bonus/bonus_screen.h"
#include "engine/bonus_autoplay.h"
#include "layout/kit.h"
#include "machine/manager.h"
#include "platform/canvas.h"
#include "shell/game_manager.h"

namespace layout {
namespace {

class PlaceholderBonus : public bonus::BonusScreen {
 public:
  std::string_view typeName() const override { return "PlaceholderBonus"; }

 protected:
  void start() override {
    ready_ = startFrame(&shell::GameManager::PlayBonus6BG, true, Credit::kOwnLabel);
    if (!ready_) return;
    // A slot already in BET has nothing played out; only the text is refreshed.
    if (slot().getState() != engine::SlotState::BET) engine::playOutBonus(slot());
    UpdateText();
  }
  void tick(float) override {
    if (!ready_ || done_ || !pressedThisFrame()) return;
    // Set before the calls below, so a later press cannot end the bonus twice.
    done_ = true;
    gm->StopBonusSound();
    mm->EndBonus();
  }

 private:
  bool ready_ = false;
  bool done_ = false;
};

}  // namespace

platform::Template placeholderBonusTemplate(std::string name, const Assets& assets) {
  // The builder copies name but holds assets by reference, so assets must outlive the template.
  return platform::Template{name, [&assets, name](platform::SceneObject& root) {
                              root.add<platform::Canvas>().order = 10;
                              addImage(root, "Background", assets.sprites.sprite("Bonus1Background"), {0, 0});
                              auto& script = root.add<PlaceholderBonus>();
                              script.BonusText = addLabel(root, "BonusText", {0, 0}, {400, 80}, "0", 48);
                              script.CreditPlate = addLabel(root, "CreditPlate", {0, -120}, {300, 40}, "", 28);
                              addLabel(root, "Title", {0, 120}, {600, 60}, name, 40);
                            }};
}

}  // namespace layout
