/*
 * Simulates one wheel in each physics step and poses its model in each frame. A ray finds the
 * ground; spring, tyre and bump stop then give the load, the load and the slip give the road
 * force, and that force both pushes the car's body and brakes or drives the wheel's spin. This
 * order matters, since each stage reads what the one before it wrote. A wheel that finds no ground
 * drops its contact state and only goes on spinning. The frame side reads compression, rotation
 * and steering, and feeds nothing back into the forces.
 */
#include "game/vehicles/carkit/wheel.h"

#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/skidmarks.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

// The lightest wheel and unsprung mass that a step of 0.02 s keeps stable.
constexpr float kLeastMass = 50, kLeastUnsprungMass = 150;
constexpr float kSpinDamping = 0.85f;  ///< The share of a step's change of spin that is taken back.
constexpr float kPuncturedGrip = 0.1f;
constexpr float kGreatestInclination = 15;
constexpr float kSidewaysHoldSpeed = 2, kBrakeHoldSpeed = 1;
constexpr float kSlipOfBlackestMark = 15;  ///< Metres a second above the threshold.

}  // namespace

// The wheel needs a RigidBody up its hierarchy with a CarDynamics beside it, as both are used
// without a check. The drivetrain may be absent; RoadForce tests for it.
void Wheel::OnCreate() {
    body_ = Owner().GetInParents<RigidBody>();
    const Object& car = body_->Owner();
    cardynamics_ = car.Get<CarDynamics>();
    drivetrain_ = car.Get<Drivetrain>();
    Measure();
}

void Wheel::OnFirstFrame() {
    const Object& car = body_->Owner();
    mass = Max(mass, kLeastMass * cardynamics_->invFixedTimeStepScalar);
    // The inertia of a solid disc, taken after the mass has been raised to its minimum. A radius
    // of 0.34 m and 50 kg give 0.34 * 0.34 * 50 / 2 = 2.89.
    if (rotationalInertia <= 0) rotationalInertia = radius * radius * mass / 2;
    radiusLoaded = radius;
    springLength = suspensionTravel;

    LayerMask ignored = LayerMask::Only(car.Layer()) | LayerMask::Only(Owner().Layer()) |
                        LayerMask::Only(Layers::Find("Crossroad")) |
                        LayerMask::Only(Layers::Find("NoVehicleCollision"));
    // The ray starts inside the car, so the layers of its solid colliders must not count as
    // ground. This excludes whole layers: a road on one of them would not be found either.
    for (const Ref<Collider>& collider : car.GetAllInChildren<Collider>()) {
        if (!collider->IsTrigger()) ignored = ignored | LayerMask::Only(collider->Owner().Layer());
    }
    groundMask_ = ~ignored;
    noSkidMarksLayer_ = Layers::Find("NoSkidMarks");

    if (!model) {
        // OnFrame moves the model without a null check, so an empty object has to stand in for it.
        model = Object::Create("temp_model", Owner());
        Log::Warning("KalderCar: wheel model in {} is missing. Using empty object ({})", EnumName(wheelPos),
                     car.Name());
    }
    InitWheel();
}

// The largest extent on any axis of any renderer counts as the diameter, so a part wider than the
// tyre would enlarge the wheel. Without a mesh the radius that was set stays.
void Wheel::Measure() {
    float diameter = 0;
    for (const Ref<Renderer>& renderer : model ? model->GetAllInChildren<Renderer>() : std::vector<Ref<Renderer>>()) {
        const Vector3 size = Abs(renderer->LocalBounds().Size() * renderer->Owner().WorldScale());
        diameter = std::max({diameter, size.x, size.y, size.z});
    }
    if (diameter > 0) radius = diameter / 2;
    // Keeps the rim inside the tyre: 0, or a rim as large as the wheel, becomes 0.6 of the radius,
    // such as 0.204 m for 0.34 m.
    if (rimRadius <= 0 || rimRadius >= radius) rimRadius = 0.6f * radius;
}

