/*
 * Turns the player's drifting into points. After each frame of play, a fast enough drift adds to
 * an unbanked score, and when the drift ends a routine opens the chaining window. A new drift
 * inside the window raises the combo and keeps the unbanked score growing; if the window runs out,
 * the score is banked and the combo is lost. Collisions reach the same fields through the
 * vehicle's event, so a reset has to renew both the fields and the subscription.
 */
#include "game/races/missions/drift_define.h"

#include "game/sdk_agents/quorix_util.h"
#include "game/session/game_manager.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/text.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr int kDriftParameterCount = 5;

}  // namespace

void DriftDefine::OnCreate() {
    MissionDefine::OnCreate();
    DriftReset();
    // With the default of 0 a collision banks nothing and the whole drift in progress is lost.
    CrashPercet = QuorixUtil::GetRemoteParameterFloat(RemoteParamName::DRIFT_CRASH_POINTS_PERCENT, 0);
    nextDriftTime = 4;
    baseScoreMultiplier = 10;
    comboIncrement = 0.5f;
    maxCombo = 5;
    minVelocityToAcceptDrift = 10;
    // Comes last, so that remote values replace the defaults set above.
    ApplyRemoteParameters();
}

void DriftDefine::ApplyRemoteParameters() {
    const std::string text = QuorixUtil::GetRemoteParameter(RemoteParamName::DRIFT_PARAMS);
    const std::vector<std::string> parts = Split(text, ';');
    // The text holds five numbers in the order of the targets below: "1;8;12;3;20" gives an
    // increment of 1, a combo limit of 8, a least speed of 12, a window of 3 seconds and a base of
    // 20. With fewer than five parts all defaults stand; extra parts are ignored, and a part that
    // is not a number leaves its own default.
    if (static_cast<int>(parts.size()) < kDriftParameterCount) return;
    std::array<float*, kDriftParameterCount> targets{&comboIncrement, &maxCombo, &minVelocityToAcceptDrift,
                                                     &nextDriftTime, &baseScoreMultiplier};
    for (int i = 0; i < kDriftParameterCount; ++i) {
        if (const std::optional<float> value = TryParseFloat(Trim(parts[i]))) *targets[i] = *value;
    }
}

void DriftDefine::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
    if (vehicle_) vehicle_->VehicleCollision.UnsubscribeAll(this);
    MissionDefine::OnDestroy();
}

void DriftDefine::ResetObjectState() {
    MissionDefine::ResetObjectState();
    DriftReset();
}

void DriftDefine::DriftReset() {
    Score = ScoreMultiplier = CurrentDriftScore = 0;
    ComboMultiplier = NextDriftTimer = 0;
    waitForNextDrift_.Stop();
    waitForNextDrift_ = {};
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    if (session->GetVehicle()) return TakeVehicle();
    // Resets may come several times before a vehicle loads; dropping the earlier subscription
    // keeps it to one.
    session->VehicleLoaded.UnsubscribeAll(this);
    session->VehicleLoaded.Subscribe(this, &DriftDefine::TakeVehicle);
}

void DriftDefine::TakeVehicle() {
    const Ref<GameManager> session = GameManager::Instance();
    session->VehicleLoaded.UnsubscribeAll(this);
    // Lets go of the previous car first, so that its collisions can no longer bank or clear the
    // score.
    if (vehicle_) vehicle_->VehicleCollision.UnsubscribeAll(this);
    vehicle_ = session->GetVehicle();
    if (!vehicle_) return;
    vehicle_->VehicleCollision.Subscribe(this, &DriftDefine::HandleCollision);
    vehicleTouchController_ = vehicle_->Owner().Get<CarController>();
    if (vehicleTouchController_) vehicleTouchController_->isInDrift = false;
}

void DriftDefine::OnAfterFrame() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!vehicleTouchController_ || !vehicle_ || !session || session->GetGameState() != GameState::Playing ||
        session->IsPaused()) {
        return;
    }
    const float speed = vehicle_->Velocity();
    if (vehicleTouchController_->isInDrift && speed >= minVelocityToAcceptDrift) {
        const Ref<RigidBody> body = vehicle_->Owner().Get<RigidBody>();
        const Vector3 way = body ? body->Velocity().Normalized() : Vector3();
        // The cross product of two unit vectors has the length of the sine of the angle between
        // them: 0 when the car moves where it points, 0.5 at 30 degrees, 1 when it slides fully
        // sideways.
        const float angleFactor = Cross(way, vehicle_->Owner().Forward().Normalized()).Length();
        ScoreMultiplier = angleFactor + ComboMultiplier;
        // The frame's own game time, so that the score does not grow with the frame rate.
        CurrentDriftScore += speed * kKmhPerMs * baseScoreMultiplier * Time::Delta() * ScoreMultiplier;
        // Closing the window at once makes the combo rise once per chained drift, not once per
        // frame. The raised combo counts from the next frame, as this frame's points are already
        // added. At 20 metres a second (72 km/h), a base of 10, an angle factor of 0.5 and a combo
        // of 0.5, a drift earns 720 points a second.
        if (waitForNextDrift_.IsRunning()) {
            ComboMultiplier = std::clamp(ComboMultiplier + comboIncrement, 0.0f, maxCombo);
            waitForNextDrift_.Stop();
            waitForNextDrift_ = {};
        }
    } else if (CurrentDriftScore > 0 && !waitForNextDrift_.IsRunning()) {
        // Reached when the drift ends or the speed falls below the minimum. A window already open
        // is left alone, or its timer would start again every frame and the points would never be
        // banked.
        waitForNextDrift_ = StartRoutine(WaitForNextDrift());
    }
}

Routine DriftDefine::WaitForNextDrift() {
    NextDriftTimer = 0;
    while (NextDriftTimer <= nextDriftTime) {
        NextDriftTimer += Time::FixedStep();
        co_await NextPhysicsStep();
    }
    Score += CurrentDriftScore;
    CurrentDriftScore = ScoreMultiplier = ComboMultiplier = 0;
    // Clears the handle of the routine that is ending, so that the next drift can open a window of
    // its own.
    waitForNextDrift_ = {};
}

void DriftDefine::HandleCollision(const platform::Collision&) {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || session->GetGameState() != GameState::Playing) return;
    // With a share of 0.25, a drift of 400 points banks 100 and the other 300 are lost. A drift
    // that goes on after the collision starts again from zero, without its combo.
    Score += CurrentDriftScore * CrashPercet;
    CurrentDriftScore = ScoreMultiplier = ComboMultiplier = 0;
}

void DriftDefine::ElementParametersLoaded() {
    MissionDefine::ElementParametersLoaded();
    if (!elementParameters) return;
    if (const Any* value = elementParameters->Find(TierName() + std::string(kTargetSuffix))) {
        // The level may hold the target as a fraction or as a whole number; both are accepted, and
        // other types leave the target unchanged.
        if (const float* number = value->TryAs<float>())
            TargetScore = *number;
        else if (const int* whole = value->TryAs<int>())
            TargetScore = static_cast<float>(*whole);
    }
}

void DriftDefine::ElementParametersSaving() {
    MissionDefine::ElementParametersSaving();
    if (!elementParameters) elementParameters = std::make_shared<ParameterMap>();
}

REGISTER(DriftDefine, MissionDefineBase) {
    FIELDS(Score, ScoreMultiplier, ComboMultiplier, CurrentDriftScore, TargetScore, CrashPercet, baseScoreMultiplier,
           comboIncrement, maxCombo, minVelocityToAcceptDrift, nextDriftTime, NextDriftTimer);
}

}  // namespace game
