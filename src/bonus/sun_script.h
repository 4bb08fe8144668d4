#pragma once
// The sun-pick bonus screen: twelve suns opened one at a time until a bad sun or the
// eleventh; the next press hands back to the machine screen.
//
// Each sun is bound to OnAnySunClick first (its label and animation) and then to its
// numbered handler (its sound).

#include <cstdint>
#include <string_view>

#include "bonus/bonus_screen.h"
#include "engine/math_model.h"
#include "platform/handle.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace bonus {

class Bonus1Script : public BonusScreen {
 public:
  static constexpr int kSuns = engine::kSuns;

  // The suns' parent: its children "1" to "12" are the suns, each with its value label first.
  platform::ObjectHandle Suns;
  // What to do: the hint while the round runs, the cue to press on once it is over.
  platform::ObjectHandle Hint;
  platform::ObjectHandle OverCue;

  bool gameover = false;
  int p = 1;  // hand-back guard: 5 once handed back

  void OnAnySunClick();
  void On1Click() { OnNumberedSun(1); }
  void On2Click() { OnNumberedSun(2); }
  void On3Click() { OnNumberedSun(3); }
  void On4Click() { OnNumberedSun(4); }
  void On5Click() { OnNumberedSun(5); }
  void On6Click() { OnNumberedSun(6); }
  void On7Click() { OnNumberedSun(7); }
  void On8Click() { OnNumberedSun(8); }
  void On9Click() { OnNumberedSun(9); }
  void On10Click() { OnNumberedSun(10); }
  void On11Click() { OnNumberedSun(11); }
  void On12Click() { OnNumberedSun(12); }

  // Sun n (1 to 12) of this screen, or null.
  platform::SceneObject* sun(int n) const;

  std::string_view typeName() const override { return "Bonus1Script"; }
  void requireFields(platform::RequiredFields& need) const override;

 protected:
  void start() override;
  void tick(float dt) override;

 private:
  // The body of On1Click to On12Click.
  void OnNumberedSun(int n);
  // The number of `control` when it is one of this screen's suns, else 0.
  int sunNumber(const platform::SceneObject* control) const;
  bool playing() const { return ready_ && p != 5; }
  // A round reopened after its screen was left or the game restarted shows the suns it found.
  void showEarlierPicks();
  // The focus starts there: sun 1 in a new round.
  int firstUnpicked() const;
  platform::Routine EndBonuss();

  bool ready_ = false;
  std::uint64_t overFrame_ = 0;
};

}  // namespace bonus
