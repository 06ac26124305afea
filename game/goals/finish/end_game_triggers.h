#pragma once

#include "game/session/triggers/vehicle_action_trigger.h"

namespace game {

/// The edge of the city: driving into it is a crash. Only the first of a level's triggers to be entered fires, until a
/// restart or a rewind.
class EndGameTrigger : public VehicleActionTrigger {
public:
    float waitTimeBeforeGameEnd = 2.5f;  ///< Seconds.

    /// Lets the triggers fire again, if this is the one that has fired.
    void Rearm();

private:
    void OnFirstFrame() override;
    void ResetTriggerState() override { Rearm(); }
    void VehicleEnteredTrigger(Collider& collider) override;
    void VehicleExitedTrigger(Collider&) override {}

    /// The one that has fired.
    static inline RunLocal<Ref<EndGameTrigger>> enteredZone_;
};

/// Lies before an `EndGameTrigger`, and warns the player once for each entry.
class EndGameWarningTrigger : public VehicleActionTrigger {
private:
    void ResetTriggerState() override { collidersInWarningArea_ = 0; }
    void VehicleEnteredTrigger(Collider& collider) override;
    void VehicleExitedTrigger(Collider&) override { --collidersInWarningArea_; }

    int collidersInWarningArea_ = 0;
};

}  // namespace game
