#pragma once

#include <cmath>
#include <limits>

namespace platform {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }

/// The lower limit is tested first, so limits in the wrong order are harmless.
constexpr float Clamp(float value, float min, float max) { return value < min ? min : value > max ? max : value; }
constexpr int Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// -1 below zero, otherwise +1.
constexpr float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
/// `t` is clamped to 0..1.
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// Where `value` lies between the two, 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
/// Like Lerp, but starts and ends slowly.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

/// Steps by at most `maxDelta`, and never past the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

/// Wraps into 0..length, negative values too. A length of 0 gives 0.
inline float Repeat(float value, float length) {
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0.0f, length);
}
/// Runs from 0 to `length` and back as `value` grows.
inline float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

/// The shortest turn from one angle to another, in degrees, -180..180.
inline float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}
inline float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    return std::abs(delta) < maxDelta ? target : MoveTowards(current, current + delta, maxDelta);
}

/// Rounds half to even.
inline float Round(float value) { return std::nearbyint(value); }

/// Drops the fraction. Like the three below it saturates at the ends of the range, and gives 0 for NaN.
constexpr int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    if (value != value) return 0;
    if (value <= Limits::min()) return Limits::min();
    return value >= Limits::max() ? Limits::max() : static_cast<int>(value);
}
inline int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }
inline int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
inline int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

/// Equal but for rounding: within a millionth of the larger one.
inline bool Approximately(float a, float b) {
    return a == b || std::abs(b - a) < 1e-6f * Max(std::abs(a), std::abs(b));
}

/// Follows `target` like a critically damped spring that arrives in about `smoothTime` seconds and never overshoots.
/// The caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
/// SmoothDamp for degrees, the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);

/// Smooth gradient noise, 0..1, with features about one unit apart.
float PerlinNoise(float x, float y);

}  // namespace platform
