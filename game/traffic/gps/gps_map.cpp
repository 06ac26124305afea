/*
 * Draws the route as a flat ribbon and places the marks and the camera that go with it on the map
 * and minimap. When the GPS reports a changed route, the ribbon takes its line of points, widens
 * it into pairs of edge vertices and moves the vertices of a mesh built once at creation. Markers
 * turn a world position into a local one on the map's plane, either from the world's origin or
 * relative to the player's vehicle. The player's marker and the minimap camera learn their target
 * from the session's vehicle load event, so they subscribe once the session is ready and
 * unsubscribe when destroyed.
 */
#include "game/traffic/gps/gps_map.h"

#include "game/input/player_input.h"
#include "game/session/game_manager.h"
#include "game/traffic/gps/traffic_gps.h"
#include "game/vehicles/vehicle.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

/// Below this the line doubles back on itself and has no mitre.
constexpr float kStraightBack = 1e-4f;

}  // namespace

// ---- The route ribbon

void GPSPath::OnCreate() {
    // Each line point gets two vertices, with two pairs at the least. UpdatePath later replaces
    // only the positions, so the triangles laid here serve every route and chunkCount must not
    // change afterwards.
    _vericles.assign(2 * std::max(2, chunkCount), Vector3{});
    MeshData data;
    data.positions = _vericles;
    std::vector<uint32_t> triangles;
    for (uint32_t j = 0; j + 1 < static_cast<uint32_t>(chunkCount); ++j) {
        triangles.insert(triangles.end(), {2 * j, 2 * j + 2, 2 * j + 1, 2 * j + 1, 2 * j + 2, 2 * j + 3});
    }
    static constexpr std::array<Vector2, 4> kUvs{Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}};
    for (int i = 0; i < Count(_vericles); ++i) data.uvs.push_back(kUvs[i % 4]);
    data.subMeshes.push_back(std::move(triangles));
    _mesh = std::make_shared<Mesh>(std::move(data));
    _mesh->name = "GPS path";
    _mesh->RecalculateNormals();
    if (const Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>()) {
        renderer->mesh = _mesh;
        if (pathMaterial) renderer->SetSharedMaterial(pathMaterial);
    }
    if (const Ref<TrafficGPS> gps = TrafficGPS::Instance()) gps->onPatchChanged.Subscribe(this, &GPSPath::UpdatePath);
}

void GPSPath::OnDestroy() {
    if (const Ref<TrafficGPS> gps = TrafficGPS::Instance()) gps->onPatchChanged.UnsubscribeAll(this);
}

// The vertex count depends on chunkCount alone, as the fixed triangles require. A line of fewer
// than two points leaves all vertices at the origin, where nothing shows, and points beyond
// chunkCount are not drawn.
std::vector<Vector3> GPSPath::Ribbon(const std::vector<Vector3>& line, int chunkCount) {
    std::vector<Vector3> vertices(2 * std::max(2, chunkCount), Vector3{});
    if (Count(line) < 2) return vertices;
    const Vector3 up = Vector3::Up();
    const Vector3 start = Cross((line[0] - line[1]).Normalized(), up);
    vertices[0] = line[0] - start * kHalfWidth;
    vertices[1] = line[0] + start * kHalfWidth;
    int pair = 1;
    const int drawn = std::min(Count(line), chunkCount);
    for (int k = 1; k < drawn; ++k, ++pair) {
        // `a` looks back along the line and `b` onward, so a - b follows the ribbon's direction
        // through the bend. The last point has no onward neighbour and is treated as lying on a
        // straight.
        const Vector3 a = (line[k - 1] - line[k]).Normalized();
        Vector3 b = -a;
        Vector3 mitre = a;
        if (k + 1 < Count(line)) {
            b = (line[k + 1] - line[k]).Normalized();
            mitre = (a - b).Normalized();
        }
        const Vector3 side = Cross(mitre, up);
        const float halfAngle = std::acos(std::clamp(Dot(a, b), -1.0f, 1.0f)) / 2;
        // Where the line turns straight back the mitre has no width: the plain half width stands in.
        const float sine = std::sin(halfAngle);
        // Dividing by the sine keeps both edges kHalfWidth away from the line through a bend. On a
        // straight the half angle is 90 degrees and the width 3; at a right angle it is 45 degrees
        // and the width about 4.24.
        const float width = sine > kStraightBack && side.LengthSquared() > 0 ? kHalfWidth / sine : kHalfWidth;
        const Vector3 across = side.LengthSquared() > 0 ? side : Cross(a, up);
        vertices[2 * pair] = line[k] - across * width;
        vertices[2 * pair + 1] = line[k] + across * width;
    }
    // A line of 30 points with a chunkCount of 100 leaves pairs 30 to 99 over. They collapse onto
    // pair 29, so their triangles have no area.
    for (; pair < Count(vertices) / 2; ++pair) {
        vertices[2 * pair] = vertices[2 * pair - 2];
        vertices[2 * pair + 1] = vertices[2 * pair - 1];
    }
    return vertices;
}

