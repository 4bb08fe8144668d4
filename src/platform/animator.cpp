/*
 * Plays keyframed states onto scene objects. Each tick advances the clock of the current state,
 * takes at most one transition and then writes poses and sprites from the tracks of whichever
 * state is now current. Setting a parameter only stores a value for the next tick's transitions to
 * read, while playing a state, starting and enabling write the pose at once. The current state is
 * held as an index into a list that only grows, so adding states never shifts it.
 */
#include "platform/animator.h"

#include <algorithm>
#include <set>

#include "platform/image.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "platform/sprite_display.h"

namespace platform {

namespace {

AnimationTrack vecTrack(std::string target, TrackProperty property, std::vector<AnimationTrack::VecKey> keys) {
  AnimationTrack track{std::move(target), property, {}};
  for (const auto& key : keys) track.keys.push_back({key.time, key.value, {}, {}});
  return track;
}

// The keys around `time`, and how far between them it lies.
struct KeySpan {
  const AnimationKey* from = nullptr;
  const AnimationKey* to = nullptr;
  float t = 0;
};

// The scan relies on ascending key times. Outside the keyed range the nearest end key serves as
// both ends, so its value holds; with no keys `from` stays null and the caller must skip the
// track. Keys at 0 and 0.5 read at 0.125 give t = 0.25.
KeySpan spanAt(const std::vector<AnimationKey>& keys, float time) {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0};
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time < keys[i].time) {
      const float length = keys[i].time - keys[i - 1].time;
      return {&keys[i - 1], &keys[i], length > 0 ? (time - keys[i - 1].time) / length : 1};
    }
  }
  return {&keys.back(), &keys.back(), 0};
}

Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

AnimationTrack AnimationTrack::offset(std::string target, std::vector<VecKey> keys) {
  return vecTrack(std::move(target), TrackProperty::Offset, std::move(keys));
}
AnimationTrack AnimationTrack::scale(std::string target, std::vector<VecKey> keys) {
  return vecTrack(std::move(target), TrackProperty::Scale, std::move(keys));
}
AnimationTrack AnimationTrack::rotation(std::string target, std::vector<VecKey> keys) {
  return vecTrack(std::move(target), TrackProperty::Rotation, std::move(keys));
}
AnimationTrack AnimationTrack::tint(std::string target, std::vector<ColorKey> keys) {
  AnimationTrack track{std::move(target), TrackProperty::Tint, {}};
  for (const auto& key : keys) track.keys.push_back({key.time, {}, key.value, {}});
  return track;
}
AnimationTrack AnimationTrack::sprites(std::string target, std::vector<SpriteFrame> frames) {
  AnimationTrack track{std::move(target), TrackProperty::Sprite, {}};
  for (auto& frame : frames) track.keys.push_back({frame.time, {}, {}, std::move(frame.sprite)});
  return track;
}

void Animator::addState(AnimationState state) { states_.push_back(std::move(state)); }

void Animator::addBool(std::string name, bool initial) {
  // Copies the name, because the next line moves it away.
  initialParameters_[name] = initial;
  parameters_[std::move(name)] = initial;
}

void Animator::addTransition(AnimationTransition transition) { transitions_.push_back(std::move(transition)); }

// Playing the state that is already current restarts it. Where names repeat, the state added first
// is taken.
void Animator::play(std::string_view state) {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) {
      enter(i);
      applyPose();
      return;
    }
}

// A name never given to addBool is created here but has no initial value, so the next reset drops
// it and getBool reads false again.
void Animator::setBool(std::string_view name, bool value) {
  auto it = parameters_.find(name);
  if (it == parameters_.end())
    parameters_.emplace(std::string(name), value);
  else
    it->second = value;
}

bool Animator::getBool(std::string_view name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second;
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return states_.empty() ? kNone : states_[current_].name;
}

float Animator::normalizedTime() const {
  const AnimationState* state = current();
  if (!state) return 0;
  // A state without length counts as finished from the start, which also avoids dividing by zero.
  if (state->duration <= 0) return 1;
  return time_ / state->duration;
}

const AnimationState* Animator::current() const { return states_.empty() ? nullptr : &states_[current_]; }

