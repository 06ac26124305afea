/*
 * Drives a pooled car in two rhythms. Each frame it looks for obstacles, projects the car on its
 * path, walks the route ahead and picks a point to steer to; each physics step turns those results
 * into a target speed, wheel torques and a steering angle. Both rhythms share Route, which grows
 * at its back with points from the route wrapper and loses passed points at its front. Nothing
 * moves until Init has placed the car, and DisableCar puts it back behind the same gate. A crash
 * suspends the path work, while speed control goes on with a target of 0.
 */
#include "game/traffic/traffic_car.h"

#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/traffic/car_body.h"
#include "game/traffic/gps/gps_map.h"
#include "game/traffic/gps/traffic_gps.h"
#include "game/traffic/route_wrapper.h"
#include "game/traffic/traffic_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace game {
namespace {

// On a straight segment PathDelta is a ratio of squared lengths, so 0.9 is reached at about 95% of
// the way: on a segment of 20 units, some 19 units in. On a curve it is compared with the curve
// parameter itself.
constexpr float kPassedPoint = 1 - 0.1f;  ///< The path delta at which the point behind the car is dropped.
constexpr float kCurveSpeed = 9;          ///< Speed units per second through a bend.
// Compared with the dot product of two unit vectors, so 0.6 stands for an angle of about 53
// degrees off the nose.
constexpr float kStraightAhead = 0.6f;    ///< Below this the look-ahead point lies too far to the side for speed.
// It is also the upper bound in DetectObstacle: a hit at this distance or beyond is not taken.
constexpr float kNothingAhead = 100;      ///< The distance to a stop when there is none.
constexpr float kSteeringSmoothTime = 0.15f;
constexpr float kDrivingDrag = 0.1f;
constexpr float kCrashedDrag = 0.5f;
constexpr float kStandingStill = 0.005f;
// Only this many entries of a cast's result are looked at, in the order the cast returns them.
constexpr int kObstacleHits = 10;

// Without a session the clock stands at 0, so the crash and horn timers built on it do not
// advance.
float Elapsed() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->ElapsedTime() : 0;
}

// Used as a divisor for speed limits, so the fallback must not be 0. With 1.8, a limit of 54
// becomes 30 units per second.
float UnitToKm() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->unitToKm : 1.8f;
}

Ref<RigidBody> PlayerBody() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    return vehicle ? vehicle->Rigidbody() : nullptr;
}

}  // namespace

void TrafficClientBase::OnCreate() {
    CarTransform = Owner();
    CarPosition = Owner().Position();
}

// Runs once for a car, while Init runs for each trip. What is drawn here, the top speed and the
// horn clip, therefore stays with the car through all its reuses.
void TrafficCarBehaviour::OnCreate() {
    TrafficClientBase::OnCreate();
    Route.clear();
    CarBody = Owner().GetInChildren<TrafficCarBody>(Include::Inactive);
    CarRigidbody = Owner().Get<RigidBody>();
    // The offset is added to the body's present centre, not set in its place, so a second run
    // would shift it twice.
    if (CarRigidbody) CarRigidbody->SetCenterOfMass(CarRigidbody->CenterOfMass() + centerOfMassOffset);
    HornAudioSource = Owner().Get<AudioSource>();
    if (HornAudioSource) {
        if (const Ref<TrafficManager> manager = TrafficManager::Instance()) {
            HornAudioSource->SetClip(manager->GetRandomCarHornAudio());
        }
    }
    // A random phase from 0 to 4 spreads the sphere casts of cars made in the same frame over
    // different frames.
    frameCounter_ = Random::Range(0, std::max(1, framesPerRaycast));
    if (const Ref<TrafficGPS> gps = TrafficGPS::Instance(); gps && gps->Minimap) {
        marker = gps->Minimap->RegisterTrafficCar(Owner());
    }
    MaxVelocity = Random::Range(maxVelocityRange.x, maxVelocityRange.y);
    // Puts the last horn one full interval before time 0, so that the first one need not wait for
    // the interval to pass.
    lastHornTime_ = -timeBetweenHorn;
}

