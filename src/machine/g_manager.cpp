#include "machine/g_manager.h"

#include "machine/manager.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "shell/game_manager.h"

namespace machine {

void gManager::start() {
  gm = runtime().findComponent<shell::GameManager>(shell::kControllerObject);
  m = object().get<Manager>();
}

}  // namespace machine
