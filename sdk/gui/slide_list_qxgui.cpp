/*
 * Implements a list that is dragged along one axis and eases to a target position. Adding an entry
 * places it after the last, widens the travel and listens to its colliders, so a drag may begin on
 * any entry. Handlers for the drag set the target, and Step moves the list towards it and reports
 * the focus as it gets near. The hider shows the entries when a move begins and settles them when
 * the focus is reported, and the clipping class keeps failures within its frame.
 */
#include "sdk/gui/slide_list_qxgui.h"

#include "platform/physics/collider.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/gui/observer_collider_qxgui.h"
#include "sdk/gui/placement_manager_qxgui.h"
#include "sdk/gui/util_qxgui.h"

namespace sdk {

void ListElementQXGUI::Init() {
    // Measured on the first call only; when the content changes size, CalculateBounds has to be
    // called directly.
    if (!std::exchange(isInitialized_, true)) CalculateBounds();
}

void ListElementQXGUI::CalculateBounds() { bounds = UtilQXGUI::CalculateObjectBounds(Owner()); }

void SlideListQXGUI::OnFirstFrame() {
    ListenTo(*Owner().Get<ObserverColliderQXGUI>());
    if (createBlockingColliders) CreateBlockers();
    OnFocusChange();
}

float SlideListQXGUI::HalfView() const { return PlacementManagerQXGUI::Instance().HalfView()[Axis()]; }

void SlideListQXGUI::MakeTouchable(Object& blocker) { blocker.Add<ObserverColliderQXGUI>(); }

void SlideListQXGUI::FitBlockers() {
    constexpr float kBlockerDepth = -0.9f;  // In front of the entries.
    const int along = Axis();
    const int across = 1 - along;
    const float half = HalfView();
    const float place = Owner().LocalPosition()[along];
    const float window = visibleArea[along];
    // The first blocker goes on the negative side and the second on the positive one, as the sign
    // flips at the end of each pass.
    float side = -1;
    for (const Ref<BoxCollider>& blocker : Blockers()) {
        // A window that reaches past the screen's edge gets a strip of negative length on that side: the box then
        // covers only the part of the window that lies off the screen.
        const float length = half - side * place - window / 2;
        Vector3 size;
        size[along] = length;
        size[across] = visibleArea[across];
        Vector3 position(0, 0, kBlockerDepth);
        // With half 6, place 1 and window 8, the negative strip is 6 + 1 - 4 = 3 long and centered
        // at -5.5. It covers -7 to -4 around the list, which is -6 to -3 on the screen: from the
        // edge to the window.
        position[along] = side * (length + window) / 2;
        blocker->SetSize(size);
        blocker->Owner().SetLocalPosition(position);
        side = -side;
    }
}

void SlideListQXGUI::AddElement(ListElementQXGUI& element) {
    // Computed before the entry is appended, because NextPlace takes the last entry and the count
    // as they were. UpdateTravel in turn needs the new entry in the list.
    const float place = NextPlace(element);
    Adopt(element.Owner(), place);
    elements.emplace_back(element);
    UpdateTravel(place);
    for (const auto& collider : element.Owner().GetAllInChildren<ObserverColliderQXGUI>()) ListenTo(*collider);
    // Each added entry sends the list back to its start, so entries are best added before the user
    // scrolls.
    JumpToStart();
    Step();
    ElementAdded.Raise(element);
}

float SlideListQXGUI::NextPlace(const ListElementQXGUI& element) const {
    if (snapMode == SnapMode::CurrentPage) return PagePlace(static_cast<int>(elements.size()));
    if (snapMode == SnapMode::None || elements.empty()) return 0;
    const ListElementQXGUI& last = *elements.back();
    // Half of each neighbour plus the margin: sizes 4 and 2 with margin 1 put the centers 4 apart.
    // LayoutSign then decides in which direction.
    const float step = (last.Size()[Axis()] + element.Size()[Axis()]) / 2 + elementMargin;
    return last.Owner().LocalPosition()[Axis()] + step * static_cast<float>(LayoutSign());
}

void SlideListQXGUI::UpdateTravel(float lastPlace) {
    // Without snapping neither branch applies, and both the travel and the movement flag keep
    // their values.
    if (snapMode == SnapMode::CurrentPage) {
        TravelBetweenCenters(lastPlace);
        hasEnoughElementsForMovement_ = elements.size() > 1;
    } else if (snapMode == SnapMode::ListBounds) {
        const float firstSize = elements.front()->Size()[Axis()];
        const float lastSize = elements.back()->Size()[Axis()];
        TravelBetweenEdges(lastPlace, firstSize, lastSize, false);
        hasEnoughElementsForMovement_ = std::abs(lastPlace) + firstSize + lastSize > visibleArea[Axis()];
    }
}

void SlideListQXGUI::ClearList() {
    // The list is emptied before the objects go, so code that runs during their destruction finds
    // no entries. Entries already gone are skipped.
    for (const Ref<ListElementQXGUI>& element : std::exchange(elements, {})) {
        if (element) element->Owner().Destroy();
    }
    currentPosition_[Axis()] = desiredPosition_[Axis()] = 0;
    MoveListTogether();
    ListCleared.Raise();
}

void SlideListQXGUI::SetCurrentElement(int element, bool animate) {
    // The list moves against its entries: to show a page placed at 20, it goes to -20.
    desiredPosition_[Axis()] = -PagePlace(ClampIndex(element));
    BeginMove.Raise();
    // When animated, the steps that follow move the list and report the focus. Otherwise both
    // happen here, after BeginMove has let listeners prepare.
    if (animate) return;
    currentPosition_[Axis()] = desiredPosition_[Axis()];
    MoveListTogether();
    OnFocusChange();
}

void SlideListQXGUI::Step() {
    // Read back from the object, so a position set from outside is where the easing continues.
    currentPosition_ = parent->LocalPosition();
    const float distance = DistanceToTarget();
    EaseTowardsTarget(slideSpeedBase);
    // The distance is the one before easing. Each step within this band reports again, so
    // listeners must cope with hearing the same focus repeatedly; a list that has arrived stays
    // quiet.
    if (!isMoving_ && distance > kArrivalDistance && distance < kFocusDistance) OnFocusChange();
    MoveListTogether();
}

void SlideListQXGUI::ListenTo(ObserverColliderQXGUI& collider) {
    // A drag usually leaves the entry it began on. With this off, lifting the finger outside ends
    // in a touch-up instead of a cancel.
    collider.registerInAreaOnly = false;
    collider.BeginMove.SubscribeUnique(this, &SlideListQXGUI::HandleBeginMove);
    collider.Moving.SubscribeUnique(this, &SlideListQXGUI::HandleMoving);
    collider.EndMove.SubscribeUnique(this, &SlideListQXGUI::HandleEndMove);
}

void SlideListQXGUI::RemoveColliderEvents(ObserverColliderQXGUI& collider) {
    // Only the subscriptions are undone; registerInAreaOnly stays off.
    for (auto* event : {&collider.BeginMove, &collider.Moving, &collider.EndMove}) event->UnsubscribeAll(this);
}

void SlideListQXGUI::DisconnectElementsColliders(ListElementQXGUI& element) {
    for (const auto& each : element.Owner().GetAllInChildren<ObserverColliderQXGUI>()) RemoveColliderEvents(*each);
}

void SlideListQXGUI::HandleBeginMove() {
    if (!TakesDrags()) return;
    BeginDrag();
    // Remembered for the flick at the end of the drag. A page number of -2 with layout sign 1
    // gives entry 2.
    startingFocusedElement_ = -PageNumber() * LayoutSign();
    BeginMove.Raise();
}

void SlideListQXGUI::HandleMoving(ObserverTouchQXGUI& touch) {
    if (TakesDrags()) Drag(touch.deltaWorldPosition);
}

void SlideListQXGUI::HandleEndMove() {
    if (!TakesDrags()) return;
    isMoving_ = false;
    // ClampTarget is called for its effect as well, so it has to stand before the test for
    // ListBounds, which needs the clamping but no page. Without snapping it is not called.
    if (snapMode == SnapMode::None || ClampTarget() || snapMode == SnapMode::ListBounds) return;
    const int flick = FlickStep();
    // A flick counts from the entry where the drag began, not from where the list is now: starting
    // at 2, a step of 1 leads to 3. Without a flick the current page is taken.
    desiredPosition_[Axis()] = -PagePlace(flick == 0 ? CurrentPage() : ClampIndex(startingFocusedElement_ + flick));
}

void SlideListElementHiderQXGUI::OnCreate() {
    if (!list) list = Owner().Get<SlideListQXGUI>();
    list->BeginMove.Subscribe(this, &SlideListElementHiderQXGUI::HandleBeginMove);
    list->FocusChange.Subscribe(this, &SlideListElementHiderQXGUI::HandleFocusChange);
}

void SlideListElementHiderQXGUI::HandleBeginMove() {
    // Any entry may come into view while the list moves, so none can stay hidden until the focus
    // is settled.
    for (const Ref<ListElementQXGUI>& element : list->elements) SetShown(element->Owner(), true);
}

void SlideListElementHiderQXGUI::HandleFocusChange(int focused) {
    for (int i = 0; i < std::ssize(list->elements); ++i) {
        const ListElementQXGUI& element = *list->elements[i];
        Settle(*list, list->VisibleArea(), element.Owner(), element.Size(), i == focused);
    }
}

void ListClippingQXGUI::OnFrame() {
    try {
        ListClipRect::OnFrame();
    } catch (const Fault& fault) {
        // A fault costs this frame's clipping alone, and the next frame tries again. It is logged
        // only in debug mode, and exceptions of other types pass through.
        if (KVLogger::DEBUG()) KVLogger::Info(fmt::format("Exception: {}", fault.what()), this);
    }
}

REGISTER(ListElementQXGUI, Component) {}
REGISTER_ENUM(SlideListQXGUI::SlideMode, Together);
REGISTER_ENUM(SlideListQXGUI::SnapMode, None, CurrentPage, ListBounds);
REGISTER(SlideListQXGUI, ListWindow) { FIELDS(slideMode, snapMode, slideSpeedBase); }
REGISTER(SlideListElementHiderQXGUI, ListHider) { FIELDS(list); }
REGISTER(ListClippingQXGUI, ListClipRect) {}

}  // namespace sdk
