/*
 * Shows the manager's sound levels and turns each adjustment into a changed copy handed back to
 * it. The handlers alter one field and pass the copy to change(), which submits it, redraws the
 * labels and then notifies the screen below. The panel keeps no levels of its own, so without a
 * manager the adjustments do nothing.
 */
#include "shell/audio_panel.h"

#include <fmt/format.h>

#include "names/names.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "shell/game_manager.h"
#include "shell/translate.h"

namespace shell {

std::string_view muteWord(std::string_view deviceLanguage, bool muted) {
  switch (Translate::languageFor(deviceLanguage)) {
    case Translate::Language::Portuguese:
      return muted ? "SEM SOM" : "COM SOM";
    case Translate::Language::Spanish:
      return muted ? "SIN SONIDO" : "CON SONIDO";
    case Translate::Language::English:
      // English shares the final return, which also serves as the fallback.
      break;
  }
  return muted ? "SOUND OFF" : "SOUND ON";
}

void AudioPanel::start() {
  gm_ = runtime().findComponent<GameManager>(names::kController);
  runtime().focus().setBackControl(CloseButton.get());
  runtime().focus().set(MuteButton.get());
  show();
}

void AudioPanel::change(const AudioLevels& levels) {
  if (!gm_) return;
  // A failed save is only logged, and the steps below still run. The labels are redrawn from what
  // the manager then holds, not from the argument.
  if (!gm_->SetLevels(levels)) runtime().log().line("The audio levels could not be saved");
  gm_->PlayButtonClick();
  show();
  if (onChanged) onChanged();
}

void AudioPanel::OnMuteClick() {
  if (!gm_) return;
  // This is a copy, so the manager's levels change only through SetLevels.
  AudioLevels levels = gm_->Levels();
  levels.muted = !levels.muted;
  change(levels);
}

void AudioPanel::OnMusicStep(int steps) {
  if (!gm_) return;
  AudioLevels levels = gm_->Levels();
  levels.musicPercent = stepVolume(levels.musicPercent, steps);
  change(levels);
}

void AudioPanel::OnEffectsStep(int steps) {
  if (!gm_) return;
  AudioLevels levels = gm_->Levels();
  levels.effectsPercent = stepVolume(levels.effectsPercent, steps);
  change(levels);
}

void AudioPanel::OnCloseClick() {
  // Closing needs no manager, so the panel can still be dismissed without one.
  if (gm_) gm_->PlayButtonClick();
  object().destroy();
}

void AudioPanel::show() {
  if (!gm_) return;
  const AudioLevels& levels = gm_->Levels();
  if (MuteLabel) MuteLabel->text = std::string(muteWord(runtime().deviceLanguage(), levels.muted));
  if (MusicLabel) MusicLabel->text = fmt::format("{} %", levels.musicPercent);
  if (EffectsLabel) EffectsLabel->text = fmt::format("{} %", levels.effectsPercent);
}

}  // namespace shell
