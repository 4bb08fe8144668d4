#pragma once
// The audio panel over the main menu: the master mute and the music and effects
// volumes, each a control the keyboard reaches; Back closes it. Every change applies
// to the mix at once and is saved.

#include <functional>
#include <string_view>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/label.h"
#include "shell/audio_levels.h"

namespace shell {

class GameManager;

inline constexpr std::string_view kMuteButton = "Mute";    // on the main menu and on the panel
inline constexpr std::string_view kAudioButton = "Audio";  // the main menu's way into the panel
inline constexpr std::string_view kAudioPanel = "AudioPanel";

// "On" or "off" for a switch's face, in the device language.
std::string_view muteWord(std::string_view deviceLanguage, bool muted);

class AudioPanel : public platform::Component {
 public:
  platform::Handle<platform::Label> MuteLabel;
  platform::Handle<platform::Button> MuteButton;   // focused when the panel opens
  platform::Handle<platform::Button> CloseButton;  // Back presses it
  platform::Handle<platform::Label> MusicLabel;
  platform::Handle<platform::Label> EffectsLabel;
  std::function<void()> onChanged;  // the screen below shows the levels too

  void OnMuteClick();
  void OnMusicStep(int steps);
  void OnEffectsStep(int steps);
  void OnCloseClick();

  std::string_view typeName() const override { return "AudioPanel"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  void change(const AudioLevels& levels);
  void show();

  GameManager* gm_ = nullptr;
};

}  // namespace shell
