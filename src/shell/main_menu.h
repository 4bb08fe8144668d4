#pragma once
// The main menu: the credit, the banner, the intro jingle, and the controls that lead
// to the machine, the about, store and settings screens, the two external links and the mute.
// Where the platform offers a way to quit, a Quit control (Back presses it) asks "Quit?"
// with Yes, which ends the game, and No, which Back presses, and which closes the dialog.

#include <string>
#include <string_view>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/label.h"
#include "platform/scene_object.h"
#include "platform/template.h"

namespace shell {

class GameManager;

inline constexpr std::string_view kMuteButton = "Mute";

// The mute's face, in the language the screens show: whether anything plays.
std::string_view muteWord(std::string_view language, bool muted);

class MainMenu : public platform::Component {
 public:
  GameManager* gm = nullptr;
  platform::Handle<platform::Label> CreditPlate;
  // The master mute's face: whether everything the game plays is silenced.
  platform::Handle<platform::Label> MuteLabel;
  platform::Handle<platform::Button> PlayButton;  // has the keyboard focus when the menu starts
  platform::Handle<platform::Button> QuitButton;  // none where the platform offers no quit
  platform::Template QuitDialog;                  // its root's name is names::quit::kDialog
  platform::Handle<platform::Button> MoreGamesButton;
  platform::Handle<platform::Button> FollowUsButton;
  // The controller's, read when the menu starts: the maker's page and the game's social page.
  std::string moreGamesLink;
  std::string followUsLink;

  void OnPlayButtonClick();
  void OnAboutButtonClick();
  void OnStoreButtonClick();
  void OnMoreGamesClick();
  void OnFollowUsClick();
  void OnMuteButtonClick();
  void OnQuitButtonClick();
  void OnQuitYesClick();
  void OnQuitNoClick();
  // The "Quit?" dialog while it is up; null otherwise.
  platform::SceneObject* quitDialog() const { return quitDialog_.get(); }

  std::string_view typeName() const override { return "MainMenu"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  void openLink(std::string_view setting, const std::string& url);
  void showMute();
  platform::ObjectHandle quitDialog_;
};

}  // namespace shell
