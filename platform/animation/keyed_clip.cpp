/*
 * Evaluates keyed tracks, and maps the time a clip has run to a place in it and to the events it
 * passes. A track checks its keys and builds one curve for each of their numbers on its first
 * evaluation, then keeps the curves, so keys changed after that have no effect. Wrapping and event
 * repeats both rest on the clip's length, which is worked out anew on each call.
 */
#include "platform/animation/keyed_clip.h"

#include "platform/engine.h"

namespace platform {
namespace {

constexpr int kMaxNumbers = 4;

// Beyond the first and last key the slope counts as 0, so a smooth track comes to rest there.
// Between slopes 1 and 3 the smooth tangent is 2 * 1 * 3 / 4 = 1.5; slopes of opposite sign, or a
// flat one, give 0.
void SetTangents(std::vector<CurveKey>& keys, Interpolation interpolation) {
    const auto slopeAfter = [&](int i) {
        if (i < 0 || i + 1 >= Count(keys)) return 0.0f;
        return (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    };
    for (int i = 0; i < Count(keys); ++i) {
        float in = slopeAfter(i - 1);
        float out = slopeAfter(i);
        // The harmonic mean of the slopes never overshoots a neighbour.
        if (interpolation == Interpolation::Smooth) in = out = in * out > 0 ? 2 * in * out / (in + out) : 0;
        if (interpolation == Interpolation::Step) in = out = kInfinity;
        keys[i].inTangent = in;
        keys[i].outTangent = out;
    }
}

}  // namespace

Vector4 KeyedTrack::Evaluate(float time) const {
    if (curves_.empty()) BuildCurves();
    Vector4 value;
    for (int i = 0; i < Count(curves_); ++i) value[i] = curves_[i].Evaluate(time);
    return value;
}

void KeyedTrack::BuildCurves() const {
    const int numbers = keys.empty() ? 0 : Count(keys[0]) - 1;
    if (numbers < 1 || numbers > kMaxNumbers) Fail("{} of \"{}\": a key is a time and 1 to 4 numbers", property, path);
    // Strictly rising times keep the slopes from dividing by zero, and equal lengths keep every
    // key's numbers within reach of the loop below.
    for (int i = 1; i < Count(keys); ++i) {
        if (keys[i].size() != keys[0].size() || keys[i][0] <= keys[i - 1][0]) {
            Fail("{} of \"{}\": key {} is out of order, or not as long as the first", property, path, i);
        }
    }
    curves_.resize(numbers);
    for (int i = 0; i < numbers; ++i) {
        for (const std::vector<float>& key : keys) curves_[i].keys.push_back({key[0], key[i + 1]});
        SetTangents(curves_[i].keys, interpolation);
    }
}

float KeyedClip::Length() const {
    float length = 0;
    for (const KeyedTrack& track : tracks) {
        if (!track.keys.empty()) length = Max(length, At(track.keys.back(), 0));
    }
    for (const ClipEvent& event : events) length = Max(length, event.time);
    return length;
}

// In a clip of 2 seconds, time 2.5 becomes 0.5 when looping, 1.5 on the way back of a ping-pong,
// and 2 otherwise.
float KeyedClip::Wrap(float time, WrapMode mode) const {
    if (mode == WrapMode::Loop) return Repeat(time, Length());
    return mode == WrapMode::PingPong ? PingPong(time, Length()) : Clamp(time, 0.0f, Length());
}

std::vector<std::string> KeyedClip::EventsBetween(float from, float to, WrapMode mode) const {
    std::vector<std::string> methods;
    for (const ClipEvent& event : events) {
        const float period = mode == WrapMode::Loop ? Length() : mode == WrapMode::PingPong ? 2 * Length() : 0;
        // The event's first repeat at or after `from`. With an event at 0.5 in a loop of 2 seconds
        // and a span from 3 to 5, ceil(2.5 / 2) = 2 periods give 4.5, which lies inside.
        const float next = period > 0 ? event.time + std::ceil((from - event.time) / period) * period : event.time;
        if (next >= from && next < to) methods.push_back(event.method);
    }
    return methods;
}

REGISTER_ENUM(Interpolation, Smooth, Linear, Step);
REGISTER(KeyedTrack) { FIELDS(path, property, interpolation, keys); }
REGISTER(ClipEvent) { FIELDS(time, method); }
REGISTER(KeyedClip) { FIELDS(wrap, tracks, events); }

}  // namespace platform
