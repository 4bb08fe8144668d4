#pragma once
// The autoplay panel over the machine: the number of spins, the loss limit, the single-win
// stop and the stop on bonus rounds and jackpots, each a control that steps through its
// values; Start asks for one confirming press before the run begins; Close (or Esc) leaves.

#include <string>
#include <string_view>

#include "machine/autoplay_rules.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"

namespace machine {

class Autoplay;

// The text of `variants` ("English|Portuguese|Spanish") in `language` (0, 1, 2); a text without bars is every
// language's.
std::string inLanguage(std::string_view variants, int language);

class AutoplayPanel : public platform::Component {
 public:
  platform::Handle<platform::Label> SpinsValue;
  platform::Handle<platform::Label> LossValue;
  platform::Handle<platform::Label> WinValue;
  platform::Handle<platform::Label> FeatureValue;
  platform::Handle<platform::Label> StartCaption;
  platform::Handle<platform::Label> Hint;
  platform::Handle<platform::Button> SpinsButton;  // focused when the panel opens
  platform::Handle<platform::Button> CloseButton;  // Esc presses it

  const AutoplayPlan& plan() const { return plan_; }
  bool confirming() const { return confirming_; }

  void OnSpinsClick();
  void OnLossClick();
  void OnWinClick();
  void OnFeatureClick();
  // The first press asks for confirmation; the second starts the run and closes the panel.
  void OnStartClick();
  void OnCloseClick();

  std::string_view typeName() const override { return "AutoplayPanel"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  void changed();
  void show();
  std::string say(std::string_view variants) const { return inLanguage(variants, language_); }

  Autoplay* autoplay_ = nullptr;
  AutoplayPlan plan_;
  bool confirming_ = false;
  int language_ = 0;
};

}  // namespace machine
