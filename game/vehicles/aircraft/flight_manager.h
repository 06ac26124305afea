#pragma once

#include "game/foundation/startup/component_singleton.h"
#include "game/goals/finish/game_finish_monitor.h"
#include "game/input/steering/steering_types.h"

namespace game {

class FlightSimulator;
class FlightFinishMonitor;
class Waypoint;
enum class CrashHandlingResult;

/// A place and pose to bring the airplane back to after a crash.
struct AirplaneData {
    Quaternion airplaneRot{0, 0, 0, 0};
    Vector3 airplanePos;
    bool wasOnLand = true;  ///< It stood on the ground when this was saved.
};

/// What the airplane and the on-screen flight controls of a level share: the flight mode, the stick axes, the invert
/// setting and the respawn points. It saves a respawn point at each waypoint, brings the airplane back after a crash
/// that play goes on from, and has the level won once the airplane stands on the ground after the last waypoint.
class FlightManager : public Component {
public:
    FlightSimulatorTypes flightSimulatorType = FlightSimulatorTypes::casual2;
    bool joystickIsInUse = false;    ///< A finger holds an on-screen flight stick.
    bool isInputModeInvert = false;  ///< The stick's vertical axis is inverted.
    bool runOutOfFuel = false;       ///< Nothing sets it: fuel does not run out.
    float axisHorizontal = 0;        ///< The stick axes of this physics step, -1 to 1.
    float axisVertical = 0;
    float explosionParticleAnimationTime = 3;
    int numberOfVisitedWaypoints = 0;
    float savedTimeSinceLvlLoaded = 0;
    Ref<Object> landingPlaceMarker;  ///< The last target: where to land.
    LayerMask wheelsLayer;           ///< The airplane's wheels.
    LayerMask landingAreaLayer;      ///< Runways and whatever else may be landed on.
    Ref<FlightSimulator> flightSim;  ///< Set by the airplane when it starts.
    Ref<FlightFinishMonitor> finishMonitor;
    Ref<Camera> CarCamera;  ///< The airplane's camera; none: the main one.
    /// The compass needle, the waypoint arrow and the speed needle, handed to the airplane. Unless set, they are those
    /// of the level's flight gauges.
    Ref<Object> arrow_north, arrow_compass_rot_bone, arrow_speedMeter;

    Event<bool> InvertInput;
    /// Carries whether the brake button went down.
    Event<bool> BreakButtonPressedEvent;
    /// Asks the throttle lever to move. Carries a value, and whether the airplane is in the air.
    Event<float, bool> SetThrottleValEvent;

    /// Absent outside the airplane levels.
    static Ref<FlightManager> Instance() { return SceneSingleton<FlightManager>(); }

    const AirplaneData& SavedAirplaneData() const { return savedAirplaneData_; }
    const AirplaneData& SavedAirplaneData_before() const { return savedAirplaneData_before_; }
    /// The device acceleration that counts as holding the phone level.
    Vector3 accelerometerDefault() const { return accelerometerDefault_; }
    /// Stores it for the next runs as well.
    void SetAccelerometerDefault(Vector3 value);
    /// The airplane's speed as a share of its top speed; 0 without one.
    float airplane_speedRelativeToMax() const;

    int VisitedWaypoints() const { return numberOfVisitedWaypoints; }
    void SetInvertInputMode(bool invert);
    void OnInvertInputAction(bool invert) { InvertInput.Raise(invert); }
    void OnBreakButtonPressedEvent(bool touchDown) { BreakButtonPressedEvent.Raise(touchDown); }
    void OnSetThrottleValEvent(float value, bool inAir) { SetThrottleValEvent.Raise(value, inAir); }
    void SaveAirplaneData(const AirplaneData& data);
    /// Brings the airplane back to the last respawn point now.
    void AnotherGo_airplane();
    void PlaneExplosion(Vector3 position);
    void StartLevelInAir() { StartRoutine(LevelInAirCor()); }
    void StartLevelOnLand() { SetThrottleValEvent.Raise(0, false); }
    void FinishLevelWithSuccess();
    /// Finds the gauges that are not set among the level's HUD, by name.
    void FindGauges();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;

    void HandleLevelLoaded();
    void HandleWaypointVisited(Waypoint& waypoint, bool reached);
    void HandleShouldGameEnd(CrashHandlingResult result);
    Routine LevelInAirCor();
    Routine Explosion();
    Routine RespawnAction();
    static void ShowGo();

    static constexpr std::string_view accelDef_x = "accelDefx", accelDef_y = "accelDefy", accelDef_z = "accelDefz";

    AirplaneData savedAirplaneData_;
    Vector3 accelerometerDefault_{0, -0.5f, -0.5f};
    AirplaneData savedAirplaneData_before_;
};

/// Ends the level once the airplane has landed after the last waypoint.
class FlightFinishMonitor : public GameFinishMonitor {
public:
    bool endGame = false;

    bool CanEndGame() override { return endGame; }
    void FinishGameWithSuccess() { endGame = true; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleGameRestart() { endGame = false; }
};

}  // namespace game
