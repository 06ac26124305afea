#pragma once

// What moves in a car's cabin and on its dashboard as the car is driven. The cabin pieces act only in the cabin view.

#include "platform/animation/animation_machine.h"
#include "platform/engine.h"

namespace game {

class CarController;
class Drivetrain;

/// The cabin's steering wheel, turned by the controller's steering about its own z axis.
class CabinWheel : public Component {
public:
    Ref<CarController> _carController;  ///< The first one on its object or above it.
    Vector3 rotation;                   ///< Local Euler angles; x and y stay as they were at creation.
    bool inverse = false;
    float maxAngle = 180;
    float smooth = 0.5f;      ///< Seconds to follow a turn away from the centre.
    float backSmooth = 0.1f;  ///< Seconds to follow a turn back towards it.
    float _zVelo = 0;

    /// The angle that a steering value asks for, -1 left to 1 right.
    static float TargetAngle(float steering, bool inverse, float maxAngle);
    /// One step of the wheel's angle towards the target: faster on the way back to the centre.
    float Follow(float target, float deltaTime);

private:
    void OnCreate() override;
    void OnFrame() override;
};

/// A cabin steering wheel that a keyed animation turns: the states "Base.Idle", "Base.Left" and "Base.Right" are
/// played forward while the steering points their way and backward as it comes back.
class CabinWheelAnimation : public Component {
public:
    static constexpr int IdleState = AnimationMachine::HashOf("Base.Idle");
    static constexpr int LeftState = AnimationMachine::HashOf("Base.Left");
    static constexpr int RightState = AnimationMachine::HashOf("Base.Right");

    Ref<CarController> _carController;
    Ref<AnimationMachine> _controller;
    bool inverse = false;
    float smooth = 0.1f;
    float backSmooth = 0.1f;
    float backSpeed = -1.8f;
    float forwardSpeed = 0.4f;
    float _speed = 0;
    float _speedVelo = 0;

private:
    void OnCreate() override;
    void OnFrame() override;
};

/// The car's own steering wheel, which the car dynamics hand their controller.
class SteeringWheel : public Component {
public:
    float maxSteeringAngle = 270;
    bool rotateAroundY = false;
    Ref<Object> myTransform;
    Ref<CarController> carController;
    float z = 0;  ///< The angle at the start.

private:
    void OnFirstFrame() override;
    void OnFrame() override;
};

/// A bar of segments that light up, lowest first, as the engine speeds up.
class RPMCounter : public Component {
public:
    std::vector<Ref<Object>> RPMNumber;  ///< Lowest first.
    float maxRpm = 8000;
    float RPMCount = 0;  ///< Engine speed a segment.
    Ref<Drivetrain> drivetrain;

    /// How many segments an engine speed lights.
    static int LitSegments(float rpm, float rpmPerSegment, int segments);

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void TakeVehicle();
};

/// An engine-speed needle that sweeps from 0 to 180 degrees.
class RPMarrow : public Component {
public:
    Ref<Object> rpmarrow;
    float maxRPMOnMeter = 6000;
    float rpmMultiplier = 1;
    bool smooth = true;
    float smoothTime = 0.15f;
    float currentRPM = 0;
    float smoothValue = 0;

    /// The needle's turn, in degrees, for an engine speed.
    static float NeedleAngle(float rpm, float maxRPMOnMeter);

private:
    void OnFrame() override;
};

/// How a speedometer measures the speed.
enum class SpeedoMeterType { RigidBody, Wheel };
/// Which edge of the screen a dial keeps to.
enum class Docking { Left, Right };

/// The settings of a drawn dashboard: its dials, monitors and lamps, each with its place and look.
struct DashBoard {
    enum class Unit { Kmh, Mph };

    int depth = 2;
    std::string tachoMeter;
    bool tachoMeterDisabled = false;
    Vector2 tachoMeterPosition;
    Docking tachoMeterDocking = Docking::Left;
    float tachoMeterDimension = 1;
    std::string tachoMeterNeedle;
    Vector2 tachoMeterNeedleSize;
    float tachoMeterNeedleAngle = 0;
    float actualtachoMeterNeedleAngle = 0;
    float RPMFactor = 3.5714f;
    std::string speedoMeter;
    bool speedoMeterDisabled = false;
    Vector2 speedoMeterPosition;
    Docking speedoMeterDocking = Docking::Right;
    float speedoMeterDimension = 1;
    std::string speedoMeterNeedle;
    Vector2 speedoMeterNeedleSize;
    float speedoMeterNeedleAngle = 0;
    float actualspeedoMeterNeedleAngle = 0;
    float speedoMeterFactor = 1;
    SpeedoMeterType speedoMeterType = SpeedoMeterType::RigidBody;
    Unit digitalSpeedoUnit = Unit::Kmh;
    std::string digitalSpeedoStyle;
    Vector2 digitalSpeedoPosition;
    Docking digitalSpeedoDocking = Docking::Left;
    std::string gearMonitorStyle;
    Vector2 gearMonitorPosition;
    Docking gearMonitorDocking = Docking::Left;
    std::string clutchMonitor, throttleMonitor, brakeMonitor;
    Vector2 pedalsMonitorPosition;
    std::string ABS, TCS, ESP;
    Vector2 dashboardLightsPosition;
    Docking dashboardLightsDocking = Docking::Left;
    float dashboardLightsDimension = 1;
    Ref<Object> digitalSpeedoOnBoard, digitalGearOnBoard, tachoMeterNeedleOnBoard, speedoMeterNeedleOnBoard;
};

}  // namespace game
