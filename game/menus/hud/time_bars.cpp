/*
 * Shrinks bars along x as a run's time is used up, and takes their stars away once the target time
 * has passed. Each component waits for the session and resets itself when a level is loaded; while
 * the game is started, it turns the session's times into a scale on each frame. Two of the bars
 * count the elapsed time plus penalties, the third the time left. Star effects run as routines
 * beside these updates, and an index or a flag keeps a loss from being started twice in one level.
 */
#include "game/menus/hud/time_bars.h"

#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/animation/animator.h"
#include "game/ui/animation/object_animation.h"
#include "platform/render/renderer.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

using AnimationContainers::Animator;

// Just under a third, so that even three thresholds leave the lower end of the last segment at
// 0.001, not below zero.
constexpr float kStarShare = 0.333f;  ///< Of the bar, for each threshold.
constexpr float kStarPopScale = 1.2f;
constexpr float kStarPopSeconds = 0.25f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kFadeOutSeconds = 0.25f;

// The values are child indexes for `ShowStarFrame`, so they must match the order of the star's
// children.
enum StarFrame { kLost = 0, kHeld = 1 };

/// Writes the scale to the bar only when it has changed.
void ApplyScale(const Ref<Object>& bar, Vector3 scale) {
    if (bar && bar->LocalScale() != scale) bar->SetLocalScale(scale);
}

// May be null, which the per-frame methods check before use. The load handlers don't, since they
// run on the session's own event.
GameManager* Session() { return GameManager::Instance().Get(); }

}  // namespace

void ShowStarFrame(const Ref<Object>& star, int frame) {
    if (!star) return;
    const std::vector<Ref<Object>> looks = star->Children();
    for (int i = 0; i < Count(looks); ++i) looks[i]->SetActive(i == frame);
}

// ---- ProgressBar

void ProgressBar::OnFirstFrame() {
    GameManager::WhenReady(
        this, [this](GameManager& session) { session.LevelLoaded.Subscribe(this, &ProgressBar::HandleLevelLoaded); });
}

void ProgressBar::HandleLevelLoaded() {
    // With this one threshold the bar loses its first third up to the target time and the other
    // two thirds up to the best time.
    timeThresholds = {Session()->CurrentLevelSettings().targetTime};
    for (const Ref<Object>& shown : stars) ShowStarFrame(shown, kHeld);
    starIndex = 0;
    scale.x = 1;
}

void ProgressBar::OnFrame() {
    GameManager* session = Session();
    if (!session || !session->IsGameStarted() || timeThresholds.empty()) return;
    const float used = session->ElapsedTime() + session->PenaltyTime();
    UpdateScale(used);
    ApplyScale(bar, scale);
    if (starIndex < Count(timeThresholds) && timeThresholds[starIndex] <= used) {
        // The index moves on even where no star is set for the threshold, because `UpdateScale`
        // picks its segment by it. One threshold at most is passed in a frame.
        if (starIndex < Count(stars)) StartRoutine(PopStar(stars[starIndex]));
        ++starIndex;
    }
}

// Finds how much of the present segment is left and maps it onto that segment's part of the bar.
// With a target of 30 and a best time of 60, 15 seconds used give 0.667 + 0.333 * 15 / 30, about
// 0.83; 45 seconds used give 0.667 * 15 / 30, about 0.33.
void ProgressBar::UpdateScale(float used) {
    const int count = Count(timeThresholds);
    if (starIndex < count) {
        segmentTime = timeThresholds[starIndex] - (starIndex > 0 ? timeThresholds[starIndex - 1] : 0);
        segmentCurrentTime = timeThresholds[starIndex] - used;
        min = 1 - static_cast<float>(starIndex + 1) * kStarShare;
        scale.x = Clamp01(min + kStarShare * segmentCurrentTime / segmentTime);
        return;
    }
    segmentTime = Session()->BestTime() - timeThresholds.back();
    segmentCurrentTime = Session()->BestTime() - used;
    min = 0;
    // A last segment of no length is empty at once.
    scale.x =
        segmentTime > 0 ? Clamp01((1 - kStarShare * static_cast<float>(count)) * segmentCurrentTime / segmentTime) : 0;
}

// The star swells first, and only then changes its look and drops back to its normal size, ready
// for the next level.
Routine ProgressBar::PopStar(Ref<Object> shown) {
    co_await StartRoutine(Animator::ScaleToRealTime(shown, Vector3::One() * kStarPopScale, kStarPopSeconds));
    ShowStarFrame(shown, kLost);
    shown->SetLocalScale(Vector3::One());
}

// ---- ProgressBarSteady

namespace {
RunLocal<Ref<ProgressBarSteady>> steadyBar;
RunLocal<Ref<TimeProgressBar>> timeBar;
}  // namespace

Ref<ProgressBarSteady> ProgressBarSteady::Instance() {
    // Inactive objects are searched too, since `HandleLevelLoaded` may switch this bar's object
    // off. A search that finds nothing is repeated at the next call.
    if (!*steadyBar) *steadyBar = Find::First<ProgressBarSteady>(Include::Inactive);
    return *steadyBar;
}

void ProgressBarSteady::OnFirstFrame() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, &ProgressBarSteady::HandleLevelLoaded);
    });
    if (starHighlight) {
        // Both ends of the blink keep the highlight's own colour and differ only in alpha.
        opaque = starHighlight->color.WithAlpha(1);
        transparent = starHighlight->color.WithAlpha(0);
        starHighlight->color = transparent;
    }
    if (star && !starAnimation) starAnimation = star->Get<ObjectAnimation>();
}

