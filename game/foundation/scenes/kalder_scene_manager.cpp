/*
 * Swaps the loaded scenes for those of another place, one change at a time. A change takes the
 * `isLoading` flag, announces itself, unloads the scenes listed in `currentScenes`, lists and
 * loads the new ones, and leaves the rest to a routine that waits for them, frees the flag and
 * announces the end. Scenes loaded without being put on that list stay through every change.
 */
#include "game/foundation/scenes/kalder_scene_manager.h"

#include <algorithm>

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/routine_host.h"

namespace game {
namespace {

/// The share of the progress that unloading counts for.
constexpr float kUnloadedProgress = 0.1f;

}  // namespace

RunLocal<KalderSceneManager::State> KalderSceneManager::state_;

void KalderSceneManager::Initialize() {
    if (!TryBeginLoading()) return;
    state_->currentScenes.push_back(LoadingSceneName());
    Scenes::Load(Settings().emptySceneName);
    LoadKalderSceneAdditive(CommonSceneName());
    state_->isLoading = false;
}

void KalderSceneManager::LoadSceneStatic(std::string sceneName) {
    if (!TryBeginLoading()) return;
    // Raised before the unloading, so listeners still find the old scene current, and before
    // `ScenesOf`, so a scenery they choose now still counts. A change they ask for here is
    // dropped, as the flag is already taken.
    LoadSceneStarted->Raise(sceneName);
    UnloadCurrentScenes();
    LoadScenes(ScenesOf(sceneName));
    RoutineHost::HostRoutine(FinishWhenLoaded());
}

void KalderSceneManager::LoadKalderSceneAdditive(std::string_view sceneName) {
    if (Settings().useAsyncLoading) {
        Scenes::LoadAsync(sceneName);
    } else {
        Scenes::Load(sceneName);
    }
}

std::string KalderSceneManager::GetScenerySceneName() {
    return GameSceneName() + "_" + GameSettings::Instance().levelSettings.SceneryName();
}

std::string KalderSceneManager::CurrentSceneName() {
    return state_->currentScenes.empty() ? std::string() : state_->currentScenes.front();
}

bool KalderSceneManager::SceneEquals(std::string_view sceneNameA, std::string_view sceneNameB) {
    // An empty first name matches nothing, although `find` would report an empty second name at
    // position 0.
    return !sceneNameA.empty() && sceneNameA.find(sceneNameB) != sceneNameA.npos;
}

const KalderSceneManagerSettings& KalderSceneManager::Settings() {
    if (!state_->settings) {
        state_->settings = SettingsAsset::RequireSettingsResource<KalderSceneManagerSettings>(
            "KalderSceneManagerSettings", "KalderSceneManager/");
    }
    return *state_->settings;
}

bool KalderSceneManager::TryBeginLoading() {
    // A refused caller must leave the flag set: it belongs to the change under way.
    if (!std::exchange(state_->isLoading, true)) return true;
    Log::Warning("Loading already in progress");
    return false;
}

std::vector<std::string> KalderSceneManager::ScenesOf(const std::string& sceneName) {
    if (SceneEquals(MenuSceneName(), sceneName) || SceneEquals(GarageSceneName(), sceneName)) {
        return {GarageSceneName(), MenuSceneName()};
    }
    // With "game" as the game scene and "city" as the scenery this gives "game_city", then "game";
    // the first becomes the current scene.
    if (SceneEquals(GameSceneName(), sceneName)) return {GetScenerySceneName(), GameSceneName()};
    return {sceneName};
}

void KalderSceneManager::UnloadCurrentScenes() {
    state_->previousScene = CurrentSceneName();
    for (const std::string& name : std::exchange(state_->currentScenes, {})) Scenes::Unload(name);
}

void KalderSceneManager::LoadScenes(const std::vector<std::string>& names) {
    state_->loadingProgress = kUnloadedProgress;
    for (int i = 0; i < Count(names); ++i) {
        state_->currentScenes.push_back(names[i]);
        if (Settings().useAsyncLoading) {
            state_->loadingOperations.push_back(Scenes::LoadAsync(names[i]));
        } else {
            Scenes::Load(names[i]);
            state_->loadingProgress = static_cast<float>(i) / Count(names);
        }
    }
}

Routine KalderSceneManager::FinishWhenLoaded() {
    auto& operations = state_->loadingOperations;
    // Without async loading the list is empty, so this ends at once and the division by the count
    // is not reached.
    while (!std::ranges::all_of(operations, &Operation::IsDone)) {
        float sum = 0;
        for (const auto& operation : operations) sum += operation->Progress();
        // Two scenes at 0.5 and 0 average 0.25, which gives 0.1 + 0.9 * 0.25 = 0.325.
        state_->loadingProgress = Lerp(kUnloadedProgress, 1.0f, sum / Count(operations));
        co_await NextFrame();
    }
    co_await NextFrame();
    // Finished operations left here would count in the next change's average.
    operations.clear();

    Scenes::SetActive(CurrentSceneName());
    Resources::ReleaseUnused();
    // Cleared before the event, so that a listener can start the next change from it.
    state_->isLoading = false;
    LoadSceneFinished->Raise(CurrentSceneName());
}

REGISTER(KalderSceneManagerSettings, SettingsAsset) {
    FIELDS(useAsyncLoading, loadingSceneName, commonSceneName, emptySceneName, menuSceneName, garageSceneName,
           gameSceneName);
}

}  // namespace game
