/*
 * Filters trigger contacts down to those on the vehicle layer and hands them to the derived zone's
 * entered and exited hooks, one call per collider. While the component lives it also follows
 * session restarts, and each one runs the derived zone's reset.
 */
#include "game/session/triggers/vehicle_action_trigger.h"

#include "game/session/game_manager.h"
#include "platform/physics/collider.h"

namespace game {

bool IsVehicleCollider(const Collider& collider) { return collider.Owner().Layer() == Layers::Require("Vehicle"); }

void VehicleActionTrigger::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) { AttachEventHandlers(session); });
}

void VehicleActionTrigger::OnDestroy() { DetachEventHandlers(); }

void VehicleActionTrigger::AttachEventHandlers(GameManager& session) {
    session.GameRestart.Subscribe(this, &VehicleActionTrigger::HandleGameRestart);
}

void VehicleActionTrigger::DetachEventHandlers() {
    // The session can be gone before the trigger is, and then there is nothing to unsubscribe
    // from.
    if (const Ref<GameManager> session = GameManager::Instance())
        session->GameRestart.Unsubscribe(this, &VehicleActionTrigger::HandleGameRestart);
}

void VehicleActionTrigger::OnTriggerEnter(Collider& other) {
    if (IsVehicleCollider(other)) VehicleEnteredTrigger(other);
}

void VehicleActionTrigger::OnTriggerExit(Collider& other) {
    if (IsVehicleCollider(other)) VehicleExitedTrigger(other);
}

REGISTER(VehicleActionTrigger, Component) {}

}  // namespace game
