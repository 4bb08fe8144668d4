/*
 * Runs the main menu. start finds the controller and takes the credit, the two links and the mute
 * state from it; the click handlers then act through it and the runtime. Without a controller the
 * screens still open, but the mute does nothing. While the quit dialog is up it holds the focus
 * and Back, and No hands Back to the Quit button again.
 */
#include "shell/main_menu.h"

#include <fmt/format.h>

#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "platform/services/web_link.h"
#include "shell/game_manager.h"
#include "shell/translate.h"

namespace shell {

std::string_view muteWord(std::string_view language, bool muted) {
  switch (Translate::languageFor(language)) {
    case Translate::Language::Portuguese:
      return muted ? "SEM SOM" : "COM SOM";
    case Translate::Language::Spanish:
      return muted ? "SIN SONIDO" : "CON SONIDO";
    case Translate::Language::English:
      break;
  }
  return muted ? "SOUND OFF" : "SOUND ON";
}

void MainMenu::start() {
  gm = runtime().findComponent<GameManager>(names::kController);
  if (CreditPlate && gm) CreditPlate->text = std::to_string(gm->slot->getCredit());
  if (gm) {
    gm->ShowBanner();
    gm->PlayIntroThen(&GameManager::menuMusic);
  }
  if (gm) {
    // Copied before the loop below, which shows or hides each button by its link.
    moreGamesLink = gm->moreGamesLink;
    followUsLink = gm->followUsLink;
  }
  // A control that would lead nowhere is not offered.
  for (const auto& [button, link] :
       {std::pair{&MoreGamesButton, &moreGamesLink}, std::pair{&FollowUsButton, &followUsLink}})
    if (*button) (*button)->object().setActive(platform::isWebLink(*link));
  showMute();
  runtime().focus().set(PlayButton.get());
  runtime().focus().setBackControl(QuitButton.get());
}

void MainMenu::OnPlayButtonClick() {
  if (gm) gm->EnterGameButtonClick();
  runtime().loadScreen(names::kGameplay);
}

void MainMenu::OnAboutButtonClick() {
  if (gm) gm->PlayButtonClick();
  runtime().loadScreen(names::kAbout);
}

void MainMenu::OnStoreButtonClick() {
  if (gm) gm->PlayButtonClick();
  runtime().loadScreen(names::kStore);
}

void MainMenu::OnMoreGamesClick() { openLink("moreGamesLink", moreGamesLink); }
void MainMenu::OnFollowUsClick() { openLink("followUsLink", followUsLink); }

void MainMenu::openLink(std::string_view setting, const std::string& url) {
  // Only a plain web address leaves the game; anything else is a broken setting, said so in the log.
  if (!platform::isWebLink(url)) {
    runtime().log().line(fmt::format("{} is not a plain http or https address; not opened: {}", setting, url));
    return;
  }
  if (!runtime().openLink(url)) runtime().log().line(fmt::format("{} could not be opened: {}", setting, url));
}

void MainMenu::OnMuteButtonClick() {
  if (!gm) return;
  // Works on a copy and flips only the flag, so the other levels are handed back unchanged.
  AudioLevels levels = gm->Levels();
  levels.muted = !levels.muted;
  if (!gm->SetLevels(levels)) runtime().log().line("The audio levels could not be saved");
  gm->PlayButtonClick();
  // Reads the state back from gm rather than from the copy, so the face shows what gm holds even
  // when the save failed.
  showMute();
}

void MainMenu::showMute() {
  if (MuteLabel && gm) MuteLabel->text = std::string(muteWord(runtime().deviceLanguage(), gm->Levels().muted));
}

void MainMenu::OnQuitButtonClick() {
  // A second press while the dialog is up must not create another, and without a template there is
  // nothing to show.
  if (quitDialog_ || !QuitDialog) return;
  if (gm) gm->PlayButtonClick();
  quitDialog_ = runtime().instantiate(QuitDialog, {0, 0});
  // Looked up by name, so this has to follow instantiate, which creates the buttons.
  auto* yes = runtime().findComponent<platform::Button>(names::quit::kYes);
  auto* no = runtime().findComponent<platform::Button>(names::quit::kNo);
  if (yes) yes->addClickHandler([this] { OnQuitYesClick(); });
  if (no) no->addClickHandler([this] { OnQuitNoClick(); });
  runtime().focus().set(yes);
  // Back now answers No; left as start set it, Back would press Quit again and be ignored by the
  // guard above.
  runtime().focus().setBackControl(no);
}

void MainMenu::OnQuitYesClick() {
  runtime().log().line("Quit from the main menu");
  runtime().requestQuit();
}

void MainMenu::OnQuitNoClick() {
  if (!quitDialog_) return;
  if (gm) gm->PlayButtonClick();
  quitDialog_->destroy();
  // Emptied so that the next press of Quit gets past the guard in OnQuitButtonClick.
  quitDialog_ = nullptr;
  runtime().focus().setBackControl(QuitButton.get());
}

void MainMenu::requireFields(platform::RequiredFields& need) const {
  need("gm", gm);
  need("CreditPlate", CreditPlate);
  need("MuteLabel", MuteLabel);
  need("PlayButton", PlayButton);
}

}  // namespace shell
