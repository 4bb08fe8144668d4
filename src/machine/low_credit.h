#pragma once
// The "credit too low" dialog on the machine screen: a spin refused because the credit is below
// the stake says so, and offers what the player can do: lower the stake to the largest one the
// credit allows (never done without asking), go to the store, or close. Every control is on
// the keyboard: the focus starts on the first offer, Esc closes.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/scene_object.h"
#include "platform/template.h"

namespace machine {

class gManager;

struct Stake {
  std::uint32_t lines = 0;
  std::uint32_t bet = 0;
  std::uint32_t total() const { return lines * bet; }
  bool operator==(const Stake&) const = default;
};

// The largest stake of at most `credit` that raises neither the lines nor the bet of `current`; of equal
// stakes the one with more lines. None when the credit pays not even one line.
std::optional<Stake> largestStakeWithin(std::uint64_t credit, Stake current);

class LowCredit : public platform::Component {
 public:
  platform::Template Dialog;  // its root's name is names::low_credit::kDialog

  // Raises the dialog for a spin the credit could not pay (once: a second refused press changes nothing).
  void offer();
  void OnLowerClick();
  void OnStoreClick();
  void OnCloseClick();
  // The dialog while it is up; null otherwise.
  platform::SceneObject* dialog() const { return dialog_.get(); }
  // The stake the lower control offers, while the dialog is up.
  const std::optional<Stake>& offered() const { return offered_; }

  std::string_view typeName() const override { return "LowCredit"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  void close();

  gManager* machine_ = nullptr;
  platform::ObjectHandle dialog_;
  std::optional<Stake> offered_;
  platform::Handle<platform::Button> back_;  // the screen's back control, Esc's again once the dialog goes
};

}  // namespace machine
