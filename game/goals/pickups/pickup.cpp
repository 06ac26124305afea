/*
 * Takes a pickup from the vehicle's first touch to its disappearance. The touch starts the pick-up
 * clip and raises the picked-up event at once, which the scene's manager passes on, while hiding
 * the object waits for the clip's end. The persistent kind also reports its new state under a
 * GUID, and the state kept for that GUID decides whether it is enrolled.
 */
#include "game/goals/pickups/pickup.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/session/triggers/vehicle_action_trigger.h"
#include "platform/animation/clip_player.h"
#include "platform/core/random.h"

namespace game {

void PickupAnimationController::OnCreate() {
    if (!anim) anim = Owner().GetInChildren<ClipPlayer>();
    if (anim) anim->Play(idleClipName);
}

void PickupAnimationController::Play() {
    if (anim && anim->Play(pickupClipName)) {
        StartRoutine(AwaitEnd());
        return;
    }
    // With no clip to wait for, the finish is raised inside this call, so its listeners run before
    // Play returns.
    Owner().SetActive(false);
    PickupAnimationFinished.Raise();
}

Routine PickupAnimationController::AwaitEnd() {
    while (anim->IsPlaying()) co_await NextFrame();
    PickupAnimationFinished.Raise();
}

void Pickup::OnCreate() {
    LevelElement::OnCreate();
    if (!pickupAnimController) pickupAnimController = Owner().GetInChildren<PickupAnimationController>();
    if (!pickupAnimController) return;
    pickupAnimController->PickupAnimationFinished.Subscribe(this, &Pickup::HandlePickupAnimationFinished);
}

void Pickup::OnFirstFrame() {
    if (const Ref<PickupManager> manager = PickupManager::Instance()) manager->RegisterClient(*this);
}

void Pickup::OnDestroy() {
    LevelElement::OnDestroy();
    if (const Ref<PickupManager> manager = PickupManager::Instance()) manager->RemoveClient(*this);
}

void Pickup::OnTriggerEnter(Collider& other) {
    // A vehicle can bring several colliders into the trigger: the exchange lets only the first
    // through, and other objects leave the flag alone.
    if (IsVehicleCollider(other) && !std::exchange(isTaken_, true)) HandlePickedUp();
}

void Pickup::HandlePickedUp() {
    pickupAnimController ? pickupAnimController->Play() : HandlePickupAnimationFinished();
    OnPickedUp();
}

std::string PersistentPickup::ElementGUID() const {
    if (elementGUID_.empty()) elementGUID_ = Random::NewGuid().ToText();
    return elementGUID_;
}

void PersistentPickup::SetObjectState(const Any& state) {
    if (const bool* isThere = state.TryAs<bool>()) Owner().SetActive(*isThere);
}

void PersistentPickup::OnFirstFrame() {
    PersistentLevelStateManager& keeper = PersistentLevelStateManager::Instance();
    keeper.RegisterClient(*this);
    const Any state = keeper.GetObjectState(ElementGUID());
    // A stored false, or no stored bool, keeps it out of the manager's list.
    if (const bool* isThere = state.TryAs<bool>(); isThere && *isThere) Pickup::OnFirstFrame();
}

void PersistentPickup::OnPickedUp() {
    // False stands for gone, and is reported before PickedUpEvent goes out.
    StateChanged.Raise(*this, false);
    Pickup::OnPickedUp();
}

void PersistentPickup::ElementParametersSaving() {
    Pickup::ElementParametersSaving();
    // Asks the method, not the field, so that an element without a GUID is saved with a new one.
    SetParameter("GUID", ElementGUID());
}

void PersistentPickup::ElementParametersLoaded() {
    Pickup::ElementParametersLoaded();
    elementGUID_ = Parameter<std::string>("GUID");
}

Ref<PickupManager> PickupManager::Instance() { return SceneSingleton<PickupManager>(); }

void PickupManager::RegisterClient(Pickup& pickup) {
    pickups_.emplace_back(pickup);
    pickup.PickedUpEvent.Subscribe(this, &PickupManager::HandlePickedUp);
}

void PickupManager::RemoveClient(Pickup& pickup) {
    // OnDestroy also sends pickups here that were never enrolled; the erase then finds nothing.
    std::erase(pickups_, &pickup);
    pickup.PickedUpEvent.Unsubscribe(this, &PickupManager::HandlePickedUp);
}

REGISTER(PickupAnimationController, Component) { FIELDS(anim, idleClipName, pickupClipName); }
REGISTER(Pickup, LevelElement) { FIELDS(pickupName, pickupAnimController); }
REGISTER(PersistentPickup, Pickup) {}
REGISTER(PickupManager, Component) {}
REGISTER(PersistentPickupEditor, Component) {}

}  // namespace game
