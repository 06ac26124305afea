// The tyre: from load and slip to force.

#include "game/vehicles/carkit/car_dynamics.h"

namespace game {
namespace {

// Row i of the ideal slip tables stands for (i + 1) * 0.5 kN, so row 0 is 0.5 kN and row 3 is 2
// kN. Filling and reading both depend on this spacing.
constexpr float kLoadPerTableEntry = 0.5f;  ///< Kilonewtons.
constexpr int kSweepSteps = 400;
constexpr float kSweptSlipRatio = 2, kSweptSlipAngle = 20;
constexpr float kGreatestLoad = 20;  ///< The formulas hold up to this many kilonewtons; beyond, the force is scaled.
constexpr float kGreatestSlipRatio = 1.5f;
constexpr float kShortestRelaxationLong = 0.35f, kShortestRelaxationLat = 0.5f;  ///< Metres.
constexpr float kLeastLateralStiffness = 20000;
constexpr float kRadialDampingRatio = 0.6f;

/// The Magic Formula: its slope at zero slip, its shape, its peak and its curvature there.
float MagicFormula(float slip, float slope, float shape, float peak, float curvature) {
    // Dividing by shape and peak makes the curve start as slope * slip, because both the sine and
    // PseudoAtan have slope 1 at zero. A peak of 0 gives no finite result, which CalcForces turns
    // into 0.
    const float x = slope / (shape * peak) * slip;
    return peak * std::sin(shape * Wheel::PseudoAtan(x - curvature * (x - Wheel::PseudoAtan(x))));
}

/// The first slip from -`limit` up to `limit` at which `force` is greatest.
template <class Force>
float SlipOfGreatestForce(float limit, int steps, Force force) {
    // Starting from 0 means that a sweep without a positive force returns slip 0. NaN fails the
    // comparison and is passed over, and among equal forces the first wins.
    float best = 0, greatest = 0;
    for (int i = 0; i < steps; ++i) {
        const float slip = -limit + 2 * limit * static_cast<float>(i) / static_cast<float>(steps);
        if (const float value = force(slip); value > greatest) {
            greatest = value;
            best = slip;
        }
    }
    return best;
}

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0; }

}  // namespace

// A cheap odd function close to the arctangent, in radians: at 1 it gives about 0.772 against
// 0.785, and for large x it tends to pi / 2.
float Wheel::PseudoAtan(float x) {
    const float size = std::abs(x);
    return (1 + 1.1f * size) * x / (1 + 2 * (1.6f * size + 1.1f * x * x) / kPi);
}

void Wheel::SetTireStiffness() {
    // Both stiffnesses build on this height, and the vertical one divides by it, so the rim must
    // be smaller than the tyre.
    sidewallHeight_ = radius - rimRadius;
    verticalTireStiffness_ = radius / rimRadius * 0.25f * width * pressure * 1000 / sidewallHeight_;
    const float criticalDamping = 2 * std::sqrt(mass * verticalTireStiffness_);
    tireDampingRate_ = criticalDamping * kRadialDampingRatio;

    float stiffness = 0;
    if (pressure != 0)
        stiffness = width * 4 * (pressure + optimalPressure * 0.24f) * (1 - sidewallHeight_ / width) * 1000;
    // Zero pressure keeps the stiffness at 0, which switches the computed relaxation lengths off.
    // Other results are raised to the floor: 15000 becomes 20000, and the longitudinal stiffness
    // then 80000.
    lateralTireStiffness_ = stiffness == 0 ? 0 : Max(stiffness, kLeastLateralStiffness);
    longitudinalTireStiffness_ = 4 * lateralTireStiffness_;
}

float Wheel::CalcLongitudinalForce(float load, float slip) {
    const float squared = load * load;
    const float peak = forwardGripFactor * m_gripMaterial_ * (b[1] * squared + b[2] * load);
    const float slope = (b[3] * squared + b[4] * load) * std::exp(-b[5] * load);
    // Stored as a side effect for AdvanceSlips, which runs before the forces in CalcForces and so
    // works with the value of the previous call.
    relaxLong_ = tirePressureEnabled && longitudinalTireStiffness_ > 0 ? slope / longitudinalTireStiffness_ : 0;
    return MagicFormula(100 * slip, slope, b[0], peak, b[6] * squared + b[7] * load + b[8]);
}

float Wheel::CalcLateralForce(float load, float angle, float inclination) {
    const float peak = sidewaysGripFactor * m_gripMaterial_ * (a[1] * load * load + a[2] * load);
    // The slope peaks where the load is about a[4], since the doubled arctangent is then near 90
    // degrees. Leaning to either side lowers it alike.
    const float slope = a[3] * std::sin(2 * PseudoAtan(load / a[4])) * (1 - a[5] * std::abs(inclination));
    relaxLat_ = tirePressureEnabled && lateralTireStiffness_ > 0 ? slope / lateralTireStiffness_ : 0;
    // Fades the a[11] part of the shift out near standstill: at a road speed of 0.005 it counts
    // half, from 0.01 on fully.
    const float rolling = Clamp01(std::abs(wheelRoadVelo) * 100);
    const float shift = a[12] * load - a[11] * load * std::abs(rolling * inclination) + a[13];
    return MagicFormula(angle, slope, a[0], peak, a[6] * load + a[7]) + shift;
}

float Wheel::CalcAligningForce(float load, float angle, float inclination) const {
    const float squared = load * load;
    const float lean = std::abs(inclination);
    const float peak = sidewaysGripFactor * m_gripMaterial_ * (c[1] * squared + c[2] * load);
    const float slope = (c[3] * squared + c[4] * load) * (1 - c[6] * lean) * std::exp(-c[5] * load);
    const float curvature = (c[7] * squared + c[8] * load + c[9]) * (1 - c[10] * lean);
    const float shift = (c[14] * squared + c[15] * load) * inclination + c[16] * load + c[17];
    return MagicFormula(angle, slope, c[0], peak, curvature) + shift;
}

