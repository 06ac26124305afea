/*
 * Sets its object's active flag at the first frame and after each finished scene load; with
 * stateOnScene false the match is inverted.
 */
#include "game/ui/visibility/show_element_on_scene.h"

#include "game/foundation/scenes/kalder_scene_manager.h"

namespace game {

void ShowElementOnScene::OnFirstFrame() {
    KalderSceneManager::LoadSceneFinished->Subscribe(this, &ShowElementOnScene::Apply);
    Apply();
}

void ShowElementOnScene::Apply() {
    Owner().SetActive(KalderSceneManager::CurrentSceneEquals(sceneName) == stateOnScene);
}

REGISTER(ShowElementOnScene, Component) { FIELDS(sceneName, stateOnScene); }

}  // namespace game
