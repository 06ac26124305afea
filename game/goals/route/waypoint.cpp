/*
 * Ties a trigger box to the level's route and gives it a marker. A waypoint registers with
 * `WaypointManager` on its first frame and leaves it when destroyed; the manager's active index
 * decides whether an entering vehicle counts. An accepted entry calls `VisitWaypoint`, which by
 * default raises `WaypointVisited` and does not set `isVisited_` itself. `LabeledWaypoint` extends
 * the base's steps to a text label.
 */
#include "game/goals/route/waypoint.h"

#include "game/goals/markers/particle_markers.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/session/game_manager.h"
#include "game/session/triggers/vehicle_action_trigger.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

/// Below this visibility a marker is switched off.
constexpr float kLeastVisibility = 0.01f;

void FitRing(WaypointVisual& marker, float boxWidth) {
    marker.Owner().SetLocalScale(Vector3::One() * 0.1f);
    if (!dynamic_cast<ParticleWaypointVisualCircle*>(&marker)) return;
    // Inactive systems are included, so those switched on later have the right size too. A box 6
    // wide gives a start size of 2.
    for (const Ref<ParticleSystem>& system : marker.Owner().GetAllInChildren<ParticleSystem>(Include::Inactive)) {
        system->startSize = boxWidth / 3;
    }
}

}  // namespace

void Waypoint::OnCreate() {
    LevelElement::OnCreate();
    GameManager::WhenReady(this, [this](GameManager& session) {
        if (session.GetVehicle()) return InitVisuals();
        session.VehicleLoaded.Subscribe(this, &Waypoint::HandleFirstVehicle);
    });
}

void Waypoint::HandleFirstVehicle() {
    // Only the first vehicle counts: still subscribed, the waypoint would set up its visuals again
    // at the next one loaded.
    GameManager::Instance()->VehicleLoaded.Unsubscribe(this, &Waypoint::HandleFirstVehicle);
    InitVisuals();
}

void Waypoint::OnFirstFrame() {
    if (const Ref<WaypointManager> route = WaypointManager::Instance()) route->RegisterClient(*this);
}

void Waypoint::OnDestroy() {
    LevelElement::OnDestroy();
    if (const Ref<WaypointManager> route = WaypointManager::Instance()) route->RemoveClient(*this);
}

void Waypoint::ResetObjectState() {
    LevelElement::ResetObjectState();
    isVisited_ = false;
    // `SetActive` is virtual, so a derived waypoint also hides what it adds to the marker.
    SetActive(0);
}

void Waypoint::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    SetParameter("index", index);
    SetParameter("visualType", static_cast<int>(waypointVisualType));
}

void Waypoint::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    index = Parameter<int>("index");
}

bool Waypoint::IsActiveWaypoint() const {
    const Ref<WaypointManager> route = WaypointManager::Instance();
    // Without a route manager no waypoint is active, and so none can be reached.
    return route && route->ActiveWaypointIndex() == index;
}

BoxCollider& Waypoint::GetBoxCollider() const { return *Owner().Get<BoxCollider>(); }

Vector3 Waypoint::Center() const { return Owner().Position() + GetBoxCollider().Center(); }

bool Waypoint::IsReachedBy(const Collider& other) const {
    const Ref<GameManager> session = GameManager::Instance();
    // Only an existing session can be paused; the absence of one does not block the entry here.
    return IsVehicleCollider(other) && !(session && session->IsPaused()) && IsActiveWaypoint();
}

void Waypoint::OnTriggerEnter(Collider& other) {
    if (!isVisited_ && IsReachedBy(other)) VisitWaypoint();
}

void Waypoint::SetActive(float visibility) {
    if (!waypointVisualInstance) return;
    waypointVisualInstance->SetVisibility(visibility);
    waypointVisualInstance->SetShown(visibility >= kLeastVisibility);
}

void Waypoint::SetupVisual() {
    // The enum's value doubles as the index into `waypointVisualPathTab`, so the order of the two
    // must agree. The count is checked because the table is a field and may be shorter than the
    // list of types.
    const int entry = static_cast<int>(waypointVisualType);
    const bool hasOwnTemplate = waypointVisualType != WaypointVisualType::Default &&
                                waypointVisualType != WaypointVisualType::Other && entry < Count(waypointVisualPathTab);
    // `BuildMarker` runs inside the condition: a type with an entry of its own tries that template
    // first, and a failed load falls through to the default marker. If that is missing too,
    // `waypointVisualInstance` is left as it was.
    if (!hasOwnTemplate || !BuildMarker(At(waypointVisualPathTab, entry), waypointVisualType)) {
        BuildMarker(waypointVisualPath, WaypointVisualType::Default);
    }
    // A new marker starts hidden until the waypoint is shown.
    SetActive(0);
}

bool Waypoint::BuildMarker(const std::string& path, WaypointVisualType type) {
    const Ref<Object> source = Templates::Load(path);
    if (!source) return false;
    // The template has to carry a `WaypointVisual`, because the marker is used from here on
    // without a check.
    waypointVisualInstance = source->Clone().Get<WaypointVisual>();
    WaypointVisual& marker = *waypointVisualInstance;

    // The box's size is in the object's own units: 4 wide at scale 2 gives a marker 8 wide.
    const Vector3 boxSize = GetBoxCollider().Size() * Owner().LocalScale();
    marker.SetSize(boxSize);
    // Read after `SetSize`, so it goes by the fitted height: a column 8 high is lowered by 2.
    const float drop = type == WaypointVisualType::Column ? marker.Size().y / 4 : 0;
    marker.SetPosition(Owner().Position() + Vector3::Down() * drop);
    marker.Owner().SetLocalRotation(Owner().LocalRotation());
    marker.Owner().SetParent(Owner());
    // Comes after the parenting, so that the local scale set by `FitRing` is relative to the
    // waypoint.
    if (type == WaypointVisualType::Ring) FitRing(marker, GetBoxCollider().Size().x);
    return true;
}

void LabeledWaypoint::OnFirstFrame() {
    Waypoint::OnFirstFrame();
    // The enum counts from 0 and the label from 1, so `Message1` reads "Msg 1".
    font->text = fmt::format("Msg {}", static_cast<int>(message) + 1);
    // Cancels the waypoint's scale for a label that is its child: at scale (4, 2, 1) the label
    // gets (0.25, 0.5, 1) and its letters are not stretched. No axis of the scale may be 0.
    font->Owner().SetLocalScale(Vector3::One() / Owner().LocalScale());
}

void LabeledWaypoint::SetActive(float visibility) {
    Waypoint::SetActive(visibility);
    font->topColor.a = font->bottomColor.a = visibility;
    font->Owner().SetActive(visibility != 0);
}

void LabeledWaypoint::ElementParametersSaving() {
    Waypoint::ElementParametersSaving();
    SetParameter("message", message);
}

void LabeledWaypoint::ElementParametersLoaded() {
    Waypoint::ElementParametersLoaded();
    message = Parameter<Message>("message");
}

REGISTER_ENUM(WaypointVisualType, Default, Ring, Letterbox, Column, SpeedTrap, Other);
REGISTER_ENUM(LabeledWaypoint::Message, Message1, Message2, Message3);

REGISTER(Waypoint, LevelElement) {
    FIELDS(index, waypointVisualInstance, waypointVisualType, waypointVisualPath, waypointVisualPathTab);
    type.Probe("isVisited", &Waypoint::IsVisited);
}

REGISTER(LabeledWaypoint, Waypoint) { FIELDS(message, font); }

}  // namespace game
