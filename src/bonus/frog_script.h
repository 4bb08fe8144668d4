#pragma once
// The frog bonus screen: five frogs, one picked; the picked one jumps and shows its
// value, then all five do. A first-stage frog of class 4 opens a second stage with its
// own music and background, picked the same way for higher prizes.

#include <array>
#include <cstdint>
#include <string_view>

#include "bonus/bonus_screen.h"
#include "engine/math_model.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"

namespace bonus {

class Bonus2Script : public BonusScreen {
 public:
  static constexpr int kFrogs = engine::kFrogs;

  platform::Handle<platform::Image> BGImageFor3;
  platform::SpriteRef Bonus3BGSprite;
  std::array<platform::SpriteRef, kFrogs> bonus2Imgages;  // first-stage values by class
  std::array<platform::SpriteRef, kFrogs> bonus3Images;   // second-stage values by class
  // The frog panel: its children "1" to "5" are the frogs, each with its value image first.
  platform::ObjectHandle Panel;
  // What to do: the hint while the round runs, the cue to press on once the last reveal is done.
  platform::ObjectHandle Hint;
  platform::ObjectHandle OverCue;

  bool gameOver = false;
  int flag = 0;  // hand-back guard: 1 from the start, 5 once handed back

  void On1Click() { OnClick_X(1); }
  void On2Click() { OnClick_X(2); }
  void On3Click() { OnClick_X(3); }
  void On4Click() { OnClick_X(4); }
  void On5Click() { OnClick_X(5); }
  void OnClick_X(std::uint32_t i);

  // Frog n (1 to 5) of this screen, or null.
  platform::SceneObject* frog(int n) const;

  std::string_view typeName() const override { return "Bonus2Script"; }
  void requireFields(platform::RequiredFields& need) const override;

 protected:
  void start() override;
  void tick(float dt) override;

 private:
  // What a reveal shows, copied at its pick: a later pick reshuffles the engine's values.
  struct Revealed {
    std::array<std::int32_t, kFrogs> classes{};
    bool opensSecondStage = false;
  };

  platform::Routine StartAnimations();
  platform::Routine EndBonuss(int i, int b, Revealed revealed);
  void setFrog(int pos, std::string_view parameter, bool value);
  void showValue(int pos, std::int32_t valueClass, int b);
  void startSecondStageMusic();
  // The second stage's own look: its background, no values, the class-4 frog back down.
  void settleSecondStage(int pos);
  bool playing() const { return ready_ && flag != 5; }

  bool ready_ = false;
  std::uint64_t overFrame_ = 0;
  platform::RoutineId reveal_{};
  int passingFrog_ = -1;  // the class-4 frog whose reveal has not yet settled the second stage
  bool secondStageMusic_ = false;
};

}  // namespace bonus
