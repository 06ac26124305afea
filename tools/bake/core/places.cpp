/*
 * Reads the members `at`, `repeat` and `turn` of a recipe into vectors.
 */
#include "tools/bake/core/places.h"

namespace tools {

Vector3 ReadPoint(const Recipe& point) {
    return point.Items().size() == 2 ? Vector3(point.Pair().x, 0, point.Pair().y) : point.Triple();
}

std::vector<Vector3> PlacesOf(const Recipe& thing) {
    const std::vector<Recipe> items = thing["at"].Items();
    std::vector<Vector3> starts;
    // An absent or empty `at` still gives one place.
    if (items.empty()) {
        starts.emplace_back();
    } else {
        // The first item tells a list of points from a single point, which is wrapped into a list
        // of one.
        for (const Recipe& at : items[0].IsList() ? items : std::vector{thing["at"]}) starts.push_back(ReadPoint(at));
    }

    const Recipe repeat = thing["repeat"];
    if (!repeat) return starts;
    repeat.Allow({"count", "step"});
    std::vector<Vector3> places;
    for (const Vector3 start : starts) {
        // The start itself comes first: from [1, 0], a count of 3 and a step of [2, 0] give x = 1,
        // 3 and 5. A count of 0 gives no place at all.
        for (int i = 0; i < repeat["count"].Integer(); ++i) places.push_back(start + ReadPoint(repeat["step"]) * i);
    }
    return places;
}

Vector3 TurnOf(const Recipe& thing) {
    const Recipe turn = thing["turn"];
    return turn.IsList() ? turn.Triple() : Vector3(0, turn.Number(0), 0);
}

}  // namespace tools