void Wheel::InitWheel() {
    // Steering is applied on top of the object's own rotation, so a yaw left here would add to
    // every steering angle.
    Owner().SetLocalEulerAngles(Owner().LocalEulerAngles().WithY(0));
    up_ = Owner().Up();
    SetTireStiffness();
}

// With steering at 0.5 and locks of 33 and 40 degrees this gives 20 degrees; with a lock of -5 it
// gives -2.5, whatever the drift lock is.
float Wheel::SteeringAngle() const {
    // A counter-steering rear wheel carries a negative lock, which the larger of the two locks would lose.
    return steering * (maxSteeringAngle < 0 ? maxSteeringAngle : Max(maxSteeringAngleInDrift, maxSteeringAngle));
}

void Wheel::OnFrame() {
    if (Time::Scale() == 0) return;
    const float turned = rotation + angularVelocity * Time::Delta();
    // Wrapping keeps the angle small enough to stay precise. A spin that is no longer finite
    // restarts at 0, so that it doesn't reach the model's rotation.
    rotation = std::isfinite(turned) ? Repeat(turned, 2 * kPi) : 0;

    // The hub hangs below the object by the travel that is not used up: 0.2 m of travel compressed
    // by 0.05 m puts it at -0.15 m. Dividing by the scale turns that into local units.
    const Vector3 hub = Vector3::Up() * ((compression - suspensionTravel) / Owner().WorldScale().y);
    const Quaternion steered = Quaternion::Euler(0, SteeringAngle(), 0);
    model->SetLocalPosition(hub);
    // The roll comes first and the steering turns the rolled wheel; the other way round, the
    // steered axle itself would tumble.
    model->SetLocalRotation(steered * Quaternion::Euler(rotation * kRadToDeg, 0, 0));
    if (caliperModel) {
        caliperModel->SetLocalPosition(hub);
        caliperModel->SetLocalRotation(steered);
    }
}

void Wheel::OnPhysicsStep() {
    if (axlesNumber == 0) return;
    const Vector3 top = Owner().Position();
    up_ = Owner().Up();
    // The forward axis is still that of the last step on the ground, because RoadForce renews it
    // only after the ray.
    if (deltaCamber != 0) up_ = Quaternion::AngleAxis(-camber, forwardNormal_) * up_;
    wheelVelo = body_->PointVelocity(top);
    // Runs before the ray because Hang also spins the wheel and needs these totals. The load and
    // the loaded radius in it are therefore those of the step before.
    CalcFrictionTorque();

    const std::optional<CastHit> hit = Physics::Raycast({top, -up_}, suspensionTravel + radiusLoaded, groundMask_);
    onGroundDown = hit.has_value();
    hitDown = hit.value_or(CastHit());
    if (!onGroundDown) return Hang();

    groundNormal = hit->normal;
    cos_ = Dot(groundNormal, up_);
    CalcPressureGrip();
    CarryLoad();
    const Vector3 roadForce = RoadForce();

    const float oldAngularVelocity = angularVelocity;
    Spin(roadTorqueImpulse_);
    // With a scalar of 1 or more, 85 percent of the change is undone: a spin going from 40 to 50
    // ends at 41.5. Wheels in the air return earlier and keep the full change.
    angularVelocity -=
        (angularVelocity - oldAngularVelocity) * kSpinDamping * Clamp01(cardynamics_->invFixedTimeStepScalar);

    // Where the visual wheel is this step. The model is there too, but only as of the last frame: pushed there, the
    // car of the proving ground stalls in front of the gate that its targets open.
    const Vector3 hub = top + Owner().Up() * (compression - suspensionTravel);
    DeflectSideways();
    body_->AddForceAtPosition(roadForce + groundNormal * suspensionForce, hub);
    HoldAtStandstill(hub);
    CalcSlipSpeeds();
    LaySkidmark();
}

// ---- Spin

void Wheel::CalcFrictionTorque() {
    const float rollingResistanceTorque = normalForce * rollingFrictionCoefficient * radiusLoaded;
    totalRotationalInertia_ = rotationalInertia + drivetrainInertia;
    totalFrictionTorque_ = wheelFrictionTorque + rollingResistanceTorque + 2 * brakeFrictionTorque * brake +
                           2 * handbrakeFrictionTorque * handbrake;
}

