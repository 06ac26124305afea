#pragma once

#include "game/foundation/storage/data_managers.h"
#include "game/session/levels/level_element.h"

namespace game {

/// Turns a scenery file into live elements. The session asks for that only when the game scene is the first of the run;
/// otherwise a scenery is just its own scene.
class SceneryDataManager : public BinaryResourcesDataManager {
public:
    static constexpr std::string_view elementsResourcePath = "Prefabs/Common/";
    static constexpr std::string_view sceneriesResourceFolder = "Sceneries";

    Event<> SceneryLoadingStarted;
    Event<> SceneryLoadingFinished;

    static SceneryDataManager& Instance();

    static std::vector<std::string> GetSceneryList() { return Resources::List(sceneriesResourceFolder); }
    /// It bears the name that was asked for. Null when the file is missing or cannot be read.
    std::shared_ptr<SceneryData> GetSceneryData(std::string_view sceneryName);

    /// Replaces every active scenery element by those of this scenery. Without data nothing changes, and the answer is
    /// null.
    std::shared_ptr<ScenerySettings> LoadScenery(const std::shared_ptr<SceneryData>& sceneryData);
    std::shared_ptr<ScenerySettings> LoadScenery(std::string_view sceneryName);

    /// The element on the root of a template; absent when that is missing.
    static Ref<NestedLevelElement> CreateElementInstance(std::string_view elementPath);
    Ref<NestedLevelElement> LoadSceneryElement(const LevelElementSerializable& record,
                                               const Ref<NestedLevelElement>& original, std::string elementPath);
    /// At the end of the frame.
    void DestroySceneryElement(NestedLevelElement& element);
    static std::vector<Ref<NestedLevelElement>> GetAllElements() { return Find::All<NestedLevelElement>(); }

private:
    std::vector<Ref<NestedLevelElement>> currentLevelElements_;
};

}  // namespace game
