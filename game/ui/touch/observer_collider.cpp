/*
 * Registers a collider with the current dispatcher from its first frame until it is destroyed, and
 * refuses touches while it is disabled or touches are blocked.
 */
#include "game/ui/touch/observer_collider.h"

#include "game/ui/touch/drag_observer.h"

namespace game {

bool ObserverCollider::TakesTouches() const { return IsActiveAndEnabled() && !DragObserver::BlockTouches(); }

void ObserverCollider::OnFirstFrame() {
    // Needed beside the direct call, as the dispatcher may appear or change later.
    DragObserver::InstanceLoaded->Subscribe(this, &ObserverCollider::Register);
    Register();
}

void ObserverCollider::OnDestroy() {
    if (const auto observer = DragObserver::Instance()) observer->RemoveClient(this);
}

void ObserverCollider::Register() {
    if (const auto observer = DragObserver::Instance()) observer->AddClient(*this);
}

REGISTER(ObserverCollider, Component) { FIELDS(cancelOnExitCollider, isMultitouch, multiColliderTouch); }

}  // namespace game