// Friction moves the spin towards 0 and stops there, so brakes can't turn a wheel backwards. With
// a torque of 3000, an inertia of 2.89 and a step of 0.02 s they take off up to 20.8 radians a
// second; a wheel at 15 simply stops.
void Wheel::Spin(float roadTorqueImpulse) {
    angularVelocity += (lockingTorqueImpulse - roadTorqueImpulse) / totalRotationalInertia_;
    const float frictionAngularDelta = totalFrictionTorque_ * Time::FixedStep() / totalRotationalInertia_;
    angularVelocity = MoveTowards(angularVelocity, 0, frictionAngularDelta);
}

// Clears load, forces and slips so that a landing starts from an untouched tyre, then spins with
// no torque from the road. The differential and the brakes still act on the wheel.
void Wheel::Hang() {
    compression = suspensionForce = bumpStopForce = normalForce = tireDeflection = tireForce_ = 0;
    normalVelocity = deflectionVelocity_ = relaxLong_ = relaxLat_ = 0;
    Fx = Fy = Mz = wheelImpulse = roadTorqueImpulse_ = wheelRoadVelo = wheelRoadVeloLat = 0;
    differentialSlipRatio = tanSlipAngle = slipRatio = slipAngle = idealSlipRatio = idealSlipAngle = 0;
    longitudinalSlip = lateralSlip = longitunalSlipVelo = lateralSlipVelo = slipVelo = slipVeloSmoke = 0;
    radiusLoaded = radius;
    springLength = suspensionTravel;
    rimScraping = false;
    ResetSkidmarks();
    Spin(0);
}

// ---- Suspension

/// How fast the body comes down on the ground: along the ground's normal while the wheel stands square enough on it.
float Wheel::ClosingSpeed(float leastCos) const {
    return -(cos_ >= leastCos ? Dot(wheelVelo, groundNormal) * cos_ : Dot(wheelVelo, up_));
}

void Wheel::CalcPressureGrip() {
    rimScraping = tirePuncture;
    gripPressure_ = 1;
    if (tirePuncture) {
        gripPressure_ = kPuncturedGrip;
        radiusLoaded = radius - sidewallHeight_;
    } else if (tirePressureEnabled) {
        // Half the optimal pressure gives the square root of 0.5, about 0.71 of the grip, and
        // lower pressures give no less. Too much pressure costs nothing, but adds nothing either.
        const float pressureFactor = Max(pressure / optimalPressure, 0.5f);
        gripPressure_ = Min(std::sqrt(pressureFactor), 1.0f);
    }
}

void Wheel::CarryLoad() {
    // 0.99 is the cosine of about 8 degrees. On ground tilted further than that from the wheel's
    // up axis, the speed is taken along that axis instead.
    const float closingSpeed = ClosingSpeed(0.99f);
    deltaVelocity_ = closingSpeed - normalVelocity;
    normalVelocity = closingSpeed;

    if (!HasWorkingTire()) springLength = hitDown.distance - radiusLoaded;
    const float wanted = suspensionTravel - springLength;
    // Looks one step ahead, so that the bump stop already acts in the step in which the travel is
    // about to run out.
    const float nextCompression = wanted + (normalVelocity + deltaVelocity_) * Time::FixedStep();
    overTravel = wanted - suspensionTravel;
    compression = Clamp(wanted, 0.0f, suspensionTravel);

    // The tyre comes first because the suspension moves the hub by the difference between the two
    // forces, and the bump stop last because it subtracts the suspension's force.
    TireForce();
    SuspensionForce();
    bumpStopForce = overTravel >= 0 || nextCompression >= suspensionTravel ? BumpStopForce(overTravel) : 0;
    // Applied here, at the top of the travel. OnPhysicsStep adds only suspensionForce at the hub,
    // so using normalForce there would count the bump stop twice.
    body_->AddForceAtPosition(up_ * bumpStopForce, Owner().Position());
    normalForce = suspensionForce + bumpStopForce;
}