void Wheel::CalculateIdealSlipRatioIdealSlipAngle(int tableSize) {
    slipRatio_hat_.resize(tableSize);
    slipAngle_hat_.resize(tableSize);
    // Needs at least one row. 40 rows reach 20 kN, the greatest load that CalcForces looks up.
    for (int i = 0; i < tableSize; ++i) {
        FindIdealSlipRatioIdealSlipAngle(static_cast<float>(i + 1) * kLoadPerTableEntry, i, kSweepSteps);
    }
}

void Wheel::FindIdealSlipRatioIdealSlipAngle(float load, int index, int iterations) {
    // The sweeps run the real force methods, so m_gripMaterial_ must already be non-zero, and they
    // overwrite relaxLong_ and relaxLat_.
    slipRatio_hat_[index] =
        SlipOfGreatestForce(kSweptSlipRatio, iterations, [&](float slip) { return CalcLongitudinalForce(load, slip); });
    slipAngle_hat_[index] =
        SlipOfGreatestForce(kSweptSlipAngle, iterations, [&](float slip) { return CalcLateralForce(load, slip, 0); });
}

void Wheel::LookUpIdealSlips(float load) {
    const int last = Count(slipRatio_hat_) - 1;
    // A load of 1.3 kN gives 1.6, which is 0.6 of the way from row 1 (1 kN) to row 2 (1.5 kN).
    // Loads outside the table take its nearest end.
    const float place = Clamp(load / kLoadPerTableEntry - 1, 0.0f, static_cast<float>(last));
    const int below = FloorToInt(place);
    const auto read = [&](const std::vector<float>& table) {
        return Lerp(At(table, below), At(table, Min(below + 1, last)), place - static_cast<float>(below));
    };
    idealSlipRatio = read(slipRatio_hat_);
    idealSlipAngle = read(slipAngle_hat_);
}

// A tyre has to roll some way, its relaxation length, before its slip follows a change.
void Wheel::AdvanceSlips() {
    const CarDynamics& car = *cardynamics_;
    const float step = Time::FixedStep();
    const float kmh = car.velo * 3.6f;
    // Stays 1 up to 50 km/h, then grows with speed: 2 at 100 km/h.
    const float stretch = Max(1.0f, kmh * 0.02f);
    const float lengthLong = Max(relaxLong_ * 100, kShortestRelaxationLong * car.invFixedTimeStepScalar) * stretch;
    const float lengthLat = Max(relaxLat_ * 100, kShortestRelaxationLat * car.invFixedTimeStepScalar) * stretch;
    // The lower bound keeps the slips decaying when the wheel hardly moves over the road.
    const float speed = Max(std::abs(wheelRoadVelo), car.dampAbsRoadVelo);

    wheelTireVelo = angularVelocity * radiusLoaded;
    differentialSlipRatio += (wheelTireVelo - wheelRoadVelo - speed * differentialSlipRatio) / lengthLong * step;
    // Only the copy is limited; the integrated value keeps its full size for the next step.
    slipRatio = Clamp(differentialSlipRatio, -kGreatestSlipRatio, kGreatestSlipRatio);

    float driftFactor = 1;
    // Uses the slip angle of the previous step. With half = 4, an angle of 1 and a car factor of
    // 0.5, the divisor is 0.625, so a rear wheel reports a larger angle. The strict comparison
    // also rules out a half of 0.
    if (const float half = idealSlipAngle / 2; !IsFront() && std::abs(slipAngle) < half) {
        driftFactor = Lerp(car.factor, 1, std::abs(slipAngle) / half);
    }
    tanSlipAngle += (wheelRoadVeloLat - speed * tanSlipAngle) / lengthLat * step;
    slipAngle = Clamp(-PseudoAtan(tanSlipAngle) * kRadToDeg / driftFactor, -90.0f, 90.0f);
}

void Wheel::CalcForces(float newtons) {
    // 30000 N is computed as 20 kN with the grip scaled by 1.5; from 40000 N on the scale stays at
    // 2.
    const float overload = Clamp(newtons * 0.001f / kGreatestLoad, 1.0f, 2.0f);
    const float load = Min(newtons * 0.001f, kGreatestLoad);
    // Must come before AdvanceSlips, which reads idealSlipAngle.
    LookUpIdealSlips(load);
    AdvanceSlips();

    // Both directions draw on one budget of grip.
    longitudinalSlip = FiniteOrZero(slipRatio / idealSlipRatio);
    lateralSlip = FiniteOrZero(slipAngle / idealSlipAngle);
    // Slips of 0.6 and 0.8 of their ideals combine to 1: both curves are read at their ideal slip,
    // and the forces get shares of 0.6 and 0.8. The floor avoids 0 / 0 without slip.
    const float combined = Max(std::hypot(longitudinalSlip, lateralSlip), 0.0001f);
    // Set before the three force calls, as they scale their peaks by it.
    m_gripMaterial_ = overload * (gripMaterial + gripSlip + gripVelo) * gripPressure_;

    Fx = FiniteOrZero(longitudinalSlip / combined * CalcLongitudinalForce(load, combined * idealSlipRatio));
    Fy = FiniteOrZero(lateralSlip / combined * CalcLateralForce(load, combined * idealSlipAngle, inclination_));
    const bool felt = cardynamics_->enableForceFeedback && maxSteeringAngle != 0;
    Mz = felt ? FiniteOrZero(CalcAligningForce(load, slipAngle, inclination_)) : 0;
}

}  // namespace game
