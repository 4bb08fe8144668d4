/*
 * Gives the back button both the focus and the back control at start; clicking it loads the main
 * menu.
 */
#include "shell/about_screen.h"

#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace shell {

void AboutScree::start() {
  gm = runtime().findComponent<GameManager>(names::kController);
  runtime().focus().setBackControl(BackButton.get());
  runtime().focus().set(BackButton.get());
}

void AboutScree::OnBackButtonClick() {
  // Without a manager only this call is skipped; the player can still leave.
  if (gm) gm->PlayButtonClick();
  runtime().loadScreen(names::kMainMenu);
}

void AboutScree::requireFields(platform::RequiredFields& need) const {
  need("gm", gm);
  need("BackButton", BackButton);
}

}  // namespace shell
