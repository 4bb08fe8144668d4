/*
 * Handles a spin refused for lack of credit: the spin control calls in, the largest affordable
 * stake is worked out once, and a dialog opens showing it. The button handlers play the click and
 * close the dialog; one then sets the machine's lines and bet, another loads the store. Opening
 * borrows the screen's back control and closing returns it.
 */
#include "machine/low_credit.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/slot.h"
#include "machine/g_manager.h"
#include "names/names.h"
#include "platform/label.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"
#include "shell/translate.h"

namespace machine {

namespace lc = names::low_credit;

// Tries each line count downwards with the highest bet the credit covers. With credit 10 and 4
// lines at bet 5, the totals are 4x2=8, 3x3=9, 2x5=10 and 1x5=5, so 2 lines at 5 win.
std::optional<Stake> largestStakeWithin(std::uint64_t credit, Stake current) {
  std::optional<Stake> best;
  for (std::uint32_t lines = std::min<std::uint32_t>(current.lines, engine::kMaxLines); lines >= 1; --lines) {
    // The minimum is taken in 64 bits before narrowing; it cannot exceed current.bet, so the cast
    // loses nothing.
    const auto bet = static_cast<std::uint32_t>(std::min<std::uint64_t>(current.bet, credit / lines));
    if (bet == 0) continue;
    const Stake stake{lines, bet};
    if (!best || stake.total() > best->total()) best = stake;  // ties keep the earlier, with more lines
  }
  return best;
}

void LowCredit::start() { machine_ = object().get<gManager>(); }

void LowCredit::offer() {
  if (dialog_ || !Dialog || !machine_ || !machine_->gm || !machine_->gm->slot) return;
  engine::Slot& slot = *machine_->gm->slot;
  const std::uint64_t credit = slot.getCredit();
  const std::uint32_t stake = slot.getBetPrice();
  offered_ = largestStakeWithin(credit, {slot.getLines(), slot.getBet()});
  // Read before the dialog's close button takes over below, or close() would restore the wrong
  // control.
  back_ = runtime().focus().backControl();
  dialog_ = runtime().instantiate(Dialog, {0, 0});

  const auto language = shell::Translate::languageFor(runtime().deviceLanguage());
  const auto say = [language](std::string_view variants) { return shell::Translate::part(variants, language); };
  if (auto* message = runtime().findComponent<platform::Label>(lc::kMessage))
    message->text = fmt::format(fmt::runtime(say("Your credit of {} is below the stake of {}.|Seu crédito de {} é "
                                                 "menor que a aposta de {}.|Tu crédito de {} es menor que la apuesta "
                                                 "de {}.")),
                                credit, stake);
  auto* lower = runtime().findComponent<platform::Button>(lc::kLower);
  if (lower) {
    lower->object().setActive(offered_.has_value());
    if (auto* caption = lower->object().find(names::kCaption); caption && offered_)
      caption->get<platform::Label>()->text =
          fmt::format(fmt::runtime(say("STAKE {}|APOSTA {}|APUESTA {}")), offered_->total());
    lower->addClickHandler([this] { OnLowerClick(); });
  }
  auto* store = runtime().findComponent<platform::Button>(lc::kStore);
  if (store) store->addClickHandler([this] { OnStoreClick(); });
  auto* closing = runtime().findComponent<platform::Button>(lc::kClose);
  if (closing) closing->addClickHandler([this] { OnCloseClick(); });
  runtime().focus().setBackControl(closing);
  // Without an offer the lower button is inactive, so the focus goes to the store.
  runtime().focus().set(offered_ ? lower : store);
}

void LowCredit::OnLowerClick() {
  // Copied first, because close() resets offered_.
  const std::optional<Stake> stake = offered_;
  if (machine_ && machine_->gm) machine_->gm->PlayButtonClick();
  close();
  if (stake && machine_) machine_->setLinesAndBet(stake->lines, stake->bet);
}

void LowCredit::OnStoreClick() {
  if (machine_ && machine_->gm) machine_->gm->PlayButtonClick();
  close();
  runtime().loadScreen(names::kStore);
}

void LowCredit::OnCloseClick() {
  if (machine_ && machine_->gm) machine_->gm->PlayButtonClick();
  close();
}

void LowCredit::close() {
  if (!dialog_) return;
  dialog_->destroy();
  dialog_ = nullptr;
  offered_.reset();
  runtime().focus().setBackControl(back_.get());
}

}  // namespace machine
