#pragma once

#include "game/goals/parking/parking_point.h"

namespace platform {
class Sprite;
}

namespace game {

class Waypoint;

/// The HUD's precision bar. It shows while the vehicle is in the place where it has to park next.
class ParkingIndicator : public Component {
public:
    Ref<Sprite> precisionBar;                ///< Full at scale 1, with its origin at its left end.
    Ref<Object> requiredPrecisionIndicator;  ///< A sibling of the bar, which marks what is enough.
    Color colorStart = Color::Red();
    Color colorFinish = Color::Green();  ///< For enough.

    bool IsShown() const { return lastState_; }

private:
    void OnCreate() override;
    void OnFrame() override;

    void HandleVehicleLoaded();
    void FollowCheckpoints();
    void HandleWaypointVisited(Waypoint& waypoint);
    void HandleGameFinished();
    void SetParkingPoint(Ref<IParkingPoint> point);
    void SetState(bool shown);
    void SetFill(float fill);

    bool lastState_ = false;
    Ref<IParkingPoint> currentParkingPoint_;
    Ref<IParkingPoint> preciseParkingFinish_;
};

}  // namespace game
