/*
 * Draws world places onto a map picture by projecting them through a registered map camera and
 * scaling the result to the picture's size. RegisterMinimapCamera puts that camera in the shared
 * state, from which WorldToMapPosition reads it on each call. A loaded level leads to
 * HandleLevelLoaded and, outside races, to InitializeMap, which places the waypoint pointers and
 * finds the vehicle. After that OnAfterFrame moves the arrow, HandleWaypointVisited moves the
 * pointers, and HandleButton and HideMap switch between the small and the full-screen map.
 * SetMiniMapGame turns a map object on or off by game mode.
 */
#include "game/menus/minimap/minimap.h"

#include "game/foundation/settings/game_settings.h"
#include "game/goals/route/waypoint.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/races/missions/mission_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/controls/button.h"
#include "game/ui/touch/drag_observer.h"
#include "game/ui/widgets/dimm_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

constexpr float kArrowDepth = -0.05f;  ///< In front of the picture.

}  // namespace

Minimap::Shared& Minimap::State() {
    static RunLocal<Shared> state;
    return *state;
}

void Minimap::OnFirstFrame() {
    State().instance = Ref<Minimap>(*this);
    if (!mapAnimation) mapAnimation = Owner().Get<ObjectAnimation>();
    if (!button) button = Owner().Get<Button>();
    if (const Ref<Renderer> picture = mapBounds ? mapBounds->Get<Renderer>() : nullptr) {
        const Bounds bounds = picture->WorldBounds();
        boundsSize = bounds.Size();
        // The parent moves to the picture's minimum corner, so that a pointer's local position can
        // be counted from there; its own depth is kept. A picture of 4 by 3 centred on (10, 5)
        // puts it at (8, 3.5).
        if (pointersParent) {
            pointersParentWorldPosition = {bounds.Min().x, bounds.Min().y, pointersParent->Position().z};
            pointersParent->SetPosition(pointersParentWorldPosition);
        }
    }
    if (button) button->ButtonDown.Subscribe(this, &Minimap::HandleButton);
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, &Minimap::HandleLevelLoaded);
        // The map's scene may come after the level has loaded.
        if (session.GetVehicle()) HandleLevelLoaded();
    });
}

void Minimap::OnDestroy() {
    if (button) button->ButtonDown.UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelLoaded.UnsubscribeAll(this);
    if (const Ref<WaypointManager> waypoints = WaypointManager::Instance())
        waypoints->WaypointVisited.UnsubscribeAll(this);
    // Another map may have put itself here since, and its entry must survive this one's end.
    if (State().instance.Get() == this) State().instance = nullptr;
}

void Minimap::SetLayerOfMap(int layer) {
    // Inactive children are included, so that a part switched on later is already on the right
    // layer.
    for (const Ref<Object>& object : Owner().Subtree(Include::Inactive)) object->SetLayer(layer);
}

// Runs on LevelLoaded and also straight from OnFirstFrame when a vehicle is already there, so it
// must bear being run again. A disabled map is moved to another layer and its button made
// unresponsive, without deactivating either.
void Minimap::HandleLevelLoaded() {
    Shared& shared = State();
    if (!shared.isMapEnabled) {
        SetLayerOfMap(Layers::Find("GUIInvisible"));
        if (button) button->SetInteractable(false);
        return;
    }
    SetLayerOfMap(Layers::Find("GUI"));
    if (button) button->SetInteractable(true);
    shared.showPlayerCurrentPosition = true;
    const bool isRace = MissionManager::CurrentRaceTypeOrNone() != RaceType::None;
    if (button) button->Owner().SetActive(!isRace);
    if (!isRace) InitializeMap();
}

// Reuses the pointers already in the pool before cloning more. elementsCount starts at the pool's
// size and drops by one for each pointer taken; what is left over at the end is destroyed. With 5
// pointers and 2 waypoints it falls to 3, and the pointers from index 2 on are removed.
void Minimap::InitializeMap() {
    HideMap(true);
    const Ref<GameManager> session = GameManager::Instance();
    vehicleNode = session ? session->GetVehicle() : nullptr;
    elementsCount = Count(pointers);
    const Shared& shared = State();
    const Ref<WaypointManager> waypoints = WaypointManager::Instance();
    if (shared.showWaypoints && waypoints) {
        // Initialisation can run again for a later level, so the old subscription goes before the
        // new one is made.
        waypoints->WaypointVisited.UnsubscribeAll(this);
        waypoints->WaypointVisited.Subscribe(this, &Minimap::HandleWaypointVisited);
        currentWaypointIndex = -1;
        currentWaypointPointerIndex = -1;
        nextWaypointPointerIndex = -1;
        const auto& list = waypoints->Waypoints();
        if (!list.empty() && list[0]) {
            TryReusePointer(list[0]->Owner().Position(), waypointsColor, true);
            currentWaypointPointerIndex = 0;
        }
        if (Count(list) >= 2 && list[1]) {
            TryReusePointer(list[1]->Owner().Position(), waypointsColor, true);
            nextWaypointPointerIndex = 1;
        }
    }
    if (currentPlayerPositionPointer) {
        currentPlayerPositionPointer->SetActive(shared.showPlayerCurrentPosition);
        if (shared.showPlayerCurrentPosition && vehicleNode) {
            currentPlayerPositionPointer->SetLocalPosition(WorldToMapPosition(vehicleNode->Owner().Position()));
        }
    }
    if (elementsCount > 0) RemovePointersInstances(Count(pointers) - elementsCount, elementsCount);
    elementsCount = 0;
    minimapInitialized->Raise();
}

