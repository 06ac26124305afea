#pragma once

#include "platform/engine.h"

namespace platform {
class Camera;
class Material;
class Mesh;
class Renderer;
}  // namespace platform

namespace game {

/// The route as a ribbon on the map, rebuilt whenever the GPS's map line changes. It lies in the world high above the
/// city, where only the map's camera looks.
class GPSPath : public Component {
public:
    int chunkCount = 100;  ///< The most vertices of the map line that it draws.
    bool isMap = false;    ///< Drawn on the map's own plane, scaled by `modifier`, rather than in the world.
    float modifier = 0.5f;
    std::shared_ptr<Material> pathMaterial;

    static constexpr float kHalfWidth = 3;

    void UpdatePath();
    /// The two edges of the ribbon, one vertex of each for each vertex of the line.
    static std::vector<Vector3> Ribbon(const std::vector<Vector3>& line, int chunkCount);

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::vector<Vector3> _vericles;
    std::shared_ptr<Mesh> _mesh;
};

/// A mark on the map at a place in the world, or at an object that it follows.
class GPSMarker : public Component {
public:
    bool applyRotation = false;  ///< Turns with the followed object's heading.
    bool applyPosition = true;
    bool minimapMarker = false;  ///< Placed from the vehicle rather than from the map's origin.
    bool applyCameraRotation = false;
    bool constantUpdate = false;  ///< Placed again every frame.
    float modifier = 64;          ///< Map units for each metre.
    float startShowFromDistance = 0;
    float minimapMaxDistance = 90;
    Ref<Object> followTarget;
    Vector3 targetPosition;

    void SetTargetPosition(Vector3 position);
    void SetTarget(Ref<Object> target);
    void UpdateMarker();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void Initialize();

    Ref<Renderer> renderer_;
    bool isInitialized_ = false;
};

/// The mark of the player's own vehicle, which it follows from each vehicle load.
class GPSMarkerPlayer : public GPSMarker {
protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void FollowVehicle();
};

/// Moves the minimap's camera over the vehicle, turned to its heading, and lets it draw only one frame in a few.
class GPSCameraPlayer : public Component {
public:
    float mapHeigth = 1050;
    int framesToUpdate = 3;
    Ref<Object> followTarget;  ///< The vehicle.

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    Ref<Camera> camera_;
    int _count = 0;
};

/// Shows either the minimap or the full map.
class GPSMapUITmp : public Component {
public:
    Ref<Object> minimap;
    Ref<Object> map;

    bool IsMapOpen() const { return _isMapOpen; }
    /// Bound to a control on the screen.
    void OpenMap();

private:
    bool _isMapOpen = false;
};

/// Puts an icon on the map for each traffic car.
class GPSMiniMap : public Component {
public:
    Ref<Object> trafficCarIconTemplate;  ///< It carries a `GPSMarker`.

    /// A hidden icon that follows the car; the car shows it while it drives.
    Ref<Object> RegisterTrafficCar(Ref<Object> target);

private:
    void OnCreate() override;
};

}  // namespace game
