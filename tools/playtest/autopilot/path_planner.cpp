#include "tools/playtest/autopilot/path_planner.h"

#include <algorithm>
#include <queue>
#include <set>

namespace tools {
namespace {

constexpr float kSpacing = 0.3f;  // Metres between the points of a path.
constexpr int kMostExpansions = 40000;
constexpr float kGreed = 1.5f;  // Weighs the distance that is left, trading the best path for a quick search.

// Prices, in metres of straight road.
constexpr float kReversePrice = 1;        // For each metre.
constexpr float kBendPrice = 12;          // For each metre, times the curvature squared.
constexpr float kSqueezePrice = 3;        // For each metre without any room.
constexpr float kComfortableRoom = 0.9f;  // From here on room costs nothing.
constexpr float kSteeringPrice = 3;       // Times the change of curvature.
constexpr float kGearChangePrice = 8;

constexpr float kSafeRoom = 0.15f;
constexpr float kEscapeDistance = 2.5f;  // Metres from the start in which a car that overlaps an obstacle may go on so.

CarPath Arc(CarPose pose, int direction, float curvature, float length) {
    const int steps = static_cast<int>(std::ceil(length / kSpacing));
    const float step = length / static_cast<float>(steps);
    CarPath points;
    for (int i = 0; i < steps; ++i) {
        const float halfTurn = direction * step * curvature / 2;
        pose.heading += halfTurn;
        pose = pose.Ahead(direction * step);
        pose.heading += halfTurn;
        points.push_back({.pose = pose, .direction = direction, .length = step, .curvature = curvature});
    }
    return points;
}

/// The cubic between two poses, whose ends hold their headings as firmly as `stiffness` says. Empty when it bends more
/// than the car can.
CarPath Curve(const CarPose& from, const CarPose& to, int direction, Vector2 stiffness, float maxCurvature) {
    const Vector2 chord = to.position - from.position;
    if (chord.Length() < kSpacing) return {};
    const Vector2 start = from.Forward() * (direction * chord.Length() * stiffness.x);
    const Vector2 end = to.Forward() * (direction * chord.Length() * stiffness.y);
    const Vector2 square = 3 * chord - 2 * start - end, cube = start + end - 2 * chord;

    const int steps = static_cast<int>(chord.Length() / kSpacing) + 1;
    CarPath points;
    CarPose last = from;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Vector2 way = (start + (2 * square + 3 * t * cube) * t) * direction;
        const CarPose pose{from.position + (start + (square + cube * t) * t) * t, std::atan2(way.x, way.y)};
        const float length = Distance(last.position, pose.position);
        const float curvature = direction * TurnBetween(last.heading, pose.heading) / length;
        if (!(std::abs(curvature) <= maxCurvature)) return {};
        points.push_back({.pose = pose, .direction = direction, .length = length, .curvature = curvature});
        last = pose;
    }
    return points;
}

/// Poses that share one of these are the same to the search.
std::array<int, 4> CellOf(const PathPoint& point, float step) {
    constexpr float kHeadingsPerRadian = 24 / kPi;
    const Vector2 cell = point.pose.position / (step / 2);
    return {RoundToInt(cell.x), RoundToInt(cell.y), RoundToInt(TurnBetween(0, point.pose.heading) * kHeadingsPerRadian),
            point.direction};
}

}  // namespace

// The body is a row of discs.
float PathPlanner::RoomAround(const CarPose& pose) {
    constexpr int kDiscs = 5;
    const float inset = 0.7f * car_.halfWidth;
    const Vector2 forward = pose.Forward();
    float room = GroundMap::kReach;
    for (int i = 0; i < kDiscs; ++i) {
        const float along = Lerp(car_.tail + inset, car_.nose - inset, static_cast<float>(i) / (kDiscs - 1));
        room = Min(room, ground_.RoomAt(pose.position + forward * along));
    }
    return room - car_.halfWidth;
}

