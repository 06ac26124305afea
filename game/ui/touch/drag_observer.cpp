#include "game/ui/touch/drag_observer.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace game {
namespace {

/// The `systemTouchId` of a touch that the dispatcher ends itself.
constexpr int kNoSystemTouch = -1;

}  // namespace

RunLocal<DragObserver::State> DragObserver::state_;

Ref<DragObserver> DragObserver::Instance() {
    if (!state_->instance) {
        if (const auto found = Find::First<DragObserver>()) found->BecomeInstance();
    }
    return state_->instance;
}

void DragObserver::SetBlockTouches(bool block) {
    state_->touchBlockCounter = Max(0, state_->touchBlockCounter + (block ? 1 : -1));
}

void DragObserver::SetCam(Ref<Camera> camera) {
    cam_ = camera;
    if (cam_ && state_->instance == this) CameraAssigned->Raise();
}

void DragObserver::OnCreate() {
    if (!state_->instance) BecomeInstance();
}

void DragObserver::BecomeInstance() {
    Input::SetMultiTouchEnabled(enableMultitouch);
    for (int i = 0; i < kMaxTouchCount; ++i) {
        touches[i].touchId = multiTouches[i].multiTouchId = i;
        touches[i].observer = multiTouches[i].observer = this;
    }
    hitTestDelegate = this;
    state_->instance = this;

    const bool hadCamera = static_cast<bool>(cam_);
    InstanceLoaded->Raise();
    if (hadCamera) CameraAssigned->Raise();
}

void DragObserver::AddClient(ObserverCollider& client) {
    const Ref<ObserverCollider> added = client;
    if (std::ranges::find(observerClients_, added) == observerClients_.end()) observerClients_.push_back(added);
}

void DragObserver::RemoveClient(Ref<ObserverCollider> client) {
    if (client) std::erase(observerClients_, client);
}

template <class Test>
int DragObserver::FindRunning(int after, Test test) const {
    for (int i = Max(after + 1, 0); i < kMaxTouchCount; ++i) {
        if (touches[i].running && test(touches[i])) return i;
    }
    return -1;
}

int DragObserver::GetNextTouch(int startTouch) const {
    return FindRunning(startTouch, [](const ObserverTouch&) { return true; });
}

int DragObserver::GetNextNonMultiTouch(int startTouch) const {
    return FindRunning(startTouch, [](const ObserverTouch& touch) { return !touch.multiTouch; });
}

int DragObserver::FindObserverMultiTouch(int fingerId) const {
    return FindRunning(-1, [&](const ObserverTouch& touch) { return touch.multiTouch && touch.fingerId == fingerId; });
}

ObserverTouch* DragObserver::SlotOf(int fingerId) {
    const int slot = FindRunning(-1, [&](const ObserverTouch& touch) { return touch.fingerId == fingerId; });
    return slot < 0 ? nullptr : &touches[slot];
}

void DragObserver::EndAllTouches() {
    for (ObserverTouch& touch : touches) {
        // A release whose handler ends all touches must not be reported again.
        if (touch.running && !touch.isEnding_) touch.EndTouch(kNoSystemTouch, touch.position);
    }
}

ObserverMultiTouch* DragObserver::CreateMultiTouch(std::span<const int> touchesIdxs) {
    const auto group = std::ranges::find(multiTouches, false, &ObserverMultiTouch::running);
    if (group == multiTouches.end()) return nullptr;
    group->CreateMultiTouch();
    group->touchCount = 0;
    for (const int index : touchesIdxs) {
        ObserverTouch& member = At(touches, index);
        member.multiTouch = true;
        member.multiTouchId = group->multiTouchId;
        At(group->touches, group->touchCount) = &member;
        ++group->touchCount;
    }
    return &*group;
}

Ref<ObserverCollider> DragObserver::DefaultHitTest(Vector3 screenPosition) {
    auto hits =
        Physics::RaycastAll(cam_->ScreenPointToRay(screenPosition.XY()), rayDepth, layerMask, Triggers::Include);
    std::ranges::stable_sort(hits, {}, [](const CastHit& hit) { return hit.point.z; });
    for (const CastHit& hit : hits) {
        const auto collider = hit.collider->Owner().Get<ObserverCollider>();
        if (!collider || !collider->HitTest(hit)) continue;
        lastHit_ = hit;
        return collider;
    }
    return nullptr;
}

void DragObserver::DebugLog() const {
    Log::Info("Touches: {}; MultiTouches: {}", std::ranges::count(touches, true, &ObserverTouch::running),
              std::ranges::count(multiTouches, true, &ObserverMultiTouch::running));
}

void DragObserver::OnFrame() {
    if (state_->instance != this || !cam_) return;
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
            if (ObserverTouch* touch = SlotOf(finger.fingerId)) touch->EndTouch(i, Vector3(finger.position));
        }
    }
}

void DragObserver::FingerBegan(int systemId, const Touch& finger, bool collidersWereHeld) {
    const auto slot = std::ranges::find(touches, false, &ObserverTouch::running);
    if (BlockTouches() || slot == touches.end()) return;

    const Vector3 position(finger.position);
    Ref<ObserverCollider> collider = hitTestDelegate->HitTest(position);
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
    return collider.isMultitouch ||
           FindRunning(-1, [&](const ObserverTouch& other) { return other.touchCollider == &collider; }) < 0;
}

void DragObserver::FingerMoved(int systemId, const Touch& finger) {
    ObserverTouch* touch = SlotOf(finger.fingerId);
    if (!touch) return;

    const Vector3 position(finger.position);
    const Ref<ObserverCollider> held = touch->touchCollider;
    if (held && held->cancelOnExitCollider && hitTestDelegate->HitTest(position) != held) {
        touch->EndTouch(systemId, position, false);
    } else {
        touch->MoveTouch(systemId, position);
    }
}

REGISTER(DragObserver, Component) {
    FIELDS(layerMask, enableMultitouch, rayDepth).Property("cam", &DragObserver::Cam, &DragObserver::SetCam);
}

}  // namespace game
