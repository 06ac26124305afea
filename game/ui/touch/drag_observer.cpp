/*
 * Hands the fingers that the platform reports to touch slots, and through them to colliders. The
 * work is done in OnFrame, by the one dispatcher that is the instance and only once it has a
 * camera: a new finger takes a free slot, a moving one updates its slot, a lifted one ends it. The
 * instance and the count of touch blocks are static, so the dispatchers of a run share them.
 */
#include "game/ui/touch/drag_observer.h"

#include "platform/input/input.h"

namespace game {

RunLocal<DragObserver::State> DragObserver::state_;

Ref<DragObserver> DragObserver::Instance() {
    if (!state_->instance) {
        if (const auto found = Find::First<DragObserver>()) found->BecomeInstance();
    }
    return state_->instance;
}

void DragObserver::SetBlockTouches(bool block) {
    // The count stops at 0, so a surplus false is forgotten: false, then true, still blocks.
    state_->touchBlockCounter = Max(0, state_->touchBlockCounter + (block ? 1 : -1));
}

void DragObserver::SetCam(Ref<Camera> camera) {
    TouchView::SetCam(camera);
    if (Cam() && state_->instance == this) CameraAssigned->Raise();
}

void DragObserver::OnCreate() {
    if (!state_->instance) BecomeInstance();
}

void DragObserver::BecomeInstance() {
    Input::SetMultiTouchEnabled(enableMultitouch);
    PrepareSlots();
    // Set before the event, since colliders answer it by asking Instance() for the dispatcher to
    // register with.
    state_->instance = this;

    // Read before InstanceLoaded: a handler that sets the camera raises CameraAssigned through
    // SetCam, and asking afterwards would raise it twice.
    const bool hadCamera = static_cast<bool>(Cam());
    InstanceLoaded->Raise();
    if (hadCamera) CameraAssigned->Raise();
}

void DragObserver::EndAllTouches() {
    for (ObserverTouch& touch : touches) {
        // A release whose handler ends all touches must not be reported again.
        if (touch.running && !touch.isEnding_) touch.EndTouch(kNoSystemTouch, touch.position);
    }
}

void DragObserver::OnFrame() {
    if (state_->instance != this || !Cam()) return;
    const std::vector<Touch>& fingers = Input::Touches();
    // Judged before any of this frame's fingers, so that two which land together both get their colliders.
    const bool collidersWereHeld =
        fingers.size() > 1 && FindRunning(-1, [](const ObserverTouch& touch) { return !!touch.touchCollider; }) >= 0;

    for (int i = 0; i < std::ssize(fingers); ++i) {
        const Touch finger = fingers[i];
        if (finger.phase == TouchPhase::Began) {
            FingerBegan(i, finger, collidersWereHeld);
        } else if (finger.phase == TouchPhase::Moved) {
            FingerMoved(i, finger);
        } else if (!finger.IsDown()) {
            ObserverTouch* touch = SlotOf(finger.fingerId);
            if (touch && touch->currentState != FingerState::Canceled) touch->EndTouch(i, Vector3(finger.position));
        }
    }
}

void DragObserver::FingerBegan(int systemId, const Touch& finger, bool collidersWereHeld) {
    const auto slot = std::ranges::find(touches, false, &ObserverTouch::running);
    // With touches blocked or no slot free, the finger is not followed.
    if (BlockTouches() || slot == touches.end()) return;

    const Vector3 position(finger.position);
    Ref<ObserverCollider> collider = hitTestDelegate->HitTest(position);
    // A refused collider does not drop the finger, which is then followed as one on no collider.
    if (collider && !MakeRoomFor(*collider, collidersWereHeld)) collider = nullptr;
    slot->BeginTouch(finger.fingerId, systemId, position, collider, lastHit_);
}

bool DragObserver::MakeRoomFor(ObserverCollider& collider, bool collidersWereHeld) {
    if (collider.multiColliderTouch) {
        for (ObserverTouch& other : touches) {
            if (other.running && other.touchCollider && !other.touchCollider->multiColliderTouch) {
                other.CancelTouch(kNoSystemTouch, other.position);
            }
        }
    } else if (collidersWereHeld) {
        return false;
    }
    // A collider without isMultitouch takes one finger at a time.
    return collider.isMultitouch || FindObserverTouch(collider) < 0;
}

void DragObserver::FingerMoved(int systemId, const Touch& finger) {
    ObserverTouch* touch = SlotOf(finger.fingerId);
    if (!touch || touch->currentState == FingerState::Canceled) return;

    const Vector3 position(finger.position);
    const Ref<ObserverCollider> held = touch->touchCollider;
    // Being covered by another collider counts as leaving too, since the hit test must return the
    // held one.
    if (held && held->cancelOnExitCollider && hitTestDelegate->HitTest(position) != held) {
        touch->EndTouch(systemId, position, false);
    } else {
        touch->MoveTouch(systemId, position);
    }
}

REGISTER(DragObserver, TouchView) {}

}  // namespace game
