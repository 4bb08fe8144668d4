#include "shell/about_screen.h"

#include "layout/names.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace shell {

void AboutScree::start() {
  gm = runtime().findComponent<GameManager>(kControllerObject);
  runtime().focus().setBackControl(BackButton.get());
  runtime().focus().set(BackButton.get());
}

void AboutScree::OnBackButtonClick() {
  if (gm) gm->PlayButtonClick();
  runtime().loadScreen(layout::names::kMainMenu);
}

}  // namespace shell
