#pragma once

#include "game/goals/parking/parking_point.h"
#include "game/goals/route/waypoint.h"

namespace game {

class CheckPointCounter;
class VehicleVisualPlacement;

/// A waypoint at which the player has to park, and to hold still through a count-down. Its object also carries a
/// `VehicleVisualPlacement`, whose outlines are tagged "Checkpoint". It is disabled once it has been passed.
class Checkpoint : public Waypoint, public IParkingPoint, public ParkingPrecisionParts {
public:
    float checkpointTime = 10;  ///< Seconds that the count-down takes.
    float requiredPrecision = 0.7f;
    bool includeAngleInCalculation = false;
    float maxRewardedDistance = 20;  ///< Metres.
    float maxApproachAngle = 20;     ///< Degrees.

    Ref<Object> timerObj;  ///< The template of a label that floats over it; the text is on its first child.
    Vector3 textOffset;    ///< Moves that label.
    std::string goText = "GO!";
    std::string stopText = "STOP!";
    Ref<CheckPointCounter> counter;  ///< None: the HUD's.
    float checkpointTimeLeft = 10;   ///< Of the count-down that runs, or of the next.
    float tmpCheckpoint = 10;        ///< The count-down's length as of the first frame; its thirds count on it.

    Event<Checkpoint&> ParkingStarted;
    Event<Checkpoint&> ShowBusIndicator;  ///< The vehicle has stopped precisely enough.
    Event<Checkpoint&> HideBusIndicator;  ///< It no longer has.

    float RequiredPrecision() const override { return requiredPrecision; }
    /// It stands still during the count-down, and while the vehicle is outside.
    float ParkingPrecision() const override { return parkingPrecision_; }
    bool IsInFinishZone() const override { return isInFinishZone_; }
    bool IsInFinishZoneStopped() const { return isInFinishZoneStopped_; }
    /// Whether the count-down may run.
    bool EndZone() const { return isInFinishZoneStopped_ && parkingPrecision_ >= requiredPrecision; }

    /// The precision of the vehicle as it stands. It keeps the parts.
    float CalculatePrecisionMultiplayer();
    /// Keeps the precision as `ParkingPrecision`.
    void CalculateParkingPrecision();
    /// Whether the vehicle stands still.
    void CalculateEndZone();
    /// `ShowBusIndicator` has been raised, and `HideBusIndicator` not since.
    bool IsBusIndicator() const { return isBusIndicator_; }
    std::array<float, 2> CalculateDistances() const { return MeasureError().distances; }
    /// Where the vehicle and its trailers should stand. Absent, or empty, before the first vehicle is loaded.
    Ref<Object> GetTruckPlacement() const;
    const std::vector<Ref<Object>>& GetTrailerPlacement() const;

    void SetupVisual() override {}
    void SetActive(float visibility) override;
    /// Starts the parking. It is the count-down that reports the visit.
    void VisitWaypoint() override;
    void ResetObjectState() override;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override { SetLabel({}); }
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

    VehicleVisualPlacement& Place() const;
    ParkingError MeasureError() const;
    void CountDown();
    /// "3", "2" and "1", each for a third of `length`, and then "GO!".
    static std::string_view SetTextBasedOnTime(float timeLeft, float length);
    /// Each text of the count-down has its colour; "GO!" shows `goText` for a while.
    void SetColorOnCheckpointCounter(std::string_view text);
    void AwaitStop();
    void Complete();
    void SetBusIndicator(bool shown);

    void InitTextObject();
    /// Builds the label when the first frame could not, and fades the frame out.
    void HandleLevelLoaded();
    void SetLabel(std::string_view text);
    void SetVehiclePlacementFrameColor(float visibility);
    Routine ChangeFrameColor(Ref<WaypointVisual> frame, Color target);

    Ref<Object> timerObjectInstance_;
    Ref<SpriteFont> timer_;

    int collidersCount_ = 0;  ///< The vehicle's, inside.
    bool isInFinishZone_ = false;
    bool isInFinishZoneStopped_ = false;
    bool isBusIndicator_ = false;
    float parkingPrecision_ = 0;
    float checkpointTimeStart_ = 0;  ///< The session's time when the count-down began.
};

}  // namespace game
