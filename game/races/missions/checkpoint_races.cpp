/*
 * Sets the rules of the races that run along waypoints: sprints, circuits, speed traps and time
 * trials. Level parameters supply the lap count or the target for the loaded tier, and waypoints
 * report back when they are visited. A lap waypoint moves the circuit on and restarts the route,
 * while a speed trap waypoint records the car's speed, from which the average is worked out and
 * judged. Time trials pass their target on to the loaded level's settings. Most overrides call
 * their base class first and then add their own part.
 */
#include "game/races/missions/checkpoint_races.h"

#include "game/goals/route/waypoint_manager.h"
#include "game/races/hud/check_point_counter.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "game/vehicles/vehicle.h"

namespace game {

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr float kTrapMessageSeconds = 1.5f;
constexpr Color kBelowTarget{1, 0, 0, 1};
constexpr Color kOnTarget{1, 0.92f, 0.016f, 1};
constexpr Color kAboveTarget{0, 1, 0, 1};

void MakeParameters(std::shared_ptr<ParameterMap>& parameters) {
    // An existing map is kept with all it holds. Only a missing one is replaced, by an empty map.
    if (!parameters) parameters = std::make_shared<ParameterMap>();
}

/// Reads the level's target for the loaded tier into `target`, and tells whether the element had parameters at all.
bool ReadTierTarget(const ParameterizedElement& element, const std::shared_ptr<ParameterMap>& parameters,
                    const std::string& key, float& target) {
    if (!parameters) return false;
    // A target may be stored as a float or as a whole number, so 90 and 90.0 read alike. A missing
    // key or another type leaves `target` as it was.
    if (const Any* value = parameters->Find(key)) {
        if (const float* number = value->TryAs<float>())
            target = *number;
        else if (const int* whole = value->TryAs<int>())
            target = static_cast<float>(*whole);
    }
    static_cast<void>(element);
    return true;
}

void SetLevelTargetTime(float seconds) {
    const auto& level = LevelDataManager::Instance().LastLoadedLevelData();
    // Changes the settings of the level loaded last, and does nothing when there is no level or it
    // has no settings.
    if (level && level->settings) level->settings->targetTime = seconds;
}

}  // namespace

void CircuitCompetitor::OnFirstFrame() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        // Loading and restarting share one handler, so a competitor begins both with the same
        // progress.
        session->LevelLoaded.Subscribe(this, &CircuitCompetitor::HandleStart);
        session->GameRestart.Subscribe(this, &CircuitCompetitor::HandleStart);
    }
}

void CircuitCompetitor::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.UnsubscribeAll(this);
        session->GameRestart.UnsubscribeAll(this);
    }
}

void CircuitCompetitor::HandleStart() {
    // Laps count from 1 and waypoints from 0.
    currentLap = 1;
    currentTargetWaypointIndex = 0;
}

void SprintDefine::OnCreate() {
    MissionDefine::OnCreate();
    playerPlace = 1;
}

void CircuitDefine::OnCreate() {
    MissionDefine::OnCreate();
    ActualLap = 1;
    playerPlace = 4;
}

void CircuitDefine::ElementParametersLoaded() {
    MissionDefine::ElementParametersLoaded();
    if (elementParameters) TryGetParameter(kLapsParameter, CircuitLaps);
}

void CircuitDefine::ElementParametersSaving() {
    MissionDefine::ElementParametersSaving();
    SetParameter(kLapsParameter, CircuitLaps);
}

void CircuitDefine::ResetObjectState() {
    MissionDefine::ResetObjectState();
    ActualLap = 1;
}

void CircuitDefine::IncreaseLap() {
    ++ActualLap;
    // With three laps, the first two calls move `ActualLap` to 2 and 3. The third makes it 4,
    // which is set back to 3, and the method leaves without restarting the route or raising
    // `LapFinished`. So that event marks the laps that have another one after them.
    if (ActualLap > CircuitLaps) {
        ActualLap = CircuitLaps;
        return;
    }
    // The route is reset before the event, so listeners to `LapFinished` find it at its start.
    if (const Ref<WaypointManager> route = WaypointManager::Instance()) route->ResetWaypoints();
    LapFinished.Raise();
}

void CircuitWaypoint::VisitWaypoint() {
    if (nextLap) {
        // The lap is counted before the base class handles the visit, so on all but the last lap
        // that handling runs on a route already reset.
        if (const Ref<CircuitDefine> circuit = CircuitDefine::Instance()) circuit->IncreaseLap();
    }
    Waypoint::VisitWaypoint();
}

void CircuitWaypoint::ElementParametersLoaded() {
    Waypoint::ElementParametersLoaded();
    TryGetParameter(kNextLapParameter, nextLap);
}

void CircuitWaypoint::ElementParametersSaving() {
    Waypoint::ElementParametersSaving();
    SetParameter(kNextLapParameter, nextLap);
}

void SpeedTrapDefine::OnCreate() {
    MissionDefine::OnCreate();
    vehicleSpeed = 0;
    trapSpeeds_.clear();
}

void SpeedTrapDefine::ResetObjectState() {
    // Speeds from the run before must not enter the new average, so the sum and the speeds behind
    // it are cleared together.
    MissionDefine::ResetObjectState();
    vehicleSpeed = 0;
    trapSpeeds_.clear();
}

