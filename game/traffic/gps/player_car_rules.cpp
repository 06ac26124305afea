/*
 * Judges the player's driving and turns it into comfort points gained or lost. The physics step
 * measures playerSpeed and judges braking, the frame judges belts, lights, speed and the double
 * line, and the trigger callbacks judge junctions from entry to exit. The speed check relies on
 * the playerSpeed left by the last physics step. Each rule keeps its own time in session seconds,
 * which spaces out its penalties or bonuses.
 */
#include "game/traffic/gps/player_car_rules.h"

#include "game/goals/scores/comfort_points.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/traffic/crossing.h"
#include "game/traffic/gps/traffic_gps.h"
#include "game/traffic/traffic_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/wheel.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

constexpr float kStanding = 1;   ///< km/h below which the car counts as standing.
constexpr float kRolling = 3;    ///< km/h above which good speed earns a bonus.
constexpr float kRawMoving = 1;  ///< The vehicle's own velocity above which belts and lights count.

float Now() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->ElapsedTime() : 0;
}

}  // namespace

void GPSPlayerCar::OnCreate() {
    _layerIndex = Layers::Find(_layerName);
    _doubleLineLayerIndex = Layers::Find("LinesPassingNotAllowed");
    car_ = Owner().Get<Car>();
    controller_ = Owner().GetInChildren<CarController>();
    axles_ = Owner().GetInChildren<Axles>();
    // After a rewind nobody knows what the light showed when the car came into the crossroad it is on.
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance()) {
        recorder->StateChanged.Subscribe(this, [this](RecorderState) { _enteredOnRed = -1; });
    }
}

void GPSPlayerCar::OnDestroy() {
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance())
        recorder->StateChanged.UnsubscribeAll(this);
}

void GPSPlayerCar::OnPhysicsStep() {
    const Ref<GameManager> session = GameManager::Instance();
    const Ref<Vehicle> vehicle = Owner().Get<Vehicle>();
    if (!session || !vehicle) return;
    // The absolute value makes reversing count as speed just as driving forward does.
    playerSpeed = std::abs(vehicle->Velocity() * session->unitToKm);
    // Without comfort points the level judges nothing.
    if (const Ref<ComfortPoints> comfort = ComfortPoints::Instance(); comfort && comfort->trackBraking) {
        CheckBraking(*comfort, Now());
    }
}

// _currentBrakingTime is where the present hard braking began, and it follows the clock while
// there is none. With a limit of 2 s and braking from 10, the value is 0.5 at 11 and a point is
// lost at 12. A pause of 5 s then moves the start to 17, so braking held on costs the next point
// at 19.
void GPSPlayerCar::CheckBraking(ComfortPoints& comfort, float now) {
    const bool isBrakingHard = controller_ && controller_->brakeInput > 0 && playerSpeed > comfort.safeBrakingSpeed;
    if (isBrakingHard) {
        // The limit is read from the curve once, at the speed where braking began, unless
        // contantCurveTimeCalculate asks for it anew at each step as the speed falls.
        if (comfort.contantCurveTimeCalculate || !_calculatedTime) {
            _timeLimit = comfort.brakeTimeAllowed.Evaluate(playerSpeed);
            _calculatedTime = true;
        }
        // During the pause after a penalty the start lies in the future, so the clamp holds the
        // value at 0. A limit of zero counts as used up and avoids the division.
        comfort.CurrentBrakingValue =
            _timeLimit > 0 ? std::clamp((now - _currentBrakingTime) / _timeLimit, 0.0f, 1.0f) : 1;
        if (now >= _currentBrakingTime + _timeLimit) {
            comfort.DecreasePoints(ComfortPointsType::Braking, 1);
            _currentBrakingTime = now + comfort.nextPenalityTimeForBrake;
        }
    } else if (_currentBrakingTime < now) {
        // Reached only when the start lies in the past: letting go of the brake during the pause
        // does not shorten it.
        comfort.CurrentBrakingValue = 0;
        _calculatedTime = false;
        _currentBrakingTime = now;
    }
}