void TrafficCarBehaviour::OnDestroy() {}

// Clears what the last trip left behind and places the car. The wrapper must have its route by
// now, because the start point is read from it: TrafficManager::SpawnVehicle calls InitRoute
// first. Without a wrapper it returns before Initialized is set.
void TrafficCarBehaviour::Init(bool triggered) {
    RouteWrapper = Owner().Get<RouteWrapperBase>();
    if (!RouteWrapper) return;
    RouteWrapper->lastCrossing = nullptr;
    TriggeredStart = triggered;
    Braking = false;
    CurrentSteeringAngle = 0;
    TargetVelocity = 0;
    decisions.clear();
    // The seconds that ProjectOnPath counts down at the end of the road before it reports that
    // end.
    timeToNoticeEnd_ = 1;
    WaitingOnCrossroad = false;
    OnCrossroad = false;
    Crashed = false;
    CarTurnDirection = Direction::None;
    PathDelta = 0;
    if (TriggeredStart) RouteWrapper->SetTriggeredStartEvent();
    RouteWrapper->currentGroupOnPath = 0;

    const std::shared_ptr<TrafficPointData> start = RouteWrapper->GetCurrentPoint();
    // Without a start point the car keeps its place and Route stays empty, which UpdateLookAhead
    // answers with a warning.
    if (start) {
        Owner().SetPosition(start->cachedGlobalPosition);
        Owner().SetEulerAngles(start->cachedGlobalRotation);
        // Set along with the transform because UpdateLookAhead, called below, projects this field
        // on the path before any frame has refreshed it.
        CarPosition = start->cachedGlobalPosition;
    }
    if (CarRigidbody) {
        CarRigidbody->drag = kDrivingDrag;
        // A reused body may still carry the motion of its last trip, which would throw the car off
        // its new start.
        CarRigidbody->SetVelocity({});
        CarRigidbody->SetAngularVelocity({});
        CarRigidbody->Sleep();
    }
    ObstacleDetected = false;
    Sign = false;
    SignTime = 0;
    CheckForSign = true;
    Route.clear();
    if (start) Route.push_back(start);
    // Needs the start point in Route and Braking cleared. It fetches the first points ahead, so
    // the car has a path before its first frame.
    UpdateLookAhead();
    Initialized = true;
    if (marker) marker->SetActive(true);
}

// Closes the gate but leaves the position, Route and the body's motion as they are, since Init
// sets them anew.
void TrafficCarBehaviour::DisableCar() {
    Crashed = false;
    Initialized = false;
    // A car taken back to the pool waits for no trigger when it is next placed.
    Triggered = false;
    if (RouteWrapper) RouteWrapper->OnDisableVehicle();
    WaitingOnCrossroad = false;
    OnCrossroad = false;
    if (marker) marker->SetActive(false);
}

void TrafficCarBehaviour::InitAfterTimeRewind() {
    CarPosition = Owner().Position();
    if (Initialized) UpdateLookAhead();
    // The search along a curve starts at PathDelta and goes only forward, so a car moved back in
    // time would not be found behind the old value.
    PathDelta = 0;
    if (CarRigidbody) CarRigidbody->drag = Crashed ? kCrashedDrag : kDrivingDrag;
}

// Both the frame and the physics step ask this first. A car with a triggered start waits for
// Triggered. With no session it may drive; with one it stands until the game has started, except
// during the end animation.
bool TrafficCarBehaviour::IsGated() const {
    if (!Initialized) return true;
    if (TriggeredStart && !Triggered) return true;
    if (IsRewinding()) return true;
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return false;
    return !session->IsGameStarted() && session->GetGameState() != GameState::EndGameAnimation;
}

