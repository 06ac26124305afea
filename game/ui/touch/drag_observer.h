#pragma once

#include "common/touch_dispatcher.h"
#include "game/ui/touch/observer_collider.h"

namespace platform {
struct Touch;
}

namespace game {

using IDragObserverHitTest = TouchHitTest<ObserverCollider>;

/// The touch dispatcher of the game's GUI. It gives each new finger to the frontmost `ObserverCollider` under it, and
/// reports to that one until the finger lifts. Fingers on no collider are reported by the "NC" events.
class DragObserver : public TouchDispatcher<DragObserver, ObserverTouch, ObserverCollider> {
public:
    /// A dispatcher has become the instance.
    static inline StaticEvent<> InstanceLoaded;
    /// The instance has got its camera, or has become the instance with one.
    static inline StaticEvent<> CameraAssigned;

    /// The dispatcher of the loaded scenes; absent when there is none.
    static Ref<DragObserver> Instance();

    /// While touches are blocked no new finger is followed, and one that is down ends as cancelled.
    static bool BlockTouches() { return state_->touchBlockCounter > 0; }
    /// True adds one block and false takes one away, so call it in pairs.
    static void SetBlockTouches(bool block);

    void SetCam(Ref<Camera> camera) override;

    /// Releases every finger where it is.
    void EndAllTouches();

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

    static RunLocal<State> state_;
};

}  // namespace game