// The viewport runs from 0 to 1 across the camera's view. With a picture of 4 by 3, a place at
// (0.25, 0.5) in the view lands at (1, 1.5) from the picture's corner. The depth is dropped.
Vector3 Minimap::WorldToMapPosition(Vector3 world) const {
    const Ref<Camera> camera = State().minmapCamera;
    if (!camera) return {};
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    return {viewport.x * boundsSize.x, viewport.y * boundsSize.y, 0};
}

void Minimap::HandleButton(Button&) {
    if (!mapAnimation || !State().isMapEnabled) return;
    if (isMapFullscreen) {
        HideMap(false);
        return;
    }
    if (const Ref<DimmManager> dimmer = DimmManager::Instance()) dimmer->EnableDimm(false, DimmLayer::Everything);
    mapAnimation->Stop();
    mapAnimation->Play();
    isMapFullscreen = true;
}

// Forced hiding also plays the reverse tween and lifts the dimming when the map is already small,
// as InitializeMap wants; otherwise a small map is left alone.
void Minimap::HideMap(bool forceHide) {
    if (!mapAnimation || (!isMapFullscreen && !forceHide)) return;
    mapAnimation->Stop();
    mapAnimation->PlayReverse();
    isMapFullscreen = false;
    if (const Ref<DimmManager> dimmer = DimmManager::Instance()) dimmer->DisableDimm(false, DimmLayer::Everything);
}

void Minimap::OnAfterFrame() {
    if (!State().isMapEnabled) return;
    if (isMapFullscreen) {
        if (const Ref<DragObserver> observer = DragObserver::Instance()) {
            const int index = observer->GetFirstNonMultiTouch();
            const Ref<Collider> own = button ? button->Owner().GetInChildren<Collider>() : nullptr;
            if (index >= 0) {
                const auto& touch = observer->touches[index];
                // A touch on the button is left to HandleButton. Were the map hidden here first,
                // that handler would find it small and grow it again.
                const bool isOnButton = own && touch.hit.collider == own;
                if (!isOnButton) HideMap(false);
            }
        }
    }
    if (State().showPlayerCurrentPosition && currentPlayerPositionPointer && vehicleNode) {
        const Vector3 at = WorldToMapPosition(vehicleNode->Owner().Position());
        currentPlayerPositionPointer->SetLocalPosition({at.x, at.y, kArrowDepth});
        // The vehicle's turn about y becomes a turn in the picture's plane with the sign reversed:
        // a heading of 90 gives a z angle of -90.
        currentPlayerPositionPointer->SetLocalEulerAngles({0, 0, -vehicleNode->Owner().EulerAngles().y});
    }
}

void Minimap::SetPointerParams(Sprite& sprite, Vector3 position, Color color) {
    sprite.color = color;
    sprite.Owner().SetLocalPosition({position.x, position.y, 0});
}

// Takes the next free pointer, counted from the pool's front: with 5 pointers and 4 still free,
// that is index 5 - 4 = 1. With none free, or outside an initialisation, a new one is cloned. The
// result can be null.
Ref<Sprite> Minimap::TryReusePointer(Vector3 position, Color color, bool convertPosition) {
    if (convertPosition) position = WorldToMapPosition(position);
    if (elementsCount < 1) return AddPointer(position, color);
    const Ref<Sprite> pointer = pointers[Count(pointers) - elementsCount];
    --elementsCount;
    if (pointer) SetPointerParams(*pointer, position, color);
    return pointer;
}

Ref<Sprite> Minimap::AddPointer() {
    if (!pointerTemplate || !pointersParent) return nullptr;
    const Ref<Sprite> sprite = pointerTemplate->Clone(*pointersParent).Get<Sprite>();
    // New sprites join at the end, so the indices held for the waypoint pointers stay valid.
    if (sprite) pointers.push_back(sprite);
    return sprite;
}

