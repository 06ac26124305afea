/*
 * Builds a scenery from its data: each element path names a template, which is cloned once for
 * every record under that path. LoadScenery raises the started event, destroys the old elements,
 * creates the new ones and then raises the finished event. An element that cannot be created is
 * skipped with a warning, so the rest of the scenery still appears.
 */
#include "game/session/levels/scenery_data_manager.h"

#include "game/session/levels/try_for_element.h"

namespace game {

SceneryDataManager& SceneryDataManager::Instance() {
    static RunLocal<SceneryDataManager> instance;
    return *instance;
}

std::shared_ptr<SceneryData> SceneryDataManager::GetSceneryData(std::string_view sceneryName) {
    const auto data = LoadData<SceneryData>(fmt::format("{}/{}", sceneriesResourceFolder, sceneryName));
    // The name comes from the request and replaces whatever name the data held.
    if (data && data->settings) data->settings->name = sceneryName;
    return data;
}

std::shared_ptr<ScenerySettings> SceneryDataManager::LoadScenery(std::string_view sceneryName) {
    Log::Info("Loading Scenery {}", sceneryName);
    return LoadScenery(GetSceneryData(sceneryName));
}

std::shared_ptr<ScenerySettings> SceneryDataManager::LoadScenery(const std::shared_ptr<SceneryData>& sceneryData) {
    // Leaves before the event and the destruction, so without data the present scenery stays and
    // no listener is told.
    if (!sceneryData) return nullptr;
    SceneryLoadingStarted.Raise();
    currentLevelElements_.clear();
    // Goes by all elements found, not by currentLevelElements_, and destroys them at once so that
    // none is left when the new ones are created. An entry may be empty because an earlier one
    // took it along.
    for (const Ref<NestedLevelElement>& element : GetAllElements()) {
        if (element) element->Owner().DestroyNow();
    }

    for (const auto& [path, records] : sceneryData->elements) {
        // The template is fetched once for each path: 5 records under one path mean one load and 5
        // clones.
        const Ref<NestedLevelElement> original = CreateElementInstance(path);
        if (!original) {
            Log::Warning("Element type from scenery data does not exist: {}", path);
            continue;
        }
        for (const auto& record : records) {
            if (record) LoadSceneryElement(*record, original, path);
        }
    }
    SceneryLoadingFinished.Raise();
    return sceneryData->settings;
}

Ref<NestedLevelElement> SceneryDataManager::CreateElementInstance(std::string_view elementPath) {
    Ref<Object> original;
    // The result is assigned through the captured reference, so it stays null when loading fails.
    // A template without a NestedLevelElement gives an empty result too, which LoadScenery skips.
    TryForElement(elementPath,
                  [&] { original = Templates::Load(std::string(elementsResourcePath).append(elementPath)); });
    if (original) return original->Get<NestedLevelElement>();
    Log::Warning("Scenery element not found");
    return nullptr;
}

Ref<NestedLevelElement> SceneryDataManager::LoadSceneryElement(const LevelElementSerializable& record,
                                                               const Ref<NestedLevelElement>& original,
                                                               std::string elementPath) {
    const Ref<NestedLevelElement> element = CloneWithObject(original);
    TryForElement(elementPath, [&] { element->SetElementSerializable(record); });
    // Moved only now, because TryForElement above still needs the path.
    element->elementPath = std::move(elementPath);
    return currentLevelElements_.emplace_back(element);
}

void SceneryDataManager::DestroySceneryElement(NestedLevelElement& element) {
    // Takes the element out of this list by hand; the list in LevelElementManager is updated by
    // the element's own OnDestroy.
    std::erase(currentLevelElements_, &element);
    element.Owner().Destroy();
}

}  // namespace game
