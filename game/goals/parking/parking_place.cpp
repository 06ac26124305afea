/*
 * Builds a parking place from the measured bounds of the player's vehicle and trailers. Everything
 * is assembled round the world origin, unturned, where world and local positions agree; only then
 * does the finished group take the place's pose and become its child. Subclasses add their marks
 * in between, through BuildMarks. Afterwards a pointer slides along the place each frame, and
 * finishing the route lights up the arrival marks.
 */
#include "game/goals/parking/parking_place.h"

#include "game/foundation/utils/util.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_element.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

constexpr float kPointerSeconds = 2;
constexpr float kPointerShareOfLength = 0.8f;
/// Of the frame, against the vehicle.
constexpr float kFrameScale = 1.1f;

}  // namespace

void ParkingPlace::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, [this] { ShowArrival(false); });
        session.VehicleLoaded.Subscribe(this, &ParkingPlace::Build);
        // The vehicle may have been loaded before this subscription, in which case its event will
        // not come again for it. Build's own guard makes a second call harmless.
        if (session.GetVehicle()) Build();
    });
    if (const Ref<WaypointManager> route = WaypointManager::Instance()) {
        route->WaypointVisited.Subscribe(this, [this, route] {
            if (route->VisitedAll()) ShowArrival(true);
        });
    }
}

void ParkingPlace::Build() {
    // Later vehicle loads keep the place that was built for the first one.
    if (vehiclePlacement_) return;
    const GameManager& session = *GameManager::Instance();
    const VehicleSize& size = session.GetVehicleSize();

    vehiclePlacement_ = Object::Create("VehiclePlacement");
    cabOutline_ = CreateOutline("CabOutline", session.GetVehicle()->Owner());
    CreatePlacementTrigger(*cabOutline_, size.cabBounds, cabinTag);
    for (int i = 0; i < Count(session.Trailers()); ++i) {
        Object& outline = CreateOutline(fmt::format("TrailerOutline{:02}", i), session.Trailers()[i]->Owner());
        CreatePlacementTrigger(outline, At(size.trailersBounds, i), trailerTag);
        trailerOutlines_.emplace_back(outline);
    }
    if (pointer) CreatePointer(size.totalBounds);
    if (stretchableArea) CreateArea(size.totalBounds);
    // The marks are set by world position, so they have to be built before the pose is applied
    // below.
    BuildMarks(size);

    vehiclePlacement_->SetPose(Owner().Position(), Owner().Rotation());
    vehiclePlacement_->SetParent(Owner());
}

Object& ParkingPlace::CreateOutline(std::string name, const Object& part) {
    Object& outline = Object::Create(std::move(name), vehiclePlacement_);
    // The outline stands where the part's origin is, not at the centre of its bounds, so that
    // comparing the two positions measures the parking error. Height is dropped.
    outline.SetLocalPosition(part.LocalPosition().WithY(0));
    return outline;
}

void ParkingPlace::CreatePlacementTrigger(Object& outline, const Bounds& bounds, const std::string& tag) const {
    outline.SetTag(tag);
    outline.Add<BoxCollider>([&](BoxCollider& box) {
        box.SetTrigger(true);
        box.SetSize(bounds.Size() * placementColliderScale);
        // The collider's centre is relative to its outline. An outline at z = -6 whose bounds are
        // centred at z = -8 gets a centre of -2. The plain subtraction holds only while the group
        // is unturned at the origin.
        box.SetCenter(bounds.center - outline.Position());
    });
}

void ParkingPlace::CreateArea(const Bounds& total) {
    stretchableAreaInstance_ = CloneWithObject(stretchableArea, vehiclePlacement_);
    // The outline width is added on both sides: at 0.5, a vehicle 3 wide and 10 long gets an area
    // of 4 by 11.
    stretchableAreaInstance_->SetSize(total.Size() + Vector3::One() * (2 * defaultOutlineWidth));
    stretchableAreaInstance_->SetPosition(total.center.WithY(0));
    stretchableAreaInstance_->Owner().SetLocalRotation(vehiclePlacement_->LocalRotation());
    stretchableAreaInstance_->SetShown(false);
}

void ParkingPlace::CreatePointer(const Bounds& total) {
    // A vehicle 10 m long gives a run of 8 m, from 4 m behind the centre to 4 m ahead of it.
    pointerRun_ = total.Size().z * kPointerShareOfLength;
    pointerStart_ = {total.center.x, 0, total.center.z - pointerRun_ / 2};
    pointerArrow_ = pointer->Clone(vehiclePlacement_);
    pointerArrow_->SetLocalPosition(pointerStart_);
}

