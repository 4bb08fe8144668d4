/*
 * Edits a working copy of the autoplay plan and shows it on the panel's labels. start() takes the
 * last plan from the machine's Autoplay; each choice handler then alters one field of plan_ and
 * ends in changed(), and show() redraws all captions from plan_, confirming_ and language_. Both
 * ways out hand the plan back through remember() before the panel's object is destroyed, so
 * choices outlive the panel.
 */
#include "machine/autoplay_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>

#include "machine/autoplay.h"
#include "machine/g_manager.h"
#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "shell/game_manager.h"
#include "shell/translate.h"

namespace machine {
namespace {

// The value after `value` in `values`, round to the first again.
std::int32_t stepped(std::span<const std::int32_t> values, std::int32_t value) {
  // A value that is not in the list also steps to the first. The test for end() must come before
  // found + 1, and the list must not be empty, since front() is the fallback.
  const auto found = std::find(values.begin(), values.end(), value);
  return found == values.end() || found + 1 == values.end() ? values.front() : *(found + 1);
}

void setText(const platform::Handle<platform::Label>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

std::string inLanguage(std::string_view variants, int language) {
  std::string_view rest = variants;
  for (int part = 0; part < language; ++part) {
    // Each pass cuts one variant and its bar: "ON|SIM|SÍ" in language 1 leaves "SIM|SÍ", which
    // gives "SIM". When the bars run out early, the first variant is used.
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) return std::string(variants.substr(0, variants.find('|')));
    rest.remove_prefix(bar + 1);
  }
  return std::string(rest.substr(0, rest.find('|')));
}

void AutoplayPanel::start() {
  autoplay_ = runtime().findComponent<Autoplay>(names::kManager);
  if (autoplay_) plan_ = autoplay_->lastPlan();
  // The panel's words follow the language the labels of every screen are given.
  auto& translate = object().add<shell::Translate>();
  // SetLanguage() comes before systemLanguage is read, and language_ must be set before show()
  // picks its words.
  translate.SetLanguage();
  language_ = static_cast<int>(translate.systemLanguage);
  runtime().focus().setBackControl(CloseButton.get());
  runtime().focus().set(SpinsButton.get());
  show();
}

void AutoplayPanel::OnSpinsClick() {
  plan_.spins = stepped(kAutoplaySpinCounts, plan_.spins);
  changed();
}

void AutoplayPanel::OnLossClick() {
  plan_.lossLimit = stepped(kAutoplayLossLimits, plan_.lossLimit);
  changed();
}

void AutoplayPanel::OnWinClick() {
  plan_.winLimit = stepped(kAutoplayWinLimits, plan_.winLimit);
  changed();
}

void AutoplayPanel::OnFeatureClick() {
  plan_.stopOnFeature = !plan_.stopOnFeature;
  changed();
}

void AutoplayPanel::OnStartClick() {
  if (!confirming_) {
    confirming_ = true;
    if (autoplay_) autoplay_->click();
    show();
    return;
  }
  if (autoplay_) {
    // Remembered before begin(), so the choices are kept even when the run is refused. The panel
    // closes in either case.
    autoplay_->remember(plan_);
    if (!autoplay_->begin(plan_)) runtime().log().line("Autoplay could not start: the machine is not ready for a spin");
    autoplay_->panelClosed();
  }
  object().destroy();
}

void AutoplayPanel::OnCloseClick() {
  if (autoplay_) {
    autoplay_->remember(plan_);
    autoplay_->click();
    autoplay_->panelClosed();
  }
  object().destroy();
}

void AutoplayPanel::changed() {
  // A changed choice asks for the confirming press again.
  confirming_ = false;
  if (autoplay_) autoplay_->click();
  show();
}

void AutoplayPanel::show() {
  const std::uint64_t stake = autoplay_ ? autoplay_->stake() : 0;
  // A limit of 0 means none and is shown as a word. Otherwise the stakes are followed by their
  // worth in credits: 10 at a stake of 20 reads "10× (200)".
  const auto inStakes = [&](int times) {
    return times == 0 ? say("NONE|NENHUM|NINGUNO") : fmt::format("{}\u00d7 ({})", times, stake * times);
  };
  setText(SpinsValue, std::to_string(plan_.spins));
  setText(LossValue, inStakes(plan_.lossLimit));
  setText(WinValue, inStakes(plan_.winLimit));
  setText(FeatureValue, plan_.stopOnFeature ? say("ON|SIM|SÍ") : say("OFF|NÃO|NO"));
  setText(StartCaption, confirming_ ? say("CONFIRM|CONFIRMAR|CONFIRMAR") : say("START|INICIAR|INICIAR"));
  // The format string is picked by language at run time, hence fmt::runtime. Nothing checks it
  // while compiling: a translation with more placeholders than the one argument would throw.
  setText(Hint, confirming_ ? fmt::format(fmt::runtime(say("Press again to start {} spins|Toque de novo para iniciar "
                                                           "{} giros|Pulsa otra vez para iniciar {} giros")),
                                          plan_.spins)
                            : say("Space, Enter or Esc stops it after the spin|Espaço, Enter ou Esc param após o "
                                  "giro|Espacio, Intro o Esc lo detienen tras el giro"));
}

void AutoplayPanel::requireFields(platform::RequiredFields& need) const {
  // autoplay_ is null until start() has looked it up.
  need("the machine's Autoplay", autoplay_);
  need("SpinsValue", SpinsValue);
  need("LossValue", LossValue);
  need("WinValue", WinValue);
  need("FeatureValue", FeatureValue);
  need("StartCaption", StartCaption);
  need("Hint", Hint);
  need("SpinsButton", SpinsButton);
  need("CloseButton", CloseButton);
}

}  // namespace machine