void Wheel::TireForce() {
    if (!HasWorkingTire()) {
        tireDeflection = deflectionVelocity_ = tireForce_ = lateralTireStiffness_ = longitudinalTireStiffness_ = 0;
        radiusLoaded = radius;
        return;
    }
    // What the ray leaves below the spring is the tyre's height: 0.45 m less a spring of 0.13 m is
    // 0.32 m, so a radius of 0.34 m is pressed in by 0.02 m.
    radiusLoaded = Clamp(hitDown.distance - springLength, radius - sidewallHeight_, radius);
    tireDeflection = radius - radiusLoaded;
    tireForce_ = Max(tireDeflection * verticalTireStiffness_ + deflectionVelocity_ * tireDampingRate_, 0.0f);
}

float Wheel::DamperForce(float speed) const {
    const float rate = speed > 0 ? bumpRate : reboundRate;
    const float fastFactor = speed > 0 ? fastBumpFactor : fastReboundFactor;
    const float transition = cardynamics_->transitionDamperVelo;
    // Speed beyond the transition counts only by the fast factor. With a transition of 0.1, a rate
    // of 4000 and a factor of 0.3, a speed of 0.3 gives (0.1 + 0.2 * 0.3) * 4000 = 640 N.
    const float slow = Clamp(speed, -transition, transition);
    return (slow + (speed - slow) * fastFactor) * rate;
}

void Wheel::SuspensionForce() {
    normalVelocity -= 0.05f * deltaVelocity_ + deflectionVelocity_;
    const float damperForce = DamperForce(normalVelocity);
    // A strut can't pull the car towards the ground, so rebound damping and the anti-roll bar at
    // most cancel the spring.
    suspensionForce = Max(suspensionRate * compression + damperForce + antiRollBarForce, 0.0f);
    if (!HasWorkingTire()) return;

    // The hub moves between the spring above and the tyre below.
    const float step = Time::FixedStep();
    const float stepScalar = cardynamics_->invFixedTimeStepScalar;
    deflectionVelocity_ += (suspensionForce - tireForce_) / Max(kLeastUnsprungMass * stepScalar, mass) * step;
    springLength += (deflectionVelocity_ - normalVelocity) * step;
    // A spring pressed past its end passes on at least the damper's and the tyre's force together.
    // This must be tested before the clamp below hides it.
    if (springLength < 0) suspensionForce += Max(damperForce + tireForce_ - suspensionForce, 0.0f);
    springLength = Clamp(springLength, 0.0f, suspensionTravel);
    if (stepScalar >= 1) deflectionVelocity_ = 0;
}

// Works as a stiff spring with damping for this wheel's share of the car, 300 kg for 1200 kg on
// four wheels. The extra 0.01 m gives it some force just before the travel ends. Subtracting
// suspensionForce means that it only adds what the suspension lacks.
float Wheel::BumpStopForce(float overTravel) const {
    const float stepScalar = cardynamics_->fixedTimeStepScalar;
    const float wheelsOnAxle = static_cast<float>(axleWheelsLength);
    const float share = body_->Mass() / static_cast<float>(axlesNumber) / wheelsOnAxle;
    const float stiffness = std::abs(Physics::Gravity().y) * share * 32 * Clamp01(2 * stepScalar) * wheelsOnAxle;
    const float damping = 2 * std::sqrt(share * stiffness) * stepScalar;
    return Max((overTravel + 0.01f) * stiffness + ClosingSpeed(0.8f) * damping - suspensionForce, 0.0f);
}

// ---- Road

void Wheel::ReadSurface() {
    const std::vector<MyPhysicMaterial>& surfaces = cardynamics_->physicMaterials;
    if (surfaces.empty() || isDirty) return;
    const auto found = std::ranges::find(surfaces, hitDown.material, &MyPhysicMaterial::physicMaterial);
    // A material that is not listed counts as the first entry, so the order of the list matters.
    const MyPhysicMaterial& surface = found != surfaces.end() ? *found : surfaces.front();
    gripMaterial = surface.grip;
    rollingFrictionCoefficient = surface.rollingFriction;
    staticFrictionCoefficient = surface.staticFriction;
    isSkidMark = surface.isSkidMark;
    isDirty = surface.isDirty;
    surfaceType = surface.surfaceType;
}

