/*
 * Reads a text of "[section]" headers and "key = value" entries and writes the values into the
 * components of the object it sits on. LoadSetup stores the text and then runs the loaders in
 * turn. They mainly read through a Section, which finds a key with LoadValue, parses it by the
 * type of its target and leaves the target alone when the key is absent. A malformed or refused
 * value throws SetupError, which LoadSetup catches and logs: the rest of the text is then not
 * applied, but what was written before stays.
 */
#include "game/vehicles/carkit/setup.h"

#include "game/vehicles/carkit/aerodynamics.h"
#include "game/vehicles/carkit/arcader.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/force_feedback.h"
#include "game/vehicles/carkit/fuel_tank.h"
#include "game/vehicles/carkit/kit_drivers.h"
#include "platform/core/text.h"
#include "platform/physics/joint.h"

namespace game {
namespace {

constexpr int kMostGearKeys = 20;  ///< The text names the ratios of the first 20 forward gears at most.
/// More than this is no gearbox, and its array would take the memory of the machine.
constexpr int kMostGears = 1000;
constexpr float kMostDragFactor = 1e4f;
constexpr std::string_view kTorqueCurveKey = "torque-curve";

/// Ends a load.
struct SetupError {
    std::string message;
};

// Takes "(0, 0.5, -1)" with or without the brackets. The number of parts must be exactly Size, so
// "1, 2" gives no Vector3.
template <int Size, class Vector>
std::optional<Vector> TryParseVector(std::string_view text) {
    const std::vector<std::string> parts = Split(Replace(Replace(text, "(", ""), ")", ""), ',');
    if (Count(parts) != Size) return std::nullopt;
    Vector vector;
    for (int i = 0; i < Size; ++i) {
        const std::optional<float> number = TryParseFloat(parts[i]);
        if (!number || !std::isfinite(*number)) return std::nullopt;
        vector[i] = *number;
    }
    return vector;
}

// Picks the parser by the type of the setting. Text that does not parse throws, which ends the
// whole load and not just this entry.
template <class T>
T ParseValue(std::string_view key, std::string_view text) {
    std::optional<T> value;
    if constexpr (std::is_same_v<T, bool>) {
        value = TryParseBool(text);
    } else if constexpr (std::is_same_v<T, int>) {
        value = TryParseInt(text);
    } else if constexpr (std::is_same_v<T, float>) {
        value = TryParseFloat(text);
        // Infinity and NaN count as no value, so they cannot get into the simulation.
        if (value && !std::isfinite(*value)) value.reset();
    } else {
        // The number of parts follows from the size of the type: three floats take 12 bytes, and
        // 12 / 4 = 3. This holds only for types made up of nothing but floats.
        value = TryParseVector<sizeof(T) / sizeof(float), T>(text);
    }
    if (!value) throw SetupError{fmt::format("(\"{}\" is no value for {})", Trim(text), key)};
    return *value;
}

}  // namespace

/// One section of the text, to read settings from.
class Setup::Section {
public:
    Section(const Setup& setup, std::string name) : setup_(setup), name_(std::move(name)) {}

    std::string Text(std::string_view key) const { return setup_.LoadValue(key, name_); }

    // Tells an absent key from a bad one: no text gives nullopt, while text that does not parse
    // throws. An entry with nothing at all after its "=" counts as absent.
    template <class T>
    std::optional<T> Find(std::string_view key) const {
        const std::string text = Text(key);
        return text.empty() ? std::nullopt : std::optional(ParseValue<T>(key, text));
    }

    // An absent key keeps the present value, so a text may name just the settings it changes.
    // Returning the section allows the chains that READ_MEMBERS builds.
    template <class T>
    const Section& Read(std::string_view key, T& setting) const {
        setting = Find<T>(key).value_or(setting);
        return *this;
    }

    /// Refuses a number that no car can have, naming the file and the key.
    const Section& Require(std::string_view key, float lowest, float highest, std::string_view unit) const {
        // Only checks and writes nothing. An absent key passes, and both bounds are allowed
        // values.
        const std::optional<float> value = Find<float>(key);
        if (!value || (*value >= lowest && *value <= highest)) return *this;
        const std::string file = setup_.filePath.empty() ? "the setup" : setup_.filePath;
        throw SetupError{fmt::format("({} = {} in {} [{}] is no value a car can have: {} to {}{})", key, *value, file,
                                     name_, lowest, highest, unit)};
    }

