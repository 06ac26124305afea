/*
 * Follows the player's car through a sign's zone and judges it at most once a visit. The line
 * triggers find their sign among their ancestors and pass on enter and exit, which move the sign's
 * state. Leaving the start volume resets that state, so the end line costs points only if it is
 * entered while the car is still in the zone.
 */
#include "game/traffic/signs.h"

#include "game/goals/scores/comfort_points.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/collider.h"

namespace game {

void Sign::Judge(bool isReward) {
    const Ref<ComfortPoints> points = ComfortPoints::Instance();
    if (!points) return;
    if (isReward) {
        points->IncreasePoints(ComfortPointsType::Sign, 1);
    } else {
        points->DecreasePoints(ComfortPointsType::Sign, 1);
    }
}

void Sign::OnStartLineEnter() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    // For unit vectors 0.7 is about 45 degrees: a car at 30 degrees to the sign (0.87) counts, one
    // at 60 (0.5) does not.
    if (vehicle && Dot(vehicle->Owner().Forward(), Owner().Forward()) > 0.7f) state = SignState::PlayerInZone;
}

void Sign::OnStartLineExit() { state = SignState::PlayerOutsideZone; }

void Sign::OnEndLineEnter() { state = SignState::PlayerOutsideZone; }

void NoEntrySign::OnEndLineEnter() {
    if (state == SignState::PlayerInZone) Judge(false);
    state = SignState::PlayerOutsideZone;
}

void SignStop::OnFrame() {
    if (state != SignState::PlayerInZone) return;
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (!vehicle || std::abs(vehicle->Velocity()) >= 0.01f) return;
    Judge(true);
    // Leaving PlayerInZone stops further rewards while the car stands, and spares it the penalty
    // at the end line.
    state = SignState::PlayerStoppedInZone;
}

void SignStop::OnEndLineEnter() {
    if (state == SignState::PlayerInZone) Judge(false);
    state = SignState::PlayerOutsideZone;
}

void SignTrigger::OnCreate() {
    // The search starts at the parent and ends at the nearest sign above. If there is none, sign_
    // stays null and the line triggers do nothing.
    for (Ref<Object> parent = Owner().Parent(); parent && !sign_; parent = parent->Parent())
        sign_ = parent->Get<Sign>();
}

void SignTrigger::OnTriggerEnter(Collider& other) {
    if (triggerLayer.Contains(other.Owner().Layer())) OnEnter();
}

void SignTrigger::OnTriggerExit(Collider& other) {
    if (triggerLayer.Contains(other.Owner().Layer())) OnExit();
}

void SignStartLineTrigger::OnEnter() {
    if (sign_) sign_->OnStartLineEnter();
}

void SignStartLineTrigger::OnExit() {
    if (sign_) sign_->OnStartLineExit();
}

void SignEndLineTrigger::OnEnter() {
    if (sign_) sign_->OnEndLineEnter();
}

REGISTER_ENUM(SignState, PlayerOutsideZone, PlayerInZone, PlayerStoppedInZone);
REGISTER(Sign, Component) { FIELDS(state); }
REGISTER(NoEntrySign, Sign) {}
REGISTER(SignStop, Sign) {}
REGISTER(SignTrigger, Component) { FIELDS(triggerLayer); }
REGISTER(SignStartLineTrigger, SignTrigger) {}
REGISTER(SignEndLineTrigger, SignTrigger) {}

}  // namespace game
