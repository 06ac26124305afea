#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/core/fault.h"
#include "platform/core/simple_values.h"
#include "platform/math/vector.h"

namespace platform {

/// A seeded series of random numbers that is the same on every machine. Not for secrets.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) : state_(seed) {}

    uint64_t NextBits();
    /// Where the series stands now; reading it draws nothing.
    uint64_t State() const { return state_; }
    /// From `min` up to but not including `max`; `min` when the two are equal.
    int Range(int min, int max);
    /// From `min` to `max`, both included.
    float Range(float min, float max);
    /// From 0 to 1, both included.
    float Value();
    /// True with the given probability, 0 to 1.
    bool Chance(float probability);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Guid NewGuid();

    /// One item of a list. An empty list is a fault.
    template <class List>
    decltype(auto) Pick(List&& list) {
        return At(list, Range(0, Count(list)));
    }

    template <class List>
    void Shuffle(List& list) {
        for (int i = 0; i + 1 < Count(list); ++i)
            std::iter_swap(std::begin(list) + i, std::begin(list) + Range(i, Count(list)));
    }

private:
    uint64_t state_;
};

/// The run's own stream, which the engine seeds so that a run can be replayed. See `RandomStream` for each draw.
class Random {
public:
    static RandomStream& Stream();
    static void Seed(uint64_t seed) { Stream() = RandomStream(seed); }

    static int Range(int min, int max) { return Stream().Range(min, max); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static float Value() { return Stream().Value(); }
    static Vector2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Stream().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Stream().OnUnitSphere(); }
    static Guid NewGuid() { return Stream().NewGuid(); }
};

}  // namespace platform