Ref<Sprite> Minimap::AddPointer(Vector3 position, Color color) {
    const Ref<Sprite> sprite = AddPointer();
    if (sprite) SetPointerParams(*sprite, position, color);
    return sprite;
}

void Minimap::AddPointers(int number) {
    for (int i = 0; i < number; ++i) AddPointer();
}

void Minimap::AddPointers(const std::vector<Vector3>& positions, Color color) {
    for (const Vector3& position : positions) AddPointer(position, color);
}

std::vector<Ref<Sprite>> Minimap::RemovePointers(int start, int number) {
    // The start is clamped first because the room for the number depends on it. With 5 pointers, a
    // start of 3 and a number of 4 remove 2, and a start past the end removes none.
    start = std::clamp(start, 0, Count(pointers));
    number = std::clamp(number, 0, Count(pointers) - start);
    std::vector<Ref<Sprite>> removed(pointers.begin() + start, pointers.begin() + start + number);
    pointers.erase(pointers.begin() + start, pointers.begin() + start + number);
    return removed;
}

void Minimap::RemovePointersInstances(int start, int number) {
    for (const Ref<Sprite>& sprite : RemovePointers(start, number)) {
        if (sprite) sprite->Owner().Destroy();
    }
}

// Two pointers serve the whole route, one for the active waypoint and one for the next. With 5
// waypoints and index 4 active, the second would need waypoint 5, which does not exist, so it is
// hidden.
void Minimap::HandleWaypointVisited(Waypoint&, bool) {
    const Ref<WaypointManager> waypoints = WaypointManager::Instance();
    if (!waypoints) return;
    const auto hide = [&](int index) {
        // Hiding by alpha keeps the pointer at its index; placing it later sets waypointsColor
        // again, alpha included.
        if (index >= 0 && index < Count(pointers) && pointers[index]) pointers[index]->color.a = 0;
    };
    if (waypoints->VisitedAll()) {
        hide(currentWaypointPointerIndex);
        hide(nextWaypointPointerIndex);
        return;
    }
    currentWaypointIndex = waypoints->ActiveWaypointIndex();
    const auto& list = waypoints->Waypoints();
    const auto place = [&](int pointer, int waypoint) {
        if (pointer < 0 || pointer >= Count(pointers) || !pointers[pointer]) return false;
        if (waypoint < 0 || waypoint >= Count(list) || !list[waypoint]) return false;
        SetPointerParams(*pointers[pointer], WorldToMapPosition(list[waypoint]->Owner().Position()), waypointsColor);
        return true;
    };
    place(currentWaypointPointerIndex, currentWaypointIndex);
    if (!place(nextWaypointPointerIndex, currentWaypointIndex + 1)) hide(nextWaypointPointerIndex);
}

// ---- The camera

void RegisterMinimapCamera::OnCreate() {
    if (!camera) camera = Owner().Get<Camera>();
    // A fixed aspect keeps the view the same shape on any screen, and the scaling in
    // WorldToMapPosition relies on view and picture matching.
    if (camera) camera->fixedAspect = kAspect;
    Minimap::State().minmapCamera = camera;
}

void RegisterMinimapCamera::OnDestroy() {
    // Cleared only while it still names this camera, so that one registered later is kept.
    if (Minimap::State().minmapCamera == camera) Minimap::State().minmapCamera = nullptr;
}

// ---- Free driving only

void SetMiniMapGame::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelPreload.Subscribe(this, &SetMiniMapGame::HandleLevelPreload);
    });
    Log::Error(fmt::format("{}", EnumName(GameSettings::Instance().levelSettings.GetGameMode())));
    // The city's scene loads after the level's preload has been told.
    HandleLevelPreload();
}

void SetMiniMapGame::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelPreload.UnsubscribeAll(this);
}

// Runs at creation and again at each preload, so a change of game mode between levels switches the
// object.
void SetMiniMapGame::HandleLevelPreload() {
    if (MiniMap) MiniMap->SetActive(GameSettings::Instance().levelSettings.GetGameMode() == GameMode::Sandbox);
}

REGISTER(Minimap, Component) {
    FIELDS(button, mapAnimation, mapBounds, pointerTemplate, pointersParent, waypointsColor,
           currentPlayerPositionPointer)
        .Probe("isMapFullscreen", &Minimap::IsFullscreen);
}
REGISTER(RegisterMinimapCamera, Component) { FIELDS(camera); }
REGISTER(SetMiniMapGame, Component) { FIELDS(MiniMap); }

}  // namespace game
