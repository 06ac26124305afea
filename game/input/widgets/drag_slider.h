#pragma once

#include "common/alignment.h"
#include "game/ui/touch/touch_surface.h"

namespace game {

class BoundsObject;

/// A slider from 0 to 1 whose handle the finger drags. It runs on real time, so it works while the game is paused.
class DragSlider : public TouchSurface {
public:
    Ref<Object> sliderHandle;
    Ref<Object> currentValueBar;  ///< Scaled to the value along the axis; may be left out.
    float defaultValue = 1;
    Ref<BoundsObject> slideBounds;  ///< The box in which the handle moves. None: the one on this object.
    Alignment alignment = Alignment::Horizontal;
    bool lerpValue = false;  ///< The value trails the handle.
    float lerpSpeed = 8;     ///< Per second.

    Event<float> ValueChanged;

    float Value() const { return sliderValue_; }
    /// Stores and announces a value, and leaves the handle where it is.
    void ReportValue(float value);
    /// Moves the handle and the bar to a value, which is clamped.
    void SetValueWithoutEvent(float value);
    /// The same, and then reports the value as it was given.
    void SetValue(float value);
    /// Moves the handle towards a world position, as a finger does.
    void HandleSliderMove(Vector3 touchPosition);

    void HandleColliderTouchDown(ObserverTouch& touch) override;
    void HandleColliderMoving(ObserverTouch& touch) override;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    int Axis() const { return static_cast<int>(alignment); }
    void MeasureBounds();
    void PlaceHandle(float value);
    void DrawBar();

    float sliderValue_ = 0;
    float desiredValue_ = 0;  ///< The value under the handle.
    bool isTrailing_ = false;
    double lastRealTime_ = 0;  ///< Of the last step of the trailing value.
    Bounds bounds_;
};

/// A touch collider that tells taps from drags. A finger that strays too far cancels its tap and starts a drag, whose
/// lifting is not reported as a touch up.
class ExtendedObserverCollider : public ObserverCollider {
public:
    bool requirePreciseTap = true;    ///< Off: everything is passed on, as by the base.
    float movementDistanceClose = 5;  ///< How far a tap may stray, in world units.

    bool IsGestureTap(const ObserverTouch& touch);
    /// Notes how far the finger is from where it landed.
    void MeasureDistance(const ObserverTouch& touch);

    void OnTouchDown(ObserverTouch& touch) override;
    void OnBeginMove(ObserverTouch& touch) override;
    void OnMoving(ObserverTouch& touch) override;
    void OnEndMove(ObserverTouch& touch) override;
    void OnTouchUp(ObserverTouch& touch) override;

private:
    bool PassesMoves(const ObserverTouch& touch) { return !requirePreciseTap || !IsGestureTap(touch); }

    bool isMoving_ = false;
    float sqrDistance_ = 0;  ///< The farthest that this touch has strayed, squared.
};

}  // namespace game
