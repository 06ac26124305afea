#pragma once

#include "platform/engine.h"

namespace platform {
class Camera;
class Sprite;
}  // namespace platform

namespace game {

class Button;
class ObjectAnimation;
class Vehicle;
class Waypoint;

/// The city map in the corner of the screen, with an arrow for the player's vehicle. A tap grows it to fill the screen
/// over a dimmed game; a tap anywhere, the map included, shrinks it again. The picture is what the map camera sees, so
/// world places are put on it by that camera's projection.
class Minimap : public Component {
public:
    Ref<Button> button;                 ///< None: the one on this object.
    Ref<ObjectAnimation> mapAnimation;  ///< Grows the map; none: the one on this object.
    Ref<Object> mapBounds;              ///< Its bounds are the picture's rectangle.
    Ref<Object> pointerTemplate;
    Ref<Object> pointersParent;
    std::vector<Ref<Sprite>> pointers;
    Color waypointsColor = Color::White();
    Ref<Object> currentPlayerPositionPointer;

    Vector3 boundsSize;
    Vector3 pointersParentWorldPosition;
    Ref<Vehicle> vehicleNode;
    int currentWaypointIndex = -1;
    int currentWaypointPointerIndex = -1;
    int nextWaypointPointerIndex = -1;
    int elementsCount = -1;  ///< Pool pointers still free during an initialisation.
    bool isMapFullscreen = false;

    /// What every map of the run shares.
    struct Shared {
        Ref<Minimap> instance;  ///< Set on its first frame.
        Ref<Camera> minmapCamera;
        bool isMapEnabled = true;
        bool showPlayerCurrentPosition = false;
        bool showWaypoints = false;  ///< Nothing sets it: the map shows no waypoints.
    };
    static inline StaticEvent<> minimapInitialized;

    static Shared& State();
    static Ref<Minimap> Instance() { return State().instance; }

    /// Where a world place lies on the picture, in the pointers' parent's space.
    Vector3 WorldToMapPosition(Vector3 world) const;
    void HideMap(bool forceHide);
    Ref<Sprite> TryReusePointer(Vector3 position, Color color, bool convertPosition);
    Ref<Sprite> AddPointer();
    Ref<Sprite> AddPointer(Vector3 position, Color color);
    void AddPointers(int number);
    void AddPointers(const std::vector<Vector3>& positions, Color color);
    std::vector<Ref<Sprite>> RemovePointers(int start, int number);
    void RemovePointersInstances(int start, int number);
    void SetPointerParams(Sprite& sprite, Vector3 position, Color color);
    bool IsFullscreen() const { return isMapFullscreen; }

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnAfterFrame() override;

    void HandleLevelLoaded();
    void HandleButton(Button& pressed);
    void InitializeMap();
    void HandleWaypointVisited(Waypoint& waypoint, bool isLast);
    void SetLayerOfMap(int layer);
};

/// Sits on the map's camera and makes it the one that the map is drawn with.
class RegisterMinimapCamera : public Component {
public:
    Ref<Camera> camera;  ///< None: the one on this object.

    static constexpr float kAspect = 1.3333334f;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

/// Shows the map only in free driving.
class SetMiniMapGame : public Component {
public:
    Ref<Object> MiniMap;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleLevelPreload();
};

}  // namespace game
