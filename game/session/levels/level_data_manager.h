#pragma once

#include <map>

#include "game/foundation/settings/game_types.h"
#include "game/foundation/storage/data_managers.h"
#include "game/session/levels/level_element.h"

namespace game {

/// Turns a level file into live elements, and lists the levels of a game mode.
class LevelDataManager : public BinaryResourcesDataManager {
public:
    /// An element path that ends in it marks the place of the player's vehicle, whichever has been chosen.
    static constexpr std::string_view vehiclePlacementID = "/Car";
    static constexpr std::string_view elementsResourcePath = "Prefabs/PerLevel/";
    static constexpr std::string_view carFolder = "Vehicles/";
    static constexpr std::string_view levelsResourceFolder = "Levels";

    Event<> LevelLoadingStarted;
    Event<> LevelLoadingFinished;

    static LevelDataManager& Instance();

    static std::string CreateDataPath(std::string_view levelName, GameMode mode);
    static std::string CreateVehiclePath(VehicleType vehicleType, GameDifficulty difficulty);
    /// A level whose custom parameter `vehicleParameter` names a template under `carFolder` drives that one, not
    /// the garage's car: a truck, a bus or a boat. It holds for that level alone.
    static std::string CreateVehiclePath(std::string_view templateName, GameDifficulty difficulty);
    static constexpr std::string_view vehicleParameter = "vehicle";
    /// The template that the chosen level names for its vehicle; empty when it drives the garage's car.
    static std::string ChosenVehicleTemplate();
    static bool IsCarPath(std::string_view path) { return path.ends_with(vehiclePlacementID); }

    /// The level that free roaming drives. It lies among the missions of its mode but is none of them.
    static constexpr std::string_view freeRoamLevelName = "FreeRoam";

    /// The mode's level names, sorted letter by letter, without the free-roam level: it is neither listed, counted,
    /// starred nor offered as the next level. Read once a run.
    const std::vector<std::string>& GetLevelList(GameMode mode);
    /// Null when the file is missing or cannot be read.
    std::shared_ptr<LevelData> GetLevelData(std::string_view levelName, GameMode mode);

    /// Replaces the elements of the last level by those of this one. Null data destroys nothing and gives null.
    std::shared_ptr<levels::LevelSettings> LoadLevel(std::shared_ptr<LevelData> levelData);
    std::shared_ptr<levels::LevelSettings> LoadLevel(std::string_view levelName, GameMode mode);

    /// What the last load was given, also when that was null.
    const std::shared_ptr<LevelData>& LastLoadedLevelData() const { return lastLoadedLevelData_; }
    void SetLastLoadedLevelData(std::shared_ptr<LevelData> data) { lastLoadedLevelData_ = std::move(data); }

    /// Absent when the device is too slow for the element or its template is missing.
    Ref<LevelElement> LoadLevelElement(std::shared_ptr<LevelElementSerializable> record,
                                       const std::string& elementPath);
    /// At the origin, without parameters.
    Ref<LevelElement> LoadLevelElement(const std::string& elementPath);
    /// At the end of the frame.
    void DestroyLevelElement(LevelElement& element);
    /// The element on the root of a template; absent, with a line in the log, when that is missing or malformed.
    static Ref<LevelElement> CreateElementInstance(std::string_view elementPath);

    /// Puts the chosen vehicle where the last level marks it; absent when it marks none.
    Ref<LevelElement> ReloadVehicle();
    void DestroyVehicle();

private:
    static Ref<LevelElement> ChosenVehicle();
    Ref<LevelElement> TemplateOf(const std::string& elementPath);
    Ref<LevelElement> CreateElement(std::shared_ptr<LevelElementSerializable> record, const std::string& elementPath);

    std::map<std::string, Ref<LevelElement>> elementInstances_;  ///< Templates by path, also the missing ones.
    std::vector<Ref<LevelElement>> currentLevelElements_;
    std::map<GameMode, std::vector<std::string>> levelListCache_;
    std::shared_ptr<LevelData> lastLoadedLevelData_;
};

}  // namespace game
