/*
 * Turns the session's figures into text and writes them to the plate's labels. start() restores
 * the saved shown or hidden state, then refresh() calls update() once a second. Showing and hiding
 * go through show(), and update() does nothing while the board is hidden. The reality check's
 * dialog uses the same two text functions, so both present figures alike.
 */
#include "machine/session_plate.h"

#include <fmt/format.h>

#include "machine/g_manager.h"
#include "machine/session.h"
#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/translate.h"

namespace machine {

// Hours do not wrap into days, and a negative time shows as zero. For 3907 s: 3907 / 3600 = 1, 65
// % 60 = 5 and 3907 % 60 = 7, giving "1:05:07".
std::string playedText(std::chrono::seconds played) {
  const auto seconds = std::max<std::int64_t>(0, played.count());
  return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The sign format would print zero as "+0", so zero is handled apart.
std::string netText(std::int64_t net) { return net == 0 ? "0" : fmt::format("{:+}", net); }

void SessionPlate::start() {
  session_ = runtime().findComponent<Session>(names::kController);
  machine_ = runtime().findComponent<gManager>(names::kManager);
  if (Toggle) Toggle->addClickHandler([this] { OnToggleClick(); });
  show(!session_ || session_->choices().isOn(shell::kSessionPlateChoice));
  update();
  startRoutine(refresh());
}

void SessionPlate::OnToggleClick() {
  const bool shown = !figuresShown();
  if (session_) session_->choices().write(shell::kSessionPlateChoice, shown ? 1 : 0);
  show(shown);
}

void SessionPlate::show(bool shown) {
  // The board must be switched on before update(), which returns early while the figures are
  // hidden.
  if (Board) Board->setActive(shown);
  if (shown) update();
}

void SessionPlate::update() {
  if (!session_ || !figuresShown()) return;
  const SessionMeter* meter = session_->observe();
  if (!meter) return;
  // A spin's result shows once the presentation has shown it.
  const bool presenting = machine_ && machine_->fastForward != gManager::kNotPresenting;
  // Only spins and net are held back; the time played comes from the meter itself. At 12 spins and
  // net -40, a spin staking 20 and winning 100 leaves those figures up until it has been
  // presented, then they become 13 and +40.
  const SessionFigures figures = meter->figures(presenting ? session_->totalsBeforeLastSpin() : session_->totals());
  if (PlayedText) PlayedText->text = playedText(figures.played);
  if (SpinsText) SpinsText->text = std::to_string(figures.spins);
  if (SpinsWord)
    SpinsWord->text = shell::Translate::part(figures.spins == 1 ? "SPIN|GIRO|TIRADA" : "SPINS|GIROS|TIRADAS",
                                             shell::Translate::languageFor(runtime().deviceLanguage()));
  if (NetText) {
    NetText->text = netText(figures.net);
    NetText->color = figures.net > 0 ? gainColour : figures.net < 0 ? lossColour : evenColour;
  }
}

platform::Routine SessionPlate::refresh() {
  for (;;) {
    co_await platform::wait(kRefreshSeconds);
    update();
  }
}

void SessionPlate::requireFields(platform::RequiredFields& need) const {
  need("the controller's Session", session_);
  need("the machine's gManager", machine_);
  need("Toggle", Toggle);
  need("Board", Board);
  need("PlayedText", PlayedText);
  need("SpinsText", SpinsText);
  need("NetText", NetText);
}

}  // namespace machine
