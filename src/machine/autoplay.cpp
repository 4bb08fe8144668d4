/*
 * Plays a chain of spins from one coroutine, run(), and hands the controls back afterwards.
 * begin() checks that the machine is settled, creates rules_ and starts the coroutine; a run
 * exists exactly while rules_ holds a value. Each turn waits out an advert, consults the rules,
 * spins, consults them on the draw and again on the result, then pauses. stop() leaves its reason
 * in pending_ for the coroutine to pick up, or ends the run at once between spins, and finish()
 * restores the screen.
 */
#include "machine/autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "machine/g_manager.h"
#include "machine/win_show.h"
#include "names/names.h"
#include "platform/image.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "shell/game_manager.h"
#include "shell/player_choices.h"
#include "shell/translate.h"

namespace machine {
namespace {

// The notice for each reason, "English|Portuguese|Spanish".
std::string noticeText(AutoplayStop reason) {
  const auto line = [](std::string_view en, std::string_view pt, std::string_view es) {
    return fmt::format("Autoplay stopped: {}|Jogo automático parado: {}|Juego automático detenido: {}", en, pt, es);
  };
  switch (reason) {
    case AutoplayStop::kSpinsDone:
      return line("all spins played", "todos os giros jogados", "todos los giros jugados");
    case AutoplayStop::kLossLimit:
      return line("loss limit", "limite de perda", "límite de pérdida");
    case AutoplayStop::kWinLimit:
      return line("win limit", "limite de prêmio", "límite de premio");
    case AutoplayStop::kBonusRound:
      return line("bonus round", "rodada de bônus", "ronda de bonificación");
    case AutoplayStop::kJackpot:
      return line("jackpot", "jackpot", "jackpot");
    case AutoplayStop::kSenaPrize:
      return line("sena prize", "prêmio da sena", "premio de la sena");
    case AutoplayStop::kLowCredit:
      return line("credit below the stake", "crédito abaixo da aposta", "crédito inferior a la apuesta");
    case AutoplayStop::kPlayer:
      return line("by you", "por você", "por ti");
    case AutoplayStop::kLeftScreen:
      return line("left the screen", "saiu da tela", "saliste de la pantalla");
    case AutoplayStop::kFocusLost:
      return line("window in the background", "janela em segundo plano", "ventana en segundo plano");
    case AutoplayStop::kRealityCheck:
      return line("reality check", "lembrete de sessão", "recordatorio de sesión");
    case AutoplayStop::kSettings:
      return line("settings", "configurações", "ajustes");
  }
  return line("", "", "");
}

// Empty text hides the label's whole object, so callers clear a label by passing "".
void setShown(const platform::Handle<platform::Label>& label, std::string text) {
  if (!label) return;
  label->text = std::move(text);
  label->object().setActive(!label->text.empty());
}

}  // namespace

void Autoplay::start() {
  g_ = object().get<gManager>();
  setShown(Count, "");
  showNotice("");
}

void Autoplay::showNotice(std::string variants) {
  setShown(Notice, std::move(variants));
  if (NoticePlate) NoticePlate->setActive(Notice && !Notice->text.empty());
  if (Notice && !Notice->text.empty())
    if (auto* translate = Notice->object().get<shell::Translate>()) {
      // The label now holds all the language variants again, so its translator has to run once
      // more to leave only the player's language.
      translate->SetLanguage();
      translate->TranslateText(Notice.get());
    }
}

bool Autoplay::begin(const AutoplayPlan& plan) {
  if (running() || !g_ || !g_->gm || !g_->gm->slot) return false;
  engine::Slot& slot = *g_->gm->slot;
  if (g_->fastForward != gManager::kNotPresenting || slot.getState() != engine::SlotState::BET || slot.simulator)
    return false;
  // This must come before startRoutine, since run() reads the rules without checking for them. The
  // stake is taken once here, and holding the line and bet controls keeps it true for the whole
  // run.
  rules_.emplace(plan, slot.getBetPrice(), slot.getCredit());
  pending_.reset();
  backgroundSince_ = -1;
  showNotice("");
  const auto inStakes = [](int times) { return times == 0 ? std::string("none") : fmt::format("{} stakes", times); };
  runtime().log().line(fmt::format("Autoplay started: {} spins, loss limit {}, win limit {}, stop on bonus {}",
                                   plan.spins, inStakes(plan.lossLimit), inStakes(plan.winLimit),
                                   plan.stopOnFeature ? "on" : "off"));
  holdControls(true);
  // Space, Enter and Esc all reach the spin control, which ends the run.
  runtime().focus().set(g_->SpinButton.get());
  runtime().focus().setBackControl(g_->SpinButton.get());
  routine_ = startRoutine(run());
  return true;
}

void Autoplay::stop(AutoplayStop reason) {
  if (!running()) return;
  // During a spin the reason only waits here: run() reads it once the presentation is over, and
  // later reasons do not replace it.
  if (!pending_) pending_ = reason;
  // Between spins nothing is under way: the run ends now.
  if (g_ && g_->fastForward == gManager::kNotPresenting) {
    // The coroutine is suspended in a pause or an advert wait, so it is stopped before finish()
    // clears the rules it would use on waking.
    stopRoutine(routine_);
    finish(*pending_);
  }
}

bool Autoplay::onSpinPress() {
  if (!running()) showNotice("");  // a new spin of the player's own: the last run's reason is old news
  if (!running()) return false;
  stop(AutoplayStop::kPlayer);
  return true;
}

void Autoplay::OnAutoplayClick() {
  if (running()) {
    stop(AutoplayStop::kPlayer);
    return;
  }
  if (!g_ || !g_->gm || !g_->gm->slot || g_->gm->slot->simulator || !panel) return;
  // The panel never opens over a presentation: a run must start from a settled machine.
  if (g_->fastForward != gManager::kNotPresenting || g_->gm->slot->getState() != engine::SlotState::BET) return;
  // One panel at a time: a press while it is already up does nothing.
  if (runtime().find(panel.name)) return;
  click();
  showNotice("");
  runtime().instantiate(panel, {0, 0});
}

AutoplayPlan Autoplay::lastPlan() {
  shell::ChoiceStore& choices = choiceStore();
  return {choices.read(shell::kAutoplaySpinsChoice), choices.read(shell::kAutoplayLossChoice),
          choices.read(shell::kAutoplayWinChoice), choices.isOn(shell::kAutoplayBonusStopChoice)};
}

void Autoplay::remember(const AutoplayPlan& plan) {
  shell::ChoiceStore& choices = choiceStore();
  // The writes stop at the first failure, so the choices before it stay written and those after it
  // keep their old values.
  const bool saved = choices.write(shell::kAutoplaySpinsChoice, plan.spins) &&
                     choices.write(shell::kAutoplayLossChoice, plan.lossLimit) &&
                     choices.write(shell::kAutoplayWinChoice, plan.winLimit) &&
                     choices.write(shell::kAutoplayBonusStopChoice, plan.stopOnFeature ? 1 : 0);
  if (!saved) runtime().log().line("The autoplay choices could not be saved");
}

shell::ChoiceStore& Autoplay::choiceStore() {
  return runtime().findComponent<shell::GameManager>(names::kController)->Choices();
}

std::uint64_t Autoplay::stake() const { return g_ && g_->gm && g_->gm->slot ? g_->gm->slot->getBetPrice() : 0; }

void Autoplay::panelClosed() {
  // A panel that closes because it started a run must not undo the back control begin() has just
  // set.
  runtime().focus().setBackControl(running() && g_ ? g_->SpinButton.get() : BackButton.get());
}

void Autoplay::click() {
  if (g_ && g_->gm) g_->gm->PlayButtonClick();
}

void Autoplay::onControlsOpen(bool open) {
  // Stays open through a run's presentations, because a press on it is then a stop.
  if (AutoplayButton) AutoplayButton->interactable = open || running();
}

void Autoplay::onScreenLeft(std::string_view) {
  if (!running()) return;
  // Unlike finish(), this writes no notice and gives no control back; it only logs the reason and
  // drops the rules.
  runtime().log().line(fmt::format("Autoplay stopped: {}", autoplayStopName(AutoplayStop::kLeftScreen)));
  rules_.reset();
}

platform::Routine Autoplay::nextFrame() {
  co_await platform::nextFrame();
  // Regaining focus clears the clock, so only one unbroken stretch in the background counts: first
  // noticed at 100 s, it ends the run on the first frame after 110 s. Every wait in run() goes
  // through here, which keeps the check going during spins, pauses and adverts alike.
  if (runtime().windowFocused()) {
    backgroundSince_ = -1;
    co_return;
  }
  if (backgroundSince_ < 0) backgroundSince_ = runtime().time();
  if (runtime().time() - backgroundSince_ > kFocusLossSeconds && !pending_) pending_ = AutoplayStop::kFocusLost;
}

platform::Routine Autoplay::waitOutAdvert() {
  // An advert pauses the run; the other rules (the window in the background) hold meanwhile.
  while (runtime().ads().overlayShowing() && !pending_) co_await nextFrame();
}

platform::Routine Autoplay::run() {
  engine::Slot& slot = *g_->gm->slot;
  for (;;) {
    co_await waitOutAdvert();
    // Catches a focus loss noted during the last pause or the advert wait. Each finish() in this
    // loop is followed by co_return, as the rules are gone by then.
    if (pending_) {
      finish(*pending_);
      co_return;
    }
    if (auto why = rules_->beforeSpin(slot.getCredit())) {
      finish(*why);
      co_return;
    }
    // Read before the stake is taken, for working out below what the spin paid.
    const std::uint64_t before = slot.getCredit();
    g_->PlaySpin();
    if (g_->fastForward == gManager::kNotPresenting) {  // the engine took no spin
      finish(AutoplayStop::kLowCredit);
      co_return;
    }
    // No frame has passed since PlaySpin(), so the draw is judged before its presentation plays
    // on. If the run ends here, finish() finds presenting() true and leaves the resting controls
    // closed.
    showCount();
    const SpinFeatures drawn{slot.getState() != engine::SlotState::BET, slot.getPayJackpot() != 0,
                             slot.getSenaPrize() != 0};
    // Ended before the round's screen or award takes over: the player plays it.
    if (auto why = rules_->onDrawn(drawn)) {
      finish(*why);
      co_return;
    }
    while (g_->fastForward != gManager::kNotPresenting) co_await nextFrame();
    // Everything the spin paid, its round and awards included: the credit it left over the credit less its stake.
    const std::int64_t change =
        std::int64_t{slot.getCredit()} + static_cast<std::int64_t>(rules_->stake()) - static_cast<std::int64_t>(before);
    // With 1000 before, a stake of 50 and 1150 after, 1150 + 50 - 1000 = 200 was paid; a plain
    // loss gives 950 + 50 - 1000 = 0. The sum is signed so that a negative change becomes 0
    // instead of wrapping to a huge payout.
    const auto paid = static_cast<std::uint64_t>(std::max<std::int64_t>(change, 0));
    const std::optional<AutoplayStop> ruled = rules_->afterSpin(slot.getCredit(), paid);
    // A stop asked for during the spin outranks a limit the same spin reached.
    if (pending_) {
      finish(*pending_);
      co_return;
    }
    if (ruled) {
      finish(*ruled);
      co_return;
    }
    showCount();
    // The next spin waits at least 0.3 s, and while a win banner is up as long as 4.3 s in all, so
    // a banner that stays cannot stall the run.
    const double pauseEnds = runtime().time() + kPauseSeconds;
    const WinShow* show = object().get<WinShow>();
    while (runtime().time() < pauseEnds ||
           (show && show->shownBanner() && runtime().time() < pauseEnds + kLongestBannerWait))
      co_await nextFrame();
  }
}

void Autoplay::finish(AutoplayStop reason) {
  if (!running()) return;
  // Cleared first, so that running() is already false for everything below and a second call
  // returns at once. The reason came by value and survives the reset of pending_.
  rules_.reset();
  pending_.reset();
  runtime().log().line(fmt::format("Autoplay stopped: {}", autoplayStopName(reason)));
  setShown(Count, "");
  showSpinFace(false);
  showNotice(noticeText(reason));
  holdControls(false);
  runtime().focus().setBackControl(BackButton.get());
  if (AutoplayButton) AutoplayButton->interactable = !presenting();
}

bool Autoplay::presenting() const { return g_ && g_->fastForward != gManager::kNotPresenting; }

void Autoplay::showCount() {
  if (!rules_) return;
  setShown(Count, std::to_string(rules_->remaining()));
  showSpinFace(true);
}

void Autoplay::showSpinFace(bool counting) {
  auto* face = g_ && g_->SpinButton ? g_->SpinButton->object().get<platform::Image>() : nullptr;
  if (!face || !countFace) return;
  // showCount() calls this again and again during a run; the comparison keeps the blank face from
  // being saved as the control's own.
  if (counting && face->sprite != countFace) spinFace_ = face->sprite;
  if (counting)
    face->sprite = countFace;
  else if (spinFace_)
    face->sprite = spinFace_;
}

void Autoplay::holdControls(bool held) {
  for (const auto& control : heldControls)
    if (control) control->interactable = !held;
  // The line and bet controls also rest during every presentation (gManager).
  if (!g_) return;
  // The controls in heldControls reopen as soon as a run ends, but these two stay closed if it
  // ended in the middle of a presentation.
  for (const auto* control : {&g_->LinechangeButton, &g_->BetChangeButton})
    if (*control) (*control)->interactable = !held && !presenting();
}

void Autoplay::requireFields(platform::RequiredFields& need) const {
  need("the machine's gManager", g_);
  need("panel", panel);
  need("AutoplayButton", AutoplayButton);
  need("Count", Count);
  need("countFace", countFace);
  need("Notice", Notice);
  need("NoticePlate", NoticePlate);
  need("BackButton", BackButton);
  need("heldControls", heldControls);
}

}  // namespace machine
