#pragma once

#include "game/foundation/settings/settings_asset.h"

namespace game {

struct KalderSceneManagerSettings : SettingsAsset {
    bool useAsyncLoading = true;
    std::string loadingSceneName;
    std::string commonSceneName;
    std::string emptySceneName;
    std::string menuSceneName;
    std::string garageSceneName;  ///< Must contain the menu scene's name.
    std::string gameSceneName;
};

/// Moves the game from place to place. A place is one scene, or two: the garage with the menu, a scenery with the game.
/// The first of them is the *current* scene. The empty and the common scene stay loaded throughout.
class KalderSceneManager {
public:
    /// A change has been accepted. Carries the name that was asked for; the scene being left is still current.
    static inline StaticEvent<const std::string&> LoadSceneStarted;
    /// A change is complete. Carries the current scene's name: the garage's for the menu, the scenery's for the game.
    static inline StaticEvent<const std::string&> LoadSceneFinished;

    /// Makes the loading scene current and adds the two scenes that stay.
    static void Initialize();
    /// Unloads the current place and loads another. Dropped, with a warning, while a change is under way.
    static void LoadSceneStatic(std::string sceneName);
    /// Adds one scene that no change of place will unload.
    static void LoadKalderSceneAdditive(std::string_view sceneName);

    static const std::string& LoadingSceneName() { return Settings().loadingSceneName; }
    static const std::string& CommonSceneName() { return Settings().commonSceneName; }
    static const std::string& MenuSceneName() { return Settings().menuSceneName; }
    static const std::string& GarageSceneName() { return Settings().garageSceneName; }
    static const std::string& GameSceneName() { return Settings().gameSceneName; }
    /// The scene that holds the chosen level's scenery.
    static std::string GetScenerySceneName();

    /// Empty before `Initialize`. It changes as soon as a change is accepted, before the new scenes are there.
    static std::string CurrentSceneName();
    static std::string PreviousSceneName() { return state_->previousScene; }
    static bool IsLoading() { return state_->isLoading; }
    /// From 0 to 1 during a change, 0 otherwise.
    static float LoadingProgress() { return IsLoading() ? state_->loadingProgress : 0; }

    /// Whether the first name *contains* the second, so that "game_city" counts as "game".
    static bool SceneEquals(std::string_view sceneNameA, std::string_view sceneNameB);
    static bool CurrentSceneEquals(std::string_view sceneName) { return SceneEquals(CurrentSceneName(), sceneName); }
    static bool PreviousSceneEquals(std::string_view sceneName) { return SceneEquals(PreviousSceneName(), sceneName); }

private:
    struct State {
        std::shared_ptr<KalderSceneManagerSettings> settings;
        std::vector<std::shared_ptr<Operation>> loadingOperations;
        std::vector<std::string> currentScenes;
        std::string previousScene;
        float loadingProgress = 0;
        bool isLoading = false;
    };

    static const KalderSceneManagerSettings& Settings();
    static bool TryBeginLoading();
    static std::vector<std::string> ScenesOf(const std::string& sceneName);
    static void UnloadCurrentScenes();
    static void LoadScenes(const std::vector<std::string>& names);
    static Routine FinishWhenLoaded();

    static RunLocal<State> state_;
};

}  // namespace game
