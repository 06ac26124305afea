/*
 * Writes counts and star totals to labels, either at once or as a run of changing numbers.
 * DisplayItemCount runs for a set time and pulses the label's size, while SmoothCountDisplay
 * chases a goal that may move on the way. Both store the goal apart from the number on the label,
 * so a run cut short by deactivation can still be settled on the right value. DisplayGameItemCount
 * feeds store balances into a count display, and StarDisplay fades its fonts from the colours it
 * found at creation.
 */
#include "game/ui/widgets/counters.h"

#include "game/garage/store/store_manager.h"
#include "game/ui/animation/object_animation.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

constexpr float kPulseGrowSeconds = 0.15f;

/// In double precision, because a float cannot hold every balance.
double Approach(double from, double to, float fraction) { return from + (to - from) * Clamp01(fraction); }

}  // namespace

void DisplayItemCount::OnCreate() {
    if (!label) label = Owner().Get<Label>();
    // Taken before any pulse has changed it, since every pulse is measured from this scale and
    // returns to it.
    baseTextScale_ = label->Owner().LocalScale();
}

void DisplayItemCount::OnEnable() {
    // Deactivation ends the routines wherever they are; left so, the label would show a passing number at a pulsed
    // size until the next change.
    if (!std::exchange(hasAnimated_, false)) return;
    label->Owner().SetLocalScale(baseTextScale_);
    Show(count_);
}

void DisplayItemCount::SetCount(int count) {
    if (animate && IsActiveAndEnabled()) {
        hasAnimated_ = true;
        // With a scaleFactor of 1.25 a rise swells the label to 1.25 times its size; a fall, or an
        // unchanged count, shrinks it to 0.8.
        StartRoutine(Pulse(count > count_ ? scaleFactor : 1 / scaleFactor));
        StartRoutine(CountTo(count_, count));
    } else {
        Show(count);
    }
    // Stored last, because the pulse's direction and the start of the count need the old value.
    // From here on it holds the goal, even while the label is still catching up.
    count_ = count;
}

// Both routines measure the time after writing a frame and before waiting, so each frame shows the progress that was
// measured in the frame before it, and each ends one frame after its time has run out.
Routine DisplayItemCount::Pulse(float factor) {
    const Vector3 peak(baseTextScale_.x * factor, baseTextScale_.y * factor, baseTextScale_.z);
    // A baseAnimationtime of 0.5 leaves 0.35 seconds of hold; at 0.15 or less the hold loop is
    // skipped.
    const float holdSeconds = baseAnimationtime - kPulseGrowSeconds;
    const double began = Time::RealNowExact();
    float elapsed = 0;
    while (elapsed < kPulseGrowSeconds) {
        // Starts from the current scale, not the base one, so each frame closes a share of the gap
        // that is left and the growth runs ahead of a straight line.
        label->Owner().SetLocalScale(Lerp(label->Owner().LocalScale(), peak, elapsed / kPulseGrowSeconds));
        elapsed = static_cast<float>(Time::RealNowExact() - began);
        co_await NextFrame();
    }
    while (elapsed < kPulseGrowSeconds + holdSeconds) {
        elapsed = static_cast<float>(Time::RealNowExact() - began);
        co_await NextFrame();
    }
    label->Owner().SetLocalScale(baseTextScale_);
}

Routine DisplayItemCount::CountTo(int from, int to) {
    const double began = Time::RealNowExact();
    float elapsed = 0;
    while (elapsed < baseAnimationtime) {
        // The start moves along too: halfway through the time, a label at 40 on its way to 100
        // goes to 70. Truncation can hold a rising number below its goal, as from 0 to 1, so the
        // last Show after the loop is what makes it exact.
        from = TruncateToInt(Approach(from, to, elapsed / baseAnimationtime));
        elapsed = static_cast<float>(Time::RealNowExact() - began);
        Show(from);
        co_await NextFrame();
    }
    Show(to);
}

void DisplayItemCount::Show(int number) {
    // An object that has never been active has not looked for its label yet.
    if (!label) label = Owner().Get<Label>();
    label->SetText(displayFormat.empty() ? ToText(number) : FormatText(displayFormat, number));
}

