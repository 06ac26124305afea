#pragma once

#include <array>
#include <functional>

#include "platform/engine.h"
#include "platform/input/touch_targets.h"
#include "platform/physics/physics.h"

// What the game's GUI and the SDK's have in common in following a finger. Each has its own touch, collider and
// dispatcher class, because their rules for blocking, cancelling and sharing a collider differ.

namespace common {

/// How many fingers a dispatcher follows at once.
inline constexpr int kMaxTouchCount = 8;
/// The `systemTouchId` of a report that comes from no entry of `Input::Touches()`.
inline constexpr int kNoSystemTouch = -1;

enum class FingerState { Disabled = -1, Idle, FingerDown, Ended, FingerMove, Canceled };

/// Base of a dispatcher's slot, which follows a finger from its landing to its end and is then used again. `Self` says
/// when its collider is told (`SendMessage`) and how a touch on a collider ends (`EndOnCollider`).
template <class Self, class Receiver, class Dispatcher>
class TouchSlot {
public:
    bool running = false;
    int fingerId = 0;
    int systemTouchId = 0;  ///< Its place in `Input::Touches()`, or `kNoSystemTouch`.
    int multiTouchId = 0;   ///< Its group, while `multiTouch` is set.
    int touchId = 0;        ///< The slot's own index.

    Vector3 startPosition;  ///< Screen pixels, z 0.
    Vector3 position;
    Vector2 startWorldPosition;  ///< As the GUI camera sees it.
    Vector2 worldPosition;
    Vector2 deltaWorldPosition;  ///< Since the last report.

    Ref<Receiver> touchCollider;  ///< Absent for a finger that landed on nothing.
    FingerState currentState = FingerState::Idle;
    bool multiTouch = false;
    bool sendMessagesWhileMultiTouch = true;  ///< Clear it to keep a grouped touch from its collider.
    bool allowManyTouches = false;
    Ref<Dispatcher> observer;
    CastHit hit;                   ///< The hit that found the collider.
    bool isWithinCollider = true;  ///< False when the touch ended by leaving its collider.
    Any userData;                  ///< Free for clients.

protected:
    friend Dispatcher;

    void BeginTouch(int finger, int systemId, Vector3 at, Ref<Receiver> collider, const CastHit& foundBy) {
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
        if (touchCollider && Me().SendMessage()) {
            touchCollider->OnTouchDown(Me());
        } else {
            observer->OnNCTouchDown(Me());
        }
        if (multiTouch) At(observer->multiTouches, multiTouchId).BeginMultiTouch(touchId);
    }

    void MoveTouch(int systemId, Vector3 to) {
        Place(systemId, to);
        const bool wasMoving = std::exchange(currentState, FingerState::FingerMove) == FingerState::FingerMove;
        if (touchCollider && Me().SendMessage()) {
            wasMoving ? touchCollider->OnMoving(Me()) : touchCollider->OnBeginMove(Me());
        } else {
            wasMoving ? observer->OnNCMoving(Me()) : observer->OnNCBeginMove(Me());
        }
        TellGroup();
    }

    void EndTouch(int systemId, Vector3 at, bool withinCollider = true) {
        // The slot is freed also when a handler faults: it would otherwise swallow the end of every later finger.
        struct FreeSlot {
            TouchSlot& touch;
            ~FreeSlot() { touch.running = touch.isEnding_ = false; }
        } freeSlot{*this};

        isEnding_ = true;
        isWithinCollider = withinCollider;
        Place(systemId, at);
        touchCollider ? Me().EndOnCollider() : EndOnNothing();
        TellGroup();
    }

    void Place(int systemId, Vector3 at) {
        systemTouchId = systemId;
        position = at;
        const Vector2 world = observer->ToWorld(at);
        deltaWorldPosition = world - std::exchange(worldPosition, world);
    }

    bool IsSilencedByGroup() const { return multiTouch && !sendMessagesWhileMultiTouch; }

    bool isEnding_ = false;  ///< While the end is being reported.

private:
    Self& Me() { return static_cast<Self&>(*this); }

