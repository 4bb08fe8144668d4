/*
 * Looks up the controller at start and plays the clip that song selects, if both exist.
 */
#include "shell/screen_song.h"

#include "names/names.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace shell {

void ScreenSong::start() {
  auto* gm = runtime().findComponent<GameManager>(names::kController);
  if (gm && song) gm->PlayScreenMusic(song);
}

}  // namespace shell
