#pragma once

#include <functional>

#include "game/foundation/utils/value_records.h"

// The ready-made eases, in the order of their stored numbers.
#define KALDER_EASE_TYPES                                                                                        \
    Linear, QuadIn, QuadOut, QuadInOut, CubeIn, CubeOut, CubeInOut, BackIn, BackOut, BackInOut, ExpoIn, ExpoOut, \
        ExpoInOut, SineIn, SineOut, SineInOut, ElasticIn, ElasticOut, ElasticInOut

namespace game {

/// Maps a progress, normally 0..1, to an eased fraction.
using Easer = std::function<float(float)>;

enum class EaseType { KALDER_EASE_TYPES };
enum class CustomEaseType { KALDER_EASE_TYPES, Curve };

/// The ready-made easers. Unlike those of `Equations`, the exponential and elastic ones miss their ends by a hair.
struct AutoEase {
    /// `Linear` for a value that names no ease.
    static Easer FromType(EaseType type);

    static float Linear(float t) { return t; }
    static float QuadIn(float t) { return t * t; }
    static float QuadOut(float t) { return 1 - QuadIn(1 - t); }
    static float QuadInOut(float t) { return InOut(t, QuadIn, QuadOut); }
    static float CubeIn(float t) { return t * t * t; }
    static float CubeOut(float t) { return 1 - CubeIn(1 - t); }
    static float CubeInOut(float t) { return InOut(t, CubeIn, CubeOut); }
    static float BackIn(float t);
    static float BackOut(float t) { return 1 - BackIn(1 - t); }
    static float BackInOut(float t) { return InOut(t, BackIn, BackOut); }
    static float ExpoIn(float t) { return std::exp2(10 * (t - 1)); }
    static float ExpoOut(float t) { return 1 - ExpoIn(1 - t); }
    static float ExpoInOut(float t) { return InOut(t, ExpoIn, ExpoOut); }
    static float SineIn(float t) { return 1 - std::cos(t * kPi / 2); }
    static float SineOut(float t) { return std::sin(t * kPi / 2); }
    static float SineInOut(float t) { return 0.5f - 0.5f * std::cos(t * kPi); }
    static float ElasticIn(float t) { return 1 - ElasticOut(1 - t); }
    static float ElasticOut(float t);
    static float ElasticInOut(float t) { return InOut(t, ElasticIn, ElasticOut); }

private:
    static float InOut(float t, float (*in)(float), float (*out)(float)) {
        return t <= 0.5f ? in(2 * t) * 0.5f : out(2 * t - 1) * 0.5f + 0.5f;
    }
};

/// An author's choice of ease: a ready-made one or a keyed curve. Documents keep only the type.
class CustomEase {
public:
    CustomEaseType type = CustomEaseType::Linear;
    std::optional<AnimationCurveData> curveData;  ///< The keys, for `Curve`.

    CustomEaseType Type() const { return type; }
    /// A change to `Curve` starts from a smooth ease in and out; any other change drops the keys.
    void SetType(CustomEaseType value);

    /// A curve is built at the first call and then kept.
    Easer GetEaser() const;
    /// The type as an `EaseType`; for `Curve` an error is logged and the answer is `Linear`.
    EaseType GetLegacyType() const;
    /// A copy of what documents keep, so a `Curve` comes back with the default keys.
    std::shared_ptr<CustomEase> Clone() const;

private:
    mutable std::shared_ptr<const KeyCurve> curve_;
};

}  // namespace game
