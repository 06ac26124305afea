#pragma once

#include "common/touch_dispatcher.h"
#include "sdk/gui/observer_collider_qxgui.h"

namespace sdk {

using ObserverMultiTouchQXGUI = TouchGroup<ObserverTouchQXGUI, DragObserverQXGUI>;
using IDragObserverHitTestQXGUI = TouchHitTest<ObserverColliderQXGUI>;

/// The touch dispatcher of the SDK's GUI. It gives each new finger to the frontmost `ObserverColliderQXGUI` under it,
/// and reports to that one until the finger lifts. Whoever makes it sets its camera and its `layerMask`.
class DragObserverQXGUI : public TouchDispatcher<DragObserverQXGUI, ObserverTouchQXGUI, ObserverColliderQXGUI> {
public:
    /// The slot that the emulated mouse uses.
    static constexpr int MouseTouchIndex = MaxTouchCount - 1;

    bool emulateMouse = false;  ///< Follows the mouse while no finger is down. Only in the editor.

    /// The one in the loaded scenes; absent when there is none.
    static Ref<DragObserverQXGUI> Instance();

    /// A finger that lands while touches are blocked is ignored until it lifts. Those that are down carry on.
    bool BlockTouches() const { return blockTouches_; }
    void SetBlockTouches(bool block) { blockTouches_ = block; }

    /// The lowest running slot that belongs to a group and follows that finger, or -1.
    int FindObserverMultiTouchQXGUI(int fingerId) const { return FindObserverMultiTouch(fingerId); }

    /// Of the emulated mouse: 0 for the left button, 1 for the right one, and -1 after the release.
    int MouseButton() const { return mouseButton_; }

private:
    void OnCreate() override;
    void OnFrame() override;

    void FingerBegan(int systemId, int fingerId, Vector3 position);
    /// Moves a touch, or cancels it when it has left a collider that minds.
    void Follow(ObserverTouchQXGUI& touch, int systemId, Vector3 position);
    void FollowMouse();

    bool blockTouches_ = false;
    int mouseButton_ = 0;
};

}  // namespace sdk
