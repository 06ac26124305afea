#pragma once

#include "game/input/input_controll.h"
#include "platform/core/ordered_map.h"

namespace game {

class Vehicle;
struct VehicleSteeringSettings;

enum class InputActions { GearUp, GearDown, Handbrake, Engine };

/// Where the controls that the player handles meet the vehicles that obey them. Controls register under a name and
/// vehicles poll by that name, so neither knows the other. A name without a control reads 0.
class PlayerInput : public Referable {
public:
    static PlayerInput& Instance();
    /// The vehicle that the controls drive; absent outside a level.
    static Ref<Vehicle> CurrentVehicle();

    Event<float> SteerInputRegistered;
    /// Gear changes and other discrete actions, with their parameters.
    Event<InputActions, const std::vector<Any>&> ActionInputRegistered;
    /// The steering settings of a newly loaded vehicle have been applied.
    Event<> InputSettingsLoaded;
    /// The vehicle has been told whether it reverses by itself. The gear sticks follow it: the stored gear switch tells
    /// the vehicle after its layout was chosen, and a stick left as it was would hide when only it can reverse.
    Event<> ManualReverseChanged;

    /// The ends of the range that the sensitivity slider maps onto, for the loaded vehicle.
    float minSteerSensitivity = 0.35f;
    float maxSteerSensitivity = 1.25f;

    // ---- What the vehicles obey: the control's value, or the remote one while `UseRemote`.

    float Steer() { return Read(steer_); }
    float Throttle() { return Read(throttle_); }
    float Brakes() { return Read(brakes_); }
    float HandBrake() { return Read(handBrake_); }
    float CyclicUpDown() { return Read(cyclicUpDown_); }
    float CyclicLeftRight() { return Read(cyclicLeftRight_); }
    float TailRotor() { return Read(tailRotor_); }
    /// Whether the player works the starter. No control does.
    bool Engine() const { return false; }

    // ---- What the player does, whoever drives.

    float GetDeviceSteerInput() { return ReadDevice(steer_); }
    float GetDeviceThrottleInput() { return ReadDevice(throttle_); }
    float GetDeviceBrakesInput() { return ReadDevice(brakes_); }
    float GetDeviceHandBrakeInput() { return ReadDevice(handBrake_); }
    float GetDeviceCyclicUpDownInput() { return ReadDevice(cyclicUpDown_); }
    float GetDeviceCyclicLeftRightInput() { return ReadDevice(cyclicLeftRight_); }
    float GetDeviceTailRotorInput() { return ReadDevice(tailRotor_); }

    // ---- The remote values, with which a level takes the controls away from the player.

    bool UseRemote() const { return useRemote_; }
    void SetUseRemote(bool useRemote) { useRemote_ = useRemote; }
    void SetSteer(float value) { steer_.remote = value; }
    void SetThrottle(float value) { throttle_.remote = value; }
    void SetBrakes(float value) { brakes_.remote = value; }
    void SetHandBrake(float value) { handBrake_.remote = value; }
    void SetCyclicUpDown(float value) { cyclicUpDown_.remote = value; }
    void SetCyclicLeftRight(float value) { cyclicLeftRight_.remote = value; }
    void SetTailRotor(float value) { tailRotor_.remote = value; }

    void GearUp();
    void GearDown();

    /// False during the first moments of a level. It holds no input back.
    bool IsEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool enabled) { isEnabled_ = enabled; }
    /// Whether the view looks backwards. Kept here for the cameras and the GPS marker; it changes no value.
    bool ReverseSteering() const { return reverseSteering_; }
    void SetReverseSteering(bool reverse) { reverseSteering_ = reverse; }

    /// As last handed to the vehicle. For a car, more means slower steering.
    float SteeringSensitivity() const { return steeringSensitivity_; }
    void SetSteeringSensitivity(float sensitivity);
    /// The current vehicle's; false without one. Cars and boats answer the opposite of what they were given.
    bool ManualReverse() const;
    void SetManualReverse(bool manual);
    /// Centres the sensitivity range on the current vehicle's own. A deviation of 0 is replaced in `settings`.
    void ApplySteeringSettings(VehicleSteeringSettings& settings);

    /// Makes `controll` the one that is read under its name.
    void RegisterControll(InputControll& controll);
    /// Has every name looked up again at its next reading.
    void ResetDefinedControls();

private:
    friend class RunLocal<PlayerInput>;

    struct Channel {
        std::string name;
        Ref<InputControll> cached{};
        float remote = 0;
    };

    PlayerInput();

    float Read(Channel& channel) { return useRemote_ ? channel.remote : ReadDevice(channel); }
    float ReadDevice(Channel& channel);

    void Init();
    void HandleLevelLoaded();
    void HandleVehicleLoaded();
    Routine DisableInputAtStart();

    OrderedMap<std::string, Ref<InputControll>> controlls_;
    Channel steer_{std::string(control_names::kSteer)};
    Channel throttle_{std::string(control_names::kThrottle)};
    Channel brakes_{std::string(control_names::kBrakes)};
    Channel handBrake_{std::string(control_names::kHandBrake)};
    Channel cyclicUpDown_{std::string(control_names::kCyclicUpDown)};
    Channel cyclicLeftRight_{std::string(control_names::kCyclicLeftRight)};
    Channel tailRotor_{std::string(control_names::kTailRotor)};
    float steeringSensitivity_ = 0.8f;
    bool useRemote_ = false;
    bool isEnabled_ = false;
    bool reverseSteering_ = false;
};

}  // namespace game
