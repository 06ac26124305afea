/*
 * Turns the time into a share of the duration, bends that share with a curve and scales the change
 * by the result. The curves are plain functions of the share, and templates derive the out, in-out
 * and out-in forms from an "in" form. `Change` finds the curve by the number of its `Ease`, so the
 * families and their four forms must stay in the order of `KALDER_EASES`.
 */
#include "common/easing.h"

namespace common {
namespace {

/// Maps the share of the time that has passed to the share of the change that has been made.
using Curve = float (*)(float);

constexpr float kOvershoot = 1.70158f;
constexpr float kInOutOvershoot = 2.5949094f;
constexpr float kPeriod = 0.3f;
constexpr float kInOutPeriod = 0.45f;

template <int kExponent>
float Power(float u) {
    float result = 1;
    for (int i = 0; i < kExponent; ++i) result *= u;
    return result;
}

float Sine(float u) { return 1 - std::cos(u * kPi / 2); }
float Circle(float u) { return 1 - std::sqrt(1 - u * u); }

// A bare exponential starts at about 0.001 rather than at 0; the small terms take that step out.
float ExpoIn(float u) { return u == 0 ? 0 : std::exp2(10 * (u - 1)) - 0.001f; }
float ExpoOut(float u) { return u == 1 ? 1 : 1.001f * (1 - std::exp2(-10 * u)); }
float ExpoInOut(float u) {
    if (u < 0.5f) return ExpoIn(2 * u) / 2;
    return u == 1 ? 1 : 1.0005f / 2 * (2 - std::exp2(-10 * (2 * u - 1)));
}

template <float kWavePeriod>
float Elastic(float u) {
    // For a period of 0.3 the formula gives about -0.0005 at 0, so both ends are returned exactly.
    if (u == 0 || u == 1) return u;
    return -std::exp2(10 * (u - 1)) * std::sin((u - 1 - kWavePeriod / 4) * 2 * kPi / kWavePeriod);
}

template <float kAmount>
float Back(float u) {
    // Negative until u reaches kAmount / (kAmount + 1), so the tween first backs away: with
    // 1.70158 that lasts to about 0.63.
    return u * u * ((kAmount + 1) * u - kAmount);
}

/// A fall and three ever lower bounces.
float BounceOut(float u) {
    constexpr float kSpan = 2.75f;
    // Neighbouring arcs meet at 1: at u = 1 / 2.75 the first gives 1 and the second 0.25 + 0.75.
    const auto arc = [u](float middle, float lowest) { return kSpan * kSpan * Power<2>(u - middle / kSpan) + lowest; };
    if (u < 1 / kSpan) return arc(0, 0);
    if (u < 2 / kSpan) return arc(1.5f, 0.75f);
    return u < 2.5f / kSpan ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

/// Turns an "in" curve into its "out" curve, and the other way round.
template <Curve kCurve>
float Mirrored(float u) {
    return 1 - kCurve(1 - u);
}

template <Curve kFirstHalf, Curve kSecondHalf>
float Joined(float u) {
    // Each half runs its curve over the whole range at half height: u = 0.75 asks the second curve
    // for 0.5, halves the answer and adds 0.5.
    return u < 0.5f ? kFirstHalf(2 * u) / 2 : kSecondHalf(2 * u - 1) / 2 + 0.5f;
}

/// In, out, in-out and out-in.
using Family = std::array<Curve, 4>;

template <Curve kIn, Curve kInOfInOut = kIn>
constexpr Family kFamily{kIn, Mirrored<kIn>, Joined<kInOfInOut, Mirrored<kInOfInOut>>, Joined<Mirrored<kIn>, kIn>};

constexpr Family kFamilies[] = {
    kFamily<Power<2>>,
    kFamily<Power<3>>,
    kFamily<Power<4>>,
    kFamily<Power<5>>,
    kFamily<Sine>,
    {ExpoIn, ExpoOut, ExpoInOut, Joined<ExpoOut, ExpoIn>},
    kFamily<Circle>,
    kFamily<Elastic<kPeriod>, Elastic<kInOutPeriod>>,
    kFamily<Back<kOvershoot>, Back<kInOutOvershoot>>,
    kFamily<Mirrored<BounceOut>>,
};

template <class Value>
Value Change(float time, Value start, Value change, float duration, Ease ease) {
    if (ease < Ease::Linear || ease > Ease::EaseOutInBounce) return Value();
    if (duration <= 0) return start + change;
    const float u = time / duration;
    // `EaseOutCubic` is number 6, so index 5: family 1, form 1. `Linear` gives -1, but then the
    // table is not read.
    const int index = static_cast<int>(ease) - 1;
    return start + change * (ease == Ease::Linear ? u : kFamilies[index / 4][index % 4](u));
}

}  // namespace

float Equations::ChangeFloat(float time, float start, float change, float duration, Ease ease) {
    return Change(time, start, change, duration, ease);
}

Vector3 Equations::ChangeVector(float time, Vector3 start, Vector3 change, float duration, Ease ease) {
    return Change(time, start, change, duration, ease);
}

Color Equations::ChangeColor(float time, Color start, Color change, float duration, Ease ease) {
    return Change(time, start, change, duration, ease);
}

#define KALDER_NEXT_ENUMERATOR(name) , name
REGISTER_ENUM(Ease, Linear KALDER_EASES(KALDER_NEXT_ENUMERATOR));

}  // namespace common