void TrafficCarBehaviour::OnFrame() {
    if (IsGated()) return;
    // Each new hit renews lastCrashTime_, so the wait counts from the latest one: after hits at 10
    // and 12 seconds, a wait of 5 ends at 17. Without backOnRoad a crash lasts until the car is
    // placed again or disabled.
    if (Crashed && backOnRoad && Elapsed() >= lastCrashTime_ + timeAfterBack) {
        Crashed = false;
        if (CarRigidbody) CarRigidbody->drag = kDrivingDrag;
    }
    CarPosition = Owner().Position();
    // Only time spent practically at rest counts towards the stop at a sign. Clearing Braking
    // afterwards lets the look-ahead ask for points beyond the stop again.
    if (Sign && CurrentVelocity < kStandingStill) {
        SignTime += Time::Delta();
        if (SignTime >= signStopTime) {
            Sign = false;
            Braking = false;
        }
    }
    if (Crashed) return;
    // The order matters. The cast aims at the steering point and look-ahead distance of the frame
    // before, while UpdateSteeringPoint needs the PathPosition, PathDelta and LookAheadDistance
    // that UpdateLookAhead has just worked out.
    DetectObstacle();
    UpdateLookAhead();
    UpdateSteeringPoint();
}

void TrafficCarBehaviour::OnPhysicsStep() {
    if (IsGated()) {
        // A car that is held must not roll off on a slope, so its brakes are set anew in each
        // step.
        for (const Ref<WheelCollider>& wheel : wheelColliders) {
            if (wheel) wheel->brakeTorque = brakeTorque;
        }
        return;
    }
    if (CarRigidbody) {
        CarPosition = CarRigidbody->Position();
        const Vector3 velocity = CarRigidbody->Velocity();
        CurrentVelocity = velocity.Length();
        // In the car's own axes z is the speed along its nose, and a negative z means that it
        // rolls backwards.
        localVelocity_ = CarRigidbody->Rotation().Inverse() * velocity;
    }
    ControlSpeed();
    // A crashed car still passes through ControlSpeed, whose target of 0 gives its wheels no motor
    // torque; its steering stays at the last angle.
    if (!Crashed) Steer();
}

// Contact with a layer outside crashLayer changes nothing. The same mask serves the obstacle cast,
// so what a car looks out for is also what it can crash into.
void TrafficCarBehaviour::OnCollisionEnter(const Collision& collision) {
    const Ref<Object> other = collision.collider ? Ref<Object>(collision.collider->Owner()) : collision.object;
    if (!other || !crashLayer.Contains(other->Layer())) return;
    Crashed = true;
    if (CarRigidbody) CarRigidbody->drag = kCrashedDrag;
    lastCrashTime_ = Elapsed();
}

// Casts a sphere from the car towards its steering point once in framesPerRaycast frames; between
// casts the last result stands. A cast that finds nothing switches the origin for the next one,
// between the car's centre and 1.5 units ahead of it, while a hit keeps the origin.
void TrafficCarBehaviour::DetectObstacle() {
    ++frameCounter_;
    if (frameCounter_ % std::max(1, framesPerRaycast) != 0 || Crashed || !Initialized) return;
    const Object& self = Owner();
    Vector3 origin = CarPosition + self.Up();
    if (castType_ == 0) origin += self.Forward() * 1.5f;
    const Vector3 direction = (SteeringPathPosition + self.Up() - origin).Normalized();
    // Narrow when the path lies straight ahead, wider when it turns off: a dot product of 1 gives
    // 1.5, 0.9 gives 2.35, and 0.8 would give 3.2 but is cut to 3.
    const float radius = std::min(3.0f, Lerp(10, 1.5f, Dot(self.Forward(), direction)));
    const std::vector<CastHit> hits =
        Physics::SphereCastAll({origin, direction}, radius, LookAheadDistance + 2, crashLayer, Triggers::Include);
    const CastHit* nearest = nullptr;
    float nearestDistance = kNothingAhead;
    for (int i = 0; i < Count(hits) && i < kObstacleHits; ++i) {
        const CastHit& hit = hits[i];
        // The sphere starts at the car itself and can meet its own colliders. A hit without a body
        // is kept: it counts as an obstacle that does not move.
        if (hit.body && hit.body == CarRigidbody) continue;
        if (hit.distance < nearestDistance) {
            nearestDistance = hit.distance;
            nearest = &hit;
        }
    }
    if (nearest) {
        ObstacleRigidbody = nearest->body;
        ObstaclePosition = nearest->point;
        ObstacleDetected = true;
        return;
    }
    ObstacleRigidbody = nullptr;
    ObstacleDetected = false;
    castType_ = 1 - castType_;
}

