#pragma once

#include "platform/engine.h"

namespace game {

/// Stands on what the player drives to next: the route's waypoint to reach, and once the route is done the level's
/// finish. The HUD's direction arrow aims at its object. A level with neither, or one whose finish is a car to
/// shadow, has no goal to point at.
class NextGoal : public Component {
public:
    Ref<Object> shown;  ///< Active exactly while there is a goal. None: nothing is switched.

    bool HasGoal() const { return hasGoal_; }

private:
    void OnFrame() override;

    /// Where the player is to go, when there is such a place.
    std::optional<Vector3> Goal() const;
    void SetHasGoal(bool has);

    bool hasGoal_ = true;  ///< So that the first frame switches `shown` whichever way it goes.
};

}  // namespace game
