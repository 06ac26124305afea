#pragma once

#include <initializer_list>
#include <vector>

namespace platform {

/// What a curve or an animation does outside its own span of time.
enum class WrapMode {
    Default,       ///< A curve holds its end value.
    Once,          ///< An animation stops; a curve holds its end value.
    Loop,          ///< Starts again.
    PingPong,      ///< Runs back and forth.
    ClampForever,  ///< Holds the end value.
};

/// One point of a KeyCurve. Tangents are slopes, in value per unit of time; an infinite one makes a step.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const CurveKey&) const = default;
};

/// A function of time made of cubic Hermite pieces.
struct KeyCurve {
    std::vector<CurveKey> keys;  ///< In order of time.
    WrapMode preWrap = WrapMode::ClampForever;
    WrapMode postWrap = WrapMode::ClampForever;

    KeyCurve() = default;
    /// The keys may come in any order.
    KeyCurve(std::initializer_list<CurveKey> keys);
    explicit KeyCurve(std::vector<CurveKey> keys);

    static KeyCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static KeyCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 for a curve with no keys.
    float Evaluate(float time) const;
    /// Returns the new key's index, or -1 when there is a key at that time already.
    int AddKey(CurveKey key);
    /// Adds a key, and smooths the tangents there and at its neighbours.
    int AddKey(float time, float value);
    /// Gives a key the mean of the slopes to its neighbours.
    void SmoothTangents(int index);

    bool operator==(const KeyCurve&) const = default;
};

}  // namespace platform
