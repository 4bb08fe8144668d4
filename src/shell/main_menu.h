#pragma once
// The main menu: the credit, the banner, the intro jingle, and the controls that lead
// to the machine, the about and store screens, the two external links and the sound switch.

#include <string>
#include <string_view>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/label.h"
#include "platform/template.h"

namespace shell {

class GameManager;

// Where the two link controls lead unless the layout says otherwise.
inline constexpr std::string_view kMoreGamesLink = "https://sambaselva.example/games";
inline constexpr std::string_view kFollowUsLink = "https://sambaselva.example/follow";

class MainMenu : public platform::Component {
 public:
  GameManager* gm = nullptr;
  platform::Handle<platform::Label> CreditPlate;
  // The sound switch's face: shows whether the guarded sounds play.
  platform::Handle<platform::Label> SoundLabel;
  // The master mute's face: whether everything the game plays is silenced.
  platform::Handle<platform::Label> MuteLabel;
  platform::Template audioPanel;                  // built over the menu by the audio control
  platform::Handle<platform::Button> PlayButton;  // has the keyboard focus when the menu starts
  std::string moreGamesLink{kMoreGamesLink};
  std::string followUsLink{kFollowUsLink};

  void OnPlayButtonClick();
  void OnAboutButtonClick();
  void OnStoreButtonClick();
  void OnMoreGamesClick();
  void OnFollowUsClick();
  void OnSoundButtonClick();
  void OnMuteButtonClick();
  void OnAudioButtonClick();

  std::string_view typeName() const override { return "MainMenu"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  void openLink(std::string_view setting, const std::string& url);
  void showSound();
  void showMute();
  platform::Routine SongAfterIntro();
};

}  // namespace shell
