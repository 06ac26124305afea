#pragma once

#include <string>
#include <vector>

#include "platform/math/key_curve.h"
#include "platform/math/vector.h"
#include "platform/resources/asset.h"

namespace platform {

/// How a track gets from one key to the next.
enum class Interpolation {
    Smooth,  ///< Along a curve that comes to rest at the ends and wherever the value turns round.
    Linear,
    Step,  ///< Holds each key's value until the next.
};

/// The keys of one property of one object.
struct KeyedTrack {
    std::string path;  ///< Of the object, below the animated one; empty for that one itself.
    /// "position", "rotation" (Euler degrees) or "scale", all local; or a registered member, as in "Light.intensity".
    std::string property;
    Interpolation interpolation = Interpolation::Smooth;
    std::vector<std::vector<float>> keys;  ///< Each is a time in seconds and one to four numbers.

    /// The numbers at a time; zero for those that the keys do not have. Malformed keys are a fault.
    Vector4 Evaluate(float time) const;

private:
    void BuildCurves() const;

    mutable std::vector<KeyCurve> curves_;  ///< One for each number of a key.
};

/// A message that a clip sends to its object when it plays past a time.
struct ClipEvent {
    float time = 0;
    std::string method;
};

/// A keyed animation, written as JSON. docs/engine/animation.md shows one.
class KeyedClip : public Asset {
public:
    WrapMode wrap = WrapMode::Once;
    std::vector<KeyedTrack> tracks;
    std::vector<ClipEvent> events;

    /// The time of the last key or event, in seconds.
    float Length() const;
    /// The place in the clip after it has run for so many seconds.
    float Wrap(float time, WrapMode mode) const;
    /// The methods of the events that lie at or after `from` and before `to`, which are times before wrapping.
    std::vector<std::string> EventsBetween(float from, float to, WrapMode mode) const;
};

}  // namespace platform
