#pragma once
// An animation player: named states made of keyframed tracks, bool parameters
// that move it between states, and the normalized time of the current state.
//
//   auto& player = frog.add<platform::Animator>();
//   player.addState({"Idle", 1.0f, true, {platform::AnimationTrack::offset("", {{0, {0, 0}}, {0.5f, {0, 4}}, {1, {0,
//   0}}})}}); player.addState({"Jump", 0.4f, false, {...}}); player.addBool("goup"); player.addTransition({"Idle",
//   "Jump", {{"goup", true}}}); player.addTransition({"Jump", "Idle", {{"goup", false}}});
//
// The first state added is the default: the player enters it when it starts
// and every time it is enabled again (its object shown again), with every
// parameter back at its initial value. Switched off (setEnabled(false)), the
// player stops where it is and no longer writes sprites, so code can set them.
// With the runtime's reduced motion on, a looping state holds its first pose and
// any other shows its last pose, while its clock runs as usual.

#include <map>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/sprite.h"
#include "platform/vec2.h"

namespace platform {

enum class TrackProperty : std::uint8_t {
  Offset,    // added to the position (AnimationPose::offset)
  Scale,     // multiplies the scale
  Rotation,  // added to the rotation, degrees (value in x)
  Tint,      // multiplies the colours of the target and its subtree
  Sprite,    // sets the sprite of the target's SpriteDisplay or Image, stepwise
};

struct AnimationKey {
  float time = 0;  // seconds from the state's start
  Vec2 vec;
  Color color;
  SpriteRef sprite;
};

struct AnimationTrack {
  std::string target;  // path below the player's object; empty = the object itself
  TrackProperty property = TrackProperty::Offset;
  std::vector<AnimationKey> keys;  // in time order

  struct VecKey {
    float time;
    Vec2 value;
  };
  struct ColorKey {
    float time;
    Color value;
  };
  struct SpriteFrame {
    float time;
    SpriteRef sprite;
  };
  static AnimationTrack offset(std::string target, std::vector<VecKey> keys);
  static AnimationTrack scale(std::string target, std::vector<VecKey> keys);
  static AnimationTrack rotation(std::string target, std::vector<VecKey> keys);  // degrees in x
  static AnimationTrack tint(std::string target, std::vector<ColorKey> keys);
  static AnimationTrack sprites(std::string target, std::vector<SpriteFrame> frames);
};

struct AnimationState {
  std::string name;
  float duration = 1;  // seconds of one run
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  float speed = 1;
};

struct AnimationCondition {
  std::string parameter;
  bool value = true;
};

struct AnimationTransition {
  std::string from;  // empty: from any other state
  std::string to;
  std::vector<AnimationCondition> conditions;  // all must hold
  float exitTime = -1;                         // when >= 0, also waits for this normalized time of `from`
};

class Animator : public Component {
 public:
  void addState(AnimationState state);
  void addBool(std::string name, bool initial = false);
  void addTransition(AnimationTransition transition);

  // Enters `state` from its beginning; an unknown name changes nothing.
  void play(std::string_view state);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;

  const std::string& currentState() const;
  // Runs completed of the current state: 0 at its start, 1 at the end of the
  // first run; keeps growing while a looping state repeats or a finished one holds.
  float normalizedTime() const;

  std::string_view typeName() const override { return "Animator"; }

 protected:
  void start() override;
  void tick(float dt) override;
  void onEnable() override;

 private:
  const AnimationState* current() const;
  void enter(std::size_t state);
  void resetToDefaults();
  void followTransitions();
  void applyPose();

  std::vector<AnimationState> states_;
  std::vector<AnimationTransition> transitions_;
  std::map<std::string, bool, std::less<>> parameters_;
  std::map<std::string, bool, std::less<>> initialParameters_;
  std::size_t current_ = 0;
  float time_ = 0;
  bool entered_ = false;
};

}  // namespace platform