void GPSPath::UpdatePath() {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    if (!gps || !_mesh) return;
    // The world's numbers serve as the ribbon's own: the object lies where the map's camera wants them. The map's
    // ribbon is laid in the world too and then scaled onto the map's plane, whose y is the world's z, so that it is
    // as wide there as the road it follows.
    _vericles = Ribbon(gps->pathPointsPositions, chunkCount);
    if (isMap) {
        for (Vector3& vertex : _vericles) vertex = {vertex.x * modifier, vertex.z * modifier, 0};
    }
    _mesh->SetPositions(_vericles);
}

// ---- Markers

void GPSMarker::OnCreate() { Initialize(); }

// The setters call this as well as OnCreate, so the renderer is found whichever runs first, and
// looked up only once.
void GPSMarker::Initialize() {
    if (isInitialized_) return;
    renderer_ = Owner().GetInChildren<Renderer>(Include::Inactive);
    isInitialized_ = true;
}

void GPSMarker::OnFrame() {
    if (constantUpdate) UpdateMarker();
}

// The position holds only while nothing is followed: UpdateMarker overwrites it with the place of
// followTarget.
void GPSMarker::SetTargetPosition(Vector3 position) {
    targetPosition = position;
    Initialize();
    UpdateMarker();
}

void GPSMarker::SetTarget(Ref<Object> target) {
    followTarget = target;
    Initialize();
    UpdateMarker();
}

void GPSMarker::UpdateMarker() {
    if (followTarget) targetPosition = followTarget->Position();
    if (applyRotation && followTarget) {
        const Vector3 own = Owner().EulerAngles();
        // A heading about the world's y becomes a turn about the map's z with the opposite sign:
        // 90 degrees gives -90.
        Owner().SetEulerAngles({own.x, own.y, -followTarget->EulerAngles().y});
    }
    if (!applyPosition) return;
    Vector2 at{targetPosition.x * modifier, targetPosition.z * modifier};
    if (minimapMarker) {
        at = {targetPosition.x, targetPosition.z};
        const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
        const Ref<TrafficGPS> gps = TrafficGPS::Instance();
        const Ref<Camera> camera = gps ? gps->minimapCamera : nullptr;
        if (vehicle && renderer_ && camera) {
            const Vector3 centre = vehicle->Owner().Position();
            // Takes the vehicle's height for both ends, so that only the horizontal distance
            // counts.
            const Vector3 offset = Vector3{targetPosition.x, centre.y, targetPosition.z} - centre;
            float distance = offset.Length();
            // A limit of 0 means none. The real distance is tested here, before it is capped
            // below; a hidden marker keeps its last place.
            if (startShowFromDistance != 0 && distance > startShowFromDistance) {
                renderer_->SetEnabled(false);
                return;
            }
            renderer_->SetEnabled(true);
            Vector3 direction = offset.Normalized();
            if (applyCameraRotation && offset.LengthSquared() > 0) {
                // Undoes the camera's heading, so that what lies ahead of the camera points up on
                // the minimap. With the camera at 90 degrees, a target due east comes out straight
                // ahead.
                const Quaternion turn = Quaternion::Euler({0, -camera->Owner().EulerAngles().y, 0});
                direction = turn * Quaternion::LookRotation(offset) * Vector3::Forward();
            }
            if (PlayerInput::Instance().ReverseSteering()) direction.x = -direction.x;
            distance = std::min(distance, minimapMaxDistance);
            // At a distance of 45, an orthographic size of 90 and a modifier of 64, the marker
            // lies 2 / 90 * 64 * 45 = 64 units from the centre.
            const Vector3 placed = direction * (2 / camera->orthographicSize) * modifier * distance;
            at = {placed.x, placed.z};
        }
    }
    Owner().SetLocalPosition({at.x, at.y, 0});
}

