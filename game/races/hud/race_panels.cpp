/*
 * Keeps the race HUD's readouts current: drift points, clock, route progress and speed. The first
 * three poll the running game after each frame and leave their elements alone while its source
 * object is absent. The speed label works on demand instead, when a text is set or the player's
 * unit changes.
 */
#include "game/races/hud/race_panels.h"

#include <charconv>

#include "game/goals/route/waypoint_manager.h"
#include "game/races/missions/drift_define.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/widgets/label.h"
#include "game/ui/widgets/text_utils.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/sprites/sprite_font.h"

namespace game {

void DriftHUDPanel::OnAfterFrame() {
    const Ref<DriftDefine> drift = DriftDefine::Instance();
    if (!drift) return;
    if (drift->CurrentDriftScore <= 0) {
        // A slide that is still playing is never cut short from here. The test repeats each frame,
        // so if points appear or vanish during a slide, the opposite one starts after it has
        // finished.
        if (isCurrentScorePanelShown_ && !panelRoutine_) Animate(false);
        return;
    }
    if (currnetScore) currnetScore->SetText(TextUtils::IntFormater(std::nearbyint(drift->CurrentDriftScore)));
    if (nextDriftIndicator) {
        // With a window of 2 seconds and the timer at 0.5, the bar is at 1 - 0.25 = 0.75 of its
        // width. A window of zero gives an empty bar instead of a division by zero.
        const float left = drift->nextDriftTime > 0 ? 1 - drift->NextDriftTimer / drift->nextDriftTime : 0;
        nextDriftIndicator->SetLocalScale({left, indicatorScale.y, indicatorScale.z});
    }
    if (!isCurrentScorePanelShown_ && !panelRoutine_) Animate(true);
    if (comboCounter) comboCounter->SetText(fmt::format("{:.1f}", drift->ComboMultiplier));
}

// Without an animation the panel counts as shown or hidden at once. With one,
// isCurrentScorePanelShown_ changes only when the slide ends, and panelRoutine_ keeps OnAfterFrame
// from starting another until then.
void DriftHUDPanel::Animate(bool show) {
    showing_ = show;
    if (!currentScoreAnimation) {
        isCurrentScorePanelShown_ = show;
        return;
    }
    panelRoutine_ = true;
    currentScoreAnimation->AnimationFinished.UnsubscribeAll(this);
    currentScoreAnimation->AnimationFinished.Subscribe(this, &DriftHUDPanel::HandleAnimationFinished);
    currentScoreAnimation->Stop();
    if (show) {
        currentScoreAnimation->Play();
    } else {
        currentScoreAnimation->PlayReverse();
    }
}

void DriftHUDPanel::HandleAnimationFinished(ObjectAnimation& animation) {
    animation.AnimationFinished.UnsubscribeAll(this);
    panelRoutine_ = false;
    // The event does not tell which way the slide went, so Animate left the direction in showing_.
    isCurrentScorePanelShown_ = showing_;
}

void ShowTime::OnAfterFrame() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !elapsedTime) return;
    const TimeFlow flow = GameConfigDataManager::Instance().config->timeSettings->timeFlow;
    if (flow != TimeFlow::Increase && flow != TimeFlow::Decrease) return;
    const bool timeLeft = flow == TimeFlow::Decrease && !session->IsInfiniteTime();
    // Asking for the time left raises the time-up event once it is gone, and while a level loads its limit is not set
    // yet: until the level starts the clock shows what is there without asking.
    const float shownTimeLeft =
        session->IsGameStarted() ? session->TimeLeft()
                                 : Max(0.0f, session->TimeLimit() - (session->ElapsedTime() + session->PenaltyTime()));
    // Before the start, a limit still at 0 with 2 seconds elapsed shows 0, not -2.
    elapsedTime->text =
        TextUtils::TimeFormater(timeLeft ? shownTimeLeft : session->ElapsedTime() + session->PenaltyTime());
    for (const Ref<Object>& element : elementsTimeLeft) {
        if (element) element->SetActive(timeLeft);
    }
    for (const Ref<Object>& element : elementsTimeDriven) {
        if (element) element->SetActive(!timeLeft);
    }
}

void ShowRaceProgress::OnAfterFrame() {
    const Ref<WaypointManager> route = WaypointManager::Instance();
    if (!route) return;
    const float progress = route->Progress();
    // The bar and the marker take the clamped share, while the percentage comes from the raw
    // progress. With bounds of -2 and 2, a share of 0.25 puts the marker at -1.
    const float share = Clamp01(progress);
    if (progressLabel) progressLabel->SetText(fmt::format("{}", RoundToInt(progress * 100)));
    if (bar) {
        Vector3 scale = bar->LocalScale();
        scale.x = share;
        bar->SetLocalScale(scale);
    }
    if (marker) {
        Vector3 place = marker->LocalPosition();
        place.x = Lerp(markerBounds.x, markerBounds.y, share);
        marker->SetLocalPosition(place);
    }
}

void SpeedLabel::OnCreate() {
    Label::OnCreate();
    VehicleUtils::UnitsChanged->Subscribe(this, &SpeedLabel::HandleUnitsChanged);
}

void SpeedLabel::OnDestroy() { VehicleUtils::UnitsChanged->UnsubscribeAll(this); }

void SpeedLabel::SetText(std::string_view text) {
    float speed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), speed);
    // The whole text has to be a number: "12 km" stops the parser early and is rejected, leaving
    // both value and label as they were.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return;
    value = speed;
    Label::SetText(fmt::format("{}", FloorToInt(value * VehicleUtils::UnitsMultiplier())));
}

REGISTER(DriftHUDPanel, Component) {
    FIELDS(currentScoreAnimation, nextDriftIndicator, currnetScore, comboCounter, indicatorScale)
        .Probe("isCurrentScorePanelShown", &DriftHUDPanel::IsShown);
}
REGISTER(ShowTime, Component) { FIELDS(elapsedTime, elementsTimeLeft, elementsTimeDriven); }
REGISTER(SpeedLabel, Label) { FIELDS(value); }
REGISTER(ShowRaceProgress, Component) { FIELDS(progressLabel, bar, marker, markerBounds); }

}  // namespace game
