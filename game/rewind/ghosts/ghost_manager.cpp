/*
 * Ties ghost recording and playback to the session's events. A loaded vehicle can lead to a ghost
 * car and a recorder, the start of play can set both going, and the level's end decides whether
 * the recorder saves. The recorder and the ghost player come back here for the file itself, and
 * both ways go through Filename, so a ghost is written and looked up under one name. The trigger
 * and the level element let a level start the ghost and set its options.
 */
#include "game/rewind/ghosts/ghost_manager.h"

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/foundation/utils/io_utils.h"
#include "game/goals/scores/level_score_data.h"
#include "game/menus/end_screen/end_game_animation.h"
#include "game/rewind/ghosts/ghost_player.h"
#include "game/rewind/ghosts/ghost_recorder.h"
#include "game/rewind/ghosts/server_connect.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/files.h"
#include "platform/physics/collider.h"

namespace game {

namespace {

constexpr std::string_view kShippedGhosts = "Ghosts/GhostsFiles/";

/// A name that stays inside the ghosts' folder.
bool IsSafeGhostName(std::string_view name) {
    // Stricter than a path check needs to be: "a..b" is refused too, although it leads to no
    // parent folder.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

Ref<GhostManager> GhostManager::Instance() { return SceneSingleton<GhostManager>(); }

// The profile folder itself, not `IOUtils::DataPath()`, which ends in a separator already.
std::string GhostManager::DocsPath() { return Engine::Options().profileFolder.string().append("/Ghosts/"); }

// Game mode, level and, with includeLvlSpecificData, vehicle type are all part of the name, so a
// ghost is found again only under the settings it was saved with. Switching that flag makes the
// manager look for a different file.
std::string GhostManager::Filename() const {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    const std::string name = includeLvlSpecificData
                                 ? fmt::format("ghost_Normal_{}_{}_{}", EnumName(chosen.GetGameMode()),
                                               EnumName(chosen.GetVehicleType()), chosen.LevelName())
                                 : fmt::format("ghost_{}_{}", EnumName(chosen.GetGameMode()), chosen.LevelName());
    // The level's name is tested by itself as well, because an empty one would still give a
    // non-empty name that ends in "_". Callers take the empty result as "no file".
    if (IsSafeGhostName(chosen.LevelName()) && IsSafeGhostName(name)) return name;
    Log::Warning("A ghost name must not reach out of its folder: {}", name);
    return {};
}

void GhostManager::OnCreate() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    session->GameStarted.Subscribe(this, &GhostManager::HandleGameStarted);
    session->VehicleLoaded.Subscribe(this, &GhostManager::HandleVehicleLoaded);
    // One source of the level's end is chosen, so that HandleLevelEnd does not run both at the
    // finish and after the animation. With an animation, saving waits until it has finished or
    // been canceled.
    if (const Ref<EndGameAnimation> animation = session->GetEndGameAnimation()) {
        animation->AnimationFinished.Subscribe(this, &GhostManager::HandleLevelEnd);
        animation->AnimationCanceled.Subscribe(this, &GhostManager::HandleLevelEnd);
    } else {
        session->GameFinished.Subscribe(this, &GhostManager::HandleLevelEnd);
    }
}

void GhostManager::OnDestroy() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    session->GameStarted.UnsubscribeAll(this);
    session->VehicleLoaded.UnsubscribeAll(this);
    // Drops the subscriptions of both branches of OnCreate, whichever was taken there.
    session->GameFinished.UnsubscribeAll(this);
    if (const Ref<EndGameAnimation> animation = session->GetEndGameAnimation()) {
        animation->AnimationFinished.UnsubscribeAll(this);
        animation->AnimationCanceled.UnsubscribeAll(this);
    }
}

// Gives null after a warning when the template cannot be had, so a missing ghost never stops the
// vehicle's load. With atOwnPose false the clone is moved onto the player's vehicle; without such
// a vehicle it stays where the template puts it.
Ref<Object> GhostManager::MakeGhostCar(bool atOwnPose) const {
    const std::string path =
        "Ghosts/Ghost_" + std::string(EnumName(GameSettings::Instance().levelSettings.GetVehicleType()));
    try {
        Object& made = Templates::Require(path).Clone();
        if (!atOwnPose) {
            if (const Ref<Vehicle> vehicle = GameManager::PlayerVehicle()) {
                made.SetPosition(vehicle->Owner().Position());
                made.SetRotation(vehicle->Owner().Rotation());
            }
        }
        return &made;
    } catch (const std::exception& error) {
        Log::Warning("GHOST ASSET NOT FOUND!!! {}", error.what());
        return nullptr;
    }
}

// The new car is made before the old one is destroyed, so when nothing could be made the old ghost
// stays. The recorder does not depend on the car and is added even when there is none.
void GhostManager::HandleVehicleLoaded() {
    const Ref<GhostLevelElement> element = Find::First<GhostLevelElement>();
    Ref<Object> made;
    if (element || loadGhostAssetOnStart) {
        if (element) made = MakeGhostCar(true);
        if (!made) made = MakeGhostCar(false);
    }
    if ((element && element->recordGhostData) || recordOnStart || recordGhost) {
        if (const Ref<Vehicle> vehicle = GameManager::PlayerVehicle()) {
            currentGhostRecorder_ = vehicle->Owner().Add<GhostRecorder>();
        }
    }
    if (!made) return;
    DestroyCurrentGhost();
    ghostCar_ = made->GetInChildren<GhostPlayer>();
    isLoaded_ = true;
    // Raised before the records are read: a listener already gets the new ghostCar(), but the
    // file's records come only with LoadGhostDataFile below.
    GhostLoaded.Raise();
    if (!ghostCar_) return;
    ghostCar_->LoadGhostDataFile();
    // A delayStart of 3 plays the ghost three seconds after this load. PlayGhost ignores the
    // request when playOnStart is set.
    if (element && element->delayStart > 0) PlayGhost(element->delayStart);
}

void GhostManager::HandleGameStarted() {
    // A recorder added because of recordGhost or the level element stays idle here; only
    // recordOnStart sets it recording.
    if (currentGhostRecorder_ && recordOnStart) currentGhostRecorder_->Record();
    if (ghostCar_ && playOnStart) ghostCar_->Play();
}

// Does nothing once the ghost has left idle, so a ghost that is playing or finished is not started
// again from here.
void GhostManager::PlayGhost(float delay) {
    if (playOnStart || !ghostCar_ || ghostCar_->state != GhostPlayer::State::idle) return;
    // The callback keeps this car rather than reading ghostCar_ later, which could by then be
    // another ghost. It tests the car again because it may be gone when the delay is over.
    const Ref<GhostPlayer> car = ghostCar_;
    ghostCar_->CallAfter(delay, [car] {
        if (car) car->Play();
    });
}

void GhostManager::LoadGhost(VehicleType vehicleType, const GhostRecordsTable& recordsTable) {
    // The old ghost goes first, so a template that cannot be loaded leaves the scene without a
    // ghost.
    DestroyCurrentGhost();
    const Ref<Object> found = Templates::Load(ghostTemplatePrefix + std::string(EnumName(vehicleType)));
    if (!found) {
        Log::Warning("Unable to load ghost for {}", EnumName(vehicleType));
        return;
    }
    Object& made = found->Clone();
    ghostCar_ = made.GetInChildren<GhostPlayer>();
    if (ghostCar_) ghostCar_->LoadGhostData(recordsTable);
}

void GhostManager::DestroyCurrentGhost() {
    if (!ghostCar_) return;
    // The player component may sit on a child of the cloned object, so the parent is destroyed
    // where there is one; otherwise the rest of the car would stay in the scene.
    Object& car = ghostCar_->Owner();
    (car.Parent() ? *car.Parent() : car).Destroy();
    ghostCar_ = nullptr;
}

// Can be called in the middle of a drive. No value means no recorder; a recorder without records
// gives a table whose Count is 0.
std::optional<GhostRecordsTable> GhostManager::GetRecordedGhost() const {
    if (!currentGhostRecorder_) return std::nullopt;
    return currentGhostRecorder_->GetGhostSavedData();
}

// A best time of 0 stands for none. With a best of 42 s, a finished run of 45 s is canceled, while
// 40 s, or exactly 42 s, is saved. A run that was not finished is saved only while there is no
// best time.
void GhostManager::HandleLevelEnd() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!saveOnGameFinish || !currentGhostRecorder_ || !session) return;
    const std::shared_ptr<LevelScoreData> score = session->CurrentScoreData();
    const float best = score ? score->timeBest : 0;
    // Penalties count towards the comparison: 40 s driven with 3 s of penalty loses to a best of
    // 42 s.
    const float run = session->ElapsedTime() + session->PenaltyTime();
    if (session->GetGameResult() == GameResult::Finished) {
        if (best > 0 && best < run) return currentGhostRecorder_->Cancel();
    } else if (best > 0) {
        return;
    }
    currentGhostRecorder_->Save(false);
}

