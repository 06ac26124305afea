#pragma once

#include "game/races/missions/mission_define.h"

namespace platform {
struct Collision;
}

namespace game {

class CarController;
class Vehicle;

/// Scores drifting: a drift earns by speed and angle while it lasts; one that follows within a short window raises
/// the combo, and otherwise the points are banked. A collision banks only a share of the drift in progress.
class DriftDefine : public MissionDefine<DriftDefine> {
public:
    static constexpr std::string_view kTargetSuffix = "Points";

    float Score = 0;                 ///< Banked points.
    float ScoreMultiplier = 0;       ///< Of this frame: the angle factor plus the combo.
    float ComboMultiplier = 0;       ///< From 0 to `maxCombo`.
    float CurrentDriftScore = 0;     ///< Of the drift in progress, not yet banked.
    float TargetScore = 0;           ///< For three stars.
    float CrashPercet = 0;           ///< The share of the drift in progress that a collision banks.
    float baseScoreMultiplier = 10;  ///< Points per km/h and second at an angle factor of 1.
    float comboIncrement = 0.5f;
    float maxCombo = 5;
    float minVelocityToAcceptDrift = 10;  ///< Metres a second.
    float nextDriftTime = 4;              ///< Seconds in which a new drift chains on to the last.
    float NextDriftTimer = 0;             ///< Seconds into the present chaining window.

    RaceType GetRaceType() const override { return RaceType::Drift; }
    bool IsChaining() const { return waitForNextDrift_.IsRunning(); }

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAfterFrame() override;
    void ElementParametersLoaded() override;
    void ElementParametersSaving() override;

private:
    /// Also forgets the combo and closes a chaining window, so that a restart begins afresh.
    void DriftReset();
    void TakeVehicle();
    void HandleCollision(const platform::Collision&);
    void ApplyRemoteParameters();
    Routine WaitForNextDrift();

    Ref<Vehicle> vehicle_;
    Ref<CarController> vehicleTouchController_;
    RoutineHandle waitForNextDrift_;
};

}  // namespace game