// A point on the segment that ends at Route[next], so next must lie between 1 and the last index.
// The end point holds the shape: its curvePoint1 is used as a position for the quadratic curve,
// but both control points of the cubic one are offsets from the segment's ends.
Vector3 TrafficCarBehaviour::CurveAt(int next, float t) const {
    const TrafficPointData& from = *Route[next - 1];
    const TrafficPointData& to = *Route[next];
    switch (to.transitionType) {
        case TransitionType::CurveBezier2:
            return TrafficUtils::Bezier2(from.cachedGlobalPosition, to.cachedGlobalPosition, to.curvePoint1, t);
        case TransitionType::CurveBezier3:
            return TrafficUtils::Bezier3(from.cachedGlobalPosition, to.cachedGlobalPosition,
                                         from.cachedGlobalPosition + to.curvePoint2,
                                         to.cachedGlobalPosition + to.curvePoint1, t);
        case TransitionType::Line: break;
    }
    return TrafficUtils::Lerp(from.cachedGlobalPosition, to.cachedGlobalPosition, t);
}

// Finds the spot on the first segment nearest to the car, drops a point once passed, and notices
// the end of the road. Route must not be empty.
void TrafficCarBehaviour::ProjectOnPath() {
    PathPosition = Route[0]->cachedGlobalPosition;
    pathDistanceSquared_ = (CarPosition - PathPosition).LengthSquared();
    if (Count(Route) >= 2) {
        const Vector3 from = Route[0]->cachedGlobalPosition;
        const Vector3 to = Route[1]->cachedGlobalPosition;
        if (Route[1]->transitionType == TransitionType::Line) {
            const Vector3 along = (to - from).Normalized();
            Vector3 v = from - CarPosition;
            // Taking away the part along the segment leaves the perpendicular from the car to the
            // line. For a segment from (0,0,0) to (0,0,10) and a car at (2,0,5), v becomes
            // (-2,0,0), the foot is (0,0,5), and PathDelta is 25/100 = 0.25.
            v -= along * Dot(v, along);
            if (v.LengthSquared() < pathDistanceSquared_) {
                pathDistanceSquared_ = v.LengthSquared();
                PathPosition = CarPosition + v;
                const float segment = (to - from).LengthSquared();
                // The ratio of the squared lengths: the threshold for passing a point is tuned on it.
                PathDelta = segment > 0 ? (PathPosition - from).LengthSquared() / segment : 1;
            }
        } else {
            // Samples the curve in tenths from the last known place onwards, so the projection
            // cannot slip back along a curve that bends near itself.
            for (float t = PathDelta; t <= 1; t += calculationSteep) {
                const Vector3 sample = CurveAt(1, t);
                const float distance = (sample - CarPosition).LengthSquared();
                if (distance < pathDistanceSquared_) {
                    pathDistanceSquared_ = distance;
                    PathPosition = sample;
                    PathDelta = t;
                }
            }
        }
    }
    // At least three points are needed, so that two remain and the car still has a segment. {A, B,
    // C} becomes {B, C} with PathDelta at 0. The crossing is released first, while Route[1] still
    // names the point that opens the new group.
    if (PathDelta >= kPassedPoint && Count(Route) > 2) {
        if (Route[1]->newGroup && RouteWrapper) RouteWrapper->RemoveFromCrossroad(Route[1]->crossing);
        Route.erase(Route.begin());
        PathDelta = 0;
    }
    if (TargetVelocity < 0.1f && Braking && RouteWrapper && !RouteWrapper->HasNextPoint() &&
        !RouteWrapper->HasNextGroup()) {
        // After the countdown the end is reported only while the body is out of sight; a visible
        // car stands and waits.
        if (timeToNoticeEnd_ <= 0 && (!CarBody || !CarBody->visible)) {
            RouteWrapper->NoticeRoadEnd();
            return;
        }
        timeToNoticeEnd_ -= Time::Delta();
    }
}

