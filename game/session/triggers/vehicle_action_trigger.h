#pragma once

#include "platform/engine.h"

namespace game {

class GameManager;

/// Whether a collider is part of the player's vehicle or of one of its trailers.
bool IsVehicleCollider(const Collider& collider);

/// Base of the zones that react to the player's vehicle only, and that start over when the level does.
class VehicleActionTrigger : public Component {
protected:
    /// An override calls it.
    void OnCreate() override;
    /// An override calls it.
    void OnDestroy() override;

    /// Follows the session's restarts.
    void AttachEventHandlers(GameManager& session);
    void DetachEventHandlers();
    void HandleGameRestart() { ResetTriggerState(); }

    virtual void ResetTriggerState() = 0;
    // Called for each of the vehicle's colliders.
    virtual void VehicleEnteredTrigger(Collider& collider) = 0;
    virtual void VehicleExitedTrigger(Collider& collider) = 0;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace game
