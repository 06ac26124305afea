/*
 * Turns finger events on a collider into touch events for its listeners. Colliders join the drag
 * observer on their first frame and leave it when destroyed. The extended collider also remembers
 * how far a press has strayed, and from that decides whether it is a tap or a drag.
 */
#include "sdk/gui/observer_collider_qxgui.h"

#include "sdk/gui/drag_observer_qxgui.h"

namespace sdk {

void ObserverTouchQXGUI::EndOnCollider() {
    if (!SendMessage()) return;
    if (currentState == FingerState::FingerMove) touchCollider->OnEndMove(*this);
    // Tested again because a listener of the move's end may have removed the collider.
    if (!touchCollider) return;

    // A finger lifted outside still counts as a release if registerInAreaOnly is off; with it on,
    // the touch is cancelled.
    const bool isRelease = isWithinCollider || !touchCollider->registerInAreaOnly;
    isRelease ? touchCollider->OnTouchUp(*this) : touchCollider->OnTouchCancel(*this);
    // Written last, so the handlers above still see the state the finger had before it was lifted.
    currentState = isRelease ? FingerState::Ended : FingerState::Canceled;
}

bool ObserverColliderQXGUI::TakesTouches() const {
    const auto observer = DragObserverQXGUI::Instance();
    return IsActiveAndEnabled() && observer && !observer->BlockTouches();
}

void ObserverColliderQXGUI::OnFirstFrame() {
    if (!IsEnabled()) return;
    if (const auto observer = DragObserverQXGUI::Instance()) observer->AddClient(this);
}

void ObserverColliderQXGUI::OnDestroy() {
    if (const auto observer = DragObserverQXGUI::Instance()) observer->RemoveClient(this);
}

void ExtendedObserverColliderQXGUI::MeasureDistance(const ObserverTouchQXGUI& touch) {
    if (!requirePreciseTap) return;
    // Keeps the largest distance, so coming back does not make a tap again. With a limit of 5, a
    // finger that went 6 away and returned to 1 keeps 36, which is not below 25.
    sqrDistance_ = Max(sqrDistance_, (touch.worldPosition - touch.startWorldPosition).LengthSquared());
}

bool ExtendedObserverColliderQXGUI::IsGestureTap(const ObserverTouchQXGUI& touch) {
    MeasureDistance(touch);
    return !requirePreciseTap || sqrDistance_ < movementDistanceClose * movementDistanceClose;
}

void ExtendedObserverColliderQXGUI::OnTouchDown(ObserverTouchQXGUI& touch) {
    sqrDistance_ = 0;
    isMoving_ = false;
    TouchDown.Raise(touch);
}

// A first move already past the tap distance only begins the move; the press turns into a drag, cancelling its tap,
// at the next move past it. A press released after that one move still ends with its touch-up.
void ExtendedObserverColliderQXGUI::OnBeginMove(ObserverTouchQXGUI& touch) {
    if (!IsGestureTap(touch)) BeginMove.Raise(touch);
}

void ExtendedObserverColliderQXGUI::OnMoving(ObserverTouchQXGUI& touch) {
    if (isMoving_ || !requirePreciseTap) return Moving.Raise(touch);
    if (IsGestureTap(touch)) return;
    // From here on later moves are raised as Moving, and OnTouchUp stays silent because the cancel
    // below has already ended the tap.
    isMoving_ = true;
    BeginMove.Raise(touch);
    TouchCancel.Raise(touch);
}

void ExtendedObserverColliderQXGUI::OnEndMove(ObserverTouchQXGUI& touch) {
    if (!IsGestureTap(touch)) EndMove.Raise(touch);
}

void ExtendedObserverColliderQXGUI::OnTouchUp(ObserverTouchQXGUI& touch) {
    if (!isMoving_) TouchUp.Raise(touch);
}

REGISTER(ObserverColliderQXGUI, Component) {
    FIELDS(registerInAreaOnly, isMultitouch, isDraggable, colliderSize, colliderPos);
}
REGISTER(ExtendedObserverColliderQXGUI, ObserverColliderQXGUI) { FIELDS(requirePreciseTap, movementDistanceClose); }

}  // namespace sdk