Vector3 Wheel::RoadForce() {
    ReadSurface();
    right_ = Owner().Rotation() * Quaternion::Euler(0, SteeringAngle(), 0) * Vector3::Right();
    // Rounding can carry the product of two unit vectors just past 1, where asin gives no number.
    const float inclinationSin = Clamp(Dot(right_, groundNormal), -1.0f, 1.0f);
    rightNormal_ = right_ - groundNormal * inclinationSin;
    forwardNormal_ = Cross(rightNormal_, groundNormal);
    inclination_ =
        Clamp(-(std::asin(inclinationSin) * kRadToDeg + camber), -kGreatestInclination, kGreatestInclination);
    wheelRoadVelo = Dot(wheelVelo, forwardNormal_);
    wheelRoadVeloLat = Dot(wheelVelo, rightNormal_);
    CalcForces(normalForce);

    roadTorqueImpulse_ = Fx * radiusLoaded * Time::FixedStep();
    wheelImpulse = 0;
    if (drivetrain_ && drivetrain_->ratio != 0 && drivetrain_->clutch.GetClutchPosition() != 0) {
        const float friction = totalFrictionTorque_ * Time::FixedStep();
        // The wheel's share is what would stop it, limited to what friction can do in a step. An
        // inertia of 2.89 at 10 radians a second gives 28.9, below the 60 that a torque of 3000
        // allows in 0.02 s, so all of it counts.
        wheelImpulse = -(Clamp(totalRotationalInertia_ * angularVelocity, -friction, friction) + roadTorqueImpulse_);
    }
    return forwardNormal_ * Fx + rightNormal_ * Fy;
}

void Wheel::DeflectSideways() {
    if (!HasWorkingTire() || lateralTireStiffness_ == 0) return;
    const float lateralTireDeflection = Fy / lateralTireStiffness_;
    if (std::abs(lateralTireDeflection) <= 0.0001f) return;
    // The side force shifts the tread under the rim, so the load acts off centre: 2000 N on a
    // stiffness of 100000 shifts it 0.02 m, and a load of 3000 N then tips the car with 60 newton
    // metres.
    const float overTurningMoment = -lateralTireDeflection * normalForce;
    body_->AddTorque(Owner().Forward() * overTurningMoment);
    Mz += Fx * lateralTireDeflection;
}

// A slip model gives force only while something slips, so on a slope a parked car would creep. This takes the pull of
// the slope off the tyre.
void Wheel::HoldAtStandstill(Vector3 hub) {
    const float speed = body_->Velocity().Length();
    if (speed > kSidewaysHoldSpeed) return;
    float frontShare = cardynamics_->frontRearWeightRepartition;
    // Written as a negated test so that a share that is not a number also falls back to half.
    if (!(frontShare > 0 && frontShare < 1)) frontShare = 0.5f;
    const float share = (IsFront() ? frontShare : 1 - frontShare) / static_cast<float>(axleWheelsLength);
    const float weight = share * body_->Mass() * -Physics::Gravity().y;
    const float braking = speed < kBrakeHoldSpeed ? Max(brake, handbrake) : 0;

    const Vector3 across = braking > 0 ? Lerp(right_, -Cross(Owner().Forward(), groundNormal), braking) : rightNormal_;
    const float grip = staticFrictionCoefficient * m_gripMaterial_ * sidewaysGripFactor * weight;
    // The upward part of the axis gives the slope's pull: 0.15 on a wheel carrying 3500 N asks for
    // about 525 N, as far as static grip allows.
    body_->AddForceAtPosition(across * Clamp(across.y * weight * cos_, -grip, grip), hub);
    if (braking == 0) return;

    // The brakes hold as far as the tyre's static grip reaches, and never push harder than the slope pulls. Cancelling
    // the pull alone would keep a crawl that the car already has, so the hold also takes the wheel's share of that
    // crawl away within a step.
    const Vector3 along = Cross(Owner().Right(), groundNormal);
    // The force that stops the crawl within one step: 0.01 m/s with 360 kg on this wheel and a
    // step of 0.02 s gives 180 N.
    const float crawl = Dot(body_->PointVelocity(hub), along) * share * body_->Mass() / Time::FixedStep();
    const float hold = staticFrictionCoefficient * m_gripMaterial_ * forwardGripFactor * weight * HoldingBrakeFactor();
    const float pull = Clamp(along.y * weight - crawl, -hold, hold);
    body_->AddForceAtPosition(along * (Clamp(pull, -totalFrictionTorque_, totalFrictionTorque_) * braking), hub);
}

