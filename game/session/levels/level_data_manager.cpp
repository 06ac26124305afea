/*
 * Builds resource paths, loads level files and turns their records into live elements. A level
 * load clears the previous elements, then sends each record through the device check, the template
 * lookup and the cloning. Templates are cached by path, except for the vehicle's place, which is
 * resolved anew from the current settings each time. The last level data is kept, so that the
 * vehicle alone can be created again without reloading the level.
 */
#include "game/session/levels/level_data_manager.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/foundation/settings/game_settings.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/levels/level_element_manager.h"
#include "game/session/levels/try_for_element.h"

namespace game {
namespace {

// The limit is inclusive: a record that names a class is left out on devices of that class and on
// slower ones. Without such a value, or with one of another type, the element stays.
bool IsLeftOutOnThisDevice(const LevelElementSerializable& record) {
    if (!record.elementParameters) return false;
    const Any fastest = record.elementParameters->GetOr(LevelElementParameters::MinimumPerformanceClass);
    return fastest.Is<DevicePerformanceClass>() &&
           DevicePerformance::Instance().ClassSlowerEqual(fastest.As<DevicePerformanceClass>());
}

}  // namespace

LevelDataManager& LevelDataManager::Instance() {
    static RunLocal<LevelDataManager> instance;
    return *instance;
}

std::string LevelDataManager::CreateDataPath(std::string_view levelName, GameMode mode) {
    return fmt::format("{}/{}/{}", levelsResourceFolder, EnumName(mode), levelName);
}

// The placement suffix brings its own slash, so the result reads `Vehicles/`, type, `/`,
// difficulty, `/Car`.
std::string LevelDataManager::CreateVehiclePath(VehicleType vehicleType, GameDifficulty difficulty) {
    return fmt::format("{}{}/{}{}", carFolder, EnumName(vehicleType), EnumName(difficulty), vehiclePlacementID);
}

std::string LevelDataManager::CreateVehiclePath(std::string_view templateName, GameDifficulty difficulty) {
    return fmt::format("{}{}/{}{}", carFolder, templateName, EnumName(difficulty), vehiclePlacementID);
}

std::string LevelDataManager::ChosenVehicleTemplate() {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    const Any parameter = GameConfigDataManager::Instance().config->TryGetCustomParameter(
        chosen.GetGameMode(), chosen.LevelName(), vehicleParameter);
    // Null when the parameter is not a text. That counts as no template named, just like an empty
    // text.
    const std::string* named = parameter.TryAs<std::string>();
    return named ? *named : std::string();
}

Ref<LevelElement> LevelDataManager::ChosenVehicle() {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    // A level that names a template which is not there still gets a car to drive.
    if (const std::string named = ChosenVehicleTemplate(); !named.empty()) {
        if (Ref<LevelElement> vehicle = CreateElementInstance(CreateVehiclePath(named, chosen.GetGameDifficulty())))
            return vehicle;
    }
    // Calls `CreateElementInstance` directly. These paths also end in `/Car`, so `TemplateOf`
    // would lead straight back here.
    return CreateElementInstance(CreateVehiclePath(chosen.GetVehicleType(), chosen.GetGameDifficulty()));
}

const std::vector<std::string>& LevelDataManager::GetLevelList(GameMode mode) {
    // The entry is made before the listing, so a mode without levels is remembered as an empty
    // list and not listed again.
    const auto [entry, isNew] = levelListCache_.try_emplace(mode);
    if (isNew) {
        entry->second = Resources::List(fmt::format("{}/{}", levelsResourceFolder, EnumName(mode)));
        // Free roam is reached from its own button; the lists made of this one are missions.
        std::erase(entry->second, freeRoamLevelName);
    }
    return entry->second;
}

std::shared_ptr<LevelData> LevelDataManager::GetLevelData(std::string_view levelName, GameMode mode) {
    return LoadData<LevelData>(CreateDataPath(levelName, mode));
}

std::shared_ptr<levels::LevelSettings> LevelDataManager::LoadLevel(std::string_view levelName, GameMode mode) {
    return LoadLevel(GetLevelData(levelName, mode));
}

std::shared_ptr<levels::LevelSettings> LevelDataManager::LoadLevel(std::shared_ptr<LevelData> levelData) {
    // Stored before the null check, so that after a failed load `ReloadVehicle` finds no level
    // instead of using the one before.
    lastLoadedLevelData_ = levelData;
    if (!levelData) return nullptr;

    LevelLoadingStarted.Raise();
    // The old elements go before unused resources are released, since what they still hold would
    // count as used. `elementInstances_` is not cleared, so the next level reuses the templates.
    currentLevelElements_.clear();
    LevelElementManager::Instance().ClearElements();
    Resources::ReleaseUnused();
    for (const auto& [path, records] : levelData->elements) {
        // A record that yields no element is passed over, and the rest of the level still loads.
        for (const auto& record : records) LoadLevelElement(record, path);
    }
    LevelLoadingFinished.Raise();
    return levelData->settings;
}

Ref<LevelElement> LevelDataManager::LoadLevelElement(const std::string& elementPath) {
    // A fresh record has an empty parameter map, so the device check never leaves this element
    // out.
    return LoadLevelElement(std::make_shared<LevelElementSerializable>(), elementPath);
}

Ref<LevelElement> LevelDataManager::LoadLevelElement(std::shared_ptr<LevelElementSerializable> record,
                                                     const std::string& elementPath) {
    return record && !IsLeftOutOnThisDevice(*record) ? CreateElement(std::move(record), elementPath) : nullptr;
}

Ref<LevelElement> LevelDataManager::CreateElementInstance(std::string_view elementPath) {
    Ref<Object> original;
    TryForElement(elementPath,
                  [&] { original = Templates::Load(std::string(elementsResourcePath).append(elementPath)); });
    if (original) return original->Get<LevelElement>();
    Log::Warning("Element not found at {}", elementPath);
    return nullptr;
}

Ref<LevelElement> LevelDataManager::TemplateOf(const std::string& elementPath) {
    // The path stays the same while the chosen vehicle can change, so a cached template could be
    // the wrong car.
    if (IsCarPath(elementPath)) return ChosenVehicle();
    const auto [entry, isNew] = elementInstances_.try_emplace(elementPath);
    // An absent result is cached too. Three records of one missing template cause one lookup, but
    // three warnings in `CreateElement`.
    if (isNew) entry->second = CreateElementInstance(elementPath);
    return entry->second;
}

Ref<LevelElement> LevelDataManager::CreateElement(std::shared_ptr<LevelElementSerializable> record,
                                                  const std::string& elementPath) {
    const Ref<LevelElement> original = TemplateOf(elementPath);
    if (!original) {
        Log::Warning("Element instance not found {}", elementPath);
        return nullptr;
    }
    // The template is cloned, so that parameters set on one copy do not reach the cached original
    // or other copies.
    const Ref<LevelElement> element = CloneWithObject(original);
    if (!element) return nullptr;
    TryForElement(elementPath, [&] { element->SetElementSerializable(std::move(record)); });
    // This is the path from the level file, not that of the chosen vehicle's template.
    // `DestroyVehicle` recognises the vehicle by it.
    element->elementPath = elementPath;
    currentLevelElements_.push_back(element);
    return element;
}

void LevelDataManager::DestroyLevelElement(LevelElement& element) {
    std::erase(currentLevelElements_, &element);
    element.Owner().Destroy();
}

Ref<LevelElement> LevelDataManager::ReloadVehicle() {
    // The local copy keeps the records alive through the loop, even if the last level data is
    // replaced meanwhile.
    const std::shared_ptr<LevelData> level = lastLoadedLevelData_;
    if (!level) return nullptr;
    for (const auto& [path, records] : level->elements) {
        // Only the first record of a car path counts; if it is null or there is none, the search
        // goes on to the next path. `CreateElement` is called directly, so the device check does
        // not apply to the vehicle.
        if (IsCarPath(path) && !records.empty() && records.front()) return CreateElement(records.front(), path);
    }
    return nullptr;
}

void LevelDataManager::DestroyVehicle() {
    for (const Ref<LevelElement>& element : LevelElementManager::Instance().Elements()) {
        // Returns right after the first match, so the loop does not go on over a list that the
        // destruction may change.
        if (IsCarPath(element->elementPath)) return DestroyLevelElement(*element);
    }
}

}  // namespace game
