#pragma once

#include "game/goals/markers/frame_visual.h"

namespace game {

struct VehicleSize;

/// A parking place in the shape of whatever the player drives, so that one level serves every vehicle. It is built when
/// the first vehicle has been loaded, at its object's pose: a trigger for the cab, one for each trailer, and its marks.
class ParkingPlace : public Component {
public:
    // Templates. Any may be left out.
    Ref<Object> pointer;                  ///< An arrow that keeps sliding into the place.
    Ref<WaypointVisual> stretchableArea;  ///< Lights the place up once the route is done.

    float defaultOutlineWidth = 0.5f;  ///< Metres by which the area reaches beyond the vehicle.
    std::string cabinTag = "TruckPlacement";
    std::string trailerTag = "TrailerPlacement";
    Vector3 placementColliderScale = Vector3::One();  ///< Of the triggers, against the vehicle's bounds.

    // Absent, or empty, until it is built.
    Ref<Object> GetVehiclePlacement() const { return vehiclePlacement_; }
    /// Where the vehicle stands when it is parked perfectly.
    Ref<Object> CabOutline() const { return cabOutline_; }
    const std::vector<Ref<Object>>& TrailerOutlines() const { return trailerOutlines_; }

protected:
    /// Adds the kind's own marks, while the built objects still stand unturned at the origin.
    virtual void BuildMarks(const VehicleSize& size) = 0;
    /// Switches on or off what says that the route is done.
    virtual void ShowArrival(bool shown);

private:
    void OnCreate() override;
    void OnFrame() override;

    void Build();
    Object& CreateOutline(std::string name, const Object& part);
    void CreatePlacementTrigger(Object& outline, const Bounds& bounds, const std::string& tag) const;
    void CreateArea(const Bounds& total);
    void CreatePointer(const Bounds& total);

    Ref<Object> vehiclePlacement_;
    Ref<Object> cabOutline_;
    std::vector<Ref<Object>> trailerOutlines_;
    Ref<WaypointVisual> stretchableAreaInstance_;

    Ref<Object> pointerArrow_;
    Vector3 pointerStart_;
    float pointerRun_ = 0;   ///< Metres.
    float pointerTime_ = 0;  ///< Seconds into its run.
};

/// The parking place of the parking finish and of checkpoints: a frame round the whole vehicle.
class VehicleVisualPlacement : public ParkingPlace {
public:
    // Templates. Either may be left out.
    Ref<FrameVisual> frame;
    Ref<Object> arrowDown;  ///< Shown with the area; the area needs it.

private:
    void BuildMarks(const VehicleSize& size) override;
    void ShowArrival(bool shown) override;

    Ref<Object> arrowDownInstance_;
};

/// A parking place that is outlined by straight tiles, round the cab and round the trailers.
class VehiclePlacement : public ParkingPlace {
public:
    Ref<Object> outlineTile;         ///< A flat template, with its width along x and its length along z.
    float trailerCabSpacing = 0.5f;  ///< Metres.
    // The axes of the vehicle's length and width: 0 for x, 1 for y, 2 for z.
    int axisForward = 2;
    int axisSideways = 0;

    /// The nearest ancestor of `child` that carries a level element, or none.
    static Ref<Object> GetLevelElementRoot(const Object& child);

private:
    void BuildMarks(const VehicleSize& size) override;
    void CreateOutlineTile(Vector3 position, float width, float length, Object& parent, std::string name) const;
};

}  // namespace game
