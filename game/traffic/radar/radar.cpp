/*
 * Keeps a pointer for each enemy or target that registers with the radar or the 3D map, provided
 * there is a template to clone. Both remember the object as well as its pointer, and unregistering
 * destroys the pointer and forgets the object. The radar places its dots on every physics step,
 * but only between the session's level and vehicle events and the next restart. Map pointers place
 * themselves after each frame if their object asks for it. The follower and the camera-facing
 * component at the end work on their own owners and share no state with the lists.
 */
#include "game/traffic/radar/radar.h"

#include <algorithm>
#include <cmath>

#include "game/cameras/camera_settings_manager.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

/// Takes the pointer standing for an object out of a list and destroys it.
void DropPointer(std::vector<Ref<MRRadarPointer>>& pointers, const MRObjectDetectedOnRadar& object) {
    // Entries are tested before use because a listed pointer may be empty. An object that never
    // got a pointer matches nothing, and the call ends there.
    const auto found = std::ranges::find_if(pointers, [&](const Ref<MRRadarPointer>& pointer) {
        return pointer && pointer->ObjectPointed().Get() == &object;
    });
    if (found == pointers.end()) return;
    // The reference is copied out first, since erasing invalidates the iterator and the pointer's
    // owner is still needed for the destruction.
    const Ref<MRRadarPointer> pointer = *found;
    pointers.erase(found);
    pointer->Owner().Destroy();
}

// Compares identity, not contents: two components with equal fields count as different objects.
bool Listed(const std::vector<Ref<MRObjectDetectedOnRadar>>& objects, const MRObjectDetectedOnRadar& object) {
    return std::ranges::any_of(objects, [&](const auto& listed) { return listed.Get() == &object; });
}

/// A new pointer made from a template, or none when there is no template.
Ref<MRRadarPointer> MakePointer(const Ref<Object>& pointerTemplate) {
    if (!pointerTemplate) return nullptr;
    return pointerTemplate->Clone().GetOrAdd<MRRadarPointer>();
}

}  // namespace

// Takes over the object's wish to be followed, so a caller that wants another setting has to
// change updatePosition after this call, as the radar does.
void MRRadarPointer::SetObjectPointed(Ref<MRObjectDetectedOnRadar> object) {
    objectPointed_ = object;
    if (object) updatePosition = object->updateRadarPosition;
}

// Copies x and z only and keeps the pointer's own height, so a map pointer goes on hovering while
// its object climbs or drops.
void MRRadarPointer::OnAfterFrame() {
    if (!updatePosition || !objectPointed_) return;
    const Vector3 at = objectPointed_->Owner().Position();
    Owner().SetPosition({at.x, Owner().Position().y, at.z});
}

Ref<MRRadar> MRRadar::Instance() {
    const Ref<MRRadar> radar = SceneSingleton<MRRadar>();
    if (!radar) Log::Warning("[MRRadar] : Can't find Radar instance!");
    return radar;
}

void MRRadar::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) { FollowSession(session); });
}

void MRRadar::FollowSession(GameManager& session) {
    session.LevelLoaded.SubscribeUnique(this, &MRRadar::HandleLevelLoaded);
    session.VehicleLoaded.SubscribeUnique(this, &MRRadar::HandleVehicleLoaded);
    session.GameRestart.SubscribeUnique(this, &MRRadar::HandleGameRestart);
}

// The session may be gone before the radar at teardown, hence the test before unsubscribing from
// its three events.
void MRRadar::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        for (Event<>* event : {&session->LevelLoaded, &session->VehicleLoaded, &session->GameRestart}) {
            event->UnsubscribeAll(this);
        }
    }
}

// Hangs the dots' parent under the radar's own object, centred, so that the dots turn with the
// disc.
void MRRadar::HandleLevelLoaded() {
    if (dotsParent) {
        dotsParent->SetParent(Owner());
        dotsParent->SetLocalPosition({});
    }
    levelInitialized = true;
}

// The flag is set even when there is no vehicle, which is why the physics step tests the player
// separately.
void MRRadar::HandleVehicleLoaded() {
    const Ref<Vehicle> vehicle = GameManager::Instance()->GetVehicle();
    player = vehicle ? Ref<Object>(vehicle->Owner()) : nullptr;
    playerInitialized = true;
}