void GPSPlayerCar::OnFrame() {
    const Ref<GameManager> session = GameManager::Instance();
    const Ref<ComfortPoints> comfort = ComfortPoints::Instance();
    if (!session || !comfort || session->GetGameState() != GameState::Playing) return;
    const float now = Now();
    const Ref<Vehicle> vehicle = Owner().Get<Vehicle>();
    const bool isMoving = vehicle && vehicle->Velocity() > kRawMoving;
    // The deadline starts at 0, so the first penalty comes as soon as the car moves unbelted;
    // later ones wait for the set pause.
    if (car_ && !car_->Seatbelts && isMoving && now >= _nextPenalitySeatbeltTime) {
        comfort->DecreasePoints(ComfortPointsType::Seatbelt, 1);
        _nextPenalitySeatbeltTime = now + comfort->nextPenalityTimeForSeatbelt;
    }
    if (car_ && car_->FrontLights == 0 && isMoving && now >= _nextPenalityForHeadlights) {
        comfort->DecreasePoints(ComfortPointsType::HeadLights, 1);
        _nextPenalityForHeadlights = now + comfort->nextPenalityTimeForHeadlights;
    }
    CheckSpeed(*comfort, now);
    CheckDoubleLine(*comfort, now);
}

// Works in three bands. With a limit of 50 and 5 allowed above it, speeds over 50 and up to 55
// change nothing, faster ones count towards a penalty, and speeds up to 50 count towards a bonus.
// With 3 s allowed, speeding from second 20 costs a point at 23; a pause of 10 s then puts the
// next at 36.
void GPSPlayerCar::CheckSpeed(ComfortPoints& comfort, float now) {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    const Ref<TrafficLineGroup> lane = gps ? gps->StartGroup() : nullptr;
    const float limit = lane ? lane->maxAllowedSpeed : comfort.defaultSpeedLimit;
    if (playerSpeed > limit) {
        if (playerSpeed <= limit + comfort.allowedSpeedExced) return;
        // Speeding starts the wait for a bonus again from the beginning.
        _nextRewardSpeedTime = now + comfort.nextRewardTimeForSpeed;
        if (now >= _nextPenalitySpeedTime + comfort.allowedTimeForExceededSpeed) {
            comfort.DecreasePoints(ComfortPointsType::Speed, 1);
            _nextPenalitySpeedTime = now + comfort.nextPenalityTimeForSpeed;
        }
        return;
    }
    // The time is only ever moved forward here, so slowing down for a moment does not cancel the
    // pause set by a penalty.
    if (_nextPenalitySpeedTime < now) _nextPenalitySpeedTime = now;
    // Standing still earns nothing: the wait for the bonus starts when the car drives off.
    if (playerSpeed < kStanding) _nextRewardSpeedTime = now + comfort.nextRewardTimeForSpeed;
    if (comfort.nextRewardTimeForSpeed > 0 && now >= _nextRewardSpeedTime && playerSpeed > kRolling) {
        comfort.IncreasePoints(ComfortPointsType::Speed, 1);
        _nextRewardSpeedTime = now + comfort.nextRewardTimeForSpeed;
    }
}

void GPSPlayerCar::CheckDoubleLine(ComfortPoints& comfort, float now) {
    if (!axles_ || now < _nextPenalityForDoubleLine) return;
    for (const Ref<Wheel>& wheel : axles_->allWheels) {
        const Ref<Collider>& ground = wheel ? wheel->hitDown.collider : nullptr;
        if (ground && ground->Owner().Layer() == _doubleLineLayerIndex) {
            comfort.DecreasePoints(ComfortPointsType::DoubleLine, 1);
            _nextPenalityForDoubleLine = now + comfort.nextPenalityTimeForDoubleLine;
            // One wheel on the line is enough; leaving here keeps several wheels from costing a
            // point each.
            return;
        }
    }
}

