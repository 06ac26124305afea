// The member "route" of a level: its waypoints in order, numbered and turned along the way.

#include "game/session/levels/level_data_manager.h"
#include "tools/bake/core/places.h"
#include "tools/bake/documents/level.h"

namespace tools {
namespace {

/// Of the template Waypoint/Waypoint, in metres.
constexpr float kGateWidth = 6;
constexpr float kCheckpointPrecision = 0.6f;
/// Seconds that a bus has to reach a stop, unless the stage gives its "time".
constexpr float kBusStopTime = 20;

/// The yaw halfway between arriving at a place and leaving it.
float YawThrough(Vector3 before, Vector3 place, Vector3 after) {
    const Vector2 way = (place - before).XZ().Normalized() + (after - place).XZ().Normalized();
    return std::atan2(way.x, way.y) * kRadToDeg;
}

}  // namespace

void LevelBuilder::AddRoute(const Recipe& route) {
    std::vector<Vector3> places;
    for (const Recipe& stage : route.Items()) places.push_back(ReadPoint(stage.IsList() ? stage : stage["at"]));
    if (places.empty()) return;

    Vector3 start = places.front(), finish = places.back();
    for (const auto& [path, records] : level_.elements) {
        if (game::LevelDataManager::IsCarPath(path)) start = records.front()->transformValue.Position();
        if (path.starts_with("Finish/")) finish = records.front()->transformValue.Position();
    }
    places.insert(places.begin(), start);
    places.push_back(finish);

    int index = 0;
    for (const Recipe& stage : route.Items()) {
        const Vector3 place = places[index + 1];
        float yaw = YawThrough(places[index], place, places[index + 2]), width = kGateWidth, stop = 0;
        float time = kBusStopTime;
        std::string path = "Waypoint/Waypoint";
        if (!stage.IsList()) {
            stage.Allow({"at", "turn", "width", "stop", "add", "time"});
            yaw = stage["turn"].Number(yaw);
            width = stage["width"].Number(width);
            stop = stage["stop"].Number(0);
            path = stage["add"].Text(stop > 0 ? "Waypoint/Checkpoint" : path);
            time = stage["time"].Number(time);
        }
        game::ParameterMap& parameters = Add(path, place, {0, yaw, 0}, {width / kGateWidth, 1, 1});
        parameters.Set("index", index++);
        if (path == "Waypoint/BusStop") parameters.Set("time", time);
        if (stop <= 0) continue;
        parameters.Set("checkpointTime", stop);
        parameters.Set("requiredPrecision", kCheckpointPrecision);
    }
}

}  // namespace tools
