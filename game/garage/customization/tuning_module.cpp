/*
 * Turns stored tuning levels into changed physics values on a loaded vehicle, and prices those
 * levels. A level is stored as a fraction of the top level, by vehicle and part key. ApplyTuning
 * picks the targets of the current vehicle and lets each part blend the vehicle's present values
 * toward them. The setters store the fraction first and raise UpgradeLevelChanged afterwards, so
 * that a listener that saves writes the new level. Blending starts from the values found, so it
 * expects a vehicle fresh from its setup.
 */
#include "game/garage/customization/tuning_module.h"

#include "game/audio_performance/engine_sound/awesome_sound_controller.h"
#include "game/garage/config/garage_config.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/vehicles/car.h"
#include "game/vehicles/car_drift_helper.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/wheel.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "game/vehicles/effects/vehicle_effects.h"

namespace game {
namespace {

// With 100 now, a target of 200 and a multiplier of 0.4 the result is 140. The clamp keeps a
// multiplier above 1 from overshooting the target.
float Blend(float current, float target, float multiplier) {
    return current + (target - current) * Clamp(multiplier, 0.0f, 1.0f);
}

// A Car hands over its own drivetrain, and for other vehicles the children are searched, inactive
// ones included. The result can be absent, so callers test it.
Ref<Drivetrain> DrivetrainOf(Vehicle& vehicle) {
    if (Car* car = dynamic_cast<Car*>(&vehicle)) return car->GetDrivetrain();
    return vehicle.Owner().GetInChildren<Drivetrain>(Include::Inactive);
}

VehicleType CurrentType() { return GarageConfigDataManager::Instance().Config().CurrentVehicleType(); }

void RaiseLevelChanged(VehicleType type, const std::string& key, int level) {
    Log::Error("is registered? [{}]", TuningModule::UpgradeLevelChanged->HasHandlers() ? "True" : "False");
    TuningModule::UpgradeLevelChanged->Raise(type, key, level);
}

}  // namespace

// KeyOf("Engine") gives the same text as TuningKeys::kEngine, so a level set through either lands
// in the same entry.
std::string TuningKeys::KeyOf(std::string_view shortName) {
    return fmt::format("Vorsa.Customization.Mechanical.Types.{}", shortName);
}

// The start value is read from the body itself, so a second call moves it further: a mass of 1000
// with a target of 1400 becomes 1200 at 0.5, then 1300.
void Aerodynamics::ApplyVehicleProperties(Vehicle& vehicle, float m) const {
    if (m <= 0) return;
    const Ref<RigidBody> body = vehicle.Rigidbody();
    if (!body) return;
    body->drag = Blend(body->drag, drag, m);
    body->SetMass(Blend(body->Mass(), mass, m));
}

// The turbochargers are switched before the early return, so that a multiplier of 0 also turns
// them off. With five levels the switch falls between level 2 (0.4) and level 3 (0.6).
void Engine::ApplyVehicleProperties(Vehicle& vehicle, float m) const {
    // Every engine sound kind takes its turbocharger from the banded controller, so an untuned engine has none.
    for (const Ref<AwesomeSoundController>& sound :
         vehicle.Owner().GetAllInChildren<AwesomeSoundController>(Include::Inactive))
        sound->availableTurbocharger = m > 0.5f;
    // The layered kind has no turbocharger of its own: a stand-alone one whistles beside it.
    for (const Ref<CarTurbocharger>& turbo : vehicle.Owner().GetAllInChildren<CarTurbocharger>(Include::Inactive))
        turbo->SetEnabled(m > 0.5f);
    if (m <= 0) return;  // Nothing to blend: the engine stays exactly as its setup built it.
    if (const Ref<Drivetrain> drivetrain = DrivetrainOf(vehicle)) {
        drivetrain->maxPower = Blend(drivetrain->maxPower, maxPower, m);
        drivetrain->maxTorque = Blend(drivetrain->maxTorque, maxTorque, m);
        drivetrain->finalDriveRatio = Blend(drivetrain->finalDriveRatio, finalDriveRatio, m);
        // Both calculations come after the three blends, so that they work from the tuned power,
        // torque and ratio.
        drivetrain->CalcValues(drivetrain->curveFactor, false);
        drivetrain->CalcClutchTorque();
        if (const Ref<CarBackfire> backfire = drivetrain->Owner().GetInChildren<CarBackfire>(Include::Inactive))
            backfire->maxDeltaRpm = Blend(backfire->maxDeltaRpm, backfireMaxDeltaRpm, m);
    }
}

void Suspension::ApplyVehicleProperties(Vehicle& vehicle, float m) const {
    if (m <= 0) return;
    const std::vector<Ref<Wheel>>& wheels = vehicle.Wheels();
    for (size_t i = 0; i < wheels.size(); ++i) {
        Wheel& wheel = *wheels[i];
        wheel.suspensionTravel = Blend(wheel.suspensionTravel, suspensionTravel, m);
        wheel.suspensionRate = Blend(wheel.suspensionRate, suspensionRate, m);
        wheel.bumpRate = Blend(wheel.bumpRate, bumpRate, m);
        wheel.reboundRate = Blend(wheel.reboundRate, reboundRate, m);
        // The sign alternates with the index, so the two wheels of a pair lean opposite ways: a
        // target of -2 is -2 for wheels 0 and 2, and 2 for wheels 1 and 3.
        wheel.camber = Blend(wheel.camber, i % 2 == 0 ? camber : -camber, m);
        // Comes last for each wheel, once all of its suspension values are in place.
        wheel.InitWheel();
    }
}

void Handling::ApplyVehicleProperties(Vehicle& vehicle, float m) const {
    if (m <= 0) return;
    const std::vector<Ref<Wheel>>& wheels = vehicle.Wheels();
    // Wheels 0 and 1 count as front, 2 and 3 as rear. With fewer than four nothing is changed, not
    // even the shift time, and wheels past the fourth keep their values.
    if (wheels.size() < 4) return;
    for (size_t i = 0; i < 4; ++i) {
        Wheel& wheel = *wheels[i];
        const bool front = i < 2;
        wheel.brakeFrictionTorque = Blend(wheel.brakeFrictionTorque, brakeFrictionTorque, m);
        wheel.forwardGripFactor =
            Blend(wheel.forwardGripFactor, front ? frontForwardGripFactor : rearForwardGripFactor, m);
        wheel.sidewaysGripFactor =
            Blend(wheel.sidewaysGripFactor, front ? frontSidewaysGripFactor : rearSidewaysGripFactor, m);
    }
    if (const Ref<Drivetrain> drivetrain = DrivetrainOf(vehicle))
        drivetrain->shiftTime = Blend(drivetrain->shiftTime, shiftTime, m);
    if (const Ref<CarDriftHelper> drift = vehicle.Owner().GetInChildren<CarDriftHelper>(Include::Inactive)) {
        // Taken after the loop, so the helper gets the blended grips; wheel 0 speaks for the front
        // and wheel 2 for the rear.
        drift->SetGripParameters(wheels[0]->forwardGripFactor, wheels[0]->sidewaysGripFactor,
                                 wheels[2]->forwardGripFactor, wheels[2]->sidewaysGripFactor);
    }
}

void TuningModule::Initailize() {
    // The settings are not part of the stored document, so they are loaded on each run, before the
    // check for stored levels. Without the asset the defaults give five levels and no targets, and
    // ApplyTuning then changes nothing.
    settings_ = SettingsAsset::LoadSettingsResource<TuningSettings>("TuningSettings", "Customization/Tuning/");
    if (!settings_) settings_ = std::make_shared<TuningSettings>();
    // Levels that came from the document are kept; only a new module gets an empty entry for each
    // vehicle.
    if (vehicleTunings) return;
    vehicleTunings.emplace();
    for (const VehicleType type : EnumValues<VehicleType>()) vehicleTunings->push_back({type, {}});
}

void TuningModule::ApplyTuning(Vehicle& vehicle) {
    const VehicleType type = CurrentType();
    // The levels are read straight from the map, not through MultiplierOf, so applying never
    // stores a first level for a part that was not set.
    const OrderedMap<std::string, float>& levels = LevelsOf(type);
    for (const VehicleTuningSettings& targets : settings_->vehicleTuningSettings) {
        if (targets.vehicleType != type) continue;
        targets.aerodynamics.ApplyVehicleProperties(vehicle, levels.GetOr(TuningKeys::kAerodynamics));
        targets.engine.ApplyVehicleProperties(vehicle, levels.GetOr(TuningKeys::kEngine));
        targets.suspension.ApplyVehicleProperties(vehicle, levels.GetOr(TuningKeys::kSuspension));
        targets.handling.ApplyVehicleProperties(vehicle, levels.GetOr(TuningKeys::kHandling));
        return;
    }
}

OrderedMap<std::string, float>& TuningModule::LevelsOf(VehicleType type) {
    for (VehicleTuning& tuning : *vehicleTunings)
        if (tuning.vehicleType == type) return tuning.tuningLevels;
    // Covers a vehicle that the stored document does not list. Growing the vector can move its
    // entries, so a reference from an earlier call must not be kept across this one.
    vehicleTunings->push_back({type, {}});
    return vehicleTunings->back().tuningLevels;
}

// A part never set reads as the first level, which is stored then: the next save writes it, and the next vehicle
// load applies it.
float TuningModule::MultiplierOf(VehicleType type, const std::string& key) {
    OrderedMap<std::string, float>& levels = LevelsOf(type);
    // With five levels the first one is stored as 0.2.
    if (!levels.contains(key)) levels.Set(key, 1.0f / float(GetMaxUpgradeLevel()));
    return levels.GetOr(key);
}

void TuningModule::SetUpgradeLevel(VehicleType type, const std::string& key, int level) {
    // Level 3 of 5 becomes 0.6. The cast to float picks the other overload, which also does the
    // clamping.
    SetUpgradeLevel(type, key, float(level) / float(GetMaxUpgradeLevel()));
}

void TuningModule::SetUpgradeLevel(VehicleType type, const std::string& key, float multiplier) {
    const float stored = Clamp(multiplier, 0.0f, 1.0f);
    LevelsOf(type).Set(key, stored);
    Log::Error(" ===== SetUpgradeLevel =====");
    // A fraction between two levels is reported as the higher one: 0.5 of five levels is 2.5, so
    // listeners get 3.
    RaiseLevelChanged(type, key, int(std::ceil(stored * float(GetMaxUpgradeLevel()))));
}

void TuningModule::SetCurrentSelectedVehicleUpgradeLevel(const std::string& key, int level) {
    SetUpgradeLevel(CurrentType(), key, level);
}

void TuningModule::SetCurrentSelectedVehicleUpgradeLevel(const std::string& key, float multiplier) {
    SetUpgradeLevel(CurrentType(), key, multiplier);
}

float TuningModule::GetUpgradeMultiplier(VehicleType type, const std::string& key) {
    // A negative type gives -1 and creates no entry; GetUpgradeLevel turns that into minus the top
    // level, such as -5.
    if (int(type) < 0) return -1;
    return MultiplierOf(type, key);
}

int TuningModule::GetUpgradeLevel(VehicleType type, const std::string& key) {
    return int(std::ceil(GetUpgradeMultiplier(type, key) * float(GetMaxUpgradeLevel())));
}

float TuningModule::GetNextUpgradeMultiplier(VehicleType type, const std::string& key) {
    if (int(type) < 0) return -1;
    const float max = float(GetMaxUpgradeLevel());
    // Rounds to the nearest level before stepping up, so 0.4 of five levels gives 0.6. The result
    // is not capped: from the top level it is 1.2, which SetUpgradeLevel would clamp to 1.
    return (std::nearbyint(MultiplierOf(type, key) * max) + 1) / max;
}

int TuningModule::GetCurrentSelectedVehicleUpgradeLevel(const std::string& key) {
    return GetUpgradeLevel(CurrentType(), key);
}

float TuningModule::GetCurrentSelectedVehicleUpgradeMultiplier(const std::string& key) {
    return GetUpgradeMultiplier(CurrentType(), key);
}

namespace {

struct PriceRule {
    PriceRule() {
        if (std::optional<std::vector<int>> remote =
                QuorixUtil::GetRemoteParamIntArray(RemoteParamName::UPGRADE_BASE_PRICE_ARRAY);
            remote && !remote->empty())
            baseTierPrice = *remote;
        multiplier = QuorixUtil::GetRemoteParameterFloat(RemoteParamName::UPGRADE_PRICE_MULTIPLIER, 0.2f);
    }

