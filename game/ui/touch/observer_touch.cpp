/*
 * Decides how a touch on a collider finishes: as a release, or as a cancel when it is silenced or
 * has slid off.
 */
#include "game/ui/touch/observer_touch.h"

#include "game/ui/touch/drag_observer.h"

namespace game {

bool ObserverTouch::SendMessage() const { return !IsSilencedByGroup() && !DragObserver::BlockTouches(); }

void ObserverTouch::EndOnCollider() {
    const bool send = SendMessage();
    if (send && currentState == FingerState::FingerMove) touchCollider->OnEndMove(*this);
    // The handler just called may have released the collider, which the lines below use.
    if (!touchCollider) return;

    if (!send || (touchCollider->cancelOnExitCollider && !isWithinCollider)) {
        touchCollider->OnTouchCancel(*this);
        currentState = FingerState::Canceled;
    } else if (currentState != FingerState::Canceled) {
        touchCollider->OnTouchUp(*this);
        currentState = FingerState::Ended;
    }
}

void ObserverTouch::CancelTouch(int systemId, Vector3 at) {
    isWithinCollider = true;
    Place(systemId, at);
    touchCollider->OnTouchCancel(*this);
    currentState = FingerState::Canceled;
    // Frees the slot: FingerBegan takes one that is not running.
    running = false;
}

}  // namespace game
