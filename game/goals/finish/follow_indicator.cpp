#include "game/goals/finish/follow_indicator.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/goals/finish/follow_vehicle_finish.h"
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
    roundProgressVisibility->TimePassed.Subscribe(this, &FollowIndicator::OnVisibilityTimePassed);
    roundProgressDistance->TimePassed.Subscribe(this, &FollowIndicator::OnDistanceTimePassed);
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &FollowIndicator::HandleVehicleLoaded);
        session.EndGameAnimationStarted.Subscribe(this, [this] {
            if (isShown_) HideIndicator();
        });
    });
}

// At every load, because the next level may be built in the same scene.
void FollowIndicator::HandleVehicleLoaded() {
    const bool isFollowLevel = static_cast<bool>(GameManager::Instance()->FinishMonitor().As<FollowVehicleFinish>());
    gameObjectAnimation->Owner().SetActive(isFollowLevel);
    if (carIndicator) carIndicator->Owner().SetActive(isFollowLevel);
    // The bar speaks for the follow finish alone.
    barProgress->ZoneChanged.Unsubscribe(this, &FollowIndicator::HandleZoneChanged);
    if (isFollowLevel) {
        barProgress->ZoneChanged.Subscribe(this, &FollowIndicator::HandleZoneChanged);
        SetProgress(0.5f);
        gameObjectAnimation->Stop();
        gameObjectAnimation->Rewind();
    }
    isShown_ = false;
    HideVisibilityTimer();
    HideDistanceTimer();
}

void FollowIndicator::HandleZoneChanged(int zone) {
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