    std::vector<int> baseTierPrice{200, 1000, 5000, 10000};
    float multiplier = 0.2f;
};

RunLocal<PriceRule> priceRule;

}  // namespace

int VehicleTuningValue::GetTuningLevelCost(VehicleType type, int level) {
    return GetTuningLevelCost(VehicleUtils::GetVehicleTier(type), level);
}

// In single precision throughout: level 5 of the first tier costs 839, not 840, and players have seen that price.
int VehicleTuningValue::GetTuningLevelCost(CarTier tier, int level) {
    const PriceRule& rule = *priceRule;
    // Tier value 1 takes the first price, and a tier outside the list takes the nearest end.
    const int index = std::clamp(int(tier) - 1, 0, int(rule.baseTierPrice.size()) - 1);
    // Level 1 adds no steps and costs the base price. With the built-in rule, level 2 of the first
    // tier costs 200 * 1.2 = 240.
    const float steps = float((level - 1) * (level - 1));
    const float factor = steps * rule.multiplier + 1.0f;
    const float cost = factor * float(rule.baseTierPrice[index]);
    return int(std::floor(cost));
}

REGISTER(Aerodynamics) { FIELDS(drag, mass); }
REGISTER(Engine) { FIELDS(maxPower, maxTorque, finalDriveRatio, backfireMaxDeltaRpm); }
REGISTER(Suspension) { FIELDS(suspensionTravel, suspensionRate, bumpRate, reboundRate, camber); }
REGISTER(Handling) {
    FIELDS(brakeFrictionTorque, frontForwardGripFactor, frontSidewaysGripFactor, rearForwardGripFactor,
           rearSidewaysGripFactor, shiftTime);
}
REGISTER(VehicleTuningSettings) { FIELDS(vehicleType, aerodynamics, engine, suspension, handling); }
REGISTER(TuningSettings, SettingsAsset) { FIELDS(maxTuningLevel, vehicleTuningSettings); }
REGISTER(VehicleTuning) {
    // The quoted names are those of the saved document; with one changed, levels saved earlier
    // would no longer be found.
    type.Storable()
        .Stored("VehicleType", &VehicleTuning::vehicleType)
        .Stored("TuningLevels", &VehicleTuning::tuningLevels);
}
REGISTER(TuningModule) { type.Storable().Stored("VehicleTunings", &TuningModule::vehicleTunings); }

}  // namespace game
