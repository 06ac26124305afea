/*
 * Holds the stored states of one level and mode in memory, and moves them to and from that level's
 * file. An object that registers gets its stored state first and is then listened to; each change
 * it raises updates its entry in memory only. The file is written when the session restarts or
 * finishes, or when the pause menu opens in the game scene. Entries are found by the object's
 * GUID, so they outlast the objects themselves.
 */
#include "game/session/levels/persistent_level_state.h"

#include <algorithm>

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/storage/serializer.h"
#include "game/foundation/utils/io_utils.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "platform/core/files.h"

namespace game {
namespace {

using Manager = PersistentLevelStateManager;

// The mode is part of the name, so each mode of a level has its own file: the path ends in
// "LevelState/level07_", the mode's name and ".txt". Renaming a level or a mode cuts it off from
// its saved state.
Path FileOf(std::string_view levelName, GameMode mode) {
    return fmt::format("{}{}{}_{}{}", IOUtils::DataPath(), Manager::scorePath, levelName, EnumName(mode),
                       Manager::fileExtension);
}

}  // namespace

PersistentLevelStateManager& PersistentLevelStateManager::Instance() {
    static RunLocal<PersistentLevelStateManager> instance;
    return *instance;
}

PersistentLevelStateManager::PersistentLevelStateManager() {
    // The first pickup creates the manager while its level loads, so the session already running saves too.
    FollowSession();
    // Sessions that start later are picked up through this event, since FollowSession subscribes
    // only to the instance present when it runs.
    GameManager::InstanceInit->Subscribe(this, &Manager::FollowSession);
    MenuManager::Instance().MenuOpened.Subscribe(this, &Manager::HandleMenuOpened);
}

void PersistentLevelStateManager::FollowSession() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    session->GameRestart.Subscribe(this, &Manager::SaveCurrentLevelPickupState);
    session->GameFinished.Subscribe(this, &Manager::SaveCurrentLevelPickupState);
}

void PersistentLevelStateManager::HandleMenuOpened(MenuWindow& window) {
    // The scene is checked as well, so a pause menu opened outside the game scene writes nothing.
    if (window.Name() == "PauseMenu" && KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName())) {
        SaveCurrentLevelPickupState();
    }
}

void PersistentLevelStateManager::RegisterClient(IPersistentLevelObject& object) {
    DropDestroyed();
    persistentObjects_.emplace_back(object);
    // Each level reads its own file, or a level played second in a run would never get back what it kept.
    if (!HoldsChosenLevel()) LoadCurrentLevelPickupState();

    const std::string guid = object.ElementGUID();
    // HandleStateChanged updates existing entries only, so an object met for the first time needs
    // an empty one here or its changes would be lost.
    if (!FindEntry(guid)) objectsLevelState_->state.objectsState.push_back({guid, {}});
    // The state is handed over before the subscription below, so what a newly registered object
    // raises while taking it up is not recorded as a change.
    object.SetObjectState(GetObjectState(guid));
    object.StateChanged.SubscribeUnique(this, &Manager::HandleStateChanged);
}

void PersistentLevelStateManager::RemoveClient(IPersistentLevelObject& object) {
    // Only the object is dropped. Its entry stays, so the state of a pickup that has been removed
    // still reaches the file.
    std::erase(persistentObjects_, &object);
    object.StateChanged.UnsubscribeAll(this);
}

const std::vector<Ref<IPersistentLevelObject>>& PersistentLevelStateManager::PersistentObjects() {
    DropDestroyed();
    return persistentObjects_;
}

void PersistentLevelStateManager::DropDestroyed() {
    std::erase_if(persistentObjects_, [](const auto& object) { return !object; });
}

void PersistentLevelStateManager::HandleStateChanged(IPersistentLevelObject& object, const Any& state) {
    // A change from an object without an entry is ignored.
    if (PersistentObjectState* entry = FindEntry(object.ElementGUID())) entry->objectState = state;
}

Any PersistentLevelStateManager::GetObjectState(std::string_view guid) {
    const PersistentObjectState* entry = FindEntry(guid);
    return entry ? entry->objectState : Any();
}

// The pointer leads into the vector of entries and is valid only until RegisterClient adds one or
// another state is loaded, so use it at once and do not store it.
PersistentObjectState* PersistentLevelStateManager::FindEntry(std::string_view guid) {
    if (!objectsLevelState_) return nullptr;
    auto& entries = objectsLevelState_->state.objectsState;
    const auto found = std::ranges::find(entries, guid, &PersistentObjectState::objectGUID);
    return found == entries.end() ? nullptr : &*found;
}

bool PersistentLevelStateManager::HoldsChosenLevel() const {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    // The name alone is not enough, because the same level in another mode has a different file.
    return objectsLevelState_ && objectsLevelState_->levelName == chosen.LevelName() &&
           objectsLevelState_->mode == chosen.GetGameMode();
}

void PersistentLevelStateManager::LoadCurrentLevelPickupState() {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    // Replaces the held state without writing it. Name and mode are kept beside it because the
    // choice in GameSettings may change before the next save.
    objectsLevelState_ = {chosen.LevelName(), chosen.GetGameMode(),
                          LoadLevelState(chosen.LevelName(), chosen.GetGameMode())};
}

void PersistentLevelStateManager::SaveCurrentLevelPickupState() {
    if (objectsLevelState_)
        SaveLevelState(objectsLevelState_->state, objectsLevelState_->levelName, objectsLevelState_->mode);
}

PersistentLevelState PersistentLevelStateManager::LoadLevelState(std::string_view levelName, GameMode mode) {
    IOUtils::CreateDirectoryInDataPath(scorePath);
    // The folder is made here, on reading; SaveLevelState has no such call of its own.
    const std::optional<Bytes> document = ReadBytes(FileOf(levelName, mode));
    if (!document) return PersistentLevelState();
    // An unreadable file starts the level's pickups afresh; it is replaced at the level's next save.
    const auto state = Serializer::Deserialize<PersistentLevelState>(*document);
    return state ? *state : PersistentLevelState();
}

void PersistentLevelStateManager::SaveLevelState(const PersistentLevelState& state, std::string_view levelName,
                                                 GameMode mode) {
    const std::optional<Bytes> document = Serializer::Serialize(state);
    // When the state cannot be serialized, the existing file is left as it is.
    if (!document) return;
    const FileResult written = WriteFileAtomically(FileOf(levelName, mode), *document);
    // A failed write is only logged; the state stays in memory, and the next save tries again.
    if (!written) Log::Error(written.error);
}

// The quoted names are the keys in the files. A member can be renamed freely, but a changed key no
// longer matches files already written.
REGISTER(PersistentObjectState) {
    type.Storable()
        .Stored("ObjectGUID", &PersistentObjectState::objectGUID)
        .Stored("ObjectState", &PersistentObjectState::objectState);
}
REGISTER(PersistentLevelState) { type.Storable().Stored("ObjectsState", &PersistentLevelState::objectsState); }

}  // namespace game
