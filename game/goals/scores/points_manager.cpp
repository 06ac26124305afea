/*
 * Scores drifts step by step and keeps their labels up to date. `HandleVehicleLoaded` resets the
 * state and waits for the end of loading, when `FindCar` picks up the car with its powered wheels
 * and turns tracking on. From then on `OnPhysicsStep` measures the slip and either carries on the
 * running drift or looks for the start of one. `EndDrift` banks the points, `HandleCollision`
 * drops them, and `FinishLevel` ends the tracking. The `last...` fields hold what the labels show,
 * so code that writes a label directly must keep them in step.
 */
#include "game/goals/scores/points_manager.h"

#include <cmath>
#include <optional>

#include "game/foundation/startup/component_singleton.h"
#include "game/session/game_manager.h"
#include "game/ui/animation/gui_effects.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/carkit/wheel.h"
#include "game/vehicles/vehicle.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

/// Game seconds for which the drift labels stay after a drift has ended or been lost.
constexpr float kHideDelay = 2;

// The current points are white while a drift runs, green once banked and red when lost. On the
// debug labels green and red tell whether a condition holds.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

void SetColor(const Ref<Label>& label, Color color) {
    if (label) label->GetSpriteFont().SetColor(color);
}

void SetText(const Ref<Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

// Without a color the label keeps the one it has.
void ShowStat(const Ref<Label>& label, std::string_view title, float value, std::optional<Color> color = {}) {
    if (!label) return;
    label->SetText(fmt::format("{}{:.2f}", title, value));
    if (color) SetColor(label, *color);
}

Color Verdict(bool holds) { return holds ? kGreen : kRed; }

}  // namespace

Ref<PointsManager> PointsManager::Instance() { return SceneSingleton<PointsManager>(); }

void PointsManager::OnCreate() {
    Log::Info("[POINTS MANAGER STARTING]");
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &PointsManager::HandleVehicleLoaded);
        session.TimeUp.Subscribe(this, &PointsManager::HandleTimeUp);
    });
}

void PointsManager::HandleTimeUp() {
    GameManager& session = *GameManager::Instance();
    // Running out of time fails the level during play only; at other times the event is ignored.
    if (session.IsGameStarted()) session.PlayEndGameAnimation(GameResult::Failed);
}

void PointsManager::HandleVehicleLoaded() {
    Owner().SetPosition(Vector3::Zero());
    // Sets the same value again, to bring `debugTitles` in line with the flag.
    SetShowDebugStats(showDebugStats_);
    currentPointsMultiplier = totalPoints = currentPoints = 0;
    // Reset together with the counters. `RefreshLabels` then sees no difference, which is why the
    // starting texts are written here by hand.
    lastMultiplier = lastTotal = lastCurrent = 0;
    SetText(currentPointValueTxt, "");
    SetText(currentMultiplierTxt, "");
    SetText(totalPointValueTxt, "0");
    drift = false;
    // Steps and collisions are ignored until `FindCar` has found the new car.
    isTracking_ = false;
    // The car is looked for at every end of a load or restart, never at once: the session still counts the level
    // before as loaded when the vehicle of the next one arrives, and a drift level loaded after another would then
    // never listen for its end of loading and never score.
    GameManager::Instance()->LevelLoaded.SubscribeUnique(this, &PointsManager::FindCar);
}

void PointsManager::FindCar() {
    car_ = GameManager::PlayerVehicle();
    // Cleared before the test for a car, so no wheels of an earlier car are left when there is
    // none.
    poweredWheels_.clear();
    if (!car_) return;
    for (const Ref<Wheel>& wheel : car_->Wheels()) {
        // Missing wheels are left out here, so `MeasureSlip` can use the list without testing each
        // one.
        if (wheel && wheel->isPowered) poweredWheels_.push_back(wheel);
    }
    isTracking_ = true;
    car_->VehicleCollision.SubscribeUnique(this, &PointsManager::HandleCollision);
}

// Taking 30 from 50 leaves 20, and taking 80 leaves 0. The label follows at the next
// `RefreshLabels`, not here.
void PointsManager::DecPoints(int val) { totalPoints = std::max(0, totalPoints - val); }

