/*
 * Handles the vehicle's entry into a mine's trigger. The contact must pass tests for pause,
 * difficulty, layer, a rigid body and an armed mine before the mine disarms itself, asks the
 * scene's MineManager for an explosion and starts the timer that arms it again. The manager
 * answers the request with a log entry only.
 */
#include "game/session/set_pieces/mines.h"

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/session/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

constexpr float kRearmSeconds = 4;

}  // namespace

void Mine::OnTriggerEnter(Collider& other) {
    const Ref<GameManager> session = GameManager::Instance();
    if ((session && session->IsPaused()) ||
        GameSettings::Instance().levelSettings.GetGameDifficulty() == GameDifficulty::Baby)
        return;
    if (other.Owner().Layer() != Layers::Find("Vehicle")) return;
    Ref<RigidBody> target;
    // The body is looked for two levels above the collider first, and on the collider's own object
    // only if that finds none.
    if (const Ref<Object> parent = other.Owner().Parent(); parent && parent->Parent())
        target = parent->Parent()->Get<RigidBody>();
    if (!target) target = other.Owner().Get<RigidBody>();
    if (!target) {
        Log::Info("Did not find rigidbody");
        return;
    }
    if (!canApplyForce_) return;
    // Several colliders of one vehicle can enter in turn; the first disarms the mine, so the
    // others do not ask for further explosions.
    canApplyForce_ = false;
    if (const Ref<MineManager> manager = MineManager::Instance())
        manager->Explode(Owner().Position(), *target, explosionForceMultiplier, explosionRadius, upwardsModifier);
    StartRoutine(ResetMe());
}

Routine Mine::ResetMe() {
    co_await Seconds(kRearmSeconds);
    // The timer ends in the same reset that the level uses, so a level reset can also arm the mine
    // before the time is up.
    ResetObjectState();
}

void Mine::ResetObjectState() {
    LevelElement::ResetObjectState();
    canApplyForce_ = true;
}

Ref<MineManager> MineManager::Instance() { return SceneSingleton<MineManager>(); }

void MineManager::Explode(Vector3 explosionPosition, RigidBody&, float, float, float) {
    Log::Error("The mine explosion at {} is switched off", explosionPosition);
}

REGISTER(Mine, LevelElement) {
    FIELDS(explosionForceMultiplier, explosionRadius, upwardsModifier);
    type.Probe("armed", &Mine::CanApplyForce);
}

REGISTER(MineManager, Component) {}

}  // namespace game