void ProgressBarSteady::HandleLevelLoaded() {
    GameManager& session = *Session();
    targetTime = session.CurrentLevelSettings().targetTime;
    Owner().SetActive(!session.IsInfiniteTime() && targetTime >= 0);
    // Routines go first: a fade still running from the last run would otherwise mark the star lost
    // after the reset below.
    StopAllRoutines();
    if (starAnimation) {
        starAnimation->Stop();
        // The tween rests at half its length, the same value that `CheckStar` passes to `Play`;
        // change the two together.
        starAnimation->SetAnimationTime(starAnimation->animationTime * 0.5f);
    }
    ShowStarFrame(star, kHeld);
    if (starHighlight) starHighlight->color = transparent;
    scale.x = 1;
    // The bar must be at full scale before its width is measured below, or the star would be
    // placed by the width of a partly emptied bar.
    if (bar) bar->SetLocalScale(Vector3::One());
    isWarning = isDisabling = false;
    // The star stands at the middle of the bar.
    if (star && bar) {
        const Ref<Renderer> drawn = bar->GetInChildren<Renderer>();
        const float halfWidth = drawn ? drawn->WorldBounds().Size().x * 0.5f : 0;
        const Vector3 at = star->Position();
        // This takes the bar's position as its left end: at x = 2 with a width of 6, the star goes
        // to x = 5.
        star->SetPosition({bar->Position().x + halfWidth, at.y, at.z});
    }
}

void ProgressBarSteady::OnFrame() {
    GameManager* session = Session();
    if (!session || !session->IsGameStarted()) return;
    UpdateScale(session->ElapsedTime() + session->PenaltyTime());
    ApplyScale(bar, scale);
    // The time spent is the time used. Counted back from the time left, it would be that only on a level whose limit is
    // its best time; with a longer limit the star would be kept long after its bar has run out.
    CheckStar(session->ElapsedTime() + session->PenaltyTime());
}

// Each half of the bar has its own rate, and they meet at 0.5. With a target of 30 and a best time
// of 60, 15 seconds used give 0.75 and 45 give 0.25. The clamp holds the bar at full if `used`
// falls below zero, and at empty past the best time.
void ProgressBarSteady::UpdateScale(float used) {
    const float best = Session()->BestTime();
    if (targetTime > used) {
        scale.x = Clamp01(0.5f + 0.5f * (targetTime - used) / targetTime);
    } else if (best - targetTime > 0) {
        scale.x = Clamp01(0.5f * (best - used) / (best - targetTime));
    } else {
        // Without a second segment the bar is half full at the target and empty after it.
        scale.x = used <= targetTime ? 0.5f : 0;
    }
}

// Moves the star from held to warning to lost. With a target of 30 and the default warning of 4
// seconds, the warning starts once more than 26 are spent. Neither step is undone before the next
// level load, even if a time bonus brings `spent` back down.
void ProgressBarSteady::CheckStar(float spent) {
    if (targetTime <= spent) {
        if (isDisabling) return;
        // Ends the blink, which would otherwise go on writing the same highlight colour as the
        // fade.
        StopAllRoutines();
        if (starAnimation) starAnimation->Stop();
        isWarning = false;
        StartRoutine(FadeOut());
        isDisabling = true;
    } else if (starWarningTime > targetTime - spent && !isWarning && !isDisabling) {
        isWarning = true;
        if (starAnimation) starAnimation->Play(starAnimation->animationTime * 0.5f);
        StartRoutine(Blink());
    }
}

// Fades up and down in turn, half a second each way. The flag is read between fades only, so
// clearing it alone lets the present fade finish first.
Routine ProgressBarSteady::Blink() {
    if (!starHighlight) co_return;
    for (;;) {
        for (const Color aim : {opaque, transparent}) {
            if (!isWarning) {
                starHighlight->color = transparent;
                co_return;
            }
            co_await StartRoutine(Animator::LerpSpriteToColor(starHighlight, aim, kBlinkSeconds));
        }
    }
}

// The star keeps its held look until the highlight has faded; without a highlight it changes at
// once.
Routine ProgressBarSteady::FadeOut() {
    if (starHighlight) co_await StartRoutine(Animator::LerpSpriteToColor(starHighlight, transparent, kFadeOutSeconds));
    ShowStarFrame(star, kLost);
}

// ---- TimeProgressBar

Ref<TimeProgressBar> TimeProgressBar::Instance() {
    if (!*timeBar) *timeBar = Find::First<TimeProgressBar>(Include::Inactive);
    return *timeBar;
}

void TimeProgressBar::OnFirstFrame() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, &TimeProgressBar::HandleLevelLoaded);
    });
}

void TimeProgressBar::HandleLevelLoaded() {
    // A race that is judged by its standings goes on past its limit, so it has no time left to show.
    const bool canRunOut =
        GameConfigDataManager::Instance().config->timeSettings->timeoutBehaviour == TimeoutBehaviour::EndGame;
    Owner().SetActive(!Session()->IsInfiniteTime() && canRunOut);
    StopAllRoutines();
    scale.x = 1;
    if (bar) bar->SetLocalScale(Vector3::One());
}

void TimeProgressBar::OnFrame() {
    GameManager* session = Session();
    if (!session || !session->IsGameStarted()) return;
    segmentTime = session->BestTime();
    segmentCurrentTime = session->TimeLeft();
    min = 0;
    // Kept unclamped, while the bar takes the clamped value: 15 seconds left of a best time of 60
    // show a quarter.
    scaleValue = segmentCurrentTime / segmentTime;
    scale.x = Clamp01(scaleValue);
    ApplyScale(bar, scale);
}

REGISTER(ProgressBar, Component) { FIELDS(bar, stars, scale); }
REGISTER(ProgressBarSteady, Component) { FIELDS(bar, star, starAnimation, starHighlight, starWarningTime, scale); }
REGISTER(TimeProgressBar, Component) { FIELDS(bar, scale); }

}  // namespace game