float SpeedTrapDefine::VehicleAverageSpeed() const {
    // `denorm_min` is the smallest float above zero, so this catches a sum of zero or less.
    if (vehicleSpeed < std::numeric_limits<float>::denorm_min()) return 0;
    const Ref<WaypointManager> route = WaypointManager::Instance();
    const int passed = route ? route->ActiveWaypointIndex() : 0;
    // Divides by the route's active index, not by the number of speeds stored: a sum of 120 at
    // index 3 gives 40. Without a route, or at index 0, the result is 0, which also avoids
    // dividing by zero.
    return passed > 0 ? vehicleSpeed / static_cast<float>(passed) : 0;
}

void SpeedTrapDefine::RegisterVehicleSpeed(const Vehicle& vehicle, int waypointIndex) {
    // A rewind takes the route back, but not the sum: a trap passed again replaces its own speed.
    trapSpeeds_[waypointIndex] = vehicle.Velocity();
    // Summed afresh from the stored speeds. With 40 and 50 at two traps the sum is 90; passing the
    // second again at 60 makes it 100, where adding on would give 150.
    vehicleSpeed = 0;
    for (const auto& [index, speed] : trapSpeeds_) vehicleSpeed += speed;

    const Ref<CheckPointCounter> counter = CheckPointCounter::Instance();
    // The counter only displays, so the speed has been recorded by now whether or not there is
    // one.
    if (!counter) return;
    const float average = VehicleAverageSpeed();
    // The order of the tests matters. With a target of 50, an average just under it is already
    // below target, one above it by no more than 0.00005 counts as on target, and 51 is above.
    const Color color = average < TargetSpeed ? kBelowTarget
                        : std::abs(average - TargetSpeed) <= 1e-6f * std::max(std::abs(TargetSpeed), 1e-30f)
                            ? kOnTarget
                            : kAboveTarget;
    // The text is this trap's own speed in the player's unit, while the colour judges the average
    // so far. A fast pass can therefore still show in the colour for below target.
    counter->SetMessage(
        color, fmt::format("{:.2f}{}", vehicle.Velocity() * VehicleUtils::UnitsMultiplier(), VehicleUtils::UnitsKey()),
        kTrapMessageSeconds);
}

void SpeedTrapDefine::ElementParametersLoaded() {
    MissionDefine::ElementParametersLoaded();
    if (ReadTierTarget(*this, elementParameters, TierName() + std::string(kTargetSuffix), TargetSpeed)) {
        // Levels give the target in km/h, but speeds are compared in metres a second: 180 becomes
        // 50.
        TargetSpeed /= kKmhPerMs;
    }
}

void SpeedTrapDefine::ElementParametersSaving() {
    MissionDefine::ElementParametersSaving();
    MakeParameters(elementParameters);
}

void SpeedTrapWaypoint::VisitWaypoint() {
    // The base visit comes first because the average divides by the route's active index, and so
    // uses the index as that visit leaves it.
    Waypoint::VisitWaypoint();
    const Ref<SpeedTrapDefine> trap = SpeedTrapDefine::Instance();
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (trap && vehicle) trap->RegisterVehicleSpeed(*vehicle, index);
}

void TimeTrialDefine::ElementParametersLoaded() {
    MissionDefine::ElementParametersLoaded();
    if (ReadTierTarget(*this, elementParameters, TierName() + std::string(kTargetSuffix), TargetTime)) {
        // The target is copied to the level's settings too, so code that reads the time there gets
        // the one for this tier.
        SetLevelTargetTime(TargetTime);
    }
}

void TimeTrialDefine::ElementParametersSaving() {
    MissionDefine::ElementParametersSaving();
    MakeParameters(elementParameters);
}

void SpecialTrialDefine::ElementParametersLoaded() {
    MissionDefine::ElementParametersLoaded();
    // Uses the key suffix of `TimeTrialDefine`, so both kinds of trial find their target under the
    // same parameter name. Changing that suffix affects both.
    if (ReadTierTarget(*this, elementParameters, TierName() + std::string(TimeTrialDefine::kTargetSuffix),
                       TargetTime)) {
        SetLevelTargetTime(TargetTime);
    }
}

void SpecialTrialDefine::ElementParametersSaving() {
    MissionDefine::ElementParametersSaving();
    MakeParameters(elementParameters);
}

REGISTER(SprintDefine, MissionDefineBase) { FIELDS(playerPlace); }
REGISTER(CircuitCompetitor, Component) { FIELDS(currentLap, currentTargetWaypointIndex); }
REGISTER(CircuitPositionCounter, Component) {}
REGISTER(CircuitDefine, MissionDefineBase) { FIELDS(CircuitLaps, ActualLap, playerPlace, circuitCompetitorArray); }
REGISTER(CircuitWaypoint, Waypoint) { FIELDS(nextLap); }
REGISTER(SpeedTrapDefine, MissionDefineBase) {
    FIELDS(TargetSpeed, vehicleSpeed).Probe("VehicleAverageSpeed", &SpeedTrapDefine::VehicleAverageSpeed);
}
REGISTER(SpeedTrapWaypoint, Waypoint) {}
REGISTER(TimeTrialDefine, MissionDefineBase) { FIELDS(TargetTime); }
REGISTER(SpecialTrialDefine, MissionDefineBase) { FIELDS(TargetTime); }

}  // namespace game