// The result speaks of the local file alone; a failed upload is only logged.
bool GhostManager::Save(ByteView dataToSave, std::string_view fileExtension, bool saveOnServer) {
    const std::string name = Filename();
    const std::string path = DocsPath() + name + std::string(fileExtension);
    Log::Info("{}", path);
    if (name.empty() || dataToSave.empty()) {
        Log::Error("The ghost was not saved: {}", name.empty() ? "no name" : "no data");
        return false;
    }
    // Written beside the old ghost and renamed over it, so a failed write leaves the old one whole.
    if (const FileResult written = WriteFileAtomically(path, dataToSave); !written) {
        Log::Error("The ghost was not saved: {}", written.error);
        return false;
    }
    if (saveOnServer) {
        // The event is shared by all uploads, so the handler of an earlier save is removed first;
        // otherwise each save would add one more warning per failure.
        ServerConnect::FailedWhenConnectingWithServer->UnsubscribeAll(this);
        ServerConnect::FailedWhenConnectingWithServer->Subscribe(
            this, [](const std::string& text) { Log::Warning("Error while uploading data {}", text); });
        // The upload is given a folder and a name, not the bytes, so it has to come after the file
        // is written.
        ServerConnect::UploadFile(DocsPath(), name, std::string(fileExtension), "application/bin");
    }
    GhostSaved.Raise();
    Log::Info("=-->FILE SAVED<--=");
    return true;
}

