#pragma once

#include <span>

#include "game/ui/touch/observer_collider.h"

namespace platform {
struct Touch;
}

namespace game {

/// Decides which collider owns a finger.
class IDragObserverHitTest {
public:
    virtual ~IDragObserverHitTest() = default;
    /// The collider that would own a finger at a point of the screen, if any.
    virtual Ref<ObserverCollider> HitTest(Vector3 screenPosition) = 0;
};

/// The touch dispatcher of the game's GUI. It gives each new finger to the frontmost `ObserverCollider` under it, and
/// reports to that one until the finger lifts. Fingers on no collider are reported by the "NC" events.
class DragObserver : public Component, public IDragObserverHitTest {
public:
    static constexpr int MaxTouchCount = kMaxTouchCount;

    /// A dispatcher has become the instance.
    static inline StaticEvent<> InstanceLoaded;
    /// The instance has got its camera, or has become the instance with one.
    static inline StaticEvent<> CameraAssigned;

    LayerMask layerMask;  ///< The layers whose colliders can be touched.
    bool enableMultitouch = true;
    float rayDepth = 300;  ///< How far from the camera a collider can be touched.

    Ref<IDragObserverHitTest> hitTestDelegate;  ///< The dispatcher itself, unless it is replaced.
    std::function<void()> dispatchDelegate;     ///< Called before a new finger is reported; it may form a group.

    ObserverColliderTouchEventHandler NCTouchDown, NCTouchUp, NCBeginMove, NCMoving, NCEndMove;

    std::array<ObserverTouch, kMaxTouchCount> touches;
    std::array<ObserverMultiTouch, kMaxTouchCount> multiTouches;

    /// The dispatcher of the loaded scenes; absent when there is none.
    static Ref<DragObserver> Instance();

    /// While touches are blocked no new finger is followed, and one that is down ends as cancelled.
    static bool BlockTouches() { return state_->touchBlockCounter > 0; }
    /// True adds one block and false takes one away, so call it in pairs.
    static void SetBlockTouches(bool block);

    /// The GUI camera.
    Ref<Camera> Cam() const { return cam_; }
    void SetCam(Ref<Camera> camera);

    /// The colliders that have announced themselves. The dispatch does not depend on the list.
    const std::vector<Ref<ObserverCollider>>& ObserverClients() const { return observerClients_; }
    void AddClient(ObserverCollider& client);
    void RemoveClient(Ref<ObserverCollider> client);

    // These walk the running slots by index, and answer -1 at the end.
    int GetFirstTouch() const { return GetNextTouch(-1); }
    int GetNextTouch(int startTouch) const;
    int GetFirstNonMultiTouch() const { return GetNextNonMultiTouch(-1); }
    int GetNextNonMultiTouch(int startTouch) const;
    /// The slot of a finger that is in a group, or -1.
    int FindObserverMultiTouch(int fingerId) const;

    /// Releases every finger where it is.
    void EndAllTouches();

    /// Groups the slots with these indices. Null when every group is in use.
    ObserverMultiTouch* CreateMultiTouch(std::span<const int> touchesIdxs);
    void EndMultiTouch(ObserverMultiTouch& group) { group.EndMultiTouch(); }

    /// Of the willing colliders under a point of the screen, the one with the smallest z.
    Ref<ObserverCollider> DefaultHitTest(Vector3 screenPosition);
    Ref<ObserverCollider> HitTest(Vector3 screenPosition) override { return DefaultHitTest(screenPosition); }

    /// Logs how many touches and groups are running.
    void DebugLog() const;

    void OnNCTouchDown(ObserverTouch& touch) { NCTouchDown.Raise(touch); }
    void OnNCTouchUp(ObserverTouch& touch) { NCTouchUp.Raise(touch); }
    void OnNCBeginMove(ObserverTouch& touch) { NCBeginMove.Raise(touch); }
    void OnNCMoving(ObserverTouch& touch) { NCMoving.Raise(touch); }
    void OnNCEndMove(ObserverTouch& touch) { NCEndMove.Raise(touch); }

private:
    struct State {
        Ref<DragObserver> instance;
        int touchBlockCounter = 0;
    };

    void OnCreate() override;
    void OnFrame() override;

    void BecomeInstance();
    void FingerBegan(int systemId, const Touch& finger, bool collidersWereHeld);
    void FingerMoved(int systemId, const Touch& finger);
    /// Applies the rules for holding several colliders to the one under a new finger.
    bool MakeRoomFor(ObserverCollider& collider, bool collidersWereHeld);
    ObserverTouch* SlotOf(int fingerId);
    template <class Test>
    int FindRunning(int after, Test test) const;

    static RunLocal<State> state_;

    Ref<Camera> cam_;
    std::vector<Ref<ObserverCollider>> observerClients_;
    CastHit lastHit_;
};

}  // namespace game
