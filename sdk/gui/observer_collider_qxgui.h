#pragma once

#include "common/touch_slot.h"

namespace sdk {

class DragObserverQXGUI;
class ObserverColliderQXGUI;

/// A finger on the SDK's GUI.
class ObserverTouchQXGUI : public TouchSlot<ObserverTouchQXGUI, ObserverColliderQXGUI, DragObserverQXGUI> {
public:
    /// Whether the collider hears of this touch.
    bool SendMessage() const { return !IsSilencedByGroup(); }

private:
    friend TouchSlot;

    void EndOnCollider();
};

/// Makes the collider on its object touchable, and passes on what the fingers that land there do.
class ObserverColliderQXGUI : public TouchEvents<ObserverTouchQXGUI> {
public:
    using ObserverColliderTouchEventHandler = Event<ObserverTouchQXGUI&>;

    bool registerInAreaOnly = true;  ///< A finger that slides off is cancelled.

    // Free for clients; the toolkit reads none of them.
    bool isDraggable = false;
    bool isDragging = false;
    Vector3 colliderSize;
    Vector3 colliderPos;
    Any userData;

    bool TakesTouches() const override;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

/// Tells taps from drags. A press that stays near its start is heard as TouchDown and TouchUp. One that goes further is
/// heard as BeginMove and TouchCancel at that moment, then Moving, and EndMove without TouchUp.
class ExtendedObserverColliderQXGUI : public ObserverColliderQXGUI {
public:
    bool requirePreciseTap = true;    ///< Without it every press is a tap, whose moves are heard as Moving alone.
    float movementDistanceClose = 5;  ///< In world units.

    /// Whether the press has never been as far as `movementDistanceClose` from its start.
    bool IsGestureTap(const ObserverTouchQXGUI& touch);
    void MeasureDistance(const ObserverTouchQXGUI& touch);

    void OnTouchDown(ObserverTouchQXGUI& touch) override;
    void OnBeginMove(ObserverTouchQXGUI& touch) override;
    void OnMoving(ObserverTouchQXGUI& touch) override;
    void OnEndMove(ObserverTouchQXGUI& touch) override;
    void OnTouchUp(ObserverTouchQXGUI& touch) override;

private:
    float sqrDistance_ = 0;
    bool isMoving_ = false;  ///< The press has turned into a drag.
};

}  // namespace sdk
