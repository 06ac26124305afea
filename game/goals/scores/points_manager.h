#pragma once

#include "platform/engine.h"

namespace game {

class GuiTranslateObject;
class Label;
class Vehicle;
class Wheel;

/// Scores the player's drifts. A drift starts when the powered wheels slip enough at enough speed; while it lasts its
/// points grow each step with speed and slip, times a multiplier that rises by one at fixed intervals. Slowing down or
/// straightening for long enough banks them into the total; a collision loses them. It also fails the level when its
/// time runs out during play.
class PointsManager : public Component {
public:
    float scoreMultiplier = 0.1f;
    float startSlipRatio = 0;  ///< Mean slip ratio of the powered wheels above which a drift may start.
    float startVelocity = 0;   ///< Speed of the car, as `Vehicle::Velocity` gives it.
    float startAngle = 0;      ///< Mean absolute slip angle.
    float endVelocity = 0;     ///< A drift ends below this speed.
    float endAngle = 0;        ///< ...or after the slip angle has stayed below this for `endAngleDurationTime`.
    float endAngleDurationTime = 0;
    float addMultiplierTimeInterval = 0;  ///< Seconds between two rises of the multiplier.
    // Weights of the points formula.
    float velocityFactor = 0, angleFactor = 0, slipVelocityFactor = 0, lateralSlipFactor = 0;

    Ref<Label> totalPointValueTxt;
    Ref<Label> currentPointValueTxt;
    Ref<Label> currentMultiplierTxt;
    Ref<GuiTranslateObject> txtObject;  ///< The panel of the drift labels.
    Ref<Object> debugTitles;
    Ref<Label> carVelocity, slipAngle, slipRatio, slipVelo, lateralSlip;

    int totalPoints = 0;
    int currentPoints = 0;  ///< Of the running drift.
    int currentPointsMultiplier = 0;
    bool drift = false;
    bool waitForHideTxt = false;
    float endDriftTime = 0;
    float addMultiplierTime = 0;
    bool endAngleOccured = false;
    float endAngleStartTime = 0;
    int lastTotal = 0, lastCurrent = 0, lastMultiplier = 0;  ///< What the labels show.

    /// Absent on levels without drift scoring.
    static Ref<PointsManager> Instance();

    int GetTotalPoints() const { return totalPoints; }
    /// Never below 0.
    void DecPoints(int val);
    /// Stops scoring, banks a running drift and shows the result.
    void FinishLevel();

    bool ShowDebugStats() const { return showDebugStats_; }
    void SetShowDebugStats(bool shown);

    bool IsTracking() const { return isTracking_; }
    bool IsDrifting() const { return drift; }

private:
    void OnCreate() override;
    void OnPhysicsStep() override;

    void HandleVehicleLoaded();
    void FindCar();
    void HandleTimeUp();
    void HandleCollision(const Collision& collision);

    struct Slip {
        float angle = 0, ratio = 0, velocity = 0, lateral = 0;
    };
    /// Means over the powered wheels.
    Slip MeasureSlip() const;
    float Speed() const;
    void StartDrift();
    void EndDrift();
    void RefreshLabels();
    void RefreshDebugLabels(const Slip& slip);
    void ShowDriftLabels(bool shown);

    Ref<Vehicle> car_;
    std::vector<Ref<Wheel>> poweredWheels_;
    bool isTracking_ = false;
    bool showDebugStats_ = false;
};

}  // namespace game