// Walks the route from the car's projection until LookAheadDistance is used up, fetching points as
// Route runs out, and leaves the place reached in LookAheadPosition. It also decides where the car
// must stop, by setting Braking and roadEndPosition_.
void TrafficCarBehaviour::UpdateLookAhead() {
    if (Route.empty()) {
        Log::Warning("TRAFFIC: EMPTY ROAD ({})", Owner().Path());
        return;
    }
    ProjectOnPath();
    if (Route.empty()) return;
    // Looks farther ahead the faster it goes: with the defaults 7 units at rest, 11 at half of
    // MaxVelocity and 15 at full speed.
    LookAheadDistance = Lerp(frontStopOffset, maxLookPathDistance, MaxVelocity > 0 ? CurrentVelocity / MaxVelocity : 0);
    if ((WaitingOnCrossroad || OnCrossroad) && CarTurnDirection != Direction::Straight) {
        LookAheadDistance = frontStopOffset + 2;
    }
    lookAheadLength_ = 0;
    for (int i = 0; LookAheadDistance > 0; ++i) {
        if (i + 1 >= Count(Route)) {
            if (!RouteWrapper) break;
            // Points of the present group come freely. The first point of the next group is asked
            // for only on green and while the car is not braking for the road's end.
            if (RouteWrapper->HasNextPoint() ||
                (!Braking && RouteWrapper->HasNextGroup() && RouteWrapper->HasGreenLight())) {
                if (const std::shared_ptr<TrafficPointData> next = RouteWrapper->GetNextPoint()) {
                    Route.push_back(next);
                } else {
                    break;
                }
            } else {
                if (Braking) break;
                Braking = true;
                // Taken before a point beyond the crossing may be appended below; read afterwards,
                // it would put the stop on the far side.
                roadEndPosition_ = Route.back()->cachedGlobalPosition;
                if (RouteWrapper->HasNextGroup()) {
                    // The way on must be chosen before GetNextPoint is asked, as the wrapper needs
                    // it to find the next group's first point.
                    if (const auto* connections = RouteWrapper->GetNextGroups()) GetCrossRoadDirection(*connections);
                    if (!Sign) {
                        if (const std::shared_ptr<TrafficPointData> next = RouteWrapper->GetNextPoint()) {
                            Route.push_back(next);
                        }
                    }
                }
                break;
            }
        }
        const Vector3 start = i == 0 ? PathPosition : Route[i]->cachedGlobalPosition;
        const TrafficPointData& next = *Route[i + 1];
        if (next.transitionType == TransitionType::Line) {
            // The first segment is measured from the projection, since part of it is already
            // behind the car; later ones count in full.
            const float length = i == 0 ? Distance(start, next.cachedGlobalPosition) : next.transitionLength;
            if (lookAheadLength_ + length <= LookAheadDistance) {
                lookAheadLength_ += length;
                LookAheadPosition = next.cachedGlobalPosition;
                if (lookAheadLength_ >= LookAheadDistance) break;
                continue;
            }
            // The share of the segment still needed. With 8 units walked, a length of 10 and a
            // distance of 12, it is 1 - 6/10 = 0.4, which adds the missing 4 units.
            const float fraction = length > 0 ? 1 - (lookAheadLength_ + length - LookAheadDistance) / length : 1;
            LookAheadPosition = TrafficUtils::Lerp(start, next.cachedGlobalPosition, fraction);
            lookAheadLength_ += length * fraction;
            break;
        }
        float t = i == 0 ? PathDelta : 0;
        if (i == 0 && t >= 1) continue;
        Vector3 previous = i == 0 ? PathPosition : CurveAt(i + 1, t);
        bool reached = false;
        while (t < 1) {
            // A curve is measured by adding up the chords between samples, so the point may lie up
            // to one sample beyond the wanted distance.
            t = std::min(1.0f, t + calculationSteep);
            const Vector3 sample = CurveAt(i + 1, t);
            lookAheadLength_ += Distance(previous, sample);
            previous = sample;
            LookAheadPosition = sample;
            if (lookAheadLength_ >= LookAheadDistance) {
                reached = true;
                break;
            }
        }
        if (reached) break;
    }
    const Vector3 off = PathPosition - CarPosition;
    // Shifts the look-ahead point by the car's own error towards the path: 2 units off to the
    // right moves it 2 units to the left at a pathCorrection of 1. With the defaults this needs
    // more than 4 units of path ahead.
    if (off.Length() > 0.5f && lookAheadLength_ > (maxLookPathDistance - frontStopOffset) * 0.5f) {
        LookAheadPosition += off * pathCorrection;
    }
}

