#pragma once

#include <span>

#include "common/touch_slot.h"
#include "platform/physics/collider.h"

namespace common {

/// Decides which collider owns a finger.
template <class Receiver>
class TouchHitTest {
public:
    virtual ~TouchHitTest() = default;
    /// The collider that would own a finger at a point of the screen, if any.
    virtual Ref<Receiver> HitTest(Vector3 screenPosition) = 0;
};

/// The camera through which a dispatcher sees its GUI.
class TouchView : public Component {
public:
    LayerMask layerMask;  ///< The layers whose colliders can be touched.
    bool enableMultitouch = true;
    float rayDepth = 300;  ///< How far from the camera a collider can be touched.

    Ref<Camera> Cam() const { return cam_; }
    virtual void SetCam(Ref<Camera> camera) { cam_ = camera; }
    Vector2 ToWorld(Vector3 screenPosition) const;

protected:
    /// What lies under a point of the screen, the smallest z first.
    std::vector<CastHit> HitsAt(Vector3 screenPosition) const;

private:
    Ref<Camera> cam_;
};

/// The slots, groups and hit test of a dispatcher. Which finger gets which collider is up to `Self`.
template <class Self, class Slot, class Receiver>
class TouchDispatcher : public TouchView, public TouchHitTest<Receiver> {
public:
    using Group = TouchGroup<Slot, Self>;

    static constexpr int MaxTouchCount = kMaxTouchCount;

    Ref<TouchHitTest<Receiver>> hitTestDelegate;  ///< The dispatcher itself, unless it is replaced.
    std::function<void()> dispatchDelegate;       ///< Called before a new finger is reported; it may form a group.

    /// For fingers on no collider.
    Event<Slot&> NCTouchDown, NCTouchUp, NCBeginMove, NCMoving, NCEndMove;

    std::array<Slot, kMaxTouchCount> touches;
    std::array<Group, kMaxTouchCount> multiTouches;

    /// The colliders that have announced themselves. The dispatch does not depend on the list.
    const std::vector<Ref<Receiver>>& ObserverClients() const { return observerClients_; }
    void AddClient(Ref<Receiver> client) {
        if (std::ranges::find(observerClients_, client) == observerClients_.end()) observerClients_.push_back(client);
    }
    void RemoveClient(Ref<Receiver> client) {
        if (client) std::erase(observerClients_, client);
    }

    // These answer the index of a slot or a group, or -1.
    int GetFirstTouch() const { return GetNextTouch(-1); }
    int GetNextTouch(int startTouch) const {
        return FindRunning(startTouch, [](const Slot&) { return true; });
    }
    int GetFirstNonMultiTouch() const { return GetNextNonMultiTouch(-1); }
    int GetNextNonMultiTouch(int startTouch) const {
        return FindRunning(startTouch, [](const Slot& touch) { return !touch.multiTouch; });
    }
    int FindObserverTouch(int fingerId) const {
        return FindRunning(-1, [&](const Slot& touch) { return touch.fingerId == fingerId; });
    }
    int FindObserverTouch(Ref<Receiver> collider) const {
        return FindRunning(-1, [&](const Slot& touch) { return collider && touch.touchCollider == collider; });
    }
    int FindObserverMultiTouch(int fingerId) const {
        return FindRunning(-1, [&](const Slot& touch) { return touch.multiTouch && touch.fingerId == fingerId; });
    }
    int FindAvailableTouch() const { return FindIdle(touches); }
    int FindAvailableMultiTouch() const { return FindIdle(multiTouches); }

    /// Groups the slots with these indices. Null when every group is in use.
    Group* CreateMultiTouch(std::span<const int> touchesIdxs) {
        const int free = FindAvailableMultiTouch();
        if (free < 0) return nullptr;
        Group& group = multiTouches[free];
        group.CreateMultiTouch();
        group.touchCount = 0;
        for (const int index : touchesIdxs) {
            Slot& member = At(touches, index);
            member.multiTouch = true;
            member.multiTouchId = group.multiTouchId;
            At(group.touches, group.touchCount) = &member;
            ++group.touchCount;
        }
        return &group;
    }
    void EndMultiTouch(Group& group) { group.EndMultiTouch(); }

    /// Of the willing colliders under a point of the screen, the one with the smallest z.
    Ref<Receiver> DefaultHitTest(Vector3 screenPosition);
    Ref<Receiver> HitTest(Vector3 screenPosition) override { return DefaultHitTest(screenPosition); }

    /// Logs how many touches and groups are running.
    void DebugLog() const {
        Log::Info("Touches: {}; MultiTouches: {}", std::ranges::count(touches, true, &Slot::running),
                  std::ranges::count(multiTouches, true, &Group::running));
    }

    void OnNCTouchDown(Slot& touch) { NCTouchDown.Raise(touch); }
    void OnNCTouchUp(Slot& touch) { NCTouchUp.Raise(touch); }
    void OnNCBeginMove(Slot& touch) { NCBeginMove.Raise(touch); }
    void OnNCMoving(Slot& touch) { NCMoving.Raise(touch); }
    void OnNCEndMove(Slot& touch) { NCEndMove.Raise(touch); }

protected:
    void PrepareSlots() {
        for (int i = 0; i < kMaxTouchCount; ++i) {
            touches[i].touchId = multiTouches[i].multiTouchId = i;
            touches[i].observer = multiTouches[i].observer = static_cast<Self*>(this);
        }
        hitTestDelegate = this;
    }

    /// The running slot of a finger, or null.
    Slot* SlotOf(int fingerId) {
        const int slot = FindObserverTouch(fingerId);
        return slot < 0 ? nullptr : &touches[slot];
    }

    template <class Test>
    int FindRunning(int after, Test test) const {
        for (int i = Max(after + 1, 0); i < kMaxTouchCount; ++i) {
            if (touches[i].running && test(touches[i])) return i;
        }
        return -1;
    }

    CastHit lastHit_;  ///< Of the last hit test that found a collider.

private:
    template <class Record>
    static int FindIdle(const std::array<Record, kMaxTouchCount>& records) {
        const auto idle = std::ranges::find(records, false, &Record::running);
        return idle == records.end() ? -1 : static_cast<int>(idle - records.begin());
    }

    std::vector<Ref<Receiver>> observerClients_;
};

template <class Self, class Slot, class Receiver>
Ref<Receiver> TouchDispatcher<Self, Slot, Receiver>::DefaultHitTest(Vector3 screenPosition) {
    for (const CastHit& hit : HitsAt(screenPosition)) {
        const auto collider = hit.collider->Owner().template Get<Receiver>();
        if (!collider || !collider->HitTest(hit)) continue;
        lastHit_ = hit;
        return collider;
    }
    return nullptr;
}

}  // namespace common
