/*
 * Decides on each vehicle load, by the type of the session's finish monitor, whether the follow
 * HUD takes part in the level. For a follow finish it subscribes to the bar, timers and session
 * and resets the panel; otherwise it unsubscribes and hides everything. While wired, it turns the
 * bar's zone numbers into distance brackets and passes them on, with the timers' ends, as its own
 * events. Progress, showing the panel and starting the timers are left to callers.
 */
#include "game/goals/finish/follow_indicator.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/goals/finish/follow_vehicle_finish.h"
#include "game/rewind/ghosts/ghost_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/animation/world_markers.h"

namespace game {
namespace {

void ShowTimer(RoundProgress& timer, float seconds) {
    timer.Owner().SetActive(true);
    timer.PlayProgress(seconds);
}

void HideTimer(RoundProgress& timer) {
    timer.StopProgress();
    timer.Owner().SetActive(false);
}

}  // namespace

Ref<FollowIndicator> FollowIndicator::Instance() { return SceneSingleton<FollowIndicator>(); }

void FollowIndicator::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &FollowIndicator::HandleVehicleLoaded);
    });
}

void FollowIndicator::OnDestroy() {
    if (roundProgressVisibility) roundProgressVisibility->Owner().SetActive(false);
    if (roundProgressDistance) roundProgressDistance->Owner().SetActive(false);
}

// The kind of finish is looked at again whenever the level has another finish monitor: a level loaded in place after
// one of another kind would otherwise keep the last level's choice, and a follow finish would never hear of the bar.
// A later load of the same level only resets it.
void FollowIndicator::HandleVehicleLoaded() {
    const Ref<GameFinishMonitor> monitor = GameManager::Instance()->FinishMonitor();
    const bool isFollowLevel = static_cast<bool>(monitor.As<FollowVehicleFinish>());
    // The first test keeps an empty `wiredFor_` from matching a level without a monitor; such a
    // level goes through `Wire(false)` on every load.
    if (wiredFor_ && wiredFor_ == monitor) {
        if (isFollowLevel) ResetLevel();
        return;
    }
    wiredFor_ = monitor;
    Wire(isFollowLevel);
    // Wiring comes first, so the handlers are already listening when the reset moves the bar.
    if (isFollowLevel) return ResetLevel();
    HideVisibilityTimer();
    HideDistanceTimer();
    gameObjectAnimation->Owner().SetActive(false);
    // Left over from a follow level before this one.
    if (carIndicator) carIndicator->Owner().SetActive(false);
}

void FollowIndicator::Wire(bool isFollowLevel) {
    GameManager& session = *GameManager::Instance();
    const Ref<GhostManager> ghosts = GhostManager::Instance();
    // Everything is dropped before anything is added, so going from one follow level to another
    // leaves no handler subscribed twice.
    if (ghosts) ghosts->GhostLoaded.Unsubscribe(this, &FollowIndicator::HandleGhostLoaded);
    session.EndGameAnimationStarted.Unsubscribe(this, &FollowIndicator::HideIndicator);
    roundProgressVisibility->TimePassed.Unsubscribe(this, &FollowIndicator::OnVisibilityTimePassed);
    roundProgressDistance->TimePassed.Unsubscribe(this, &FollowIndicator::OnDistanceTimePassed);
    barProgress->ZoneChanged.Unsubscribe(this, &FollowIndicator::HandleZoneChanged);
    if (!isFollowLevel) return;

    if (ghosts) {
        ghosts->GhostLoaded.Subscribe(this, &FollowIndicator::HandleGhostLoaded);
        // A ghost that is already loaded has raised its event before this subscription, so the
        // handler is run by hand to report the current zone.
        if (ghosts->IsLoaded()) HandleGhostLoaded();
    }
    session.EndGameAnimationStarted.Subscribe(this, &FollowIndicator::HideIndicator);
    roundProgressVisibility->TimePassed.Subscribe(this, &FollowIndicator::OnVisibilityTimePassed);
    roundProgressDistance->TimePassed.Subscribe(this, &FollowIndicator::OnDistanceTimePassed);
    barProgress->ZoneChanged.Subscribe(this, &FollowIndicator::HandleZoneChanged);
    // The HUD's template keeps the panel's object inactive until a follow level needs it.
    gameObjectAnimation->Owner().SetActive(true);
}

void FollowIndicator::ResetLevel() {
    SetProgress(0.5f);
    HideVisibilityTimer();
    HideDistanceTimer();
    // Clearing the flag lets the next `ShowIndicator` be asked for again, and the rewound
    // animation then brings the panel in from its start.
    isShown_ = false;
    gameObjectAnimation->Stop();
    gameObjectAnimation->Rewind();
    if (carIndicator) carIndicator->Owner().SetActive(true);
}

void FollowIndicator::HandleZoneChanged(int zone) {
    // Zones count up from the far end, the reverse of the enum's order, so a cast would swap the
    // extremes: zone 2 is `TooClose`. A number outside 0 to 2 is ignored and the last bracket
    // stays. The event is raised even if the bracket is unchanged.
    constexpr std::array kBrackets{DistanceBracket::TooFar, DistanceBracket::JustRight, DistanceBracket::TooClose};
    if (zone < 0 || zone >= std::ssize(kBrackets)) return;
    distance_ = kBrackets[zone];
    WarningDistanceChanged.Raise(distance_);
}

void FollowIndicator::ShowIndicator() {
    isShown_ = true;
    gameObjectAnimation->Play();
}

void FollowIndicator::HideIndicator() {
    // The flag drops at once, while the panel is still moving out.
    isShown_ = false;
    gameObjectAnimation->PlayReverse();
}

void FollowIndicator::ShowVisibilityTimer(float seconds) { ShowTimer(*roundProgressVisibility, seconds); }
void FollowIndicator::HideVisibilityTimer() { HideTimer(*roundProgressVisibility); }
void FollowIndicator::ShowDistanceTimer(float seconds) { ShowTimer(*roundProgressDistance, seconds); }
void FollowIndicator::HideDistanceTimer() { HideTimer(*roundProgressDistance); }

REGISTER_ENUM(DistanceBracket, TooClose, JustRight, TooFar);

REGISTER(FollowIndicator, Component) {
    FIELDS(barProgress, roundProgressVisibility, roundProgressDistance, gameObjectAnimation, carIndicator);
    type.Probe("distance", &FollowIndicator::GetDistance);
}

}  // namespace game
