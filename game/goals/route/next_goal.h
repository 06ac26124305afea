#pragma once

#include "platform/engine.h"

namespace game {

class Label;

/// Stands on what the player drives to next: the route's waypoint to reach, and once the route is done the level's
/// finish. The HUD's direction arrow aims at its object. A level with neither, or one whose finish is a car to
/// shadow, has no goal to point at. Beside the arrow it writes how far the goal is from the player's car.
class NextGoal : public Component {
public:
    Ref<Object> shown;    ///< Active exactly while there is a goal. None: nothing is switched.
    Ref<Label> distance;  ///< Gets the metres from the car to the goal over the ground, as "35 m". None: not written.

    bool HasGoal() const { return hasGoal_; }

private:
    void OnFrame() override;

    /// Where the player is to go, when there is such a place.
    std::optional<Vector3> Goal() const;
    void SetHasGoal(bool has);
    void WriteDistance(Vector3 goal);

    bool hasGoal_ = true;  ///< So that the first frame switches `shown` whichever way it goes.
    int metres_ = -1;      ///< As last written.
};

}  // namespace game
