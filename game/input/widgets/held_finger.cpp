/*
 * Follows one finger from the collider on which it landed. The collider's events set and clear the
 * finger's id, and WorldPosition looks that id up among the screen's touches.
 */
#include "game/input/widgets/held_finger.h"

#include "game/ui/touch/drag_observer.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace game {

void HeldFinger::Watch(const Object& object) {
    const Ref<ObserverCollider> collider = object.Get<ObserverCollider>();
    collider->TouchDown.Subscribe(this, [this](ObserverTouch& touch) {
        fingerId_ = touch.fingerId;
        position_ = touch.worldPosition;
        Grabbed.Raise();
    });
    collider->TouchUp.Subscribe(this, &HeldFinger::Release);
    collider->TouchCancel.Subscribe(this, &HeldFinger::Release);
}

void HeldFinger::Release() {
    // Forgotten first, so that a handler of Released already finds IsDown false.
    Forget();
    Released.Raise();
}

Vector2 HeldFinger::WorldPosition() {
    for (const Touch& touch : Input::Touches()) {
        // Without a held finger no touch matches, and the last position is returned.
        if (touch.fingerId != fingerId_) continue;
        position_ = DragObserver::Instance()->Cam()->ScreenToWorldPoint(Vector3(touch.position)).XY();
    }
    return position_;
}

}  // namespace game
