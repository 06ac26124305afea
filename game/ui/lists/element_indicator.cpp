/*
 * Keeps a row of dots and two arrows in step with a slide list. The list's events drive the
 * display: an added entry makes a dot and lays the row out again, a change of focus lights the
 * matching dot, and clearing destroys them all. Input goes the other way, with dots and arrows
 * asking the list to move. Dots and entries are matched by index, so both must stay in the same
 * order. For a freely scrolling list the arrows are polled each frame instead of acting on a
 * press.
 */
#include "game/ui/lists/element_indicator.h"

#include "game/foundation/utils/util.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

/// A target that has moved less than this has not moved.
constexpr float kStandstill = 0.1f;

void Show(const Ref<Button>& arrow, bool shown) {
    if (arrow) arrow->Owner().SetActive(shown);
}

// Compares addresses, not values. An item that is not in the list gives the list's size, so
// callers must check before using the result as an index.
template <class T, class U>
int IndexIn(const std::vector<Ref<T>>& list, const U& item) {
    return static_cast<int>(std::ranges::find(list, &item, &Ref<T>::Get) - list.begin());
}

}  // namespace

void ElementIndicator::OnCreate() {
    if (indicatorModel) slideList->ElementAdded.Subscribe(this, &ElementIndicator::HandleElementAdded);
    slideList->FocusChange.Subscribe(this, &ElementIndicator::HandleFocusChange);
    slideList->ListCleared.Subscribe(this, &ElementIndicator::HandleListCleared);
    // The arrows of a freely scrolling list are handled in OnFrame; subscribing them here too
    // would add a jump of one entry to each press.
    if (ScrollsFreely()) return;
    if (buttonNext) buttonNext->ButtonDown.Subscribe(this, [this] { slideList->SwitchToElementByOne(1); });
    if (buttonPrevius) buttonPrevius->ButtonDown.Subscribe(this, [this] { slideList->SwitchToElementByOne(-1); });
}

bool ElementIndicator::ScrollsFreely() const {
    return slideList->movementBounds == SlideList::ElementMovementBounds::Rotation &&
           slideList->snapMode == SlideList::SnapMode::None;
}

void ElementIndicator::OnFrame() {
    if (!ScrollsFreely()) return;
    // Going forward moves the content backwards along the list's axis, hence the minus sign.
    ScrollWhileHeld(buttonNext, buttonPrevius, -slideList->slideSpeed);
    ScrollWhileHeld(buttonPrevius, buttonNext, slideList->slideSpeed);
}

void ElementIndicator::ScrollWhileHeld(const Ref<Button>& arrow, const Ref<Button>& otherArrow, float step) {
    if (!arrow || !arrow->Owner().IsActive() || arrow->buttonState != ButtonState::Down) return;
    const Vector3 before = slideList->DesiredPosition();
    Vector3 target = before;
    target[slideList->Axis()] += step;
    slideList->SetDesiredPosition(target);
    // Moving away from one end makes the way back available, so the opposite arrow returns.
    Show(otherArrow, true);
    // The position is read back because the list may not have accepted the whole step. If it
    // hardly moved, the end is reached and this arrow goes. A step shorter than kStandstill looks
    // the same as being stopped.
    if (Distance(slideList->DesiredPosition(), before) < kStandstill) Show(arrow, false);
}

void ElementIndicator::HandleElementAdded() {
    CreateIndicator();
    PlaceIndicators();
    // A single entry leaves nothing to switch to, so its dot and both arrows stay hidden.
    SetIndicatorVisibility(indicators.size() > 1);
    // Has to come last: the line above shows or hides both arrows alike, and this call then hides
    // the one that has nowhere to go.
    HandleFocusChange(*At(slideList->elements, slideList->CurrentIndex()));
}

