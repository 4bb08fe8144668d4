#pragma once
// The session plate on the machine screen: the time played this session, its spins and
// its net result, refreshed every second. While a spin is presented they leave that spin
// out, so the plate never tells a spin's result before the reels do.
// A press on it shows or hides the figures; the choice is kept.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/button.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace machine {

class gManager;
class Session;

// "1:05:07": hours, minutes and seconds played.
std::string playedText(std::chrono::seconds played);
// "+120", "-340", "0".
std::string netText(std::int64_t net);

class SessionPlate : public platform::Component {
 public:
  static constexpr double kRefreshSeconds = 1;

  platform::Handle<platform::Button> Toggle;  // the plate's own control
  platform::ObjectHandle Board;               // the figures
  platform::Handle<platform::Label> PlayedText;
  platform::Handle<platform::Label> SpinsText;
  platform::Handle<platform::Label> SpinsWord;  // "SPINS" beside the count, "SPIN" beside 1
  platform::Handle<platform::Label> NetText;
  // The net result's colour: a gain, a loss, neither.
  platform::Color gainColour = platform::kWhite, lossColour = platform::kWhite, evenColour = platform::kWhite;

  void OnToggleClick();
  bool figuresShown() const { return Board && Board->activeSelf(); }

  std::string_view typeName() const override { return "SessionPlate"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  platform::Routine refresh();
  void show(bool shown);
  void update();

  Session* session_ = nullptr;
  gManager* machine_ = nullptr;
};

}  // namespace machine
