/*
 * Fills a HUD bar with the precision of the parking point that currently matters. Session and
 * checkpoint events choose that point: a checkpoint while the player parks there, otherwise the
 * finish if it is a parking point. Each frame then polls the point, shows or hides the bar, and
 * eases its fill and colour towards the current precision.
 */
#include "game/goals/parking/parking_indicator.h"

#include "game/foundation/utils/util.h"
#include "game/goals/finish/game_finish_monitor.h"
#include "game/goals/route/checkpoint.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/session/game_manager.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

/// The part of the gap that the bar closes in a second.
constexpr float kEaseRate = 5;

}  // namespace

void ParkingIndicator::OnCreate() {
    SetState(false);
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &ParkingIndicator::HandleVehicleLoaded);
        session.LevelLoaded.Subscribe(this, &ParkingIndicator::FollowCheckpoints);
        session.GameFinished.Subscribe(this, &ParkingIndicator::HandleGameFinished);
    });
}

void ParkingIndicator::HandleVehicleLoaded() {
    // The cast gives none when the level's finish is not a parking point. The bar then stays
    // hidden until a checkpoint hands itself over.
    preciseParkingFinish_ = GameManager::Instance()->FinishMonitor().As<IParkingPoint>();
    SetParkingPoint(preciseParkingFinish_);
    SetState(false);
}

// At every load, because the next level may be built in the same scene.
void ParkingIndicator::FollowCheckpoints() {
    const Ref<WaypointManager> route = WaypointManager::Instance();
    if (!route) return;
    for (const Ref<Waypoint>& waypoint : route->Waypoints()) {
        const Ref<Checkpoint> checkpoint = waypoint.As<Checkpoint>();
        if (!checkpoint) continue;
        // Subscribing uniquely matters because this runs at each load, and a waypoint that is
        // still there would otherwise call back twice.
        checkpoint->ParkingStarted.SubscribeUnique(this, &ParkingIndicator::SetParkingPoint);
        checkpoint->WaypointVisited.SubscribeUnique(this, &ParkingIndicator::HandleWaypointVisited);
    }
}

void ParkingIndicator::HandleWaypointVisited(Waypoint& waypoint) {
    // Visiting another waypoint must not take the bar away from the checkpoint where the player is
    // parking.
    if (currentParkingPoint_ != Ref<Waypoint>(waypoint)) return;
    SetParkingPoint(preciseParkingFinish_);
    SetState(false);
}

void ParkingIndicator::HandleGameFinished() {
    if (preciseParkingFinish_ && GameManager::Instance()->TimeLeft() == 0) SetState(false);
}

void ParkingIndicator::SetParkingPoint(Ref<IParkingPoint> point) {
    currentParkingPoint_ = point;
    if (!point) return;
    // The mark shares the bar's parent, so local positions compare directly. With the bar's left
    // end at -1, a width of 2 and a required precision of 0.7, the mark lands at -1 + 1.4 = 0.4.
    const float x =
        precisionBar->Owner().LocalPosition().x + precisionBar->LocalBounds().Size().x * point->RequiredPrecision();
    requiredPrecisionIndicator->SetLocalPosition(requiredPrecisionIndicator->LocalPosition().WithX(x));
}

void ParkingIndicator::OnFrame() {
    if (!currentParkingPoint_) return;
    // Only while driving: a crash's or a time-out's window is drawn under the HUD, and the bar has no word for it.
    const Ref<GameManager> session = GameManager::Instance();
    const bool driving = session && session->GetGameState() == GameState::Playing;
    // SetState runs only when the wanted state differs from the last one, so flipping the flag is
    // enough and the layers are not reassigned each frame.
    if (lastState_ != (driving && currentParkingPoint_->IsInFinishZone())) SetState(!lastState_);
    if (!lastState_) return;
    const float step = kEaseRate * Time::Delta();
    // With frames of 0.02 s the step is 0.1, so a bar at 0 that aims for 0.8 goes to 0.08 and then
    // to 0.152.
    const float fill = Lerp(precisionBar->Owner().LocalScale().x, currentParkingPoint_->ParkingPrecision(), step);
    SetFill(fill);
    // The colour follows the eased fill and not the precision itself, so it turns only once the
    // bar has visibly passed the mark.
    const Color aim = fill > currentParkingPoint_->RequiredPrecision() ? colorFinish : colorStart;
    precisionBar->color = Lerp(precisionBar->color, aim, step);
}

void ParkingIndicator::SetState(bool shown) {
    lastState_ = shown;
    if (!shown) {
        // Emptying the bar while it is hidden makes it grow from zero the next time it shows.
        SetFill(0);
        precisionBar->color = colorStart;
    }
    // Hiding changes the layer and leaves the object active, because OnFrame has to go on polling
    // to show the bar again.
    Util::MoveToLayer(Owner(), Layers::Require(shown ? "GUI" : "GUIInvisible"));
}

void ParkingIndicator::SetFill(float fill) {
    precisionBar->Owner().SetLocalScale(precisionBar->Owner().LocalScale().WithX(fill));
}

REGISTER(ParkingIndicator, Component) {
    FIELDS(precisionBar, requiredPrecisionIndicator, colorStart, colorFinish);
    type.Probe("shown", &ParkingIndicator::IsShown);
}

}  // namespace game