void GPSMarkerPlayer::OnCreate() {
    Initialize();
    GameManager::WhenReady(
        this, [this](GameManager& session) { session.VehicleLoaded.Subscribe(this, &GPSMarkerPlayer::FollowVehicle); });
}

// Picks up a vehicle that was loaded before the marker was enabled; without one the earlier target
// stays.
void GPSMarkerPlayer::OnEnable() { FollowVehicle(); }

void GPSMarkerPlayer::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
}

void GPSMarkerPlayer::FollowVehicle() {
    if (const Ref<Vehicle> vehicle = GameManager::PlayerVehicle()) SetTarget(Ref<Object>(vehicle->Owner()));
}

// ---- The minimap's camera

void GPSCameraPlayer::OnCreate() {
    camera_ = Owner().Get<Camera>();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, [this] {
            const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
            followTarget = vehicle ? Ref<Object>(vehicle->Owner()) : nullptr;
        });
    });
}

void GPSCameraPlayer::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
}

void GPSCameraPlayer::OnFrame() {
    const int every = std::max(1, framesToUpdate);
    if (camera_) camera_->SetEnabled(_count % every == 0);
    // With framesToUpdate = 3 the camera draws on counts 0, 3 and 6. The frame that starts at
    // count 2 raises it to 3 and moves the camera, and the next one draws from there.
    ++_count;
    // It moves on the frame before each one that it draws.
    if (!followTarget || _count % every != 0) return;
    const Vector3 angles = Owner().EulerAngles(), at = followTarget->Position();
    Owner().SetEulerAngles({angles.x, followTarget->EulerAngles().y, angles.z});
    Owner().SetPosition({at.x, mapHeigth, at.z});
}

// ---- Minimap or map

void GPSMapUITmp::OpenMap() {
    _isMapOpen = !_isMapOpen;
    if (map) map->SetActive(_isMapOpen);
    if (minimap) minimap->SetActive(!_isMapOpen);
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    if (gps && gps->minimapCamera) gps->minimapCamera->Owner().SetActive(!_isMapOpen);
}

// ---- Traffic icons

void GPSMiniMap::OnCreate() {
    if (const Ref<TrafficGPS> gps = TrafficGPS::Instance()) gps->Minimap = Ref<GPSMiniMap>(*this);
}

Ref<Object> GPSMiniMap::RegisterTrafficCar(Ref<Object> target) {
    if (!trafficCarIconTemplate) return nullptr;
    Object& icon = trafficCarIconTemplate->Clone(Owner());
    icon.SetActive(false);
    // The search must include inactive objects, because the icon has just been hidden.
    if (const Ref<GPSMarker> marker = icon.GetInChildren<GPSMarker>(Include::Inactive)) marker->SetTarget(target);
    return icon;
}

REGISTER(GPSPath, Component) { FIELDS(chunkCount, isMap, modifier, pathMaterial); }
REGISTER(GPSMarker, Component) {
    FIELDS(applyRotation, applyPosition, minimapMarker, applyCameraRotation, constantUpdate, modifier,
           startShowFromDistance, minimapMaxDistance, followTarget, targetPosition);
}
REGISTER(GPSMarkerPlayer, GPSMarker) {}
REGISTER(GPSCameraPlayer, Component) { FIELDS(mapHeigth, framesToUpdate, followTarget); }
REGISTER(GPSMapUITmp, Component) {
    FIELDS(minimap, map);
    METHODS(OpenMap);
    type.Probe("isMapOpen", &GPSMapUITmp::IsMapOpen);
}
REGISTER(GPSMiniMap, Component) { FIELDS(trafficCarIconTemplate); }

}  // namespace game
