#pragma once

#include "platform/engine.h"

namespace game {

class CarController;
class Wheel;
struct Axle;

/// Reads a setup text into the car kit's components beside it. It writes settings only: the components derive their
/// working values from them at their first frame.
///
///     [body]
///     weight = 1200   # kilograms
///     centerOfMass = (0, 0.4, 0.1)
///
/// A key is looked for from its section's header to the end of the text, so one that its section lacks is taken from a
/// later section. A setting whose section is missing, or whose key stands nowhere after it, keeps its value.
class Setup : public Component {
public:
    /// The lightest body a setup may give, in kilograms. The shipped suspensions and tyres blow a car of up to about
    /// 2.2 kg apart within a second of full throttle and steering; this leaves a margin above that.
    static constexpr float kLightestCar = 10;
    /// The heaviest, from a loaded ship: past it the forces of a step are no longer finite numbers.
    static constexpr float kHeaviestCar = 1e7f;

    /// The resource that is applied at creation, if any. List this component after the kit's others.
    std::string filePath;

    /// An empty text, or a value that does not parse, is logged and ends the load; what was read before it stays.
    void LoadSetup(std::string_view text);
    /// What the text that was loaded last gives for a key; empty when it has none.
    std::string LoadValue(std::string_view key, std::string_view section) const;

private:
    class Section;

    void OnCreate() override;
    void Parse(std::string_view text);
    bool HasSection(std::string_view name) const;
    /// Each axle, with its name in the text.
    std::vector<std::pair<std::string, Axle*>> NamedAxles() const;

    void LoadBodyData();
    void LoadEngineData();
    void LoadTransmissionData();
    void LoadSuspensionsData();
    void LoadBrakesData();
    void LoadTiresData();
    void LoadTireType(const std::string& value, Axle& axle) const;
    void LoadWheelsData();
    void LoadWheelData(Wheel& wheel, const std::string& wheelPosition);
    void LoadWingsData();
    void LoadControllerTypeData();
    void LoadControllersData();
    void LoadControllerData(CarController& controller, const std::string& kind);
    void LoadPhysicMaterialsData();
    void LoadArcaderData();
    void LoadFuelTanksData();
    void LoadForceFeedBackData();
    void LoadJointData();

    std::string setupFileText_;
    /// The text split at line feeds, for the torque curve.
    std::vector<std::string> dataLines_;
};

}  // namespace game