void ParkingPlace::OnFrame() {
    if (!pointerArrow_) return;
    // The remainder wraps the time, so the arrow jumps back to its start every two seconds. With a
    // run of 8 m it is 2 m along after half a second.
    pointerTime_ = std::fmod(pointerTime_ + Time::Delta(), kPointerSeconds);
    pointerArrow_->SetLocalPosition(pointerStart_ +
                                    Vector3::Forward() * (pointerRun_ * pointerTime_ / kPointerSeconds));
}

void ParkingPlace::ShowArrival(bool shown) {
    if (stretchableAreaInstance_) stretchableAreaInstance_->SetShown(shown);
}

void VehicleVisualPlacement::BuildMarks(const VehicleSize& size) {
    if (arrowDown) {
        arrowDownInstance_ = arrowDown->Clone(Owner());
        arrowDownInstance_->SetLocalPosition(Vector3::Zero());
        arrowDownInstance_->SetActive(false);
    }
    if (frame) LayOutlineFrame(frame, size.totalBounds.Size() * kFrameScale, Owner());
}

// The area comes up only together with the arrow; either goes down on its own.
void VehicleVisualPlacement::ShowArrival(bool shown) {
    if (shown && (!stretchableArea || !arrowDownInstance_)) return;
    ParkingPlace::ShowArrival(shown);
    if (arrowDownInstance_) arrowDownInstance_->SetActive(shown);
}

void VehiclePlacement::BuildMarks(const VehicleSize& size) {
    const Bounds& cab = size.cabBounds;
    const Bounds& total = size.totalBounds;
    const float line = defaultOutlineWidth;
    const float cabLength = cab.Size()[axisForward];
    const float fullWidth = total.Size()[axisSideways] + 2 * line;
    const Vector3 toSide = Vector3::Right() * (total.extents[axisSideways] + line / 2);
    const Vector3 toCabEnd = Vector3::Forward() * (cabLength + line) / 2;

    Object& cabin = *CabOutline();
    CreateOutlineTile(cab.center + toCabEnd, cab.Size()[axisSideways] + 2 * line, line, cabin, "CabinFront");
    CreateOutlineTile(cab.center - toSide, line, cabLength, cabin, "CabinLeft");
    CreateOutlineTile(cab.center + toSide, line, cabLength, cabin, "CabinRight");
    // Without trailers the cab's outline is closed here; with them it stays open towards the
    // trailer.
    if (TrailerOutlines().empty()) return CreateOutlineTile(cab.center - toCabEnd, fullWidth, line, cabin, "CabinBack");

    Object& trailer = *TrailerOutlines().front();
    const float halfLength = total.extents[axisForward];
    // One pair of side tiles serves all trailers. For a total length of 16, a cab of 6 and a
    // spacing of 0.5, each is 9.75 long and centred 3.625 behind the middle. It thus runs from
    // 1.25 ahead of the middle to 8.5 behind it, where the back tile's outer edge lies if the line
    // is 0.5 too.
    const float length = 2 * halfLength - cabLength - trailerCabSpacing / 2;
    const Vector3 middle = total.center + Vector3::Back() * (halfLength - length / 2 + trailerCabSpacing);
    CreateOutlineTile(middle - toSide, line, length, trailer, "TrailerLeft");
    CreateOutlineTile(middle + toSide, line, length, trailer, "TrailerRight");
    CreateOutlineTile(total.center + Vector3::Back() * (halfLength + line / 2), fullWidth, line, trailer,
                      "TrailerBack");
}

void VehiclePlacement::CreateOutlineTile(Vector3 position, float width, float length, Object& parent,
                                         std::string name) const {
    Object& tile = outlineTile->Clone(parent);
    tile.SetName(std::move(name));
    // The scale is reset first so that the bounds give the tile's natural size. A tile naturally 2
    // wide that should be 0.5 wide is then scaled to 0.25. The template needs some extent along x
    // and z, as both are divisors.
    tile.SetLocalScale(Vector3::One());
    const Vector3 natural = Util::CalculateObjectBounds(tile).Size();
    tile.SetLocalScale({width / natural.x, 1, length / natural.z});
    tile.SetPosition(position.WithY(0));
}

Ref<Object> VehiclePlacement::GetLevelElementRoot(const Object& child) {
    // The search starts at the parent, so a level element on the child itself does not count.
    for (Ref<Object> ancestor = child.Parent(); ancestor; ancestor = ancestor->Parent()) {
        if (ancestor->Get<LevelElement>()) return ancestor;
    }
    return nullptr;
}

REGISTER(ParkingPlace, Component) {
    FIELDS(pointer, stretchableArea, defaultOutlineWidth, cabinTag, trailerTag, placementColliderScale);
}

REGISTER(VehicleVisualPlacement, ParkingPlace) { FIELDS(frame, arrowDown); }
REGISTER(VehiclePlacement, ParkingPlace) { FIELDS(outlineTile, trailerCabSpacing, axisForward, axisSideways); }

}  // namespace game