// Only moves the clock and index; the pose is still the old state's until the caller runs
// applyPose.
void Animator::enter(std::size_t state) {
  current_ = state;
  time_ = 0;
  entered_ = true;
}

void Animator::resetToDefaults() {
  parameters_ = initialParameters_;
  // This sets entered_, so a start that follows an enable does not enter the state a second time.
  if (!states_.empty()) enter(0);
  applyPose();
}

void Animator::start() {
  // Parameters set or a state played before the first start are kept.
  if (!entered_ && !states_.empty()) enter(0);
  applyPose();
}

void Animator::onEnable() { resetToDefaults(); }

void Animator::tick(float dt) {
  const AnimationState* state = current();
  if (!state) return;
  time_ += dt * state->speed;
  // Runs after the clock has moved, so an exit time reached in this frame counts in this frame.
  // The overshoot is dropped: a 0.4 s state at 0.39 s given 0.02 s more passes exit time 1, and
  // the next state begins at 0, not 0.01.
  followTransitions();
  applyPose();
}

// Transitions are tried in the order they were added, so an earlier one wins when several could
// fire.
void Animator::followTransitions() {
  for (const auto& transition : transitions_) {
    const std::string& here = states_[current_].name;
    // A transition from any state skips its own target; otherwise it would restart that state on
    // every tick while its conditions hold.
    if (transition.from.empty() ? transition.to == here : transition.from != here) continue;
    if (transition.exitTime >= 0 && normalizedTime() < transition.exitTime) continue;
    // An empty condition list holds, so such a transition fires on its exit time alone.
    const bool holds = std::all_of(transition.conditions.begin(), transition.conditions.end(),
                                   [&](const AnimationCondition& c) { return getBool(c.parameter) == c.value; });
    if (!holds) continue;
    for (std::size_t i = 0; i < states_.size(); ++i)
      if (states_[i].name == transition.to) {
        enter(i);
        return;  // one transition per frame
      }
  }
}

void Animator::applyPose() {
  const AnimationState* state = current();
  if (!state) return;
  // Every target any state animates starts from rest, so leaving a state leaves nothing of it behind.
  std::set<std::string> targets;
  // Sprite tracks are left out because they do not write the pose; a sprite set by one state stays
  // until something else sets it.
  for (const auto& each : states_)
    for (const auto& track : each.tracks)
      if (track.property != TrackProperty::Sprite) targets.insert(track.target);
  for (const auto& target : targets)
    if (SceneObject* at = target.empty() ? &object() : object().find(target)) at->pose = {};

  float local = time_;
  // At 1.3 s a 1 s loop is read at 0.3 s, while a single run stays at 1 s.
  if (state->duration > 0) local = state->loop ? std::fmod(time_, state->duration) : std::min(time_, state->duration);
  // Still: a loop holds its first pose and a run shows its last at once; the state's clock, and so
  // every transition and every wait on normalizedTime, is unchanged.
  if (runtime().reducedMotion()) local = state->loop ? 0 : std::max(state->duration, 0.0f);
  for (const auto& track : state->tracks) {
    SceneObject* at = track.target.empty() ? &object() : object().find(track.target);
    if (!at) continue;
    const KeySpan span = spanAt(track.keys, local);
    if (!span.from) continue;
    switch (track.property) {
      case TrackProperty::Offset:
        at->pose.offset = lerp(span.from->vec, span.to->vec, span.t);
        break;
      case TrackProperty::Scale:
        at->pose.scale = lerp(span.from->vec, span.to->vec, span.t);
        break;
      case TrackProperty::Rotation:
        at->pose.rotation = span.from->vec.x + (span.to->vec.x - span.from->vec.x) * span.t;
        break;
      case TrackProperty::Tint:
        at->pose.tint = platform::lerp(span.from->color, span.to->color, span.t);
        break;
      case TrackProperty::Sprite:
        // Sprites ignore the fraction and switch only when the next key's time is reached. An
        // object with both components has only its SpriteDisplay changed.
        if (auto* display = at->get<SpriteDisplay>())
          display->sprite = span.from->sprite;
        else if (auto* image = at->get<Image>())
          image->sprite = span.from->sprite;
        break;
    }
  }
}

}  // namespace platform
