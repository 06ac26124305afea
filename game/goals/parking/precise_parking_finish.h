#pragma once

#include "game/goals/finish/game_finish_monitor.h"
#include "game/goals/parking/parking_point.h"

namespace game {

/// Wins the level when the route is done and the vehicle stands still in its parking place, precisely enough. The
/// place is whatever is tagged "TruckPlacement" and, in the order of their names, "TrailerPlacement".
class PreciseParkingFinish : public GameFinishMonitor, public IParkingPoint, public ParkingPrecisionParts {
public:
    float maxRewardedDistance = 5;  ///< Metres.
    bool includeAngleInCalculation = true;
    float maxApproachAngle = 30;           ///< Degrees.
    bool requireAllPartsInEndZone = true;  ///< Otherwise the cab, or any one trailer, is enough.

    /// 0.6 in a mode's first level, and a hundredth more in each until it is 0.7.
    float RequiredPrecision() const override;
    /// 0 outside the zone. It stands still before and after play.
    float ParkingPrecision() const override { return parkingPrecision_; }
    bool IsInFinishZone() const override { return isInFinishZone_; }
    bool InInFinishZoneStopped() const { return isStoppedInZone_; }
    /// Done with the route and standing still in the place, but facing away from the way that it is parked in: the
    /// place does not take the vehicle so, and the player has to be told.
    bool IsStoppedFacingAway() const { return isStoppedFacingAway_; }

    /// The precision of the vehicle as it stands, in the zone or not. It keeps the parts.
    float CalculatePrecisionMultiplayer();
    std::array<float, 2> CalculateDistances() { return MeasureError().distances; }

    bool CanEndGame() override { return isStoppedInZone_ && parkingPrecision_ >= RequiredPrecision(); }
    /// Also freezes the vehicle.
    void EndGame() override;
    void ResetObjectState() override;

private:
    void OnCreate() override;
    void OnFrame() override;

    void FollowVehicle();
    bool IsVehicleInEndZone() const;
    ParkingError MeasureError();

    bool isCarInEndZone_ = false;
    int trailersInEndZone_ = 0;
    Ref<Object> truckPlacement_;
    std::vector<Ref<Object>> trailerPlacement_;

    bool isInFinishZone_ = false;
    bool isStoppedInZone_ = false;
    bool isStoppedFacingAway_ = false;
    float parkingPrecision_ = 0;
};

}  // namespace game
