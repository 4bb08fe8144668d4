/*
 * Polls the session meter once a second and, when a check is due, tells the due handlers once and
 * puts the dialog up on the first poll that finds the machine at rest. While dialog_ is set,
 * polling does nothing. Both buttons go through answer(), which takes the dialog down and restarts
 * the interval.
 */
#include "machine/reality_check.h"

#include <fmt/format.h>

#include "machine/g_manager.h"
#include "machine/manager.h"
#include "machine/session.h"
#include "machine/session_plate.h"
#include "names/names.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace machine {

namespace rc = names::reality;

void RealityCheck::start() {
  session_ = runtime().findComponent<Session>(names::kController);
  machine_ = runtime().findComponent<gManager>(names::kManager);
  startRoutine(poll());
}

platform::Routine RealityCheck::poll() {
  for (;;) {
    co_await platform::wait(kPollSeconds);
    check();
  }
}

// Without a gManager this is false, so polling never raises the dialog; a null m just means there
// is no bonus round to wait for.
bool RealityCheck::atRest() const {
  const Manager* bridge = machine_ ? machine_->m : nullptr;
  return machine_ && machine_->fastForward == gManager::kNotPresenting && !(bridge && bridge->currentBonus) &&
         !runtime().ads().overlayShowing();
}

void RealityCheck::check() {
  if (!session_ || dialog_) return;
  const SessionMeter* meter = session_->observe();
  if (!meter || !meter->checkDue()) return;
  // A check can stay due over many polls while a spin runs; due_ keeps the handlers from being
  // called again until answer() clears it.
  if (!due_) {
    due_ = true;
    for (const auto& handler : dueHandlers_) handler();
  }
  if (atRest()) raise();
}

void RealityCheck::raise() {
  if (!Dialog) return;
  const SessionFigures figures = session_->observe()->figures(session_->totals());
  dialog_ = runtime().instantiate(Dialog, {0, 0});
  runtime().log().line(fmt::format("Reality check: played {}, {} spins, net {}", playedText(figures.played),
                                   figures.spins, netText(figures.net)));
  if (auto* played = runtime().findComponent<platform::Label>(rc::kPlayed)) played->text = playedText(figures.played);
  if (auto* net = runtime().findComponent<platform::Label>(rc::kNet)) net->text = netText(figures.net);
  if (auto* stop = runtime().findComponent<platform::Button>(rc::kStop))
    stop->addClickHandler([this] { OnStopClick(); });
  if (auto* keep = runtime().findComponent<platform::Button>(rc::kKeepPlaying)) {
    keep->addClickHandler([this] { OnKeepPlayingClick(); });
    runtime().focus().set(keep);
  }
}

void RealityCheck::answer() {
  if (!dialog_) return;
  dialog_->destroy();
  dialog_ = nullptr;
  due_ = false;
  // observe() takes a fresh reading first, so time spent on the dialog is not charged to the next
  // interval: with an interval of 1800 s, a check answered at 1870 s played comes due again at
  // 3670 s.
  if (SessionMeter* meter = session_->observe()) meter->checkAnswered();
}

void RealityCheck::OnKeepPlayingClick() {
  if (machine_ && machine_->gm) machine_->gm->PlayButtonClick();
  answer();
}

void RealityCheck::OnStopClick() {
  // Answered first, so the check is settled before the machine handles the way back.
  answer();
  if (machine_) machine_->OnBackClick();
}

void RealityCheck::requireFields(platform::RequiredFields& need) const {
  need("the controller's Session", session_);
  need("the machine's gManager", machine_);
  need("Dialog", Dialog);
}

}  // namespace machine