// Stops the placing of dots until both the level and the vehicle have been loaded again. The dots
// and the list of objects stay as they are.
void MRRadar::HandleGameRestart() {
    levelInitialized = playerInitialized = false;
    player = nullptr;
}

void MRRadar::RegisterObject(MRObjectDetectedOnRadar& object) {
    Log::Info(" >>>>>>>>> RADAR REGISTER: " + object.Owner().Name());
    // An object that does not take part in the radar is not even listed. The second test keeps a
    // repeated registration from making a second dot.
    if (!object.alwaysShowOnRadar || Listed(objectsToDetect, object)) return;
    objectsToDetect.emplace_back(object);
    // Other kinds get no template, so they are listed but have no dot.
    const Ref<Object> pointerTemplate = object.objectType == Radar3DObjectType::ENEMY    ? enemyRadarObject
                                        : object.objectType == Radar3DObjectType::TARGET ? targetRadarObject
                                                                                         : nullptr;
    const Ref<MRRadarPointer> dot = MakePointer(pointerTemplate);
    if (!dot) return;
    dot->Owner().SetParent(dotsParent, Keep::LocalPose);
    dot->Owner().SetLocalPosition({});
    dot->SetObjectPointed(object);
    // Must come after SetObjectPointed, which may have switched following on. The dot's place on
    // the rim is set in local coordinates by OnPhysicsStep, and following the object in the world
    // would overwrite it.
    dot->updatePosition = false;
    radarDots.push_back(dot);
}

void MRRadar::UnregisterObject(MRObjectDetectedOnRadar& object) {
    DropPointer(radarDots, object);
    std::erase_if(objectsToDetect, [&](const auto& listed) { return listed.Get() == &object; });
}

void MRRadar::OnPhysicsStep() {
    if (!levelInitialized || !playerInitialized || !player) return;
    // The player's yaw becomes the disc's roll, so the dots below can be placed by world direction
    // alone, with world x and z as the disc's x and y.
    Owner().SetEulerAngles({0, 0, player->EulerAngles().y});
    const Vector3 from = player->Position();
    for (const Ref<MRRadarPointer>& dot : radarDots) {
        if (!dot || !dot->ObjectPointed()) continue;
        const Vector3 to = dot->ObjectPointed()->Owner().Position();
        const float dx = to.x - from.x, dz = to.z - from.z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        // Reduces the offset to a direction of length 1, or to zero when both stand on the same
        // spot, where a division would fail. With dx 30 and dz 40 the distance is 50 and the
        // direction (0.6, 0.8); at a mapScale of 1 the dot goes to (0.6, 0.8, -1), and a
        // radarDistance of 20 leaves it shown.
        const float x = distance > 0 ? dx / distance : 0, y = distance > 0 ? dz / distance : 0;
        dot->Owner().SetLocalPosition({x * mapScale, y * mapScale, -1});
        if (dot->pointerRenderers.empty() || !dot->pointerRenderers.front()) continue;
        const bool shown = distance > radarDistance;
        // The first renderer's state stands for all of them, so the others are touched only when
        // it has to change. They must therefore not be switched one by one elsewhere.
        if (dot->pointerRenderers.front()->IsEnabled() == shown) continue;
        for (const Ref<Renderer>& renderer : dot->pointerRenderers) {
            if (renderer) renderer->SetEnabled(shown);
        }
    }
}

Ref<MRMap> MRMap::Instance() {
    const Ref<MRMap> map = SceneSingleton<MRMap>();
    if (!map) Log::Warning("[MRMap] : Can't find Map instance!");
    return map;
}

void MRMap::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) { FollowSession(session); });
}

void MRMap::FollowSession(GameManager& session) {
    session.GameRestart.SubscribeUnique(this, &MRMap::HandleGameRestart);
}

// Only logs: pointers and listed objects outlive a restart until their objects unregister.
void MRMap::HandleGameRestart() { Log::Info(">>>>>>>>>>>>>>>>>>>>>>>>>>>> LEVEL RESTART"); }