// The same walk over a shorter distance, 6 units with the defaults. It fetches no points, so a
// route that ends early gives its last point, and with fewer than two points the old target stays.
void TrafficCarBehaviour::UpdateSteeringPoint() {
    if (Count(Route) < 2) return;
    const float target = std::min(maxSteeringPathDistance, LookAheadDistance);
    float walked = 0;
    Vector3 reached = PathPosition;
    for (int i = 0; i + 1 < Count(Route); ++i) {
        const TrafficPointData& next = *Route[i + 1];
        const Vector3 start = i == 0 ? PathPosition : Route[i]->cachedGlobalPosition;
        if (next.transitionType == TransitionType::Line) {
            const float length = Distance(start, next.cachedGlobalPosition);
            if (walked + length >= target) {
                const float fraction = length > 0 ? (target - walked) / length : 1;
                SteeringPathPosition = TrafficUtils::Lerp(start, next.cachedGlobalPosition, fraction);
                return;
            }
            walked += length;
            reached = next.cachedGlobalPosition;
            continue;
        }
        float t = i == 0 ? PathDelta : 0;
        Vector3 previous = i == 0 ? PathPosition : CurveAt(i + 1, t);
        while (t < 1) {
            t = std::min(1.0f, t + calculationSteep);
            const Vector3 sample = CurveAt(i + 1, t);
            walked += Distance(previous, sample);
            previous = sample;
            if (walked >= target) {
                SteeringPathPosition = sample;
                return;
            }
        }
        reached = previous;
    }
    SteeringPathPosition = reached;
}