    void EndOnNothing() {
        if (Me().SendMessage()) {
            if (currentState == FingerState::FingerMove) observer->OnNCEndMove(Me());
            observer->OnNCTouchUp(Me());
        }
        currentState = FingerState::Ended;
    }

    void TellGroup() const {
        if (multiTouch) At(observer->multiTouches, multiTouchId).MultiTouch(touchId);
    }
};

/// Touches that are followed together, such as the two fingers of a pinch.
template <class Slot, class Dispatcher>
class TouchGroup {
public:
    using MultiTouchDelegate = std::function<void(TouchGroup&)>;

    bool running = false;
    bool start = false;  ///< Set while the delegate is told that a member has landed.
    int modifiedTouchIdx = 0;
    int touchCount = 0;
    int multiTouchId = 0;                         ///< The record's own index.
    std::array<Slot*, kMaxTouchCount> touches{};  ///< The first `touchCount` are the members.
    Any userData;                                 ///< Free for clients.
    MultiTouchDelegate touchDelegate;             ///< Told of every change of a member.
    Ref<Dispatcher> observer;

    /// The member that changed last.
    Slot& ModifiedTouch() const { return At(observer->touches, modifiedTouchIdx); }

    void CreateMultiTouch() { running = true; }

    /// Lets the members go and forgets the delegate.
    void EndMultiTouch() {
        touchDelegate = nullptr;
        running = false;
        for (int i = 0; i < touchCount; ++i) At(touches, i)->multiTouch = false;
    }

    /// Tells the delegate that a member has landed.
    void BeginMultiTouch(int touchId) {
        start = true;
        MultiTouch(touchId);
        start = false;
    }

    /// Tells the delegate that a member has moved or ended.
    void MultiTouch(int touchId) {
        modifiedTouchIdx = touchId;
        // A copy, because the delegate may end the group.
        if (const MultiTouchDelegate tell = touchDelegate) tell(*this);
    }
};

/// Base of the component that makes the collider on its object touchable, and passes on what the fingers there do.
template <class Slot>
class TouchEvents : public Component, public TouchReceiver {
public:
    bool isMultitouch = false;  ///< Several fingers may hold it at once.

    Event<Slot&> TouchDown, TouchUp, TouchCancel, BeginMove, Moving, EndMove;
    /// The dispatcher times no clicks and gives no focus: these are raised only by whoever calls their raisers.
    Event<Slot&> Click, DoubleClick, LongClick, FocusOn, FocusOff;

    bool HasFocus() const { return hasFocus_; }
    void SetHasFocus(bool hasFocus) { hasFocus_ = hasFocus; }
    /// Whether it takes a finger whose ray has hit it. One that does not lets the finger through.
    bool HitTest(const CastHit&) const { return IsEnabled() && Owner().IsActive(); }

    // A derived collider overrides these to filter what its subscribers hear.
    virtual void OnTouchDown(Slot& touch) { TouchDown.Raise(touch); }
    virtual void OnTouchUp(Slot& touch) { TouchUp.Raise(touch); }
    virtual void OnTouchCancel(Slot& touch) { TouchCancel.Raise(touch); }
    virtual void OnBeginMove(Slot& touch) { BeginMove.Raise(touch); }
    virtual void OnMoving(Slot& touch) { Moving.Raise(touch); }
    virtual void OnEndMove(Slot& touch) { EndMove.Raise(touch); }
    virtual void OnClick(Slot& touch) { Click.Raise(touch); }
    virtual void OnDoubleClick(Slot& touch) { DoubleClick.Raise(touch); }
    virtual void OnLongClick(Slot& touch) { LongClick.Raise(touch); }

    virtual void OnFocusOn(Slot& touch) {
        hasFocus_ = true;
        FocusOn.Raise(touch);
    }

    virtual void OnFocusOff(Slot& touch) {
        hasFocus_ = false;
        FocusOff.Raise(touch);
    }

private:
    bool hasFocus_ = false;
};

}  // namespace common
