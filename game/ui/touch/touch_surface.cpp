/*
 * Finds the collider at creation and links its six touch events to virtual handlers at the first
 * frame, so a subclass overrides only what it needs.
 */
#include "game/ui/touch/touch_surface.h"

namespace game {

void TouchSurface::OnCreate() {
    if (!observerCollider) observerCollider = GetComponentCustom<ObserverCollider>();
}

void TouchSurface::OnFirstFrame() {
    // Checked here and not in OnCreate, so a collider assigned in between is still accepted.
    if (!observerCollider) Fail("a touch surface needs an ObserverCollider on its object or below it");
    observerCollider->TouchUp.Subscribe(this, &TouchSurface::HandleColliderTouchUp);
    observerCollider->TouchDown.Subscribe(this, &TouchSurface::HandleColliderTouchDown);
    observerCollider->TouchCancel.Subscribe(this, &TouchSurface::HandleColliderTouchCancel);
    observerCollider->BeginMove.Subscribe(this, &TouchSurface::HandleColliderBeginMove);
    observerCollider->Moving.Subscribe(this, &TouchSurface::HandleColliderMoving);
    observerCollider->EndMove.Subscribe(this, &TouchSurface::HandleColliderEndMove);
}

REGISTER(TouchSurface, Component) { FIELDS(observerCollider); }
REGISTER(GUIMember, TouchSurface) {}

}  // namespace game