void PointsManager::FinishLevel() {
    isTracking_ = false;
    // A drift already ended or lost has had its say: adding its points again would count them twice.
    if (drift) EndDrift();
    // Needed here because `OnPhysicsStep` returns early once tracking is off, so no later step
    // would show the banked total.
    RefreshLabels();
}

void PointsManager::SetShowDebugStats(bool shown) {
    showDebugStats_ = shown;
    if (debugTitles) debugTitles->SetActive(shown);
}

PointsManager::Slip PointsManager::MeasureSlip() const {
    Slip mean;
    for (const Ref<Wheel>& wheel : poweredWheels_) {
        // Angle and lateral slip are summed without sign, so wheels slipping to opposite sides do
        // not cancel out. Ratio and velocity keep their sign. Angles of -10 and 20 give a mean of
        // 15, while ratios of -0.1 and 0.3 give 0.1.
        mean.angle += std::abs(wheel->slipAngle);
        mean.ratio += wheel->slipRatio;
        mean.velocity += wheel->slipVelo;
        mean.lateral += std::abs(wheel->lateralSlip);
    }
    // Without powered wheels the means are not numbers, and no drift starts.
    const float count = static_cast<float>(poweredWheels_.size());
    return {mean.angle / count, mean.ratio / count, mean.velocity / count, mean.lateral / count};
}

float PointsManager::Speed() const { return car_ ? car_->Velocity() : 0; }

void PointsManager::OnPhysicsStep() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!isTracking_ || !car_ || !session || !session->IsGameStarted()) return;
    const float now = Time::Now();
    const Slip slip = MeasureSlip();
    const float speed = Speed();
    if (drift) {
        if (slip.angle < endAngle) {
            // The time is noted at the first step below `endAngle` only, and a step back at or
            // above it starts the wait afresh. With a duration of 0.5, an angle that is low from
            // second 12 on ends the drift at the first step after 12.5.
            if (!endAngleOccured) {
                endAngleOccured = true;
                endAngleStartTime = now;
            }
        } else {
            endAngleOccured = false;
        }
        // Too little speed ends the drift at once, while a small angle has to last, so the car can
        // swing from one side to the other within a single drift.
        if (speed < endVelocity || (endAngleOccured && now > endAngleStartTime + endAngleDurationTime)) {
            endAngleOccured = false;
            EndDrift();
        }
        if (now > addMultiplierTime) {
            ++currentPointsMultiplier;
            // Counted from this step, not from the time that was due. With an interval of 2, a
            // drift begun at second 10 rises to 2 at the first step after 12.
            addMultiplierTime = now + addMultiplierTimeInterval;
        }
        const float weighted = speed * velocityFactor + slip.angle * angleFactor + slip.velocity * slipVelocityFactor +
                               slip.lateral * lateralSlipFactor;
        // Added per physics step and rounded up, so even a small positive result earns a point.
        // With a weighted sum of 21, a multiplier of 3 and a `scoreMultiplier` of 0.1, the step
        // gives 6.3, which counts as 7.
        currentPoints +=
            static_cast<int>(std::ceil(scoreMultiplier * (weighted * static_cast<float>(currentPointsMultiplier))));
        RefreshLabels();
    } else {
        // All three limits must be exceeded in the same step; a value equal to its limit is not
        // enough.
        if (slip.ratio > startSlipRatio && speed > startVelocity && slip.angle > startAngle) StartDrift();
        if (waitForHideTxt && now > endDriftTime + kHideDelay) {
            waitForHideTxt = false;
            ShowDriftLabels(false);
        }
    }
    if (showDebugStats_) RefreshDebugLabels(slip);
}

void PointsManager::StartDrift() {
    ShowDriftLabels(true);
    // Or the hide that falls due in this step would take the labels of the new drift away for all its length.
    waitForHideTxt = false;
    drift = true;
    currentPoints = 0;
    // The multiplier is a factor of the points, so it starts at 1 and not 0. Its label is left
    // blank, as `RefreshLabels` shows it from 2 up.
    currentPointsMultiplier = 1;
    SetText(currentPointValueTxt, "0");
    // Matches the "0" just written, so the label is next touched when points come in.
    lastCurrent = 0;
    SetColor(currentPointValueTxt, kWhite);
    SetText(currentMultiplierTxt, "");
    addMultiplierTime = Time::Now() + addMultiplierTimeInterval;
}

