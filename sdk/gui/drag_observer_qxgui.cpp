/*
 * Turns fingers, and in the editor the mouse, into touches kept in slots. Each frame a new finger
 * is hit-tested and given a slot, while a known one is moved or ended through the slot that
 * carries its finger id. The mouse comes last and acts as one more touch, in a slot of its own
 * choice and without a system index.
 */
#include "sdk/gui/drag_observer_qxgui.h"

#include "platform/debug_gui/debug_gui.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "sdk/gui/util_qxgui.h"

namespace sdk {

Ref<DragObserverQXGUI> DragObserverQXGUI::Instance() {
    static RunLocal<Ref<DragObserverQXGUI>> instance;
    // A missing observer is not remembered, so each call searches again until there is one.
    if (!*instance) *instance = Find::First<DragObserverQXGUI>();
    return *instance;
}

void DragObserverQXGUI::OnCreate() {
    Input::SetMultiTouchEnabled(enableMultitouch);
    PrepareSlots();
    emulateMouse = emulateMouse && UtilQXGUI::IsInEditor();
}

void DragObserverQXGUI::OnFrame() {
    if (!Cam()) return;
    const std::vector<Touch>& fingers = Input::Touches();
    for (int i = 0; i < std::ssize(fingers); ++i) {
        const Touch finger = fingers[i];
        const Vector3 position(finger.position);
        if (finger.phase == TouchPhase::Began) {
            // The index can differ from frame to frame, so slots are found by finger id and the
            // current index is handed along.
            FingerBegan(i, finger.fingerId, position);
        } else if (ObserverTouchQXGUI* touch = SlotOf(finger.fingerId)) {
            if (finger.phase == TouchPhase::Moved) Follow(*touch, i, position);
            if (!finger.IsDown()) touch->EndTouch(i, position);
        }
    }
    if (emulateMouse) FollowMouse();
}

void DragObserverQXGUI::FingerBegan(int systemId, int fingerId, Vector3 position) {
    const int slot = FindAvailableTouch();
    if (blockTouches_ || slot < 0) return;
    Ref<ObserverColliderQXGUI> collider = hitTestDelegate->HitTest(position);
    // A second finger on a collider that takes only one still occupies a slot, but holds nothing.
    if (FindObserverTouch(collider) >= 0 && !collider->isMultitouch) collider = nullptr;
    touches[slot].BeginTouch(fingerId, systemId, position, collider, lastHit_);
}

void DragObserverQXGUI::Follow(ObserverTouchQXGUI& touch, int systemId, Vector3 position) {
    const Ref<ObserverColliderQXGUI> held = touch.touchCollider;
    // The hit test asks for the frontmost collider, so one that slides in front ends the touch as
    // well.
    if (held && held->registerInAreaOnly && hitTestDelegate->HitTest(position) != held) {
        touch.EndTouch(systemId, position, false);
    } else {
        touch.MoveTouch(systemId, position);
    }
}

void DragObserverQXGUI::FollowMouse() {
    ObserverTouchQXGUI& mouse = touches[MouseTouchIndex];
    // A real finger can occupy this slot too; the missing system index tells the mouse's touch
    // from it.
    const bool isHeld = mouse.running && mouse.systemTouchId == kNoSystemTouch;
    const Vector3 position(Input::MousePosition());

    // A release counts wherever and whenever it comes, or the touch would go on dragging.
    if (isHeld && (Input::WentUp(Key::MouseLeft) || Input::WentUp(Key::MouseRight))) {
        mouse.EndTouch(kNoSystemTouch, position);
        // Reset after the end is reported, so that the button can still be read during `EndTouch`.
        mouseButton_ = -1;
        return;
    }

    const bool isOnScreen = UtilQXGUI::Contains({0, 0, Screen::Size().x, Screen::Size().y}, position.XY());
    // Under these conditions no mouse touch begins, and one that is held stays where it is until
    // its release.
    if (!Input::Touches().empty() || blockTouches_ || DebugGui::HoldsPointer() || !isOnScreen) return;
    if (isHeld) {
        // Its collider may have gone from under a mouse that stands still.
        const Ref<ObserverColliderQXGUI> held = mouse.touchCollider;
        if (held && held->registerInAreaOnly && hitTestDelegate->HitTest(position) != held) {
            mouse.EndTouch(kNoSystemTouch, position, false);
        } else if (position != mouse.position) {
            mouse.MoveTouch(kNoSystemTouch, position);
        }
    } else if (Input::WentDown(Key::MouseLeft) || Input::WentDown(Key::MouseRight)) {
        const Ref<ObserverColliderQXGUI> collider = hitTestDelegate->HitTest(position);
        // Set before the touch begins, so that it is current during `BeginTouch`. The left button
        // wins if both go down in one frame.
        mouseButton_ = Input::WentDown(Key::MouseLeft) ? 0 : 1;
        mouse.BeginTouch(0, kNoSystemTouch, position, collider, lastHit_);
    }
}

REGISTER(DragObserverQXGUI, TouchView) { FIELDS(emulateMouse); }

}  // namespace sdk
