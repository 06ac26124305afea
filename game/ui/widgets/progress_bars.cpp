/*
 * Drives bars and round timers. `BarProgress` moves only when it is written to, easing its length
 * and then its colour, while `SmoothProgressBar` eases by itself after each frame. `RoundProgress`
 * keeps no time of its own but passes everything to its tween, which `RoundProgressSeconds` reads
 * every frame to print the seconds left.
 */
#include "game/ui/widgets/progress_bars.h"

#include <fmt/format.h>

#include "game/foundation/utils/util.h"
#include "game/ui/widgets/label.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

/// The part of the gap, in length and in colour, that a bar closes in a second.
constexpr float kEaseRate = 5;

}  // namespace

void BarProgress::OnCreate() {
    // This first colour is kept for progress that has not passed any change value.
    if (barSprite) defaultColor_ = currentColor_ = barSprite->color;
    InitColorZones();
}

void BarProgress::SetLength(float length) {
    Vector3 scale = bar->LocalScale();
    // The alignment's number serves as the index of the axis to scale.
    scale[static_cast<int>(alignment)] = length;
    bar->SetLocalScale(scale);
}

void BarProgress::InitColorZones() {
    const int axis = static_cast<int>(alignment);
    // The bar has to be at full length while it is measured, as the indicators are placed by parts
    // of that length.
    SetLength(1);
    const Vector3 fullSize = bar->Rotation() * Util::CalculateObjectBounds(*bar).Size();
    for (const ColorZone& each : colorZones) {
        // A zone that begins at either end has no boundary within the bar, so its indicator is
        // left where it is.
        if (!each.zoneIndicator || each.changeValue == 0 || each.changeValue == 1) continue;
        Object& indicator = each.zoneIndicator->Owner();
        // Under the bar's own parent, the local positions of the two can be added up.
        indicator.SetParent(bar->Parent());
        Vector3 position = indicator.LocalPosition();
        // A bar at 2 with a full length of 10 puts the indicator for 0.3 at 5.
        position[axis] = bar->LocalPosition()[axis] + fullSize[axis] * each.changeValue;
        indicator.SetLocalPosition(position);
    }
    SetLength(0);
}

void BarProgress::SetProgress(float progress) {
    progress_ = Clamp01(progress);
    const float step = Time::Delta() * kEaseRate;
    // At 0.02 seconds a frame the step is 0.1, so a bar at 0 written with 1 shows 0.1 and then
    // 0.19. `Progress` already returns 1 meanwhile.
    SetLength(Lerp(bar->LocalScale()[static_cast<int>(alignment)], progress_, step));
    if (!barSprite || colorZones.empty()) return;
    UpdateZone();
    barSprite->color = Lerp(barSprite->color, currentColor_, step);
}

void BarProgress::UpdateZone() {
    int passed = 0;
    while (passed < std::ssize(colorZones) && colorZones[passed].changeValue < progress_) ++passed;
    if (passed == zone) return;
    // With change values 0.3 and 0.7, a progress of 0.5 has passed one: `zone` is 1, `currentZone`
    // is 0 and the first colour applies. Exactly 0.3 has passed none and keeps the default colour.
    currentColor_ = passed == 0 ? defaultColor_ : colorZones[passed - 1].color;
    currentZone = Max(passed - 1, 0);
    zone = passed;
    // Raised after the fields are set, so handlers read the new zone.
    ZoneChanged.Raise(zone);
}

void SmoothProgressBar::OnAfterFrame() {
    if (Owner().LocalScale() == aim_) return;
    Owner().SetLocalScale(Slerp(Owner().LocalScale(), aim_, Time::Delta() * lerpSpeed));
}

void RoundProgress::OnCreate() {
    objectAnimation->AnimationFinished.Subscribe(this, [this] { TimePassed.Raise(); });
}

void RoundProgress::PlayProgress(float time) {
    objectAnimation->animationTime = time;
    objectAnimation->Play();
}

void RoundProgress::ResetProgress() {
    // With the tween stopped and back at its start, `RoundProgressSeconds` takes the timer as not
    // started and clears its label.
    objectAnimation->Stop();
    objectAnimation->Rewind();
}

void RoundProgressSeconds::OnFrame() {
    if (!progress || !label) return;
    const ObjectAnimation& animation = *progress->objectAnimation;
    // Until the count-down starts, its length is the one of the count-down before, or none: no figure is shown.
    if (!progress->IsRunning() && animation.CurrentTime() == 0) {
        // -1 stands for no figure, which no count can equal as seconds stop at 0. The label is
        // written only on a change.
        if (std::exchange(shown_, -1) != -1) label->SetText("");
        return;
    }
    // With 1.2 of 5 seconds gone, 3.8 are left and the label shows 4.
    const int seconds = std::max(0, CeilToInt(animation.animationTime - animation.CurrentTime()));
    if (std::exchange(shown_, seconds) != seconds) label->SetText(fmt::format(fmt::runtime(format), seconds));
}

REGISTER(BarProgress::ColorZone) { FIELDS(changeValue, zoneIndicator, color); }
REGISTER(BarProgress, Component) {
    FIELDS(bar, alignment, barSprite, colorZones);
    type.Probe("Progress", &BarProgress::Progress);
}
REGISTER(SmoothProgressBar, Component) { FIELDS(lerpSpeed); }
REGISTER(RoundProgress, Component) {
    FIELDS(objectAnimation);
    METHODS(PlayProgress);
    type.Probe("Progress", &RoundProgress::Progress);
}
REGISTER(RoundProgressSeconds, Component) { FIELDS(progress, label, format); }

}  // namespace game
