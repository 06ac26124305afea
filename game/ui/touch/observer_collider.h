#pragma once

#include "game/ui/touch/observer_touch.h"
#include "platform/input/touch_targets.h"

namespace game {

using ObserverColliderTouchEventHandler = Event<ObserverTouch&>;

/// Makes the collider on its object touchable, and passes on what the fingers that land there do.
class ObserverCollider : public Component, public TouchReceiver {
public:
    bool cancelOnExitCollider = true;  ///< A finger that slides off is cancelled.
    bool isMultitouch = false;         ///< Several fingers may hold it at once.
    /// It can be held beside other colliders, as the pedals are. A finger landing here cancels those on ordinary ones.
    bool multiColliderTouch = false;

    ObserverColliderTouchEventHandler TouchDown, TouchUp, TouchCancel, BeginMove, Moving, EndMove;
    /// The dispatcher times no clicks and gives no focus: these are raised only by whoever calls their raisers.
    ObserverColliderTouchEventHandler Click, DoubleClick, LongClick, FocusOn, FocusOff;

    bool HasFocus() const { return hasFocus_; }
    /// Whether it takes a finger whose ray has hit it. One that does not lets the finger through.
    bool HitTest(const CastHit&) const { return IsEnabled() && Owner().IsActive(); }
    bool TakesTouches() const override;

    // A derived collider overrides these to filter what its subscribers hear.
    virtual void OnTouchDown(ObserverTouch& touch) { TouchDown.Raise(touch); }
    virtual void OnTouchUp(ObserverTouch& touch) { TouchUp.Raise(touch); }
    virtual void OnTouchCancel(ObserverTouch& touch) { TouchCancel.Raise(touch); }
    virtual void OnBeginMove(ObserverTouch& touch) { BeginMove.Raise(touch); }
    virtual void OnMoving(ObserverTouch& touch) { Moving.Raise(touch); }
    virtual void OnEndMove(ObserverTouch& touch) { EndMove.Raise(touch); }
    virtual void OnClick(ObserverTouch& touch) { Click.Raise(touch); }
    virtual void OnDoubleClick(ObserverTouch& touch) { DoubleClick.Raise(touch); }
    virtual void OnLongClick(ObserverTouch& touch) { LongClick.Raise(touch); }
    virtual void OnFocusOn(ObserverTouch& touch);
    virtual void OnFocusOff(ObserverTouch& touch);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Register();

    bool hasFocus_ = false;
};

}  // namespace game
