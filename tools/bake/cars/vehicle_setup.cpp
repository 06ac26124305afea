#include "tools/bake/cars/vehicle_setup.h"

#include "platform/core/text.h"

namespace tools {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kWattsPerHorsepower = 735.8f;
constexpr float kRpmToRadians = 2 * kPi / 60;

// Shares of the engine's limit.
constexpr float kPowerPeak = 0.9f, kTorquePeak = 0.52f, kShiftUp = 0.93f;
constexpr float kTorqueRise = 1.2f;  ///< The greatest torque over that at the greatest power.
constexpr float kFinalDrive = 3.7f;
constexpr float kFirstGearShare = 0.3f;  ///< Of the top speed.
constexpr float kReverseKmh = 38;

constexpr float kSpringHertz = 1.9f;
constexpr float kBumpDamping = 0.4f, kReboundDamping = 0.55f;  ///< Shares of the critical damping.
constexpr float kBraking = 1.4f;                               ///< What the brakes can do, in g.
constexpr float kCenterOfMassHeight = 0.28f;                   ///< A share of the car's; low, so that none tips over.
constexpr float kTurningRadius = 4.2f;                         ///< Of the rear axle's middle.

enum class Drive { Front, Rear, All };

class SetupWriter {
public:
    SetupWriter(const Recipe& vehicle, const VehicleShape& shape)
        : vehicle_(vehicle),
          shape_(shape),
          drive_(static_cast<Drive>(vehicle["drive"].Choice({"FWD", "RWD", "AWD"}))),
          mass_(vehicle["mass"].Number()),
          maxRpm_(vehicle["rpm"].Number(6500)),
          grip_(vehicle["grip"].Number()),
          frontShare_(drive_ == Drive::Front ? 0.55f : 0.5f) {}

    std::string Write() {
        Body();
        Engine();
        Transmission();
        Axle("front", frontShare_);
        Axle("rear", 1 - frontShare_);
        return text_;
    }

private:
    void Section(std::string_view name) { text_ += fmt::format("{}[{}]\n", text_.empty() ? "" : "\n", name); }
    void Put(std::string_view key, std::string_view value) { text_ += fmt::format("{} = {}\n", key, value); }
    void Put(std::string_view key, float value) { Put(key, FormatNumber(value, "0.###")); }

    void Body() {
        Section("body");
        Put("weight", mass_);
        Put("centerOfMass", fmt::format("(0, {:.3f}, {:.3f})", shape_.size.y * kCenterOfMassHeight,
                                        (frontShare_ - 0.5f) * shape_.wheelBase));
        Put("dragArea", shape_.size.x * shape_.size.y * 0.8f);
    }

    void Engine() {
        const float power = vehicle_["power"].Number();
        const float torqueAtPower = power * kWattsPerHorsepower / (maxRpm_ * kPowerPeak * kRpmToRadians);
        Section("engine");
        Put("maxRPM", maxRpm_);
        Put("maxPower", power);
        Put("maxPowerRPM", maxRpm_ * kPowerPeak);
        Put("maxTorque", torqueAtPower * kTorqueRise);
        Put("maxTorqueRPM", maxRpm_ * kTorquePeak);
        Put("engineInertia", 0.08f + torqueAtPower / 3000);
    }

    /// The ratio at which the engine reaches its limit at a speed.
    float RatioFor(float kmh) const {
        return maxRpm_ * kRpmToRadians * shape_.wheelRadius / (kmh / 3.6f) / kFinalDrive;
    }

    void Transmission() {
        const int gears = vehicle_["gears"].Integer();
        if (gears < 2) vehicle_["gears"].Refuse("a vehicle needs at least two");
        const float top = vehicle_["top"].Number();
        Section("transmission");
        Put("transmissionType", vehicle_["drive"].Text());
        Put("gears", ToText(gears));
        Put("gear-ratio-r", -RatioFor(kReverseKmh));
        // Each gear adds as much speed as the one before, so the steps get closer towards the top.
        const float step = (1 - kFirstGearShare) / static_cast<float>(gears - 1);
        for (int gear = 0; gear < gears; ++gear) {
            Put("gear-ratio-" + ToText(gear + 1), RatioFor(top * (kFirstGearShare + step * static_cast<float>(gear))));
        }
        Put("finalDriveRatio", kFinalDrive);
        Put("shiftUpRPM", maxRpm_ * kShiftUp);
        // Safely below where the widest step, from first to second, leaves the engine.
        Put("shiftDownRPM", maxRpm_ * kShiftUp * kFirstGearShare / (kFirstGearShare + step) * 0.82f);
    }

    void Axle(const std::string& end, float share) {
        const bool isFront = end == "front";
        const float cornerMass = mass_ * share / 2;
        const float omega = 2 * kPi * kSpringHertz;
        const float rate = cornerMass * omega * omega, criticalDamping = 2 * cornerMass * omega;
        Section("suspensions-" + end + "Axle");
        Put("suspensionTravel", shape_.bumpTravel + cornerMass * kGravity / rate);
        Put("suspensionRate", rate);
        Put("bumpRate", criticalDamping * kBumpDamping);
        Put("reboundRate", criticalDamping * kReboundDamping);
        Put("antiRollBarRate", rate * (isFront ? 0.3f : 0.2f));
        if (isFront) Put("maxSteeringAngle", Round(std::atan(shape_.wheelBase / kTurningRadius) * kRadToDeg) + 4);

        // The kit doubles a wheel's brake torque.
        Section("brakes-" + end + "Axle");
        Put("brakeFrictionTorque", mass_ * kGravity * kBraking * grip_ * shape_.wheelRadius / 6);

        Section("tires-" + end + "Axle");
        Put("forwardGripFactor", grip_);
        Put("sidewaysGripFactor", grip_ * (isFront ? 1 : vehicle_["rearGrip"].Number(1.1f)));
        for (const char* side : {"left", "right"}) {
            Section(fmt::format("wheels-{}Axle-{}", end, side));
            Put("width", shape_.wheelWidth);
        }
    }

    const Recipe& vehicle_;
    const VehicleShape& shape_;
    const Drive drive_;
    const float mass_, maxRpm_, grip_;
    const float frontShare_;  ///< Of the weight.
    std::string text_;
};

}  // namespace

std::string SetupText(const Recipe& vehicle, const VehicleShape& shape) { return SetupWriter(vehicle, shape).Write(); }

}  // namespace tools
