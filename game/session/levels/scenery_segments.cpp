/*
 * Loads segments of scenery as the vehicle drives into trigger zones, and shows or hides single
 * objects by the level being played. A trigger checks its segment against a name that all triggers
 * share, then starts a routine that clears the scenery, loads the scene and records the new name
 * once the load is done.
 */
#include "game/session/levels/scenery_segments.h"

#include <algorithm>

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/scenes/loading_indicator.h"
#include "game/foundation/settings/game_settings.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_element_manager.h"
#include "game/session/levels/level_loader.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"

namespace game {

void LoadLevelAdditiveTrigger::OnTriggerEnter(Collider& other) {
    if (other.Owner().Layer() != Layers::Find("Vehicle")) return;
    // The scenery's own scene, named from the game scene, stands for "nothing added yet".
    const std::string present = lastLoadedLevel->empty() ? KalderSceneManager::GetScenerySceneName() : *lastLoadedLevel;
    // Entering again does nothing while this trigger's own load is running, or when its segment
    // was the last one loaded.
    if (present == levelToLoad || (loadingOperation && !loadingOperation->IsDone())) return;
    loadingRoutine_ = StartRoutine(LoadSegment());
}

Routine LoadLevelAdditiveTrigger::LoadSegment() {
    LoadingIndicator::ShowActivityView();
    LightingSettings::Current().lightmaps.clear();
    Resources::ReleaseUnused();
    LevelElementManager::Instance().ClearScenery();
    loadingOperation = Scenes::LoadAsync(levelToLoad);
    co_await loadingOperation;
    loadingOperation.reset();
    *lastLoadedLevel = levelToLoad;
    LoadingIndicator::HideActivityView();
}

void ScenerySegmentConnectorElement::OnCreate() {
    // Otherwise a trigger for the segment loaded before the change would still find its name here
    // and load nothing.
    KalderSceneManager::LoadSceneStarted->Subscribe(this, [] { LoadLevelAdditiveTrigger::lastLoadedLevel->clear(); });
}

void SceneryElementDisable::OnFirstFrame() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &SceneryElementDisable::HandleVehicleLoaded);
    });
}

void SceneryElementDisable::HandleVehicleLoaded() {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    // "level01" gives 1 and so index 0; a name without a number leaves the object shown.
    if (const std::optional<int> number = LevelLoader::LevelNumber(chosen.LevelName())) {
        CheckAndDisable(chosen.GetGameMode(), *number - 1);
    } else {
        Owner().SetActive(true);
    }
}

void SceneryElementDisable::CheckAndDisable(GameMode mode, int levelIndex) {
    // Sets either state, so an object hidden in one level comes back in an unlisted one. Mode and
    // level must both match.
    Owner().SetActive(std::ranges::count(levelsToDisable, LevelToDisable{mode, levelIndex}) == 0);
}

REGISTER(LoadLevelAdditiveTrigger, Component) { FIELDS(levelToLoad); }
REGISTER(ScenerySegmentConnectorElement, Component) { FIELDS(loadLevelTriggers); }
REGISTER(LevelToDisable) { FIELDS(mode, level); }
REGISTER(SceneryElementDisable, Component) { FIELDS(levelsToDisable); }

}  // namespace game
