#pragma once

#include <optional>

#include "game/foundation/settings/game_types.h"
#include "game/rewind/ghosts/ghost_records.h"
#include "game/session/levels/level_element.h"
#include "platform/core/simple_values.h"

namespace game {

class GhostPlayer;
class GhostRecorder;

/// The scene's ghosts: on each vehicle load it makes the ghost car and puts a recorder on the player's vehicle, it
/// starts them when the game starts, and at the end of the level it keeps a better drive as the level's ghost.
class GhostManager : public Component {
public:
    bool recordGhost = false;            ///< Puts a recorder on the player's vehicle at each load.
    bool recordOnStart = false;          ///< The same, and records from the start of play.
    bool playOnStart = false;            ///< Plays the ghost at the start of play; no trigger or delay starts it.
    bool saveOnGameFinish = false;       ///< Keeps a better drive at the end of the level.
    bool loadGhostAssetOnStart = false;  ///< Makes the ghost car without a ghost level element; ghosts come shipped.
    bool includeLvlSpecificData = true;  ///< The ghost's name holds the vehicle.
    std::string ghostTemplatePrefix = "Ghosts/Ghost_";

    Event<> GhostLoaded;
    Event<> GhostSaved;

    static Ref<GhostManager> Instance();
    /// The folder of saved ghosts, with a closing "/".
    static std::string DocsPath();
    /// The current level's ghost name; empty when the level's name could reach outside the ghosts' folder.
    std::string Filename() const;

    Ref<GhostPlayer> ghostCar() const { return ghostCar_; }
    bool IsLoaded() const { return isLoaded_; }
    Ref<GhostRecorder> CurrentGhostRecorder() const { return currentGhostRecorder_; }

    void PlayGhost(float delay = 0);
    /// Replaces the ghost car by one of `vehicleType` that plays `recordsTable`.
    void LoadGhost(VehicleType vehicleType, const GhostRecordsTable& recordsTable);
    void DestroyCurrentGhost();
    std::optional<GhostRecordsTable> GetRecordedGhost() const;

    /// Writes the current ghost's file; false, with the old file kept, when it cannot.
    bool Save(ByteView dataToSave, std::string_view fileExtension, bool saveOnServer);
    std::optional<Bytes> LoadFromFile(std::string_view fileExtension) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleVehicleLoaded();
    void HandleGameStarted();
    void HandleLevelEnd();
    Ref<Object> MakeGhostCar(bool atOwnPose) const;

    Ref<GhostRecorder> currentGhostRecorder_;
    Ref<GhostPlayer> ghostCar_;
    bool isLoaded_ = false;
};

/// Starts the ghost when the player's vehicle drives through it.
class GhostTrigger : public LevelElement {
private:
    void OnTriggerEnter(Collider& other) override;
};

/// A level's ghost settings: whether the drive is recorded, and how long after the load the ghost starts.
class GhostLevelElement : public LevelElement {
public:
    std::string ghostAssetToLoad;
    bool recordGhostData = false;
    bool loadGhostFileFromResources = false;
    float delayStart = 0;  ///< Seconds; 0 or less: no delayed start.

protected:
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
};

}  // namespace game
