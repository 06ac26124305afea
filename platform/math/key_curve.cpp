/*
 * Evaluates a curve by folding the time into the span of the keys, finding the two keys around it
 * by binary search and joining them with a cubic. The searches rely on `keys` being sorted by
 * time. The constructors that take keys and both AddKey overloads keep that order, but the vector
 * is public, so code that edits it directly must keep the order itself.
 */
#include "platform/math/key_curve.h"

#include <algorithm>

#include "platform/math/scalar.h"

namespace platform {
namespace {

// With keys from 0 to 2, a time of 5 loops to 1, and a time of 3 runs back to 1 under PingPong.
// The remaining modes all clamp.
float Wrap(float time, float start, float end, WrapMode mode) {
    if (mode == WrapMode::Loop) return start + Repeat(time - start, end - start);
    if (mode == WrapMode::PingPong) return start + PingPong(time - start, end - start);
    return Clamp(time, start, end);
}

float Slope(const CurveKey& a, const CurveKey& b) {
    // Two keys at one time have no slope; 0 avoids a division by zero.
    return a.time == b.time ? 0 : (b.value - a.value) / (b.time - a.time);
}

float Hermite(const CurveKey& a, const CurveKey& b, float time) {
    // A step holds the earlier value right up to the next key. It must be caught before the cubic,
    // where infinity times 0 would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    // SmoothStep gives the cubic with level ends, and the second term bends it to the tangents.
    // From 0 to 1 over a span of 1 with both slopes 1, t = 0.25 gives 0.15625 + 0.09375 = 0.25, a
    // straight line.
    return SmoothStep(a.value, b.value, t) + span * t * (1 - t) * (a.outTangent * (1 - t) - b.inTangent * t);
}

}  // namespace

KeyCurve::KeyCurve(std::initializer_list<CurveKey> keys) : KeyCurve(std::vector<CurveKey>(keys)) {}

KeyCurve::KeyCurve(std::vector<CurveKey> unsorted) : keys(std::move(unsorted)) {
    // Stable, so keys that share a time stay in the order given; Evaluate at that time then reads
    // the last of them.
    std::ranges::stable_sort(keys, {}, &CurveKey::time);
}

KeyCurve KeyCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Slope({startTime, startValue}, {endTime, endValue});
    return {{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}};
}

KeyCurve KeyCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // The tangents stay 0, which leaves only the SmoothStep part of Hermite.
    return {{startTime, startValue}, {endTime, endValue}};
}

float KeyCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const float start = keys.front().time;
    const float end = keys.back().time;
    // A time exactly at the end is not wrapped, so a looping curve still reaches its last value.
    if (time < start || time > end) time = Wrap(time, start, end, time < start ? preWrap : postWrap);
    // The first key strictly later than `time`, so the key before it is at or before `time` and
    // the span between them is never 0.
    const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    return Hermite(*(next - 1), *next, time);
}

int KeyCurve::AddKey(CurveKey key) {
    const auto place = std::ranges::lower_bound(keys, key.time, {}, &CurveKey::time);
    // The curve is left unchanged when the time is taken.
    if (place != keys.end() && place->time == key.time) return -1;
    const auto index = static_cast<int>(place - keys.begin());
    keys.insert(place, key);
    return index;
}

int KeyCurve::AddKey(float time, float value) {
    const int index = AddKey({time, value});
    if (index < 0) return index;
    // Only the new key and its neighbours have new slopes beside them. Tangents that the
    // neighbours had before are overwritten.
    for (int i = Max(index - 1, 0); i <= index + 1 && i < std::ssize(keys); ++i) SmoothTangents(i);
    return index;
}

void KeyCurve::SmoothTangents(int index) {
    // at() throws std::out_of_range for a bad index, including a negative one, which converts to a
    // huge unsigned number.
    CurveKey& key = keys.at(index);
    const bool hasPrevious = index > 0;
    const bool hasNext = index + 1 < std::ssize(keys);
    const float sum = (hasPrevious ? Slope(keys[index - 1], key) : 0) + (hasNext ? Slope(key, keys[index + 1]) : 0);
    // Slopes of 1 and 3 give 2. An end key takes its only slope whole, and a lone key gets 0.
    key.inTangent = key.outTangent = hasPrevious && hasNext ? sum / 2 : sum;
}

}  // namespace platform