void SmoothCountDisplay::ChangeLabelCount(int val) {
    if (!Owner().IsActive()) return SetLabelCountImmediate(val);
    aimCount_ = val;
    // A running count reads the goal anew each frame, so moving the goal is enough; a second
    // routine would write to the same label.
    if (!counting_.IsRunning()) counting_ = StartRoutine(CountToAim());
}

void SmoothCountDisplay::SetLabelCountImmediate(int val) {
    aimCount_ = val;
    Show(val);
}

void SmoothCountDisplay::OnDisable() {
    counting_.Stop();
    if (label) Show(aimCount_);
}

Routine SmoothCountDisplay::CountToAim() {
    // Kept unrounded so that small steps add up. From 99 towards 100 with a tenth of the gap per
    // frame, the first step gives 99.1, which still shows 99; the seventh passes 99.5 and shows
    // 100, which ends the loop.
    double shown = currentCount_;
    while (currentCount_ != aimCount_) {
        shown = Approach(shown, aimCount_, Time::RealDelta() * lerpSpeed);
        Show(RoundToInt(shown));
        co_await NextFrame();
    }
}

void SmoothCountDisplay::Show(int number) {
    // CountToAim compares this with the goal to know when to stop, so every write to the label has
    // to go through here.
    currentCount_ = number;
    label->SetText(FormatNumber(number, "N0"));
}

void StarDisplay::OnCreate() {
    for (const Ref<SpriteFont>& font : {titleFont, starCountFont}) {
        if (font) defaultColors_.push_back({font, font->topColor, font->bottomColor});
    }
}

std::string StarDisplay::Title() const { return titleFont ? titleFont->text : ""; }

void StarDisplay::SetTitle(const std::string& title) {
    if (titleFont) titleFont->text = title;
    // An empty title clears the text but leaves the object its name.
    if (!title.empty()) Owner().SetName(title);
}

void StarDisplay::ShowStars(int count, int max) {
    starCountFont->text = fmt::format("{}/{}", count, max);
    starCount_ = count;
    starMax_ = max;
}

void StarDisplay::SetOpacity(float opacity) {
    opacity_ = Clamp01(opacity);
    Paint(opacity_);
}

void StarDisplay::Paint(float opacity) {
    for (const auto& [font, top, bottom] : defaultColors_) {
        // Scales the original alpha, not the current one: 0.8 at half opacity gives 0.4, and full
        // opacity brings back 0.8 however often it has been faded.
        font->topColor = top.WithAlpha(top.a * opacity);
        font->bottomColor = bottom.WithAlpha(bottom.a * opacity);
    }
}

void DisplayGameItemCount::OnFirstFrame() {
    StoreManager& store = StoreManager::Instance();
    store.GameItemPurchased.Subscribe(this, &DisplayGameItemCount::HandleItemChanged);
    store.GameItemUsed.Subscribe(this, &DisplayGameItemCount::HandleItemChanged);
    HandleItemChanged(itemID);
}

void DisplayGameItemCount::HandleItemChanged(GameItemID item) {
    // Reads the whole balance again instead of adding a difference, so purchases, uses and the
    // first display can share this path.
    if (item == itemID) itemCountDisplay->SetCount(StoreManager::Instance().GetGameItemCount(itemID));
}

REGISTER(DisplayItemCount, Component) {
    FIELDS(label, animate, baseAnimationtime, scaleFactor, displayFormat);
    METHODS(SetCount);
    type.Probe("Count", &DisplayItemCount::Count);
}
REGISTER(DisplayGameItemCount, Component) { FIELDS(itemID, itemCountDisplay); }
REGISTER(SmoothCountDisplay, Component) {
    FIELDS(label, lerpSpeed);
    METHODS(ChangeLabelCount);
}
REGISTER(StarDisplay, Component) { FIELDS(titleFont, starCountFont); }
REGISTER(StarsVisualization, Component) { FIELDS(medals); }

}  // namespace game
