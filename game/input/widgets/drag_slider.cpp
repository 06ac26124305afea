/*
 * Holds a slider dragged by its handle, and a collider that tells taps from drags. A touch sets
 * the slider's desired value and moves the handle at once; the reported value either follows
 * immediately or, with lerpValue on, trails behind in OnFrame until it is close enough. The
 * collider tracks how far the finger has strayed and decides which events reach its base class.
 */
#include "game/input/widgets/drag_slider.h"

#include "game/ui/layout/bounds_object.h"

namespace game {
namespace {

constexpr float kLerpBuffer = 0.0005f;  // A trailing value stops this close to the handle's.

}  // namespace

void DragSlider::OnFirstFrame() {
    TouchSurface::OnFirstFrame();
    SetValue(defaultValue);
}

void DragSlider::ReportValue(float value) {
    sliderValue_ = value;
    ValueChanged.Raise(value);
}

void DragSlider::SetValueWithoutEvent(float value) {
    // The bounds must be fresh before the handle is placed, since the slider may have moved since
    // the last touch.
    MeasureBounds();
    sliderValue_ = desiredValue_ = Clamp01(value);
    DrawBar();
    PlaceHandle(sliderValue_);
}

void DragSlider::SetValue(float value) {
    SetValueWithoutEvent(value);
    ReportValue(value);
}

void DragSlider::HandleColliderTouchDown(ObserverTouch& touch) {
    isTrailing_ = lerpValue;
    lastRealTime_ = Time::RealNowExact();
    MeasureBounds();
    // The bar is drawn at once too, so that a tap never leaves it showing the old value.
    HandleSliderMove(Vector3(touch.worldPosition));
}

void DragSlider::HandleColliderMoving(ObserverTouch& touch) {
    HandleSliderMove(Vector3(touch.worldPosition));
    if (!lerpValue || isTrailing_ || std::abs(sliderValue_ - desiredValue_) <= kLerpBuffer) return;
    // The share is counted from the last step, so a value that had come to rest a while ago catches up at once.
    isTrailing_ = true;
}

void DragSlider::HandleSliderMove(Vector3 touchPosition) {
    // With bounds from 2 to 6 along the axis, a touch at 3 gives 0.25.
    desiredValue_ = InverseLerp(bounds_.Min()[Axis()], bounds_.Max()[Axis()], touchPosition[Axis()]);
    PlaceHandle(desiredValue_);
    // With lerpValue on, reporting and drawing are left to OnFrame.
    if (lerpValue) return;
    ReportValue(desiredValue_);
    DrawBar();
}

void DragSlider::OnFrame() {
    if (!isTrailing_) return;
    // The share is of the real time since the last step, or since the finger came down.
    const double now = Time::RealNowExact();
    // With a lerpSpeed of 5 and 0.02 s gone by, the share is 0.1, so a value of 0.2 on its way to
    // 0.7 becomes 0.25.
    ReportValue(Lerp(sliderValue_, desiredValue_, static_cast<float>(now - lastRealTime_) * lerpSpeed));
    DrawBar();
    isTrailing_ = std::abs(sliderValue_ - desiredValue_) >= kLerpBuffer;
    lastRealTime_ = now;
}

void DragSlider::MeasureBounds() {
    if (!slideBounds) slideBounds = Owner().Get<BoundsObject>();
    bounds_ = slideBounds->GetBounds();
}

void DragSlider::PlaceHandle(float value) {
    Vector3 position = sliderHandle->Position();
    // Only the coordinate along the axis changes, so the handle keeps its depth and its place
    // across the bar.
    position[Axis()] = Lerp(bounds_.Min()[Axis()], bounds_.Max()[Axis()], value);
    sliderHandle->SetPosition(position);
}

void DragSlider::DrawBar() {
    if (!currentValueBar) return;
    Vector3 scale = currentValueBar->LocalScale();
    scale[Axis()] = sliderValue_;
    currentValueBar->SetLocalScale(scale);
}

bool ExtendedObserverCollider::IsGestureTap(const ObserverTouch& touch) {
    MeasureDistance(touch);
    return !requirePreciseTap || sqrDistance_ < movementDistanceClose * movementDistanceClose;
}

void ExtendedObserverCollider::MeasureDistance(const ObserverTouch& touch) {
    if (!requirePreciseTap) return;
    // The largest distance is kept, so a finger that strays and comes back still does not count as
    // a tap.
    sqrDistance_ = Max(sqrDistance_, (touch.worldPosition - touch.startWorldPosition).LengthSquared());
}

void ExtendedObserverCollider::OnTouchDown(ObserverTouch& touch) {
    sqrDistance_ = 0;
    isMoving_ = false;
    ObserverCollider::OnTouchDown(touch);
}

void ExtendedObserverCollider::OnBeginMove(ObserverTouch& touch) {
    if (PassesMoves(touch)) ObserverCollider::OnBeginMove(touch);
}

void ExtendedObserverCollider::OnMoving(ObserverTouch& touch) {
    if (!PassesMoves(touch)) return;
    // When precise taps are required, the first move let through begins the drag and cancels the
    // press; only later ones are passed on as moves.
    if (!requirePreciseTap || std::exchange(isMoving_, true)) return ObserverCollider::OnMoving(touch);
    ObserverCollider::OnBeginMove(touch);
    ObserverCollider::OnTouchCancel(touch);
}

void ExtendedObserverCollider::OnEndMove(ObserverTouch& touch) {
    if (PassesMoves(touch)) ObserverCollider::OnEndMove(touch);
}

void ExtendedObserverCollider::OnTouchUp(ObserverTouch& touch) {
    // Once a drag has cancelled the press, a release that is no tap is held back. Without
    // requirePreciseTap each release counts as a tap and goes through.
    if (IsGestureTap(touch) || !isMoving_) ObserverCollider::OnTouchUp(touch);
}

REGISTER(DragSlider, TouchSurface) {
    FIELDS(sliderHandle, currentValueBar, defaultValue, slideBounds, alignment, lerpValue, lerpSpeed);
    type.Probe("value", &DragSlider::Value);
}

REGISTER(ExtendedObserverCollider, ObserverCollider) { FIELDS(requirePreciseTap, movementDistanceClose); }

}  // namespace game
