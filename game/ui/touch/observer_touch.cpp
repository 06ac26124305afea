#include "game/ui/touch/observer_touch.h"

#include "game/ui/touch/drag_observer.h"
#include "platform/render/camera.h"

namespace game {

bool ObserverTouch::SendMessage() const {
    return (!multiTouch || sendMessagesWhileMultiTouch) && !DragObserver::BlockTouches();
}

void ObserverTouch::BeginTouch(int finger, int systemId, Vector3 at, Ref<ObserverCollider> collider,
                               const CastHit& foundBy) {
    running = true;
    allowManyTouches = false;
    fingerId = finger;
    currentState = FingerState::FingerDown;
    touchCollider = collider;
    multiTouch = false;
    sendMessagesWhileMultiTouch = true;
    hit = foundBy;
    isWithinCollider = true;
    Place(systemId, at);
    startPosition = position;
    startWorldPosition = worldPosition;
    deltaWorldPosition = Vector2::Zero();

    if (const auto dispatch = observer->dispatchDelegate) dispatch();
    if (touchCollider && SendMessage()) {
        touchCollider->OnTouchDown(*this);
    } else {
        observer->OnNCTouchDown(*this);
    }
    if (multiTouch) At(observer->multiTouches, multiTouchId).BeginMultiTouch(touchId);
}

void ObserverTouch::MoveTouch(int systemId, Vector3 to) {
    Place(systemId, to);
    const bool wasMoving = std::exchange(currentState, FingerState::FingerMove) == FingerState::FingerMove;
    if (touchCollider && SendMessage()) {
        wasMoving ? touchCollider->OnMoving(*this) : touchCollider->OnBeginMove(*this);
    } else {
        wasMoving ? observer->OnNCMoving(*this) : observer->OnNCBeginMove(*this);
    }
    TellGroup();
}

void ObserverTouch::EndTouch(int systemId, Vector3 at, bool withinCollider) {
    // The slot is freed also when a handler faults: it would otherwise swallow the end of every later finger.
    struct FreeSlot {
        ObserverTouch& touch;
        ~FreeSlot() { touch.running = touch.isEnding_ = false; }
    } freeSlot{*this};

    isEnding_ = true;
    isWithinCollider = withinCollider;
    Place(systemId, at);
    touchCollider ? EndOnCollider() : EndOnNothing();
    TellGroup();
}

void ObserverTouch::EndOnCollider() {
    const bool send = SendMessage();
    if (send && currentState == FingerState::FingerMove) touchCollider->OnEndMove(*this);
    if (!touchCollider) return;

    if (!send || (touchCollider->cancelOnExitCollider && !isWithinCollider)) {
        touchCollider->OnTouchCancel(*this);
        currentState = FingerState::Canceled;
    } else if (currentState != FingerState::Canceled) {
        touchCollider->OnTouchUp(*this);
        currentState = FingerState::Ended;
    }
}

void ObserverTouch::EndOnNothing() {
    if (SendMessage()) {
        if (currentState == FingerState::FingerMove) observer->OnNCEndMove(*this);
        observer->OnNCTouchUp(*this);
    }
    currentState = FingerState::Ended;
}

void ObserverTouch::CancelTouch(int systemId, Vector3 at) {
    isWithinCollider = true;
    Place(systemId, at);
    touchCollider->OnTouchCancel(*this);
    currentState = FingerState::Canceled;
    running = false;
}

void ObserverTouch::Place(int systemId, Vector3 at) {
    systemTouchId = systemId;
    position = at;
    const Vector2 world = observer->Cam()->ScreenToWorldPoint(at).XY();
    deltaWorldPosition = world - std::exchange(worldPosition, world);
}

void ObserverTouch::TellGroup() const {
    if (multiTouch) At(observer->multiTouches, multiTouchId).MultiTouch(touchId);
}

ObserverTouch& ObserverMultiTouch::ModifiedTouch() const { return At(observer->touches, modifiedTouchIdx); }

void ObserverMultiTouch::EndMultiTouch() {
    touchDelegate = nullptr;
    running = false;
    for (int i = 0; i < touchCount; ++i) At(touches, i)->multiTouch = false;
}

void ObserverMultiTouch::BeginMultiTouch(int touchId) {
    start = true;
    MultiTouch(touchId);
    start = false;
}

void ObserverMultiTouch::MultiTouch(int touchId) {
    modifiedTouchIdx = touchId;
    // A copy, because the delegate may end the group.
    if (const MultiTouchDelegate tell = touchDelegate) tell(*this);
}

}  // namespace game
