/*
 * Draws numbers, points and identifiers from one 64-bit state. Each draw comes down to `NextBits`,
 * which advances that state, so adding or reordering draws changes the results after them.
 */
#include "platform/core/random.h"

#include <algorithm>

#include "platform/core/run_local.h"

namespace platform {
namespace {

/// A float holds every whole number of this many bits exactly.
constexpr int kFloatBits = 24;

RunLocal<RandomStream> runStream;

// Draws from the enclosing square or cube until a point falls inside, which keeps the spread even
// but uses a varying number of draws.
template <class Vector, int kAxes>
Vector InsideUnitBall(RandomStream& stream) {
    Vector point;
    do {
        for (int axis = 0; axis < kAxes; ++axis) point[axis] = stream.Range(-1.0f, 1.0f);
    } while (point.LengthSquared() > 1.0f);
    return point;
}

}  // namespace

// SplitMix64. The standard distributions differ between libraries, so the draws are written out too.
uint64_t RandomStream::NextBits() {
    uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

int RandomStream::Range(int min, int max) {
    // Avoids a remainder by zero, and draws nothing.
    if (min == max) return min;
    // In 64 bits, as the difference can overflow an int. Reversed bounds count down: from 5 to 2
    // gives 5, 4 or 3.
    const int64_t span = int64_t{max} - min;
    const auto step = static_cast<int64_t>(NextBits() % static_cast<uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? min + step : min - step);
}

float RandomStream::Range(float min, float max) {
    // Rounding could step past a bound, hence the clamp, whose limits are sorted for reversed
    // arguments.
    return std::clamp(min + (max - min) * Value(), std::min(min, max), std::max(min, max));
}

// The divisor is the largest 24-bit number, so 1 can be reached.
float RandomStream::Value() { return static_cast<float>(NextBits() >> (64 - kFloatBits)) / ((1 << kFloatBits) - 1); }

// `Value` can return 1, so certainty needs the second test.
bool RandomStream::Chance(float probability) { return Value() < probability || probability >= 1.0f; }

Vector2 RandomStream::InsideUnitCircle() { return InsideUnitBall<Vector2, 2>(*this); }
Vector3 RandomStream::InsideUnitSphere() { return InsideUnitBall<Vector3, 3>(*this); }

Vector3 RandomStream::OnUnitSphere() {
    constexpr float kShortestUsable = 0.01f;
    Vector3 point;
    do {
        point = InsideUnitSphere();
    } while (point.Length() < kShortestUsable);
    return point.Normalized();
}

Guid RandomStream::NewGuid() {
    Guid guid;
    for (uint8_t& byte : guid.bytes) byte = static_cast<uint8_t>(NextBits());
    // The version and variant bits that mark an identifier as random (RFC 4122).
    guid.bytes[6] = (guid.bytes[6] & 0x0f) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3f) | 0x80;
    return guid;
}

RandomStream& Random::Stream() { return *runStream; }

}  // namespace platform
