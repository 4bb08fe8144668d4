#pragma once
// Starts its screen's song on the controller when the screen starts (the song fades in
// after the last one has faded out).

#include <string_view>

#include "platform/audio_clip.h"
#include "platform/component.h"

namespace shell {

class GameManager;

class ScreenSong : public platform::Component {
 public:
  // Which of the controller's clips: they are bound a moment after launch, so it is read at start.
  platform::AudioClipRef GameManager::*song = nullptr;

  std::string_view typeName() const override { return "ScreenSong"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override;
};

}  // namespace shell
