#pragma once
// Autoplay on the machine screen: plays a run of spins through the spin control's own
// entry (gManager::OnBetClick) under the rules of autoplay_rules.h, never changing the
// bet or lines, and never playing a bonus round for the player. While it runs the spin
// control shows the spins left, and a press on it, Space, Enter or Esc ends the run after
// the spin under way. It says why it ended on the machine screen, in one line.
//
// Sits on the machine screen's object "Manager" beside gManager; other features end a run
// through stop() (runtime().findComponent<machine::Autoplay>(names::kManager)).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/autoplay_rules.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"
#include "platform/template.h"
#include "shell/player_choices.h"

namespace machine {

class gManager;

class Autoplay : public platform::Component {
 public:
  // The window may be in the background this long before a run ends.
  static constexpr double kFocusLossSeconds = 10;
  // A look at each spin's result before the next one starts.
  static constexpr double kPauseSeconds = 0.3;
  // How long a win's banner may hold the next spin back.
  static constexpr double kLongestBannerWait = 4;

  platform::Template panel;                           // the choices and the start, built by OnAutoplayClick
  platform::Handle<platform::Button> AutoplayButton;  // opens the panel; stops a run
  platform::Handle<platform::Label> Count;            // on the spin control: the spins left
  platform::SpriteRef countFace;                      // the spin control's face behind the count
  platform::Handle<platform::Label> Notice;           // why the last run ended
  platform::ObjectHandle NoticePlate;                 // behind it, shown with it
  platform::Handle<platform::Button> BackButton;      // Esc's control again once a run ends
  // Held still while a run plays besides the line and bet controls: those that are open
  // during presentations too (the maximum bet).
  std::vector<platform::Handle<platform::Button>> heldControls;

  // The panel opens on the choices it was last closed with, kept across launches.
  AutoplayPlan lastPlan();
  void remember(const AutoplayPlan& plan);

  bool running() const { return rules_.has_value(); }
  const std::optional<AutoplayRules>& rules() const { return rules_; }
  // Starts a run at the current lines and bet; false when no spin could start now.
  bool begin(const AutoplayPlan& plan);
  // Ends a run after the spin under way (at once between spins); the first reason given is kept.
  void stop(AutoplayStop reason);

  // The autoplay control: the panel between presentations, a stop while a run plays.
  void OnAutoplayClick();
  // Called by the spin control's handler first: true when the press was a stop for a run.
  bool onSpinPress();
  // The stake a run would play at now: the current lines times the bet.
  std::uint64_t stake() const;
  // The panel is going: Esc is the run's stop while one plays, the screen's back otherwise.
  void panelClosed();
  // The controls' click, for the panel's.
  void click();
  // Called when the machine's own controls open or close around a presentation.
  void onControlsOpen(bool open);

  std::string_view typeName() const override { return "Autoplay"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;
  void onScreenLeft(std::string_view screen) override;

 private:
  platform::Routine run();
  // The next frame, noting how long the window has been in the background.
  platform::Routine nextFrame();
  platform::Routine waitOutAdvert();
  void finish(AutoplayStop reason);
  void showCount();
  // `variants` ("English|Portuguese|Spanish") in the player's language; "" hides the notice.
  void showNotice(std::string variants);
  void holdControls(bool held);
  bool presenting() const;
  shell::ChoiceStore& choiceStore();
  // The spin control's face: blank behind a count, its own otherwise.
  void showSpinFace(bool counting);

  gManager* g_ = nullptr;
  std::optional<AutoplayRules> rules_;
  std::optional<AutoplayStop> pending_;
  double backgroundSince_ = -1;
  platform::RoutineId routine_;
  platform::SpriteRef spinFace_;  // the spin control's own face, kept while a count covers it
};

}  // namespace machine