void MRMap::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameRestart.UnsubscribeAll(this);
    }
}

void MRMap::RegisterObject(MRObjectDetectedOnRadar& object) {
    // Unlike the radar, the map takes objects whatever their alwaysShowOnRadar says.
    if (Listed(objectsToDetect, object)) return;
    objectsToDetect.emplace_back(object);
    if (object.objectType != Radar3DObjectType::ENEMY && object.objectType != Radar3DObjectType::TARGET) return;
    // The first entry for the kind wins. Without an entry, or with an entry whose template is
    // empty, the object stays listed without a pointer.
    const auto entry = std::ranges::find_if(
        pointerTemplates, [&](const MapHelperClass& helper) { return helper.objectType == object.objectType; });
    if (entry == pointerTemplates.end()) return;
    const Ref<MRRadarPointer> pointer = MakePointer(entry->pointerTemplate);
    if (!pointer) return;
    pointer->SetObjectPointed(object);
    const Vector3 at = object.Owner().Position();
    // One unit above the map's height, or at height 1 when no map transform is set. A pointer
    // whose object is not to be followed keeps this place.
    pointer->Owner().SetPosition({at.x, (mapTransform ? mapTransform->Position().y : 0) + 1, at.z});
    pointer->Owner().SetParent(mapTransform);
    onMapPointers.push_back(pointer);
}

void MRMap::UnregisterObject(MRObjectDetectedOnRadar& object) {
    DropPointer(onMapPointers, object);
    std::erase_if(objectsToDetect, [&](const auto& listed) { return listed.Get() == &object; });
}

void MRCameraFollowAfterTarget::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) { FollowSession(session); });
}

void MRCameraFollowAfterTarget::FollowSession(GameManager& session) {
    session.VehicleLoaded.SubscribeUnique(this, &MRCameraFollowAfterTarget::HandleVehicleLoaded);
    session.GameRestart.SubscribeUnique(this, &MRCameraFollowAfterTarget::HandleGameRestart);
}

void MRCameraFollowAfterTarget::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->VehicleLoaded.UnsubscribeAll(this);
        session->GameRestart.UnsubscribeAll(this);
    }
}

// Jumps over the new vehicle at the present height, then stores that height for OnAfterFrame to
// hold. Without a vehicle the target is empty, and canFollow alone does not start any movement.
void MRCameraFollowAfterTarget::HandleVehicleLoaded() {
    const Ref<Vehicle> vehicle = GameManager::Instance()->GetVehicle();
    target = vehicle ? Ref<Object>(vehicle->Owner()) : nullptr;
    if (target) {
        const Vector3 at = target->Position();
        Owner().SetPosition({at.x, Owner().Position().y, at.z});
        tmpPosition = Owner().Position();
    }
    canFollow = true;
}

void MRCameraFollowAfterTarget::HandleGameRestart() { canFollow = false; }

// Runs after the frame's updates and takes the height from tmpPosition, so neither the vehicle's
// height nor a change to the owner's own y carries through.
void MRCameraFollowAfterTarget::OnAfterFrame() {
    if (!canFollow || !target) return;
    const Vector3 at = target->Position();
    Owner().SetPosition({at.x, tmpPosition.y, at.z});
}

// The camera is fetched anew each frame, so a changed one is picked up; with none, the object
// keeps its last orientation.
void LookAtCamera::OnFrame() {
    if (const Ref<CarCameras> camera = CameraSettingsManager::Instance().CarCamera()) {
        Owner().LookAt(camera->Owner().Position(), Vector3::Up());
    }
}

// The object pointed to is not among the fields: SetObjectPointed gives it at run time.
REGISTER(MRRadarPointer, Component) { FIELDS(updatePosition, pointerRenderers); }
REGISTER(MRRadar, Component) { FIELDS(mapScale, radarDistance, enemyRadarObject, targetRadarObject, dotsParent); }
REGISTER(MapHelperClass) { FIELDS(objectType, pointerTemplate); }
REGISTER(MRMap, Component) { FIELDS(mapTransform, pointerTemplates); }
REGISTER(MRCameraFollowAfterTarget, Component) {}
REGISTER(LookAtCamera, Component) {}

}  // namespace game