// A level element or loadGhostAssetOnStart selects the shipped ghosts, and then the saved folder
// is not tried, even if the shipped file is missing. That branch asks for ".bin" whatever
// fileExtension says.
std::optional<Bytes> GhostManager::LoadFromFile(std::string_view fileExtension) const {
    const std::string name = Filename();
    if (name.empty()) return std::nullopt;
    if (Find::First<GhostLevelElement>() || loadGhostAssetOnStart) {
        const std::string resource = std::string(kShippedGhosts) + name;
        if (std::optional<std::vector<uint8_t>> bytes = Resources::LoadBytes(resource, ".bin")) return Bytes(*bytes);
        Log::Info("File: {} not exist!", resource);
        return std::nullopt;
    }
    const std::string path = DocsPath() + name + std::string(fileExtension);
    if (std::optional<Bytes> bytes = FileExists(path) ? ReadBytes(path) : std::nullopt) return bytes;
    Log::Info("File: {} not exist!", path);
    return std::nullopt;
}

void GhostTrigger::OnTriggerEnter(Collider& other) {
    const Object& entered = other.Owner();
    const Ref<Object> parent = entered.Parent();
    // Colliders two levels below an object named "Trailer" do not start the ghost, even when they
    // are on the "Vehicle" layer.
    if (parent && parent->Parent() && parent->Parent()->Name() == "Trailer") return;
    if (entered.Layer() != Layers::Find("Vehicle")) return;
    if (const Ref<GhostManager> manager = GhostManager::Instance()) manager->PlayGhost(0);
}

void GhostLevelElement::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    SetParameter(std::string("ghostAssetToLoad"), ghostAssetToLoad);
    SetParameter(std::string("recordGhostData"), recordGhostData);
    SetParameter(std::string("loadGhostFileFromResources"), loadGhostFileFromResources);
    SetParameter(std::string("delayStart"), delayStart);
}

// The names must match those in ElementParametersSaving, or a stored setting is not found again.
void GhostLevelElement::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    TryGetParameter(std::string("ghostAssetToLoad"), ghostAssetToLoad);
    TryGetParameter(std::string("recordGhostData"), recordGhostData);
    TryGetParameter(std::string("loadGhostFileFromResources"), loadGhostFileFromResources);
    TryGetParameter(std::string("delayStart"), delayStart);
}

REGISTER(GhostManager, Component) {
    FIELDS(recordGhost, recordOnStart, playOnStart, saveOnGameFinish, loadGhostAssetOnStart, includeLvlSpecificData,
           ghostTemplatePrefix);
    type.Probe("IsLoaded", &GhostManager::IsLoaded);
}
REGISTER(GhostTrigger, LevelElement) {}
REGISTER(GhostLevelElement, LevelElement) {
    FIELDS(ghostAssetToLoad, recordGhostData, loadGhostFileFromResources, delayStart);
}

}  // namespace game