std::optional<PathPlanner::Move> PathPlanner::Judge(const PathPoint& from, CarPath points) {
    if (points.empty()) return std::nullopt;
    float cost = from.direction == -points.front().direction ? kGearChangePrice : 0;
    float curvature = from.curvature;
    for (PathPoint& point : points) {
        point.room = RoomAround(point.pose);
        const bool isEscaping = escapes_ && Distance(point.pose.position, start_) < kEscapeDistance;
        if (point.room < leastRoom_ && !isEscaping) return std::nullopt;
        const float squeeze = Clamp01(1 - point.room / kComfortableRoom);
        cost += point.length * (1 + (point.direction < 0 ? kReversePrice : 0) +
                                kBendPrice * point.curvature * point.curvature + kSqueezePrice * squeeze);
        cost += kSteeringPrice * std::abs(point.curvature - std::exchange(curvature, point.curvature));
    }
    return Move{std::move(points), cost};
}

std::optional<PathPlanner::Move> PathPlanner::BestCurve(const PathPoint& from, const CarPose& goal, bool parks) {
    constexpr Vector2 kStiffnesses[] = {{1, 1}, {1.25f, 1.25f}, {1.6f, 1.6f}, {0.7f, 1.5f}, {1.5f, 0.7f}};
    constexpr float kRunIn = 0.9f;
    std::optional<Move> best;
    for (const int direction : {1, -1}) {
        const CarPose end = parks ? goal.Ahead(-direction * kRunIn) : goal;
        for (const Vector2 stiffness : kStiffnesses) {
            CarPath points = Curve(from.pose, end, direction, stiffness, car_.maxCurvature);
            if (parks && !points.empty()) std::ranges::copy(Arc(end, direction, 0, kRunIn), std::back_inserter(points));
            std::optional<Move> move = Judge(from, std::move(points));
            if (move && (!best || move->cost < best->cost)) best = std::move(move);
        }
    }
    return best;
}

std::optional<CarPath> PathPlanner::Plan(const PathPoint& from, const CarPose& goal, bool parks) {
    // A car that stands in a tight spot, or has to, may squeeze as much.
    const float roomAtStart = RoomAround(from.pose);
    leastRoom_ = std::min({kSafeRoom, roomAtStart, RoomAround(goal)});
    // One knocked over a kerb or against a wall has to cross it to get away, whatever room it leaves on the way.
    start_ = from.pose.position;
    escapes_ = roomAtStart < 0;

    struct Node {
        Move move;  ///< Its cost is that from the start.
        int parent;
        bool isGoal;
    };
    std::vector<Node> nodes{{{{from}, 0}, -1, false}};
    std::priority_queue<std::pair<float, int>, std::vector<std::pair<float, int>>, std::greater<>> open;
    std::set<std::array<int, 4>> closed;
    const auto reach = [&](int parent, std::optional<Move> move, bool isGoal) {
        if (!move) return;
        move->cost += nodes[parent].move.cost;
        open.emplace(move->cost + kGreed * Distance(move->points.back().pose.position, goal.position),
                     std::ssize(nodes));
        nodes.push_back({std::move(*move), parent, isGoal});
    };

    open.emplace(0, 0);
    while (!open.empty() && std::ssize(closed) < kMostExpansions) {
        const int index = open.top().second;
        open.pop();
        if (nodes[index].isGoal) {
            CarPath path;
            for (int at = index; at > 0; at = nodes[at].parent) {
                path.insert(path.begin(), nodes[at].move.points.begin(), nodes[at].move.points.end());
            }
            return path;
        }
        const PathPoint here = nodes[index].move.points.back();
        const float step = Distance(here.pose.position, goal.position) > 25 ? 4 : 1.2f;
        if (!closed.insert(CellOf(here, step)).second) continue;

        reach(index, BestCurve(here, goal, parks), true);
        for (const int direction : {1, -1}) {
            for (const float lock : {0.0f, -0.3f, 0.3f, -1.0f, 1.0f}) {
                reach(index, Judge(here, Arc(here.pose, direction, lock * car_.maxCurvature, step)), false);
            }
        }
    }
    return std::nullopt;
}

}  // namespace tools
