#include "tools/playtest/autopilot/driver.h"

#include "game/session/game_manager.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/wheel.h"
#include "game/vehicles/vehicle.h"

namespace tools {
namespace {

// Metres a second squared, at pace 1.
constexpr float kCornering = 4.5f;
constexpr float kBraking = 3.5f;

// Metres a second.
constexpr float kReverseSpeed = 2.5f;
constexpr float kCrawl = 0.9f;
constexpr float kRolling = 0.6f;  ///< Slower than this the car stops by itself, and the brake would reverse it.
constexpr float kAtRest = 0.15f;

constexpr float kShareOfLock = 0.82f;  ///< Of the steering, for planning. The rest is for corrections.
constexpr float kHeadroom = 2.5f;      ///< Metres above the highest goal.
constexpr float kStoppingDistance = 0.15f;
constexpr float kStrayedDistance = 4;
constexpr float kStuckSeconds = 1.8f;

/// The closer the walls, the slower.
float SpeedForRoom(float room) {
    constexpr float kOpenRoad = 2.2f;
    return room > kOpenRoad ? kInfinity : 2 + Max(room, 0.0f) * (5 + 4 * room);
}

}  // namespace

Driver::Driver(game::Vehicle& vehicle, float pace, float topSpeed)
    : vehicle_(vehicle), pace_(pace), topSpeed_(topSpeed) {
    const Ref<game::Axles> axles = vehicle.Owner().Get<game::Axles>();
    if (!axles) Fail("the autopilot drives only cars");
    const auto along = [&](const Ref<game::Wheel>& wheel) {
        return vehicle.Owner().InverseTransformPoint(wheel->Owner().Position()).z;
    };
    rearAxle_ = along(vehicle.Wheels().back());
    wheelbase_ = along(vehicle.Wheels().front()) - rearAxle_;

    const Bounds& body = game::GameManager::Instance()->GetVehicleSize().cabBounds;
    shape_ = {.nose = body.Max().z - rearAxle_,
              .tail = body.Min().z - rearAxle_,
              .halfWidth = body.extents.x,
              .maxCurvature = std::tan(kShareOfLock * axles->frontAxle.maxSteeringAngle * kDegToRad) / wheelbase_};
}

CarPose Driver::PresentPose() const {
    const Object& car = vehicle_->Owner();
    return CarPose{car.Position().XZ(), std::atan2(car.Forward().x, car.Forward().z)}.Ahead(rearAxle_);
}

void Driver::SetGoals(const std::vector<DrivingGoal>& goals) {
    const float speed = vehicle_->DrivingDirection();
    path_ = {{.pose = PresentPose(), .direction = std::abs(speed) < kRolling ? 0 : speed > 0 ? 1 : -1}};

    float highest = vehicle_->Owner().Position().y;
    for (const DrivingGoal& goal : goals) highest = Max(highest, goal.position.y);
    // Stuck against a car that has stopped, as after a knock, it drives round that car as it stands.
    GroundMap ground(highest + kHeadroom, stuckTime_ > kStuckSeconds);
    PathPlanner planner(ground, shape_);

    bool endsAtRest = false;
    for (const DrivingGoal& goal : goals) {
        const CarPose pose = CarPose{goal.position.XZ(), goal.yaw * kDegToRad}.Ahead(goal.stops ? rearAxle_ : 0);
        const std::optional<CarPath> leg = planner.Plan(path_.back(), pose, goal.stops);
        if (!leg) Fail("the autopilot finds no way from {:.1f} to {:.1f}", path_.back().pose.position, pose.position);
        path_.insert(path_.end(), leg->begin(), leg->end());
        if ((endsAtRest = goal.stops)) break;
    }
    path_.erase(path_.begin());

    hasArrived_ = path_.empty();
    isLost_ = false;
    stuckTime_ = 0;
    if (hasArrived_) return;
    PlanSpeeds(endsAtRest);
    BeginRun(0);
}

// Backwards, so that each point's speed leaves room to brake for all that follow.
void Driver::PlanSpeeds(bool endsAtRest) {
    float next = endsAtRest ? 0 : topSpeed_;
    for (int i = Count(path_) - 1; i >= 0; --i) {
        PathPoint& point = path_[i];
        if (i + 1 < Count(path_) && path_[i + 1].direction != point.direction) next = 0;
        const float inBend = std::sqrt(kCornering / Max(std::abs(point.curvature), 1e-4f));
        const float limit = point.direction < 0 ? kReverseSpeed : Min(inBend, SpeedForRoom(point.room));
        point.speed = std::min({next, limit * pace_, topSpeed_});
        next = std::sqrt(point.speed * point.speed + 2 * kBraking * pace_ * point.length);
    }
}

void Driver::BeginRun(int first) {
    nearest_ = runEnd_ = first;
    while (runEnd_ + 1 < Count(path_) && path_[runEnd_ + 1].direction == path_[first].direction) ++runEnd_;
}

const PathPoint& Driver::PointAhead(float metres) const {
    int index = nearest_;
    while (index < runEnd_ && (metres -= path_[index + 1].length) > 0) ++index;
    return path_[index];
}

PadState Driver::Drive() {
    if (path_.empty()) return {};
    const CarPose pose = PresentPose();
    const int direction = path_[runEnd_].direction;
    const auto wayTo = [&](int index) {
        return direction * Dot(path_[index].pose.position - pose.position, path_[index].pose.Forward());
    };
    while (nearest_ < runEnd_ && wayTo(nearest_) < 0) ++nearest_;

    const float speed = direction * vehicle_->DrivingDirection();
    const bool atRunEnd = nearest_ == runEnd_ && wayTo(runEnd_) < kStoppingDistance;
    if (atRunEnd && (std::abs(speed) < kAtRest || path_[runEnd_].speed > 0)) {
        if (runEnd_ + 1 < Count(path_)) {
            BeginRun(runEnd_ + 1);
        } else {
            hasArrived_ = true;
        }
        return {};
    }

    // The pedals take a moment to act.
    const float planned = Min(path_[nearest_].speed, PointAhead(0.35f * speed).speed);
    PadState pad = WorkPedals(atRunEnd ? 0 : Max(planned, kCrawl), speed);
    if (direction < 0) std::swap(pad.throttle, pad.brake);
    pad.steer = Steer(pose, std::abs(speed));

    const bool isHeld = !vehicle_->CanDrive() || !game::GameManager::Instance()->IsGameStarted();
    // It always wants at least a crawl here, so a car that only creeps is pushing against something.
    stuckTime_ = isHeld || std::abs(speed) > kRolling ? 0 : stuckTime_ + Time::Delta();
    isLost_ = stuckTime_ > kStuckSeconds || Distance(pose.position, path_[nearest_].pose.position) > kStrayedDistance;
    return pad;
}

// The path's own bend, a little early, plus a critically damped pull back onto it over a distance that grows with
// speed.
float Driver::Steer(const CarPose& pose, float speed) const {
    constexpr float kUndersteer = 0.002f;  // Radians for each metre a second squared.
    const PathPoint& here = path_[nearest_];
    const float settling = 1.2f + 0.4f * speed;
    const float offset = Dot(pose.position - here.pose.position, here.pose.Right());
    const float behind = Dot(here.pose.position - pose.position, here.pose.Forward());
    const float skew = TurnBetween(here.pose.heading - behind * here.curvature, pose.heading);
    const float curvature =
        PointAhead(0.2f * speed).curvature - offset / (settling * settling) - here.direction * 2 * skew / settling;

    const float angle = std::atan(curvature * wheelbase_) + kUndersteer * speed * speed * curvature;
    // The game narrows the lock with speed.
    return Clamp(angle * kRadToDeg / vehicle_->Wheels().front()->maxSteeringAngle, -1.0f, 1.0f);
}

PadState Driver::WorkPedals(float wanted, float speed) const {
    constexpr float kCruise = 0.2f, kPedalPerShortfall = 0.35f;
    if (wanted == 0) return {.brake = speed > kRolling ? 1.0f : 0};
    if (speed < -kRolling) return {.throttle = 1};  // It is still rolling the other way, so this brakes.

    const float pedal = kCruise + kPedalPerShortfall * (wanted - speed);
    if (pedal < 0) return {.brake = speed > kCrawl ? Min(-pedal, 1.0f) : 0};
    // The tyres that turn the car have less to give.
    const float cornering = speed * speed * std::abs(path_[nearest_].curvature) / kCornering;
    return {.throttle = Min(pedal, Lerp(1, 0.45f, cornering))};
}

}  // namespace tools
