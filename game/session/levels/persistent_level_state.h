#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"

namespace game {

class MenuWindow;

/// A thing in a level whose state lasts from one play to the next, as a pickup that stays taken. The class that
/// implements it is a component.
class IPersistentLevelObject {
public:
    using ObjectStateChanged = Event<IPersistentLevelObject&, const Any&>;

    virtual ~IPersistentLevelObject() = default;

    /// The object raises it with itself and its new state, which may be any storable value.
    ObjectStateChanged StateChanged;

    /// Fixed in the level file.
    virtual std::string ElementGUID() const = 0;
    virtual void SetElementGUID(std::string guid) = 0;
    /// `state` holds no value when none was stored.
    virtual void SetObjectState(const Any& state) = 0;
};

struct PersistentObjectState {
    std::string objectGUID;
    Any objectState;
};

/// What a level-state file holds.
struct PersistentLevelState {
    std::vector<PersistentObjectState> objectsState;
};

/// Keeps the state of the persistent objects of the level in play, and writes it to that level's file when the player
/// pauses, restarts or finishes.
class PersistentLevelStateManager : public Referable {
public:
    static constexpr std::string_view scorePath = "LevelState/";
    static constexpr std::string_view fileExtension = ".txt";

    static PersistentLevelStateManager& Instance();
    PersistentLevelStateManager();

    /// Hands the object its stored state and follows its changes. The first object of another level loads that level's.
    void RegisterClient(IPersistentLevelObject& object);
    void RemoveClient(IPersistentLevelObject& object);
    /// The enrolled objects that are still there.
    const std::vector<Ref<IPersistentLevelObject>>& PersistentObjects();
    /// No value when the identifier has no entry.
    Any GetObjectState(std::string_view guid);

    /// An empty state when the file is missing or cannot be read.
    static PersistentLevelState LoadLevelState(std::string_view levelName, GameMode mode);
    static void SaveLevelState(const PersistentLevelState& state, std::string_view levelName, GameMode mode);
    /// Takes up the chosen level's state.
    void LoadCurrentLevelPickupState();
    /// Writes the state to the file that it came from, whatever has been chosen since.
    void SaveCurrentLevelPickupState();

private:
    struct LoadedState {
        std::string levelName;
        GameMode mode;
        PersistentLevelState state;
    };

    bool HoldsChosenLevel() const;
    void DropDestroyed();
    PersistentObjectState* FindEntry(std::string_view guid);
    void FollowSession();
    void HandleMenuOpened(MenuWindow& window);
    void HandleStateChanged(IPersistentLevelObject& object, const Any& state);

    std::vector<Ref<IPersistentLevelObject>> persistentObjects_;
    std::optional<LoadedState> objectsLevelState_;
};

}  // namespace game
