#include "game/ui/lists/slide_list.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/ui/layout/placement_manager.h"
#include "game/ui/touch/observer_collider.h"
#include "platform/render/camera.h"

namespace game {
namespace {

/// A touch that has moved no further than this, in units, may still be a tap.
constexpr float kDragThreshold = 2;

}  // namespace

void ListElement::OnCreate() {
    if (!boundsObject) boundsObject = Owner().Get<LayoutBounds>();
}

Vector2 ListElement::Size() const { return boundsObject ? boundsObject->GetBounds().Size().XY() : Vector2(); }

bool ListElement::IsDragged() const { return slideList && slideList->IsDragging(); }

void SlideList::OnCreate() {
    ListWindow::OnCreate();
    blockSlideWithOpenGL1_ = DevicePerformance::Instance().IsOpenGL1();
}

void SlideList::OnFirstFrame() {
    ListenTo(*Owner().Get<ObserverCollider>());
    if (createBlockingColliders) PlacementManager::Instance().WhenCameraLoaded(this, [this] { CreateBlockers(); });
    if (!manuallySetFirstElement) ReportFocus();
}

float SlideList::HalfView() const {
    const float aspect = PlacementManager::ScreenWidth() / PlacementManager::ScreenHeight();
    return PlacementManager::Instance().Cam()->orthographicSize * (alignment == Alignment::Horizontal ? aspect : 1);
}

void SlideList::MakeTouchable(Object& blocker) { blocker.Add<ObserverCollider>(); }

// ---- Filling

void SlideList::AddElement(ListElement& element) {
    Append(element);
    ResetSliderPlacement();
}

void SlideList::AddElementRange(std::vector<Ref<ListElement>> range) {
    for (const Ref<ListElement>& element : range) Append(*element);
    FinishRange();
}

void SlideList::AddElementRangeAsync(std::vector<Ref<ListElement>> range) {
    StartRoutine(AppendEachFrame(std::move(range)));
}

Routine SlideList::AppendEachFrame(std::vector<Ref<ListElement>> range) {
    for (const Ref<ListElement>& element : range) {
        if (element) Append(*element);
        co_await NextFrame();
    }
    FinishRange();
}

void SlideList::FinishRange() {
    aimedIndex_ = -1;
    ListCreated.Raise();
    if (manuallySetFirstElement) return;
    // A handler may have sent the list to the entry that it is to show: it goes there from the start. Put back at the
    // start after that, the list would show and report as focused its first entry instead, and a handler that keeps
    // the focused entry as the player's choice (the garage's vehicle list) would lose that choice.
    const int aimed = aimedIndex_;
    isAutoAnimatingList_ = false;
    ResetSliderPlacement();
    if (aimed >= 0) return SetCurrentElement(aimed);
    ReportFocus();
}

void SlideList::Append(ListElement& element) {
    Object& entry = element.Owner();
    element.slideList = this;
    const Vector2 size = element.Size();
    Adopt(entry, NextPlace(size));
    elementData.push_back({entry.LocalPosition(), entry.LocalPosition(), size, entry.LocalScale()});
    elements.emplace_back(element);
    UpdateTravel();

    for (const auto& collider : entry.GetAllInChildren<ObserverCollider>()) ListenTo(*collider);
    ElementAdded.Raise(element);
}

float SlideList::NextPlace(Vector2 size) const {
    if (IsPaged()) return PagePlace(Count());
    if (elementData.empty()) return 0;
    const ElementData& last = elementData.back();
    const float step = last.initialSize[Axis()] / 2 + elementMargin + size[Axis()] / 2;
    return last.currentLocalPosition[Axis()] + step * static_cast<float>(LayoutSign());
}

void SlideList::UpdateTravel() {
    const int axis = Axis();
    const float lastPlace = elementData.back().currentLocalPosition[axis];
    if (snapMode == SnapMode::CurrentPage) {
        TravelBetweenCenters(lastPlace);
        hasEnoughElementsForMovement_ = Count() > 1;
        return;
    }
    const float firstSize = elementData.front().initialSize[axis];
    const float lastSize = elementData.back().initialSize[axis];
    const float span = std::abs(elementData.front().currentLocalPosition[axis] - lastPlace);
    TravelBetweenEdges(lastPlace, firstSize, lastSize);
    hasEnoughElementsForMovement_ = span + firstSize + lastSize > visibleArea[axis];
}

void SlideList::ClearList() {
    currentPosition_[Axis()] = desiredPosition_[Axis()] = 0;
    elements.clear();
    elementData.clear();
    aimedIndex_ = -1;
    MoveElements();
    ListCleared.Raise();
}

// ---- The finger

void SlideList::ListenTo(ObserverCollider& collider) {
    collider.cancelOnExitCollider = false;
    collider.BeginMove.SubscribeUnique(this, &SlideList::HandleObserverColliderBeginMove);
    collider.Moving.SubscribeUnique(this, &SlideList::HandleObserverColliderMoving);
    collider.EndMove.SubscribeUnique(this, &SlideList::HandleObserverColliderEndMove);
    collider.TouchCancel.SubscribeUnique(this, &SlideList::HandleTouchCancel);
}

void SlideList::RemoveColliderEvents(ObserverCollider& collider) {
    for (auto* event : {&collider.BeginMove, &collider.Moving, &collider.EndMove, &collider.TouchCancel}) {
        event->UnsubscribeAll(this);
    }
}

void SlideList::DisconnectElementsColliders(ListElement& element) {
    for (const auto& collider : element.Owner().GetAllInChildren<ObserverCollider>()) RemoveColliderEvents(*collider);
}

void SlideList::HandleObserverColliderBeginMove(ObserverTouch& touch) {
    if (blockSlideWithOpenGL1_ || !hasEnoughElementsForMovement_) return;
    BeginDrag();
    aimedIndex_ = -1;
    isDragging_ = true;
    dragTouchId_ = touch.touchId;
    startingFocusedElement_ = CurrentIndex();
    BeginMove.Raise();
}

void SlideList::HandleObserverColliderMoving(ObserverTouch& touch) {
    if (blockSlideWithOpenGL1_ || !hasEnoughElementsForMovement_) return;
    Drag(touch.deltaWorldPosition);
    fingerDistance_ += touch.deltaWorldPosition[Axis()];
}

void SlideList::HandleObserverColliderEndMove(ObserverTouch&) {
    if (blockSlideWithOpenGL1_ || !hasEnoughElementsForMovement_) return;
    SnapList();
    isMoving_ = false;
    isAutoAnimatingList_ = true;
}

// A touch that is cancelled mid-drag, as when touches are blocked, reports no end of move. Without this the list would
// stay held for good: it would never snap, never report EndDrag, and the buttons disabled for the drag would stay so.
void SlideList::HandleTouchCancel(ObserverTouch& touch) {
    if (isMoving_ && touch.touchId == dragTouchId_) HandleObserverColliderEndMove(touch);
}

bool SlideList::IsDragging() const { return isDragging_ && std::abs(fingerDistance_) > kDragThreshold; }

void SlideList::OnAfterFrame() {
    if (isMoving_ || !isDragging_) return;
    isDragging_ = false;
    fingerDistance_ = 0;
    EndDrag.Raise();
}

void SlideList::SnapList() {
    if (snapMode == SnapMode::CurrentPage) {
        ClampPositionToPage();
    } else {
        ClampPositionToBounds();
    }
}

bool SlideList::ClampPositionToBounds() { return (IsPaged() || clampMovementBounds) && ClampTarget(); }

void SlideList::ClampPositionToPage() {
    if (ClampPositionToBounds() || elements.empty()) return;
    const int flick = FlickStep();
    const int wanted = flick == 0 ? CurrentIndex() : startingFocusedElement_ + flick;
    // A chained list flicked beyond an end stays on its end entry, as there is no entry further on to aim at; that
    // flick chose no entry, so it reports no snap.
    const int index = Clamp(wanted, 0, Count() - 1);
    AimAt(index);
    if (IsPaged() || index == wanted) Snapped.Raise(index);
}

// ---- Moving

int SlideList::CurrentIndex() const {
    if (elements.empty()) return 0;
    if (IsPaged()) return Clamp(-PageNumber() * LayoutSign(), 0, Count() - 1);
    // A wheel moves its entries; a list that slides together moves their parent, which is headed for the target.
    // Judged by the layout places alone, the entries of a strip never move, and its first would always be current.
    const float slid = slideMode == SlideMode::Together ? desiredPosition_[Axis()] : 0;
    const auto offCenter = [this, slid](const ElementData& data) {
        return std::abs(data.currentLocalPosition[Axis()] + slid);
    };
    return static_cast<int>(std::ranges::min_element(elementData, {}, offCenter) - elementData.begin());
}

void SlideList::AimAt(int index) {
    const int axis = Axis();
    // A page lies where its number puts it, so an empty paged list is aimed at its first page.
    if (IsPaged()) {
        desiredPosition_[axis] = -PagePlace(index);
        return;
    }
    const float place = At(elementData, index).currentLocalPosition[axis];
    if (slideMode == SlideMode::Together) {
        // Near an end the entry goes as far towards the middle as the list's travel allows.
        desiredPosition_[axis] = -place;
        ClampTarget();
    } else {
        desiredPosition_[axis] = currentPosition_[axis] - place;
    }
}

void SlideList::SetCurrentElement(int index, bool animate) {
    if (elements.empty() && !IsPaged()) return;
    const int aimed = Clamp(index, 0, Max(Count() - 1, 0));
    AimAt(aimed);
    isAutoAnimatingList_ = true;
    aimedIndex_ = animate ? aimed : -1;
    BeginMove.Raise();
    if (animate) return;
    currentPosition_[Axis()] = desiredPosition_[Axis()];
    MoveElements();
    ReportFocus();
}

void SlideList::SetCurrentElement(ListElement& element, bool animate) {
    const auto index = static_cast<int>(std::find(elements.begin(), elements.end(), &element) - elements.begin());
    if (index < Count() && index != CurrentIndex()) SetCurrentElement(index, animate);
}

void SlideList::SetDesiredPosition(Vector3 position) {
    desiredPosition_ = position;
    ClampPositionToBounds();
}

void SlideList::ResetSliderPlacement() {
    aimedIndex_ = -1;
    JumpToStart();
    ApplyPositionLerp();
    MoveElements();
}

void SlideList::UpdateElemetsPositions() {
    for (int i = 0; i < Count(); ++i) elements[i]->Owner().SetLocalPosition(At(elementData, i).currentLocalPosition);
}

void SlideList::ReportFocus() {
    if (!elements.empty()) FocusChange.Raise(*elements[CurrentIndex()]);
}

void SlideList::OnFrame() {
    ApplyPositionLerp();
    MoveElements();
}

void SlideList::ApplyPositionLerp() {
    const float distance = DistanceToTarget();
    isAnimating_ = distance > kArrivalDistance;
    EaseTowardsTarget(slideSpeed);
    if (isMoving_ || !isAutoAnimatingList_ || distance >= kFocusDistance) return;
    isAutoAnimatingList_ = false;
    // The entry that the list was sent to, even where the list's ends keep it from the middle.
    const int aimed = std::exchange(aimedIndex_, -1);
    if (aimed >= 0 && aimed < Count()) return FocusChange.Raise(*elements[aimed]);
    ReportFocus();
}

void SlideList::MoveElements() {
    if (slideMode == SlideMode::Wheel) {
        MoveListAsWheel();
    } else {
        MoveListTogether();
    }
}

REGISTER(ListElement, Component) { FIELDS(boundsObject, slideList); }

REGISTER_ENUM(SlideList::SlideMode, Together, Wheel);
REGISTER_ENUM(SlideList::SnapMode, None, CurrentPage);
REGISTER_ENUM(SlideList::ElementMovementBounds, ListBounds, Rotation);

REGISTER(SlideList, ListWindow) {
    FIELDS(slideMode, snapMode, movementBounds, clampMovementBounds, slideSpeed, scale, manuallySetFirstElement);
    METHODS(SwitchToElementByOne);
    type.Probe("CurrentIndex", &SlideList::CurrentIndex).Probe("IsAnimating", &SlideList::IsAnimating);
}

}  // namespace game
