#pragma once

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "platform/engine.h"

// Components for the start-up objects of scenes. Each acts on its first frame.

namespace game {

/// Two frames later, makes sure that the game's start-up object exists.
class LoadSceneAfterInit : public Component {
private:
    void OnFirstFrame() override { StartRoutine(InitializeSoon()); }
    static Routine InitializeSoon();
};

/// Lets game time run. Despite its name it loads nothing.
class LoadSceneOnStart : public Component {
public:
    std::string sceneName = KalderSceneManager::MenuSceneName();

private:
    void OnFirstFrame() override;
};

/// Adds the game scene to those that are loaded.
class LoadMenuAdditive : public Component {
private:
    void OnFirstFrame() override { KalderSceneManager::LoadKalderSceneAdditive(KalderSceneManager::GameSceneName()); }
};

}  // namespace game