/// More than 1 for a wheel that has to hold for the other axle too.
float Wheel::HoldingBrakeFactor() const {
    const auto ownShare = [&](float frontShare) { return IsFront() ? frontShare : 1 - frontShare; };
    const float balance = cardynamics_->frontRearBrakeBalance;
    // A balance this close to either end leaves one axle to brake almost alone. At 1 with the
    // pedal down, a front wheel gets 2 and a rear wheel stays at 1.
    const float brakeFactor = balance >= 0.9f || balance <= 0.1f ? 2 * ownShare(balance) * brake : 1;
    return std::max({1.0f, brakeFactor, 2 * ownShare(cardynamics_->frontRearHandBrakeBalance) * handbrake});
}

// ---- Marks

void Wheel::CalcSlipSpeeds() {
    longitunalSlipVelo = std::abs(wheelTireVelo - wheelRoadVelo);
    lateralSlipVelo = Dot(wheelVelo, body_->Owner().Right());
    slipVelo = std::hypot(longitunalSlipVelo, lateralSlipVelo);
    // Sideways sliding hardly counts towards smoke: 10 m/s of it alone gives only 0.1.
    slipVeloSmoke = std::sqrt(longitunalSlipVelo * longitunalSlipVelo + std::abs(lateralSlipVelo) * 0.001f);
}

void Wheel::LaySkidmark() {
    const Ref<Skidmarks>& skidmarks = cardynamics_->skidmarks;
    const bool takesMarks = skidmarks && isSkidMark && hitDown.collider->Owner().Layer() != noSkidMarksLayer_;
    if (!takesMarks || slipVelo <= slipVeloThreshold) return ResetSkidmarks();
    // With a threshold of 4, a slide at 11.5 m/s gives half strength and one at 19 m/s full black;
    // AddSkidMark caps what lies above.
    slipSkidAmount = (slipVelo - slipVeloThreshold) / kSlipOfBlackestMark;
    // All wheels share one Skidmarks, so each sets its own width just before it adds a section.
    skidmarks->markWidth = width;
    const Vector3 place = hitDown.point + body_->Velocity() * Time::Delta();
    lastSkid_ = skidmarks->AddSkidMark(place, groundNormal, slipSkidAmount, lastSkid_);
    isSkidSmoke_ = true;
}

// With -1 the next mark begins a new strip, so no quad bridges the gap where the tyre gripped or
// left the ground.
void Wheel::ResetSkidmarks() {
    lastSkid_ = -1;
    isSkidSmoke_ = false;
}

REGISTER_ENUM(WheelPos, FRONT_LEFT, FRONT_RIGHT, REAR_LEFT, REAR_RIGHT);
// Registers only the wheel's own settings; those of the axle are copied in by CarDynamics.
REGISTER(Wheel, Component) {
    FIELDS(model, caliperModel, radius, rimRadius, width, mass, rotationalInertia, wheelFrictionTorque,
           tirePressureEnabled, tirePuncture, slipVeloThreshold);
    type.Probe("IsSkidSmoke", &Wheel::IsSkidSmoke).Probe("SteeringAngle", &Wheel::SteeringAngle);
}

}  // namespace game
