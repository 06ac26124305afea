#pragma once

#include <array>
#include <functional>

#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace game {

class DragObserver;
class ObserverCollider;

/// How many fingers the GUI follows at once.
inline constexpr int kMaxTouchCount = 8;

enum class FingerState { Disabled = -1, Idle, FingerDown, Ended, FingerMove, Canceled };

/// One of the dispatcher's slots, which follows a finger from its landing to its end and is then used again.
class ObserverTouch {
public:
    bool running = false;
    int fingerId = 0;
    int systemTouchId = 0;  ///< Its place in `Input::Touches()`; -1 when the dispatcher itself ended the touch.
    int multiTouchId = 0;   ///< Its group, while `multiTouch` is set.
    int touchId = 0;        ///< The slot's own index.

    Vector3 startPosition;  ///< Screen pixels, z 0.
    Vector3 position;
    Vector2 startWorldPosition;  ///< As the GUI camera sees it.
    Vector2 worldPosition;
    Vector2 deltaWorldPosition;  ///< Since the last report.

    Ref<ObserverCollider> touchCollider;  ///< Absent for a finger that landed on nothing.
    FingerState currentState = FingerState::Idle;
    bool multiTouch = false;
    bool sendMessagesWhileMultiTouch = true;  ///< Clear it to keep a grouped touch from its collider.
    bool allowManyTouches = false;
    Ref<DragObserver> observer;
    CastHit hit;                   ///< The hit that found the collider.
    bool isWithinCollider = true;  ///< False when the touch ended by leaving its collider.
    Any userData;                  ///< Free for clients.

    /// Whether the collider hears of this touch now.
    bool SendMessage() const;

private:
    friend class DragObserver;

    void BeginTouch(int finger, int systemId, Vector3 at, Ref<ObserverCollider> collider, const CastHit& foundBy);
    void MoveTouch(int systemId, Vector3 to);
    void EndTouch(int systemId, Vector3 at, bool withinCollider = true);
    void CancelTouch(int systemId, Vector3 at);

    void Place(int systemId, Vector3 at);
    void EndOnCollider();
    void EndOnNothing();
    void TellGroup() const;

    bool isEnding_ = false;  ///< While the end is being reported.
};

/// Touches that are followed together, such as the two fingers of a pinch.
class ObserverMultiTouch {
public:
    using MultiTouchDelegate = std::function<void(ObserverMultiTouch&)>;

    bool running = false;
    bool start = false;  ///< Set while the delegate is told that a member has landed.
    int modifiedTouchIdx = 0;
    int touchCount = 0;
    int multiTouchId = 0;                                  ///< The record's own index.
    std::array<ObserverTouch*, kMaxTouchCount> touches{};  ///< The first `touchCount` are the members.
    Any userData;                                          ///< Free for clients.
    MultiTouchDelegate touchDelegate;                      ///< Told of every change of a member.
    Ref<DragObserver> observer;

    /// The member that changed last.
    ObserverTouch& ModifiedTouch() const;

    void CreateMultiTouch() { running = true; }
    /// Lets the members go and forgets the delegate.
    void EndMultiTouch();
    /// Tells the delegate that a member has landed.
    void BeginMultiTouch(int touchId);
    /// Tells the delegate that a member has moved or ended.
    void MultiTouch(int touchId);
};

}  // namespace game