    // For settings that must go through a setter, so that its limits and side effects apply. The
    // setter is not called when the key is absent.
    template <class Target>
    const Section& Read(std::string_view key, Target& target, void (Target::*set)(float)) const {
        if (const std::optional<float> value = Find<float>(key)) (target.*set)(*value);
        return *this;
    }

private:
    // Held by reference, so a Section must not outlive its Setup.
    const Setup& setup_;
    std::string name_;
};

/// Reads the members of `target` whose keys are their own names.
#define READ_MEMBERS(section, target, ...) \
    [](const Section& from, auto& to) { from KALDER_FOR_EACH(READ_MEMBER, __VA_ARGS__); }(section, target)
// Turns drag into .Read("drag", to.drag). Renaming a member therefore also renames the key that
// the setup texts must use.
#define READ_MEMBER(name) .Read(#name, to.name)

void Setup::OnCreate() {
    // A file that cannot be loaded becomes an empty text, which LoadSetup reports as an error.
    if (!filePath.empty()) LoadSetup(Resources::LoadText(filePath).value_or(""));
}

// Applies the text loader by loader without undoing anything. If the engine section holds a bad
// value, the body's settings are already in place and the transmission and all that follows keep
// their old ones.
void Setup::LoadSetup(std::string_view text) {
    try {
        if (text.empty()) throw SetupError{"(file data empty)"};
        Parse(text);
        if (HasSection("body")) LoadBodyData();
        if (HasSection("engine")) LoadEngineData();
        if (HasSection("transmission")) LoadTransmissionData();
        // The loaders called without a check build their section names from axles, wings, surfaces
        // and the like. A section that is not in the text yields no keys, so its part keeps its
        // values.
        LoadSuspensionsData();
        LoadBrakesData();
        LoadTiresData();
        LoadWheelsData();
        LoadWingsData();
        if (HasSection("controllerType")) LoadControllerTypeData();
        // Comes after the controller type has been set, because it tunes the controller that it
        // finds on the car.
        LoadControllersData();
        LoadPhysicMaterialsData();
        if (HasSection("arcader")) LoadArcaderData();
        LoadFuelTanksData();
        if (HasSection("forcefeedback")) LoadForceFeedBackData();
        if (HasSection("joint")) LoadJointData();
    } catch (const SetupError& error) {
        Log::Error("KalderCar: error during setup loading {}", error.message);
    }
}

// Keeps the text in two forms: whole for looking up single keys, and in lines for the torque
// curve, whose key occurs once for each point.
void Setup::Parse(std::string_view text) {
    setupFileText_ = text;
    dataLines_ = Split(text, '\n');
}

// The brackets are part of the search, so "[brakes]" is not found in "[brakes-frontAxle]".
bool Setup::HasSection(std::string_view name) const { return Contains(setupFileText_, fmt::format("[{}]", name)); }

namespace {

// The cast is needed because isalnum is undefined for negative values, which a plain char may
// have. A hyphen is not a word character, but letters, digits and underscores are.
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// Where `key` first stands as a whole word in `text` from `from` on.
size_t FindWord(std::string_view text, std::string_view key, size_t from) {
    // Looks at the characters on both sides of a hit and goes on if either belongs to a longer
    // word. So "maxPower" passes over "maxPowerRPM", and "gear-ratio-1" over "gear-ratio-10".
    for (size_t at = text.find(key, from); at != text.npos; at = text.find(key, at + 1)) {
        const size_t end = at + key.size();
        if ((at == 0 || !IsWordCharacter(text[at - 1])) && (end == text.size() || !IsWordCharacter(text[end])))
            return at;
    }
    return text.npos;
}

}  // namespace

// The key is looked for from its section's header to the end of the text, so a key that its own section lacks is
// taken from a later one. Shipped setups write every section they tune in full.
std::string Setup::LoadValue(std::string_view key, std::string_view section) const {
    const std::string_view text = setupFileText_;
    const size_t header = text.find(fmt::format("[{}]", section));
    // Empty text is the sign for an absent entry, on which Section::Find relies.
    if (header == text.npos || key.empty()) return "";
    // The search begins at the header itself. The key "controller" still does not match inside
    // "[controllerType]", because a word character follows it there.
    const size_t at = FindWord(text, key, header);
    if (at == text.npos) return "";
    const size_t lineEnd = text.find('\n', at);
    std::string_view line = text.substr(at, lineEnd == text.npos ? text.npos : lineEnd - at);
    // Drops a comment at the end of the line: "mass = 20 # kg" becomes "mass = 20 ".
    line = line.substr(0, line.find('#'));
    // A "#" just before the key comments the entry out.
    const size_t back = std::min<size_t>(at, 2);
    // Reaches back up to two characters, which catches both "#mass = 20" and "# mass = 20".
    const std::string_view piece = text.substr(at - back, back + line.size());
    if (Contains(piece, '#')) return "";
    // Without an "=" the whole piece is the value, which then reads as no value of the key's kind.
    const size_t equals = piece.find('=');
    // From "mass = 20" this returns " 20" with its blank, so callers that compare the text with a
    // name trim it first.
    return std::string(equals == piece.npos ? piece : piece.substr(equals + 1));
}

// Pairs each axle with the name that its sections end in; further axles count from 1, as in
// "otherAxle1". The pointers lead into the Axles component, so they hold only while otherAxles is
// not resized. The object must have an Axles component.
std::vector<std::pair<std::string, Axle*>> Setup::NamedAxles() const {
    Axles& axles = *Owner().Get<Axles>();
    std::vector<std::pair<std::string, Axle*>> named{{"frontAxle", &axles.frontAxle}, {"rearAxle", &axles.rearAxle}};
    for (int i = 0; i < Count(axles.otherAxles); ++i)
        named.emplace_back("otherAxle" + ToText(i + 1), &axles.otherAxles[i]);
    return named;
}

void Setup::LoadBodyData() {
    const Section section(*this, "body");
    RigidBody& body = *Owner().Get<RigidBody>();
    CarDynamics& dynamics = *Owner().Get<CarDynamics>();
    // The 1 stands in for an absent weight just to pass this test; the mass then stays as it is.
    // This and the range checks below come before the first write, so a number refused by them
    // leaves the body unchanged.
    if (section.Find<float>("weight").value_or(1) <= 0) throw SetupError{"(weight must be above 0)"};
    // Past these the forces of a step are no longer finite numbers.
    section.Require("weight", kLightestCar, kHeaviestCar, " kg")
        .Require("dragCoefficent", 0, kMostDragFactor, "")
        .Require("dragArea", 0, kMostDragFactor, " m2");
    section.Read("weight", body, &RigidBody::SetMass);
    READ_MEMBERS(section, body, drag, angularDrag);
    // Written out because the key differs from the member's name, which READ_MEMBERS could not
    // express.
    section.Read("weightRepartition", dynamics.frontRearWeightRepartition);
    if (const auto center = section.Find<Vector3>("centerOfMass")) dynamics.SetCenterOfMass(center);
    section.Read("inertiaFactor", dynamics.inertiaFactor);
    if (const Ref<AerodynamicResistance> air = Owner().Get<AerodynamicResistance>()) {
        section.Read("dragCoefficent", air->Cx).Read("dragArea", air->Area);
    }
}

void Setup::LoadEngineData() {
    const Ref<Drivetrain> found = Owner().Get<Drivetrain>();
    // An object without a Drivetrain skips the section without an error.
    if (!found) return;
    Drivetrain& engine = *found;
    const Section section(*this, "engine");
    // The old curve goes first. Otherwise a second load would add its points to those of the
    // first, and a text without a curve would keep using the old one.
    engine.engineTorqueFromFile = false;
    engine.torqueRPMValues.clear();
    READ_MEMBERS(section, engine, minRPM, maxRPM);

    // A maxRPM of 0 means that the curve sets the limit. This is noted before the loop, since the
    // loop itself changes maxRPM. The last point in text order with torque above 0 wins: (1000,
    // 150), (6000, 200), (7000, 0) gives 6000.
    const bool lacksLimit = engine.maxRPM == 0;
    // LoadValue finds just the first entry of a key, so the points are gathered line by line. This
    // covers the whole text, whichever section a line stands in.
    for (const std::string& whole : dataLines_) {
        // A line that is commented out gives no point.
        const std::string_view line = std::string_view(whole).substr(0, whole.find('#'));
        if (!Contains(line, kTorqueCurveKey)) continue;
        const size_t equals = line.find('=');
        const std::string_view value = equals == line.npos ? line : line.substr(equals + 1);
        const Vector2 point = engine.torqueRPMValues.emplace_back(ParseValue<Vector2>(kTorqueCurveKey, value));
        if (lacksLimit && point.y > 0) engine.maxRPM = point.x;
    }
    engine.engineTorqueFromFile = !engine.torqueRPMValues.empty();
    // The power and torque figures are read only when the text has no curve; with one, they are
    // ignored.
    if (!engine.engineTorqueFromFile) READ_MEMBERS(section, engine, maxPower, maxPowerRPM, maxTorque, maxTorqueRPM);

    READ_MEMBERS(section, engine, canStall, revLimiter, revLimiterTime, engineInertia, engineFrictionFactor,
                 engineOrientation);
    section.Read("fuelConsumptionAtCostantSpeed", engine, &Drivetrain::SetFuelConsumptionAtCostantSpeed)
        .Read("fuelConsumptionSpeed", engine, &Drivetrain::SetFuelConsumptionSpeed);
}

void Setup::LoadTransmissionData() {
    const Ref<Drivetrain> found = Owner().Get<Drivetrain>();
    if (!found) return;
    Drivetrain& gearbox = *found;
    const Section section(*this, "transmission");
    const std::string driven = Trim(section.Text("transmissionType"));
    // The name must match exactly, including case. Any other text leaves the drive as it was.
    for (const Transmissions kind : {Transmissions::RWD, Transmissions::FWD, Transmissions::AWD}) {
        if (driven == EnumName(kind)) gearbox.transmission = kind;
    }

    std::vector<float>& ratios = gearbox.gearRatios;
    if (const std::optional<int> gears = section.Find<int>("gears")) {
        // A negative count makes no box (and below -1 not even an array), a huge one one that fills the memory.
        if (*gears < 0 || *gears > kMostGears) throw SetupError{fmt::format("(gears must be 0 to {})", kMostGears)};
        // Two entries come on top of the forward gears: reverse at 0 and neutral at 1. Five gears
        // thus make seven entries with first gear at index 2. All start at 0, so a ratio that the
        // text does not name is 0 and not the old one.
        ratios.assign(*gears + 2, 0);
        // The car may be in a gear that the new box lacks. With seven entries, gear 7 is brought
        // down to 6, the last valid index; the same goes for the gear it is changing to.
        gearbox.gear = Min(gearbox.gear, Count(ratios) - 1);
        gearbox.nextGear = Min(gearbox.nextGear, Count(ratios) - 1);
    }
    if (!ratios.empty()) section.Read("gear-ratio-r", ratios[0]);
    // Stops at the end of the box as well as at the last key: seven entries read "gear-ratio-1" to
    // "gear-ratio-5" into indices 2 to 6. Without a "gears" entry the box keeps its size and only
    // the named ratios change.
    for (int gear = 1; gear <= kMostGearKeys && gear + 1 < Count(ratios); ++gear) {
        section.Read("gear-ratio-" + ToText(gear), ratios[gear + 1]);
    }
    READ_MEMBERS(section, gearbox, finalDriveRatio, drivetrainInertia, differentialLockCoefficient, shifter, automatic,
                 autoReverse, shiftDownRPM, shiftUpRPM, shiftTime, clutchMaxTorque, autoClutch, engageRPM,
                 disengageRPM);
}

void Setup::LoadSuspensionsData() {
    for (const auto& [name, axle] : NamedAxles()) {
        // The section is named after the axle, as in "suspensions-frontAxle".
        READ_MEMBERS(Section(*this, "suspensions-" + name), *axle, suspensionTravel, suspensionRate, bumpRate,
                     reboundRate, fastBumpFactor, fastReboundFactor, camber, antiRollBarRate, maxSteeringAngle);
    }
}

void Setup::LoadBrakesData() {
    for (const auto& [name, axle] : NamedAxles()) {
        READ_MEMBERS(Section(*this, "brakes-" + name), *axle, brakeFrictionTorque, handbrakeFrictionTorque);
    }
    // The balances concern the whole car, so they have a section of their own and go to
    // CarDynamics.
    READ_MEMBERS(Section(*this, "brakes"), *Owner().Get<CarDynamics>(), frontRearBrakeBalance,
                 frontRearHandBrakeBalance);
}

void Setup::LoadTiresData() {
    for (const auto& [name, axle] : NamedAxles()) {
        const Section section(*this, "tires-" + name);
        // Without an entry the axle keeps its tyres and no warning is logged.
        if (const std::string kind = Trim(section.Text("tireType")); !kind.empty()) LoadTireType(kind, *axle);
        READ_MEMBERS(section, *axle, forwardGripFactor, sidewaysGripFactor, tiresPressure, optimalTiresPressure);
    }
}

void Setup::LoadTireType(const std::string& value, Axle& axle) const {
    // Only a template can fit drift tyres.
    const std::optional<Tires> kind = TryParseEnum<Tires>(value);
    // The name must match exactly, have tyre parameters and stand before drift_front in the enum.
    // Anything else is only warned about: the axle keeps its tyres and the load goes on.
    if (kind && EnumName(*kind) == value && TireParameters::Of(*kind) && kind < Tires::drift_front) {
        axle.tires = *kind;
    } else {
        Log::Warning("KalderCar: tire type \"{}\" in setup file \"{}\" doesn't exist", value, filePath);
    }
}

void Setup::LoadWheelsData() {
    for (const auto& [name, axle] : NamedAxles()) {
        // An axle may lack a wheel on either side. The section is then named as in
        // "wheels-frontAxle-left".
        if (axle->leftWheel) LoadWheelData(*axle->leftWheel, name + "-left");
        if (axle->rightWheel) LoadWheelData(*axle->rightWheel, name + "-right");
    }
}

void Setup::LoadWheelData(Wheel& wheel, const std::string& wheelPosition) {
    READ_MEMBERS(Section(*this, "wheels-" + wheelPosition), wheel, mass, width);
}

void Setup::LoadWingsData() {
    int number = 0;
    // Wings are matched by number, from "wing1" on, in the order in which the search returns them.
    // Reordering them on the car may give them each other's settings.
    for (const Ref<Wing>& wing : Owner().GetAllInChildren<Wing>()) {
        READ_MEMBERS(Section(*this, "wing" + ToText(++number)), *wing, dragCoefficient, angleOfAttack, area);
    }
}

void Setup::LoadControllerTypeData() {
    // Lower case lets "Mouse" match as well. A name that is none of the four kinds leaves the
    // controller alone.
    const std::string kind = ToLower(Trim(LoadValue("controller", "controllerType")));
    using Kind = CarDynamics::Controller;
    for (const Kind known : {Kind::axis, Kind::mouse, Kind::mobile, Kind::external}) {
        if (kind == EnumName(known)) Owner().Get<CarDynamics>()->SetController(kind);
    }
}

void Setup::LoadControllersData() {
    // The lookup by the base class stands last, because the three named kinds are CarControllers
    // too and should be known by their own section.
    const std::pair<Ref<CarController>, const char*> kinds[] = {{Owner().Get<AxisCarController>(), "axis"},
                                                                {Owner().Get<MouseCarController>(), "mouse"},
                                                                {Owner().Get<MobileCarController>(), "mobile"},
                                                                {Owner().Get<CarController>(), "external"}};
    for (const auto& [controller, kind] : kinds) {
        // Only the first controller found is tuned, even if the car has several.
        if (controller) return LoadControllerData(*controller, kind);
    }
}

void Setup::LoadControllerData(CarController& controller, const std::string& kind) {
    READ_MEMBERS(Section(*this, kind + "Controller"), controller, smoothInput, throttleTime, throttleReleaseTime,
                 maxThrottleInReverse, brakesTime, brakesReleaseTime, steerTime, steerReleaseTime, veloSteerTime,
                 veloSteerReleaseTime, steerCorrectionFactor, steerAssistance, SteerAssistanceMinVelocity, TCS,
                 TCSThreshold, TCSMinVelocity, ABS, ABSThreshold, ABSMinVelocity, ESP, ESPStrength, ESPMinVelocity);
}

void Setup::LoadPhysicMaterialsData() {
    // Goes through the surfaces that the car already lists, by reference so that the changes stay.
    // A section for any other surface adds nothing.
    for (MyPhysicMaterial& surface : Owner().Get<CarDynamics>()->physicMaterials) {
        READ_MEMBERS(Section(*this, "physicMaterials-" + EnumName(surface.surfaceType)), surface, grip, rollingFriction,
                     staticFriction, isSkidSmoke, isSkidMark, isDirty);
    }
}

void Setup::LoadArcaderData() {
    if (const Ref<Arcader> arcader = Owner().Get<Arcader>()) {
        READ_MEMBERS(Section(*this, "arcader"), *arcader, minVelocity, overallStrength, COGHelperStrength,
                     torqueHelperStrength, gripHelperStrength);
    }
}

void Setup::LoadFuelTanksData() {
    int number = 0;
    for (const Ref<FuelTank>& tank : Owner().GetAllInChildren<FuelTank>()) {
        // The capacity must be read before the fuel, because SetCurrentFuel cuts the fuel to the
        // capacity. For a tank of 50 litres that is to hold 70 of 80, the other order would leave
        // just 50. Tanks are numbered from 1, like the wings.
        Section(*this, "fuelTank-" + ToText(++number))
            .Read("tankCapacity", *tank, &FuelTank::SetTankCapacity)
            .Read("currentFuel", *tank, &FuelTank::SetCurrentFuel)
            .Read("tankWeight", *tank, &FuelTank::SetTankWeight)
            .Read("fuelDensity", *tank, &FuelTank::SetFuelDensity);
    }
}

void Setup::LoadForceFeedBackData() {
    const Ref<ForceFeedback> feedback = Owner().Get<ForceFeedback>();
    if (!feedback) return;
    const Section section(*this, "forcefeedback");
    // The switch belongs to CarDynamics, while the other values go to the ForceFeedback component.
    section.Read("enabled", Owner().Get<CarDynamics>()->enableForceFeedback);
    READ_MEMBERS(section, *feedback, factor, multiplier, smoothingFactor, clampValue);
    // The key has a small "f" where the member has a capital one, so it cannot be read by the
    // member's name.
    section.Read("invertForcefeedback", feedback->invertForceFeedback);
}

void Setup::LoadJointData() {
    const Section section(*this, "joint");
    // Adds the joint if the object has none. LoadSetup calls this only for a text with a "[joint]"
    // section, so other objects do not get one.
    BallJoint& joint = Owner().GetOrAdd<BallJoint>();
    READ_MEMBERS(section, joint, anchor, axis, connectedAnchor, swingAxis, autoConfigureConnectedAnchor);
    // The suffix is added to the full name, which doubles a word: the keys are
    // "twistLimitSpringSpring" and "twistLimitSpringDamper".
    const auto readSpring = [&](const std::string& name, LimitSpring& spring) {
        section.Read(name + "Spring", spring.spring).Read(name + "Damper", spring.damper);
    };
    // Doubles a word in the same way: "lowTwistLimit" is read from "lowTwistLimitLimit",
    // "lowTwistLimitBounciness" and "lowTwistLimitContactDistance".
    const auto readLimit = [&](const std::string& name, JointLimit& limit) {
        section.Read(name + "Limit", limit.limit)
            .Read(name + "Bounciness", limit.bounciness)
            .Read(name + "ContactDistance", limit.contactDistance);
    };
    readSpring("twistLimitSpring", joint.twistLimitSpring);
    readSpring("swingLimitSpring", joint.swingLimitSpring);
    readLimit("lowTwistLimit", joint.lowTwistLimit);
    readLimit("highTwistLimit", joint.highTwistLimit);
    readLimit("swing1Limit", joint.swing1Limit);
    readLimit("swing2Limit", joint.swing2Limit);
    READ_MEMBERS(section, joint, enableProjection, projectionDistance, projectionAngle, enableCollision,
                 enablePreprocessing);
}

#undef READ_MEMBER
#undef READ_MEMBERS

REGISTER(Setup, Component) { FIELDS(filePath); }

}  // namespace game
