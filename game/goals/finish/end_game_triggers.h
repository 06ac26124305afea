#pragma once

#include "game/session/triggers/vehicle_action_trigger.h"

namespace game {

/// The edge of the city: driving into it is a crash. Only the first of a level's triggers to be entered fires, until a
/// restart or a rewind.
class EndGameTrigger : public VehicleActionTrigger {
public:
    float waitTimeBeforeGameEnd = 2.5f;  ///< Seconds.
    int collidersInArea = 0;             ///< Vehicle colliders inside.
    bool wasAreaEntered = false;         ///< This trigger has fired.

    /// Some trigger has fired.
    static bool AnyZoneEntered() { return *anyZoneEntered; }

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void ResetTriggerState() override;
    void VehicleEnteredTrigger(Collider& collider) override;
    void VehicleExitedTrigger(Collider&) override { --collidersInArea; }

    /// One for all the triggers.
    static inline RunLocal<bool> anyZoneEntered;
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