// Moves the points into the total and starts the wait for hiding the labels. `currentPoints` is
// left for `StartDrift` to clear, so the figure stays readable in green meanwhile. The total's
// label is written by the `RefreshLabels` that the callers run afterwards.
void PointsManager::EndDrift() {
    drift = false;
    totalPoints += currentPoints;
    SetColor(currentPointValueTxt, kGreen);
    endDriftTime = Time::Now();
    waitForHideTxt = true;
}

void PointsManager::HandleCollision(const Collision&) {
    if (!isTracking_) return;
    // Clearing the flag without adding to `totalPoints` is what loses the points: `EndDrift` is
    // then not reached for this drift.
    drift = false;
    SetColor(currentPointValueTxt, kRed);
    endDriftTime = Time::Now();
    waitForHideTxt = true;
}

void PointsManager::RefreshLabels() {
    // Compared as numbers first, so a text is built and set only on a change and not at each
    // physics step.
    if (totalPoints != lastTotal) {
        lastTotal = totalPoints;
        SetText(totalPointValueTxt, std::to_string(totalPoints));
    }
    if (currentPoints != lastCurrent) {
        lastCurrent = currentPoints;
        SetText(currentPointValueTxt, std::to_string(currentPoints));
    }
    if (currentPointsMultiplier != lastMultiplier && currentPointsMultiplier > 1) {
        lastMultiplier = currentPointsMultiplier;
        SetText(currentMultiplierTxt, fmt::format("CURRENT MULTIPLIER X{}", currentPointsMultiplier));
    }
}

void PointsManager::RefreshDebugLabels(const Slip& slip) {
    const Wheel* first = poweredWheels_.empty() ? nullptr : poweredWheels_.front().Get();
    const float speed = Speed();
    // Follows the tests in `OnPhysicsStep`: a drift goes on at exactly `endVelocity`, but starts
    // only above `startVelocity`.
    const bool fastEnough = drift ? speed >= endVelocity : speed > startVelocity;
    ShowStat(carVelocity, "CAR VELOCITY ", speed, Verdict(fastEnough));
    if (!first) return;
    // The figure is that of the first powered wheel, with its sign, while the color judges the
    // mean that decides about a start. During a drift the start limits do not matter, so the label
    // is white.
    ShowStat(slipAngle, "SLIP ANGLE ", first->slipAngle, drift ? kWhite : Verdict(slip.angle > startAngle));
    ShowStat(slipRatio, "SLIP RATIO ", first->slipRatio, drift ? kWhite : Verdict(slip.ratio > startSlipRatio));
    ShowStat(slipVelo, "SLIP VELOCITY ", first->slipVelo);
    ShowStat(lateralSlip, "LATERAL SLIP ", first->lateralSlip);
}

void PointsManager::ShowDriftLabels(bool shown) {
    if (!txtObject) return;
    if (shown) {
        txtObject->Owner().SetActive(true);
        txtObject->Show();
    } else {
        // Hiding leaves the owner active; it is not switched off here.
        txtObject->Hide();
    }
}

REGISTER(PointsManager, Component) {
    FIELDS(scoreMultiplier, startSlipRatio, startVelocity, startAngle, endVelocity, endAngle, endAngleDurationTime,
           addMultiplierTimeInterval, velocityFactor, angleFactor, slipVelocityFactor, lateralSlipFactor,
           totalPointValueTxt, currentPointValueTxt, currentMultiplierTxt, txtObject, debugTitles, carVelocity,
           slipAngle, slipRatio, slipVelo, lateralSlip);
    // Registered with its setter and not as a field, so a change made this way also switches
    // `debugTitles`.
    type.Property("showDebugStats", &PointsManager::ShowDebugStats, &PointsManager::SetShowDebugStats);
    type.Probe("totalPoints", &PointsManager::GetTotalPoints)
        .Probe("isTracking", &PointsManager::IsTracking)
        .Probe("drift", &PointsManager::IsDrifting);
}

}  // namespace game
