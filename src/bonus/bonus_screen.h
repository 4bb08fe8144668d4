#pragma once
// What every bonus and award screen shares: the look-ups of the machine screen and
// the controller when it starts, its music, its prize and credit labels, and the
// engine it plays on. Each screen's own component derives from it.

#include <cstdint>
#include <string_view>

#include "engine/slot.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/scene_object.h"

namespace machine {
class Manager;
class gManager;
}  // namespace machine
namespace shell {
class GameManager;
}

namespace bonus {

class BonusScreen : public platform::Component {
 public:
  // Found by startFrame: mm the machine's bridge (Manager), gmm its controller (gManager), gm the game's (GameManager).
  machine::Manager* mm = nullptr;
  machine::gManager* gmm = nullptr;
  platform::Handle<platform::Label> BonusText;
  platform::Handle<platform::Label> PrizeText;
  platform::Handle<platform::Label> CreditPlate;
  shell::GameManager* gm = nullptr;
  void requireFields(platform::RequiredFields& need) const override;

 protected:
  using Music = void (shell::GameManager::*)();
  enum class Credit { kOwnLabel, kMachineLabel };

  // The shared start: look-ups, the music and the credit label (an award screen counts on
  // the machine screen's own).
  // False when the machine screen or the controller is missing: the screen then does nothing.
  bool startFrame(Music music, Credit credit);

  engine::Slot& slot() const;
  // BonusText = the engine's bonus prize.
  void UpdateText();
  // gmm's bonus values follow the engine's array after a pick.
  void shareValues();
  // A pointer press went down this frame.
  bool pressedThisFrame() const;
  // What hands a finished round back: a pointer press, Enter or Space that went down this
  // frame, in a frame after `overFrame`, the one in which the round ended; so the press or key
  // that ended the round never hands it back as well.
  bool handBackPressed(std::uint64_t overFrame) const;
  // Once a round is over nothing on it can be picked: every control below `controls` stops
  // taking presses, so Enter and Space reach the hand-back instead of a focused control.
  static void lockControls(platform::SceneObject& controls);
};

}  // namespace bonus
