/*
 * Pulses and flickers run here as routines that wait between steps, while a slide runs from the
 * frame callback, which the component switches on when a slide starts and off on arrival. The
 * sliding frame computes no motion itself: it plays the ObjectAnimation on its object forwards or
 * backwards and remembers which way it went last.
 */
#include "game/ui/animation/gui_effects.h"

#include "game/ui/animation/object_animation.h"
#include "platform/core/random.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

constexpr float kSmallestPulse = 0.8f;
constexpr float kLargestPulse = 1.2f;
constexpr float kPulseStep = 0.020000001f;
constexpr float kPulseStepSeconds = 0.01f;
constexpr float kSlideArrivalDistance = 0.03f;

}  // namespace

void Poping::OnFirstFrame() {
    if (!CanPoping) return Owner().SetLocalScale(Vector3::One());
    Scaler = Owner().LocalScale().x;
    StartRoutine(PopingEnumerator());
}

void Poping::SetBool(bool setter) {
    CanPoping = setter;
    Owner().SetLocalScale(Vector3::One());
    if (setter) {
        StartRoutine(PopingEnumerator());
    } else {
        StopAllRoutines();
    }
}

Routine Poping::PopingEnumerator() {
    while (CanPoping) {
        const float size = Owner().LocalScale().x;
        // The limit is tested on the scale the object shows, but the step is taken from Scaler.
        // After SetBool has put the object back to 1, the first step can therefore jump: with
        // Scaler at 0.9 and shrinking, it writes 0.88. Turning round uses up one wait without a
        // change of scale.
        if (ScaleWay ? size < kLargestPulse : size > kSmallestPulse) {
            Scaler += ScaleWay ? kPulseStep : -kPulseStep;
            Owner().SetLocalScale({Scaler, Scaler, 1});
        } else {
            ScaleWay = !ScaleWay;
        }
        co_await RealSeconds(kPulseStepSeconds);
    }
}

void SpriteNeonEffect::OnFirstFrame() { StartRoutine(FlashingRoutine(Owner().Get<Sprite>())); }

Routine SpriteNeonEffect::FlashingRoutine(Ref<Sprite> sprite) {
    while (true) {
        float flashLeft = Lerp(flashTimeRange.x, flashTimeRange.y, Random::Value());
        // Also a wait of nothing takes a frame.
        co_await RealSeconds(Lerp(onTimeRange.x, onTimeRange.y, Random::Value()));
        while (flashLeft > 0) {
            // With flashingTime 1 and a flash of 0.4 seconds the blend starts at 0.6 and climbs
            // towards 1. The last colour written stays through the next wait.
            sprite->color = Lerp(offColor, onColor, flashingTime - flashLeft);
            flashLeft -= Time::Delta();
            co_await NextFrame();
        }
    }
}

void GuiTranslateObject::OnCreate() {
    // Both places must be read before the object is moved below, or the hidden place would be
    // recorded as the shown one.
    showPos_ = Owner().Position();
    showPosLocal_ = Owner().LocalPosition();
    hidePos_ = delta ? ShownPlace() + hideOrDeltaPos : hideOrDeltaPos;
    if (!is3D) hidePos_.z = ShownPlace().z;

    if (hideAtCreation || showAnimAtCreation) SetPlace(hidePos_);
    SetEnabled(false);
    // This has to follow the disabling above, because Slide enables the component again.
    if (showAnimAtCreation) Show();
}

void GuiTranslateObject::Slide(bool show) {
    slideBegan_ = Time::RealNowExact();
    show_ = show;
    SetEnabled(true);
}

void GuiTranslateObject::FixShowPos() {
    SetPlace(ShownPlace());
    SetEnabled(false);
}

void GuiTranslateObject::TranslateObject(Vector3 del) {
    showPos_ += del;
    hidePos_ += del;
    Owner().Translate(del);
}

void GuiTranslateObject::OnFrame() {
    const Vector3 target = show_ ? ShownPlace() : hidePos_;
    if (Distance(Place(), target) > kSlideArrivalDistance) {
        // The blend starts from the current place, so the fraction applies to the distance still
        // left. At speed 0.5 a frame 0.2 seconds into the slide covers a tenth of the rest, and at
        // 2 seconds the fraction reaches 1. Turning round midway restarts the clock from wherever
        // the object is.
        return SetPlace(Lerp(Place(), target, (static_cast<float>(Time::RealNowExact() - slideBegan_)) * speed));
    }
    SetPlace(target);
    SetEnabled(false);
    if (!show_ && disableObjectAfterHide) Owner().SetActive(false);
}

void SlidingFrame::OnFirstFrame() { Owner().Get<ObjectAnimation>()->PlayReverse(); }

void SlidingFrame::Slide() {
    ObjectAnimation& tween = *Owner().Get<ObjectAnimation>();
    // Play and PlayReverse do not end a running play, so without this check two routines would
    // write the same pose.
    if (tween.IsPlaying()) return;
    hidden_ ? tween.PlayReverse() : tween.Play();
    hidden_ = !hidden_;
}

REGISTER(Poping, Component) {
    FIELDS(CanPoping, ScaleWay, Scaler);
    METHODS(SetBool);
}
REGISTER(SpriteNeonEffect, Component) { FIELDS(offColor, onColor, flashingTime, flashTimeRange, onTimeRange); }
REGISTER(GuiTranslateObject, Component) {
    FIELDS(useLocalPos, speed, hideOrDeltaPos, delta, hideAtCreation, showAnimAtCreation, disableObjectAfterHide, is3D);
    METHODS(Show, Hide);
}
REGISTER(SlidingFrame, Component) { METHODS(Slide); }

}  // namespace game
