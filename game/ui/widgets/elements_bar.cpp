/*
 * Shows a value from 0 to 1 as a row of lit sprites, steps it while a button is held, and prints a
 * canvas slider's value. Writes to the bar go through `SetValue`, which clamps, relights the row
 * and then raises the event. Counts are turned into a fraction of the number of elements and
 * rounded back on reading, so they mean something only once the elements exist.
 */
#include "game/ui/widgets/elements_bar.h"

#include "game/ui/controls/button.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphics.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

constexpr float kLongestInterval = 0.9f;
constexpr float kShortestInterval = 0.1f;

}  // namespace

void ElementsBar::OnFirstFrame() {
    // A row that was filled in beforehand keeps its sprites, their places and their lighting as
    // they are.
    if (!elements.empty()) return;
    MatchElementCount();
    SetElementPlacement();
    // Otherwise every sprite would show lit until the value is first written, whatever value the bar holds.
    MatchBarVisuals();
}

void ElementsBar::SetValue(float value) {
    // The clamp is what stops stepping at the ends: a count of 6 on a bar of 5 gives 1.2, which
    // becomes 1.
    val = Clamp01(value);
    MatchBarVisuals();
    ValueChange.Raise(val);
}

void ElementsBar::SetValueInt(int count) {
    SetValue(elements.empty() ? 0 : static_cast<float>(count) / static_cast<float>(elements.size()));
}

void ElementsBar::MatchBarVisuals() {
    const int lit = ValueInt();
    for (int i = 0; i < std::ssize(elements); ++i) elements[i]->SetEnabled(i < lit);
}

void ElementsBar::MatchElementCount() {
    // The sprites already below the bar count: copies made for the whole `elementCount` beside the template would
    // show one sprite too many.
    if (elements.empty()) elements = Owner().GetAllInChildren<Sprite>();
    // Without a sprite there is no template to copy, and `front` must not be called on an empty
    // list.
    if (elements.empty()) return;
    while (std::ssize(elements) < elementCount) elements.push_back(CloneWithObject(elements.front(), Owner()));
    // With a negative `elementCount` the loop would otherwise go on after the list had run empty.
    while (std::ssize(elements) > Max(elementCount, 0)) {
        // Destroyed at once, because `SetElementPlacement` gathers the sprites below the bar
        // again.
        elements.front()->Owner().DestroyNow();
        elements.erase(elements.begin());
    }
}

void ElementsBar::SetElementPlacement() {
    elements = Owner().GetAllInChildren<Sprite>();
    // A negative half row swaps the two ends, so element 0, the first to be lit, sits on the right
    // for `RightToLeft`.
    const float halfRow = bounds.extents.x * static_cast<float>(GetDirection());
    for (int i = 0; i < std::ssize(elements); ++i) {
        // The half puts each sprite in the middle of its slot: four sprites on a half row of 2
        // land at -1.5, -0.5, 0.5 and 1.5.
        const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(elements.size());
        const Vector3 place = bounds.center + Vector3(Lerp(-halfRow, halfRow, along), 0, 0);
        elements[i]->Owner().SetPosition(Owner().TransformPoint(place));
    }
}

void ElementsBarSlider::OnFirstFrame() {
    bar_ = Owner().Get<ElementsBar>();
    if (buttons.size() < 2) return;
    Bind(*buttons[0], 1);
    Bind(*buttons[1], -1);
}

void ElementsBarSlider::Bind(Button& button, int step) {
    button.ButtonDown.Subscribe(this, [this, step] {
        isPressed_ = true;
        valueChange_ = step;
        ResetValueChangeInterval();
    });
    button.ButtonUp.Subscribe(this, [this] { isPressed_ = false; });
    button.ButtonCancel.Subscribe(this, [this] { isPressed_ = false; });
}

void ElementsBarSlider::ResetValueChangeInterval() {
    interval_ = kLongestInterval;
    // The start is set back by a whole interval, so the first step does not wait for it.
    startTime_ = Time::RealNowExact() - kLongestInterval;
}

void ElementsBarSlider::OnFrame() {
    if (debug) Log::Info(ToText(bar_->ValueInt()));
    if (!isPressed_ || static_cast<float>(Time::RealNowExact() - startTime_) <= interval_) return;
    bar_->SetValueInt(bar_->ValueInt() + valueChange_);
    // After the first step the waits are 0.45, 0.225, 0.1125 and then 0.1 seconds for as long as
    // the button is held.
    interval_ = Max(interval_ / 2, kShortestInterval);
    startTime_ = Time::RealNowExact();
}

void SliderText::OnCreate() {
    const auto slider = Owner().GetInParents<canvas::Slider>();
    slider->ValueChanged.Subscribe(this, &SliderText::Show);
    // The event tells only of later changes, so the present value is written here.
    Show(slider->Value());
}

void SliderText::Show(float value) { Owner().Get<canvas::Text>()->text = ToText(value); }

REGISTER_ENUM(ElementsBar::BarOrientation, LeftToRight, RightToLeft);
REGISTER(ElementsBar, Component) {
    FIELDS(orientation, elementCount, bounds, elements, val);
    type.Probe("ValueInt", &ElementsBar::ValueInt);
}
REGISTER(ElementsBarSlider, Component) { FIELDS(debug, buttons); }
REGISTER(SliderText, Component) {}

}  // namespace game
