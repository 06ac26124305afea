/*
 * Shows and hides the loading spinner by running one visibility animation forward or in reverse.
 * The static calls find the scene's indicator and do nothing without one. `isVisible` tells what
 * was asked for last, not what is on screen: after `Hide` the graphics stay on until the reverse
 * run reports its end.
 */
#include "game/foundation/scenes/loading_indicator.h"

#include <cmath>

#include "game/ui/animation/object_animation.h"

namespace game {

RunLocal<Ref<LoadingIndicator>> LoadingIndicator::instance_;

Ref<LoadingIndicator> LoadingIndicator::Instance() {
    if (!*instance_) *instance_ = Find::First<LoadingIndicator>();
    return *instance_;
}

void LoadingIndicator::ShowActivityView() {
    if (const Ref<LoadingIndicator> indicator = Instance()) indicator->Show();
}

void LoadingIndicator::HideActivityView() {
    if (const Ref<LoadingIndicator> indicator = Instance()) indicator->Hide();
}

void LoadingIndicator::OnFirstFrame() { SetGraphics(false); }

float LoadingIndicator::TakeOverVisibility() {
    if (!visibilityAnimation || !visibilityAnimation->IsPlaying()) return 0;
    visibilityAnimation->Stop();
    // A hide that is cut short would otherwise leave its handler behind, and the end of the next
    // showing run would switch the graphics off.
    visibilityAnimation->AnimationFinished.Unsubscribe(this, &LoadingIndicator::HandleHideFinished);
    // A run's time counts from its own start, so the other way round the same pose lies at the rest of the length;
    // going on from the time as it stands would make the indicator jump.
    return std::abs(visibilityAnimation->animationTime - visibilityAnimation->CurrentTime());
}

void LoadingIndicator::Show() {
    if (isVisible) return;
    isVisible = true;
    // Has to be read before `TakeOverVisibility`, which stops the run. A run found here is a hide
    // in progress, so the graphics are still on.
    const bool turning = visibilityAnimation && visibilityAnimation->IsPlaying();
    const float startTime = TakeOverVisibility();
    if (!turning) SetGraphics(true);
    if (visibilityAnimation) visibilityAnimation->Play(startTime);
    for (const Ref<ObjectAnimation>& animation : indicatorAnimations) {
        if (animation) animation->Play(animation->CurrentTime());
    }
}

void LoadingIndicator::Hide() {
    if (!isVisible) return;
    isVisible = false;
    const float startTime = TakeOverVisibility();
    // With nothing to fade, the end of the hide is handled at once.
    if (!visibilityAnimation) return HandleHideFinished();
    visibilityAnimation->PlayReverse(startTime);
    visibilityAnimation->AnimationFinished.Subscribe(this, &LoadingIndicator::HandleHideFinished);
}

void LoadingIndicator::HandleHideFinished() {
    if (visibilityAnimation) {
        visibilityAnimation->AnimationFinished.Unsubscribe(this, &LoadingIndicator::HandleHideFinished);
    }
    for (const Ref<ObjectAnimation>& animation : indicatorAnimations) {
        if (animation) animation->Stop();
    }
    SetGraphics(false);
}

void LoadingIndicator::SetGraphics(bool on) {
    for (const Ref<Object>& object : graphicsObjects) {
        if (object) object->SetActive(on);
    }
}

REGISTER(LoadingIndicator, Component) { FIELDS(visibilityAnimation, indicatorAnimations, graphicsObjects, isVisible); }

}  // namespace game
