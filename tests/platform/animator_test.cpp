// The animation player: normalized time, bool transitions, tracks, restarts when shown again.

#include <gtest/gtest.h>

#include "platform/animator.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/sprite_display.h"

namespace platform {
namespace {

using headless::HeadlessBackend;
using headless::HeadlessConfig;

// Drives an Animator in fixed frames of 0.25 s and checks the state it is in, its normalized time,
// and what its tracks write to scene objects and sprites. A test builds a Rig, adds states and
// transitions, then alternates between steps of the backend and checks. The state added first is
// the one the player starts in, and starting happens inside the first step, so setup comes before
// it. Sprites are compared by pointer, so two made by the helper differ even though both are 45 x
// 45.
SpriteRef sprite(const char* name) {
  auto made = std::make_shared<Sprite>();
  made->name = name;
  made->width = made->height = 45;
  return made;
}

// The backend owns the runtime in which the object and player live, so both pointers are good just
// as long as the Rig. They are set in the constructor's body because the runtime has to exist
// first.
struct Rig {
  // A frame of 0.25 s is exact in binary, so sums of frames stay exact and the float comparisons
  // below do not drift.
  Rig() : backend(HeadlessConfig::sized({1280, 720}, 0.25)) {
    object = &backend.runtime().createObject("Frog");
    player = &object->add<Animator>();
  }
  HeadlessBackend backend;
  SceneObject* object;
  Animator* player;
};

TEST(Animator, NormalizedTimeCountsRunsOfTheCurrentState) {
  Rig rig;
  // The fields are name, length in seconds, whether it loops, and tracks. A state without tracks
  // still keeps time, which is enough for testing states and transitions.
  rig.player->addState({"Once", 1.0f, false, {}});
  rig.player->addState({"Loop", 0.5f, true, {}});
  rig.backend.step();  // starts at 0; the first tick adds this frame's 0.25
  EXPECT_EQ(rig.player->currentState(), "Once");
  EXPECT_FLOAT_EQ(rig.player->normalizedTime(), 0.25f);
  // Six frames make 1.5 s in total, and over a length of 1 s that is 1.5 runs.
  rig.backend.step(5);
  EXPECT_FLOAT_EQ(rig.player->normalizedTime(), 1.5f);  // a finished state keeps counting
  // play() switches at once, without waiting for a tick, and the count starts again from 0. Three
  // frames are then 0.75 s, which over the 0.5 s length is 1.5 runs.
  rig.player->play("Loop");
  EXPECT_FLOAT_EQ(rig.player->normalizedTime(), 0);
  rig.backend.step(3);
  EXPECT_FLOAT_EQ(rig.player->normalizedTime(), 1.5f);
  // A name that was never added is ignored, and the current state stays.
  rig.player->play("Missing");
  EXPECT_EQ(rig.player->currentState(), "Loop");
}

TEST(Animator, BoolParametersDriveTransitions) {
  Rig rig;
  rig.player->addState({"Idle", 1.0f, true, {}});
  rig.player->addState({"Up", 0.5f, false, {}});
  rig.player->addState({"Bad", 0.5f, false, {}});
  rig.player->addBool("goup");
  // Without an exit time the transition is taken on the first tick that finds its conditions met,
  // however little of "Idle" has played.
  rig.player->addTransition({"Idle", "Up", {{"goup", true}}});
  // The exit time is in normalized units: 1.0 of this 0.5 s state is two frames after it was
  // entered.
  rig.player->addTransition({"Up", "Idle", {{"goup", false}}, 1.0f});  // only once "Up" has run through
  rig.player->addTransition({"", "Bad", {{"bad", true}}});             // from any state
  // Gets the player started in "Idle" before any parameter changes.
  rig.backend.step();

  rig.player->setBool("goup", true);
  EXPECT_EQ(rig.player->currentState(), "Idle");  // taken on the next tick
  rig.backend.step();
  EXPECT_EQ(rig.player->currentState(), "Up");
  // The condition for going back holds from here on, so what delays the return is the exit time
  // alone.
  rig.player->setBool("goup", false);
  rig.backend.step();
  EXPECT_EQ(rig.player->currentState(), "Up");  // exit time not reached: 0.25 of 0.5 s
  rig.backend.step();
  EXPECT_EQ(rig.player->currentState(), "Idle");

  rig.player->setBool("bad", true);  // undeclared parameters are created on first use
  EXPECT_TRUE(rig.player->getBool("bad"));
  // Reading a parameter nobody has set gives false.
  EXPECT_FALSE(rig.player->getBool("nothing"));
  rig.backend.step(3);
  EXPECT_EQ(rig.player->currentState(), "Bad");
  EXPECT_LT(rig.player->normalizedTime(), 2.0f);  // an any-state transition does not re-enter its own state
}

TEST(Animator, TracksInterpolateOverTheCodesTransform) {
  Rig rig;
  SceneObject& child = rig.object->createChild("Eye");
  auto& display = child.add<SpriteDisplay>();
  const SpriteRef a = sprite("a"), b = sprite("b");
  // An empty path targets the player's own object, "Eye" its child of that name. Each key pairs a
  // time with a value, and a rotation key carries its degrees in the first component. The state
  // lasts 1 s, so the keys at 0 and 1 span the whole run.
  rig.player->addState(
      {"Hop",
       1.0f,
       false,
       {AnimationTrack::offset("", {{0, {0, 0}}, {1, {0, 2}}}), AnimationTrack::scale("", {{0, {1, 1}}, {1, {3, 1}}}),
        AnimationTrack::rotation("", {{0, {0, 0}}, {1, {90, 0}}}),
        AnimationTrack::tint("Eye", {{0, kWhite}, {1, kWhite.withAlpha(0)}}),
        AnimationTrack::sprites("Eye", {{0, a}, {0.5f, b}})}});
  rig.object->position = {5, 0};
  // Halfway between the keys: offset 0 to 2 gives 1, scale 1 to 3 gives 2, rotation 0 to 90 gives
  // 45 and alpha 1 to 0 gives 0.5. Sprites cannot be blended, so that track switches, and a key
  // counts from its exact time on: at 0.5 s it is already b.
  rig.backend.step(2);  // 0.5 s in
  EXPECT_FLOAT_EQ(rig.object->pose.offset.y, 1);
  EXPECT_FLOAT_EQ(rig.object->pose.scale.x, 2);
  EXPECT_FLOAT_EQ(rig.object->pose.rotation, 45);
  EXPECT_FLOAT_EQ(child.pose.tint.a, 0.5f);
  EXPECT_EQ(display.sprite, b);
  EXPECT_EQ(rig.object->position, (Vec2{5, 0}));  // the code's own position is left alone
  // The world position adds the pose's offset to the code's position, here 0 + 1. Keeping the two
  // apart lets game code move an object without fighting its animation.
  EXPECT_NEAR(rig.object->worldPosition().y, 1, 1e-5);

  rig.object->position.x = 7;  // code moves it while it animates
  // Six frames in all are 1.5 s, half a second beyond the last keys.
  rig.backend.step(4);         // past the end: holds the last key
  EXPECT_NEAR(rig.object->worldPosition().x, 7, 1e-5);
  EXPECT_NEAR(rig.object->worldPosition().y, 2, 1e-5);
  EXPECT_FLOAT_EQ(child.pose.tint.a, 0);
}

// Reduced motion changes what is shown but not the timing, so game logic that waits for a
// transition or a normalized time runs as it does with full motion.
TEST(Animator, WithReducedMotionALoopHoldsItsFirstPoseAndARunShowsItsLastOnItsUsualClock) {
  Rig rig;
  rig.backend.runtime().setReducedMotion(true);
  const SpriteRef a = sprite("a"), b = sprite("b");
  auto& display = rig.object->add<SpriteDisplay>();
  rig.player->addState({"Spin", 0.5f, true, {AnimationTrack::sprites("", {{0, a}, {0.25f, b}})}});
  rig.player->addState({"Hop", 1.0f, false, {AnimationTrack::offset("", {{0, {0, 0}}, {1, {0, 2}}})}});
  rig.player->addBool("hop");
  rig.player->addTransition({"Spin", "Hop", {{"hop", true}}, 1.0f});
  // With full motion the frames would show b, a, b: 0.25 s reaches the second key, 0.5 s wraps to
  // the start and 0.75 s is at the second key again. Holding a through frames 0 and 2 is therefore
  // the real check.
  for (int frame = 0; frame < 3; ++frame) {
    rig.backend.step();
    EXPECT_EQ(display.sprite, a) << "frame " << frame;
  }
  // 0.75 s over a length of 0.5 s: the clock runs on under the still picture.
  EXPECT_FLOAT_EQ(rig.player->normalizedTime(), 1.5f);
  rig.player->setBool("hop", true);
  rig.backend.step();
  ASSERT_EQ(rig.player->currentState(), "Hop") << "a transition waits for the time it always did";
  // The offset is already the last key's while the state's own time is still 0, so whoever waits
  // for "Hop" to finish still waits its full second.
  EXPECT_FLOAT_EQ(rig.object->pose.offset.y, 2) << "its end at once";
  EXPECT_FLOAT_EQ(rig.player->normalizedTime(), 0);
}

TEST(Animator, SwitchedOffItHoldsItsPoseAndLeavesSpritesToTheCode) {
  Rig rig;
  auto& display = rig.object->add<SpriteDisplay>();
  const SpriteRef spinning = sprite("spin"), face = sprite("face");
  rig.player->addState(
      {"Spin",
       1.0f,
       true,
       {AnimationTrack::rotation("", {{0, {0, 0}}, {1, {360, 0}}}), AnimationTrack::sprites("", {{0, spinning}})}});
  // One frame is a quarter of the 1 s turn, which leaves the rotation at 90 degrees and the sprite
  // written by the track.
  rig.backend.step();
  rig.player->setEnabled(false);
  // Written after the player is off. The track's single key would put its own sprite back if the
  // player still applied tracks during the next frames.
  display.sprite = face;
  const float rotation = rig.object->pose.rotation;
  rig.backend.step(3);
  EXPECT_EQ(display.sprite, face);
  EXPECT_FLOAT_EQ(rig.object->pose.rotation, rotation);
  // The three frames spent switched off are not counted.
  EXPECT_FLOAT_EQ(rig.player->normalizedTime(), 0.25f);
}

// Hiding and showing an object brings its player back to the beginning: first state, time 0 and
// parameters at their defaults, so a reused object does not carry on from its last use.
TEST(Animator, ShownAgainItRestartsFromItsDefaultStateAndParameters) {
  Rig rig;
  rig.player->addState({"Disappearing", 1.0f, false, {}});
  rig.player->addState({"Other", 1.0f, false, {}});
  rig.player->addBool("go");
  rig.player->addTransition({"Disappearing", "Other", {{"go", true}}});
  // Five frames are 1.25 s of a 1 s state, so the player is well past its start when the restart
  // is tested.
  rig.backend.step(5);
  EXPECT_GE(rig.player->normalizedTime(), 1);
  rig.player->setBool("go", true);
  rig.backend.step();
  EXPECT_EQ(rig.player->currentState(), "Other");

  rig.object->hide();
  rig.backend.step();
  rig.object->show();
  // No step follows show(), so the restart may not wait for the next tick; otherwise code looking
  // right after showing the object would see the old state.
  EXPECT_EQ(rig.player->currentState(), "Disappearing");
  EXPECT_FLOAT_EQ(rig.player->normalizedTime(), 0);
  EXPECT_FALSE(rig.player->getBool("go"));
}

// The first start must not clear parameters the way a restart does, or a value set by an earlier
// component in the same frame would be lost. One step both starts the player and takes the
// transition.
TEST(Animator, ParameterSetBeforeTheFirstStartIsKept) {
  Rig rig;
  rig.player->addState({"Idle", 1.0f, true, {}});
  rig.player->addState({"Good", 1.0f, false, {}});
  rig.player->addTransition({"Idle", "Good", {{"good", true}}});
  rig.player->setBool("good", true);  // by a component that started first, in the same frame
  rig.backend.step();
  EXPECT_EQ(rig.player->currentState(), "Good");
}

// The track looks for something on the target that shows a sprite, and an Image serves as well as
// a SpriteDisplay.
TEST(Animator, SpriteTrackWritesAnImageWhenThereIsNoSpriteDisplay) {
  Rig rig;
  auto& image = rig.object->add<Image>();
  const SpriteRef first = sprite("1"), second = sprite("2");
  rig.player->addState({"Flip", 0.5f, true, {AnimationTrack::sprites("", {{0, first}, {0.25f, second}})}});
  // 0.25 s lands exactly on the second key; the next frame reaches the 0.5 s length and wraps to
  // 0.
  rig.backend.step();
  EXPECT_EQ(image.sprite, second);
  rig.backend.step();
  EXPECT_EQ(image.sprite, first);  // looped back to the start
}

}  // namespace
}  // namespace platform