// First picks TargetVelocity from what lies ahead, then compares it with the present speed to
// choose between drive, rolling and brakes.
void TrafficCarBehaviour::ControlSpeed() {
    float distanceLeft = kNothingAhead;
    if (Crashed) {
        TargetVelocity = 0;
        for (const Ref<WheelCollider>& wheel : wheelColliders) {
            if (wheel) wheel->brakeTorque = 0;
        }
    } else {
        // The distance is counted to the stopping place, not to the obstacle: 12 units away with
        // an offset of 7 leaves 5. It turns negative when the car is closer than the offset.
        if (ObstacleDetected) distanceLeft = Distance(CarPosition, ObstaclePosition) - frontStopOffset;
        if (Braking) distanceLeft = std::min(distanceLeft, Distance(CarPosition, roadEndPosition_) - frontStopOffset);
        const auto curvedAt = [this](int index) {
            return index < Count(Route) && Route[index]->transitionType != TransitionType::Line;
        };
        if (distanceLeft < LookAheadDistance) {
            const Ref<RigidBody> player = PlayerBody();
            // More room is kept behind the player's vehicle. The null test comes first because an
            // obstacle without a body would otherwise equal a missing player.
            startMoveDistance_ = ObstacleRigidbody && ObstacleRigidbody == player ? 6 : 3;
            TargetVelocity = 0;
            // With room left it follows a moving obstacle at that obstacle's speed, or creeps at 1
            // towards the end of the road. Within startMoveDistance_ the target stays 0.
            if (ObstacleRigidbody && distanceLeft > startMoveDistance_) {
                TargetVelocity = ObstacleRigidbody->Velocity().Length();
            } else if (!ObstacleRigidbody && Braking && distanceLeft > startMoveDistance_) {
                TargetVelocity = 1;
            }
        } else if (curvedAt(1) || curvedAt(2)) {
            TargetVelocity = kCurveSpeed;
            distanceLeft = 0;
        } else if (Dot(Owner().Forward(), (LookAheadPosition - CarPosition).Normalized()) < kStraightAhead) {
            TargetVelocity = kCurveSpeed;
            distanceLeft = 0;
        } else {
            TargetVelocity = MaxVelocity;
        }
        if (!Route.empty()) {
            if (const Ref<TrafficManager> manager = TrafficManager::Instance()) {
                // The limit of the lane under the car caps whatever was chosen above. A group id
                // outside the manager's list means no limit.
                const int lane = Route[0]->groupId;
                if (lane >= 0 && lane < Count(manager->trafficGroups) && manager->trafficGroups[lane]) {
                    TargetVelocity =
                        std::min(TargetVelocity, manager->trafficGroups[lane]->maxAllowedSpeed / UnitToKm());
                }
            }
        }
    }
    CheckHorn(distanceLeft);

    // Being too fast is not enough: the speed must also reach the curve's value for the distance
    // left. If the curve gives 8 there, a car at 10 with a target of 0 brakes, while one at 6
    // rolls on.
    wheelBraking_ = TargetVelocity < CurrentVelocity && CurrentVelocity >= brakingCurve.Evaluate(distanceLeft);
    const bool climbing = Count(Route) >= 2;
    // Holds the car on a slope. At rest its speed equals a target of 0, so the test above leaves
    // the brakes off and it would roll back.
    if (!wheelBraking_ && climbing && Route[1]->cachedGlobalPosition.y > Route[0]->cachedGlobalPosition.y + 0.1f &&
        localVelocity_.z <= 0 && TargetVelocity == 0) {
        wheelBraking_ = true;
    }
    if (Count(wheelColliders) < 4) return;
    float drive = motorTorque;
    float brake = brakeTorque;
    if (climbing && Route[1]->cachedGlobalPosition.y > Route[0]->cachedGlobalPosition.y + 0.5f && !wheelBraking_) {
        // On a steep climb all four wheels pull at half torque: 4 times 300 is the same total as 2
        // times 600, but spread over both axles.
        drive = motorTorque * 0.5f;
        brake = brakeTorque * 1.5f;
        for (int i = 2; i < 4; ++i) {
            if (wheelColliders[i]) wheelColliders[i]->motorTorque = CurrentVelocity < TargetVelocity ? drive : 0;
        }
    } else {
        for (int i = 2; i < 4; ++i) {
            // Rear torque left over from a climb would go on pushing, so it is cleared on other
            // ground.
            if (wheelColliders[i]) wheelColliders[i]->motorTorque = 0;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (wheelColliders[i]) {
            wheelColliders[i]->motorTorque = TargetVelocity > CurrentVelocity && !wheelBraking_ ? drive : 0;
        }
    }
    for (const Ref<WheelCollider>& wheel : wheelColliders) {
        if (wheel) wheel->brakeTorque = wheelBraking_ ? brake : 0;
    }
}

// Sounds only at the player's vehicle, when close to it and not headed the same way. A dot product
// of 0.7, about 45 degrees, counts as the same way, so a car queuing behind the player stays
// silent.
void TrafficCarBehaviour::CheckHorn(float distanceLeft) {
    if (Braking || Crashed || !ObstacleDetected || !ObstacleRigidbody || !HornAudioSource) return;
    const Ref<Vehicle> player = GameManager::PlayerVehicle();
    if (!player || ObstacleRigidbody != player->Rigidbody()) return;
    if (distanceLeft >= stopDistance || Dot(Owner().Forward(), player->Owner().Forward()) >= 0.7f) return;
    const float now = Elapsed();
    if (now <= lastHornTime_ + timeBetweenHorn) return;
    if (Random::Range(0, 100) > 50 && !HornAudioSource->IsPlaying()) {
        HornAudioSource->Play();
        lastHornTime_ = now;
    }
    // A second draw, won 49 times in 100, starts the pause even without a sound. Without it the
    // next physics step would simply try again.
    if (Random::Range(0, 100) > 50) lastHornTime_ = now;
}

void TrafficCarBehaviour::Steer() {
    Vector3 flatTarget = SteeringPathPosition;
    // Both vectors are laid flat, so a slope does not add to the steering angle.
    flatTarget.y = CarPosition.y;
    const Vector3 to = (flatTarget - CarPosition).Normalized();
    Vector3 forward = Owner().Forward();
    forward.y = 0;
    float angle = Angle(forward, to);
    // Angle has no sign, so the cross product supplies it: facing +z with the target towards +x
    // gives a positive y and a positive angle.
    if (Cross(forward, to).y < 0) angle = -angle;
    CurrentSteeringAngle =
        SmoothDamp(CurrentSteeringAngle, angle, steeringVelocity_, kSteeringSmoothTime, Time::Delta());
    if (Count(wheelColliders) < 4) return;
    for (int i = 0; i < 2; ++i) {
        if (wheelColliders[i]) wheelColliders[i]->steerAngle = CurrentSteeringAngle;
    }
}

// Chooses the way on once for a crossing; a direction other than -1 is already decided. Choices
// are kept in decisions, and those from LastDecisionIndex on are replayed before new ones are
// drawn: with {1, 0} and index 1 it takes 0, and the next crossing draws afresh.
void TrafficCarBehaviour::GetCrossRoadDirection(const std::vector<GroupConnection>& connections) {
    if (connections.empty() || !RouteWrapper || RouteWrapper->nextCrossroadDirection != -1) return;
    if (LastDecisionIndex < Count(decisions)) {
        RouteWrapper->nextCrossroadDirection = decisions[LastDecisionIndex];
        ++LastDecisionIndex;
    } else {
        decisions.push_back(RouteWrapper->GetNextCrossroadDirection(connections));
        LastDecisionIndex = Count(decisions);
    }
    // An undecided wrapper would hand out no point at all: it takes the first way on.
    if (RouteWrapper->nextCrossroadDirection < 0 || RouteWrapper->nextCrossroadDirection >= Count(connections)) {
        RouteWrapper->nextCrossroadDirection = 0;
    }
    const Ref<TrafficLineGroup>& group = connections[RouteWrapper->nextCrossroadDirection].group;
    // A missing group gives None, which UpdateLookAhead treats like a turn, with the short
    // look-ahead.
    CarTurnDirection = group ? RouteWrapper->GetCrossroadDirection(group->outgoingSide) : Direction::None;
}

void TrafficCarBehaviour::NoticeRoadEnd() {
    if (RouteWrapper) RouteWrapper->NoticeRoadEnd();
}

REGISTER(TrafficClientBase, Component) { FIELDS(frontStopOffset); }
REGISTER(TrafficCarBehaviour, TrafficClientBase) {
    FIELDS(maxVelocityRange, motorTorque, brakeTorque, brakingCurve, pathCorrection, stopDistance, maxLookPathDistance,
           maxSteeringPathDistance, timeBetweenHorn, centerOfMassOffset, crashLayer, wheelColliders, backOnRoad,
           timeAfterBack, vehicleType)
        .Probe("speed", &TrafficCarBehaviour::Speed)
        .Probe("braking", &TrafficCarBehaviour::IsBraking)
        .Probe("crashed", &TrafficCarBehaviour::IsCrashed)
        .Probe("driving", &TrafficCarBehaviour::IsDriving);
}

}  // namespace game