void ElementIndicator::CreateIndicator() {
    const Ref<SwitchButton> dot = CloneWithObject(indicatorModel, Owner());
    Util::MoveToLayer(dot->Owner(), Owner().Layer());
    // Not from the box in the world, which is nothing while the window that holds the dots is scaled down.
    indicatorSize_ = dot->Owner().Get<BoxCollider>()->Size().x * dot->Owner().LocalScale().x;
    dot->ButtonUp.Subscribe(this, &ElementIndicator::HandleDotReleased);
    indicators.push_back(dot);
}

void ElementIndicator::PlaceIndicators() {
    const float pitch = indicatorSize_ + separation;
    // Each dot counts with one separation. Three dots 0.4 wide and 0.1 apart have a pitch of 0.5
    // and a half row of 0.75, so their centres are at -0.55, -0.05 and 0.45.
    const float halfRow = static_cast<float>(indicators.size()) * pitch / 2;
    float x = indicatorSize_ / 2 - halfRow;
    for (const Ref<SwitchButton>& dot : indicators) {
        dot->Owner().SetLocalPosition({x, 0, 0});
        x += pitch;
    }
    PlaceArrow(buttonNext, halfRow);
    PlaceArrow(buttonPrevius, -halfRow);
}

void ElementIndicator::PlaceArrow(const Ref<Button>& arrow, float rowEnd) const {
    if (!arrow) return;
    Object& object = arrow->Owner();
    const bool wasActive = object.IsActiveSelf();
    // Switched on only while it is measured, so that a hidden arrow can be placed too, and then
    // put back as it was.
    object.SetActive(true);
    const float halfWidth = Util::CalculateObjectBounds(object).extents.x;
    object.SetActive(wasActive);
    // The sign pushes each arrow outwards. With a row end of 0.75, a half width of 0.5 and a gap
    // of 1, they stand at 2.25 and -2.25.
    object.SetLocalPosition({rowEnd + Sign(rowEnd) * (halfWidth + buttonsSeparation), 0, 0});
}

void ElementIndicator::SetIndicatorVisibility(bool visible) {
    for (const Ref<SwitchButton>& dot : indicators) dot->Owner().SetActive(visible);
    Show(buttonNext, visible);
    Show(buttonPrevius, visible);
}

void ElementIndicator::HandleDotReleased(Button& dot) { slideList->SetCurrentElement(IndexIn(indicators, dot), true); }

void ElementIndicator::HandleFocusChange(ListElement& element) {
    if (slideList->movementBounds == SlideList::ElementMovementBounds::Rotation) {
        // A rotating list gets no lit dot here. When it scrolls freely, a desired position near
        // zero is its start, where there is nothing to go back to.
        if (ScrollsFreely() && Distance(slideList->DesiredPosition(), {}) < kStandstill) Show(buttonPrevius, false);
        return;
    }
    const int index = IndexIn(slideList->elements, element);
    // Focus can change while the entry has no dot, for instance when there is no model to copy.
    if (index >= std::ssize(indicators)) return;
    currentIndicator = indicators[index];
    // All of them, and the current one lit: switching off only the last current dot would leave none lit after a
    // drag, and two after a tap on one dot and then on another before the list arrived.
    for (const Ref<SwitchButton>& dot : indicators) {
        dot->defaultState = dot == currentIndicator;
        if (dot->State() != dot->defaultState) dot->SetStateWithoutEvent(dot->defaultState);
    }
    Show(buttonPrevius, index > 0);
    // With three dots, index 2 fails 2 + 1 < 3, so the forward arrow is hidden on the last entry.
    Show(buttonNext, index + 1 < std::ssize(indicators));
}

void ElementIndicator::HandleListCleared() {
    for (const Ref<SwitchButton>& dot : indicators) dot->Owner().Destroy();
    indicators.clear();
    // The dot it referred to has just been destroyed.
    currentIndicator = nullptr;
}

REGISTER(ElementIndicator, Component) {
    FIELDS(slideList, indicatorModel, buttonNext, buttonPrevius, separation, buttonsSeparation);
    type.Field("indicators", &ElementIndicator::indicators, Use::None);
    type.Field("currentIndicator", &ElementIndicator::currentIndicator, Use::None);
}

}  // namespace game
