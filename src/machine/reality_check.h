#pragma once
// The reality check on the machine screen: when the session meter says a check is due,
// a dialog over the machine with the time played and the net result, and two controls:
// "Keep playing" closes it, "Stop" goes to the main menu. It never shows over a running
// presentation or bonus round: it waits for the machine to come to rest. Nothing on it
// promotes, advertises or rewards.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/template.h"

namespace machine {

class gManager;
class Session;

class RealityCheck : public platform::Component {
 public:
  static constexpr double kPollSeconds = 1;

  platform::Template Dialog;  // its root's name is names::reality::kDialog

  // Heard once for every check that falls due, as soon as it does, even while a spin is
  // still being presented: whatever plays spins by itself (autoplay) stops here, and the
  // dialog follows when the machine is at rest.
  void addDueHandler(std::function<void()> handler) { dueHandlers_.push_back(std::move(handler)); }

  // Raises the dialog now, with the session's figures (as a due check at rest does).
  void raise();
  void OnKeepPlayingClick();
  void OnStopClick();
  // The dialog while it is up; null otherwise.
  platform::SceneObject* dialog() const { return dialog_.get(); }

  std::string_view typeName() const override { return "RealityCheck"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  platform::Routine poll();
  void check();
  // Closes the dialog: the next check is a whole interval of play away.
  void answer();
  bool atRest() const;

  Session* session_ = nullptr;
  gManager* machine_ = nullptr;
  std::vector<std::function<void()>> dueHandlers_;
  bool due_ = false;  // the due handlers have heard of the check that is due
  platform::ObjectHandle dialog_;
};

}  // namespace machine
