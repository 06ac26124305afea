#pragma once

#include <span>

namespace game {

/// The kinds of tyre. Setup texts spell them like this.
// clang-format off
enum class Tires {
    competition_front, competition_rear,
    supersport_front,  supersport_rear,
    sport_front,       sport_rear,
    touring_front,     touring_rear,
    offroad_front,     offroad_rear,
    truck_front,       truck_rear,
    drift_front,       drift_rear,
};
// clang-format on

/// The Magic Formula's coefficients for one kind of tyre. An empty list leaves the wheel its own.
struct TireParameters {
    std::span<const float> a;  ///< Lateral force.
    std::span<const float> b;  ///< Longitudinal force.
    std::span<const float> c;  ///< Aligning moment.

    /// Null for a value that is no kind.
    static const TireParameters* Of(Tires kind);
};

}  // namespace game
