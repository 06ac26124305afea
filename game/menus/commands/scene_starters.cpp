/*
 * Small start-up steps for scenes: one waits two frames before asking for the application's
 * start-up object, the other sets the time scale to 1, unless its scene name is empty.
 */
#include "game/menus/commands/scene_starters.h"

#include "game/foundation/startup/application_initialization.h"

namespace game {

Routine LoadSceneAfterInit::InitializeSoon() {
    co_await Frames(2);
    ApplicationInitialization::InitInstance();
}

void LoadSceneOnStart::OnFirstFrame() {
    if (sceneName.empty()) {
        Log::Warning("Scene name is not set");
    } else {
        Time::SetScale(1);
    }
}

REGISTER(LoadSceneAfterInit, Component) {}
REGISTER(LoadSceneOnStart, Component) { FIELDS(sceneName); }
REGISTER(LoadMenuAdditive, Component) {}

}  // namespace game