// Compares the direction with the junction's four axes and takes the largest dot product. For an
// unrotated junction, (0.6, 0, 0.8) gives 0.6 for Right and 0.8 for Top, so the answer is Top.
CrossroadSide GPSPlayerCar::GetSide(const Object& crossing, Vector3 direction) {
    const Vector3 right = crossing.Right();
    const Vector3 forward = crossing.Forward();
    const std::array<std::pair<CrossroadSide, float>, 4> sides{{{CrossroadSide::Right, Dot(direction, right)},
                                                                {CrossroadSide::Top, Dot(direction, forward)},
                                                                {CrossroadSide::Left, Dot(direction, -right)},
                                                                {CrossroadSide::Bottom, Dot(direction, -forward)}}};
    auto best = sides.front();
    for (const auto& side : sides) {
        if (side.second > best.second) best = side;
    }
    return best.first;
}

void GPSPlayerCar::OnTriggerEnter(Collider& other) {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    // The flag works as a latch: further colliders of the layer touched while on the junction do
    // not overwrite the side and light of the entry.
    if (!gps || gps->isPlayerOnCrossroad || other.Owner().Layer() != _layerIndex) return;
    // Set before the checks below, so the GPS learns of the junction even where no lane or light
    // can be found.
    gps->isPlayerOnCrossroad = true;
    _enteredOnRed = -1;
    const Ref<TrafficManager> traffic = TrafficManager::Instance();
    if (!gps->ClosestPoint || !traffic) return;
    const int id = gps->ClosestPoint->groupId;
    if (id < 0 || id >= Count(traffic->trafficGroups)) return;
    const Ref<TrafficLineGroup> group = traffic->trafficGroups[id];
    if (!group || !group->crossing) return;
    enterSide = group->incomingSide;
    // The light stays unknown here, but enterSide is already stored, so the blinkers are still
    // judged at the exit.
    if (group->crossing->allwaysGreen) return;
    const LightState light = group->crossing->StateOf(static_cast<int>(enterSide));
    _enteredOnRed = light == LightState::Red || light == LightState::YellowAndRed ? 1 : 0;
}

void GPSPlayerCar::OnTriggerExit(Collider& other) {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    if (!gps || !gps->isPlayerOnCrossroad || other.Owner().Layer() != _layerIndex) return;
    gps->isPlayerOnCrossroad = false;
    if (!car_ || !other.Owner().Get<TrafficCrossing>()) return;
    exitSide = GetSide(other.Owner(), Owner().Forward());
    JudgeCrossroad();
}

// Sides are compared as numbers modulo 4. Entering at 3, leaving at 2 is a left turn, at 0 a right
// turn and at 1 straight on. Leaving by the side of entry matches none of them and costs a blinker
// point whatever the blinkers show.
void GPSPlayerCar::JudgeCrossroad() {
    const Ref<ComfortPoints> comfort = ComfortPoints::Instance();
    if (!comfort) return;
    const int in = static_cast<int>(enterSide);
    const int out = static_cast<int>(exitSide);
    const bool isLeft = out == (in + 3) % 4;
    const bool isRight = out == (in + 1) % 4;
    const bool isStraight = out == (in + 2) % 4;
    const bool left = car_->LeftBlinkers, right = car_->RightBlinkers;
    if ((isLeft && left && !right) || (isRight && right && !left)) {
        comfort->IncreasePoints(ComfortPointsType::Blinkers, 1);
    } else if (!(isStraight && !left && !right)) {
        comfort->DecreasePoints(ComfortPointsType::Blinkers, 1);
    }
    // Both blinkers go off once they are judged, so a signal does not carry over to the next
    // junction.
    car_->LeftBlinkers = false;
    car_->RightBlinkers = false;
    // Turning right on red is allowed.
    if (_enteredOnRed == 0 || isRight) {
        // With the light unknown, a right turn still earns the point, while the other ways out
        // neither gain nor lose one.
        comfort->IncreasePoints(ComfortPointsType::Crossroad, 1);
    } else if (_enteredOnRed == 1) {
        comfort->DecreasePoints(ComfortPointsType::Crossroad, 1);
    }
}

REGISTER(GPSPlayerCar, Component) { FIELDS(_layerName).Probe("enteredOnRed", &GPSPlayerCar::EnteredOnRed); }

}  // namespace game
