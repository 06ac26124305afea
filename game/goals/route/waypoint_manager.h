#pragma once

#include "game/goals/route/waypoint.h"
#include "game/goals/route/waypoint_group.h"

namespace game {

/// The level's route: keeps its waypoints in order, counts their visits, highlights the next three and measures the
/// player's progress.
class WaypointManager : public Component {
public:
    float waypointAppearanceTime = 0.5f;  ///< Real seconds that a marker takes to fade.
    Color activeWaypointColor = Color::Green();

    /// A waypoint has been reached (true) or skipped (false). The route has already moved on.
    Event<Waypoint&, bool> WaypointVisited;
    /// Called after the visit that completes the route.
    std::function<void()> AllWaypointsVisited;

    /// Absent outside the game scene.
    static Ref<WaypointManager> Instance();

    /// By rising index.
    const std::vector<Ref<Waypoint>>& Waypoints() const { return waypoints_; }
    int Count() const { return static_cast<int>(waypoints_.size()); }
    /// The place of the waypoint to reach next; `Count` when the route is complete.
    int ActiveWaypointIndex() const { return activeWaypointIndex_; }
    /// The waypoint to reach next; the last one when the route is complete.
    Ref<Waypoint> ActiveWaypoint() const { return activeWaypoint_; }
    Ref<WaypointGroup> GetWaypointGroup() const { return group_; }
    /// Also true for an empty route.
    bool VisitedAll() const { return visitedAll_; }
    /// From 0 to 0.99. A skipped stretch counts against it.
    float Progress() const { return progress_; }
    /// In per cent.
    int ProgressInt() const { return RoundToInt(progress_ * 100); }

    /// How many waypoints stand out: the active one and the two after it.
    static constexpr int kHighlighted = 3;
    /// The waypoints whose indices are `activeIndex` and the two after it, in that order; a slot stays empty where the
    /// route has no such waypoint.
    std::array<Ref<Waypoint>, kHighlighted> GetNextWaypointsSet(int activeIndex) const;

    /// Starts the route over, as for a new lap. The progress stays.
    void ResetWaypoints();
    /// Brings the route in line after a rewind has changed whether a waypoint is visited. The progress stays, and in a
    /// route that may be skipped nothing more is skipped until the level is loaded again.
    void WaypointStateChanged(Waypoint& waypoint);

    // Waypoints and the group enrol themselves.
    void RegisterClient(Waypoint& waypoint);
    void RemoveClient(Waypoint& waypoint);
    void RegisterGroup(WaypointGroup& group) { group_ = group; }
    void RemoveGroup(WaypointGroup& group);

private:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

    void HandleLevelLoaded();
    void MeasureRoute();
    void HandleReached(Waypoint& waypoint) { CountVisit(waypoint, true); }
    void CountVisit(Waypoint& waypoint, bool reached);
    void Activate(int position);
    /// The stretch from the waypoint before a place to the one at it.
    Vector3 SegmentTo(int position) const;
    float CurrentShare() const;

    void MarkActiveWaypoint();
    /// Fades a waypoint's marker, to its default colour unless one is given.
    void Fade(Waypoint& waypoint, float visibility, std::optional<Color> color = {});
    Routine AnimateWaypointVisibility(Ref<Waypoint> waypoint, float visibility, Color color, float time);

    void RestartSkipCheck();
    Routine CheckForSkipping();

    std::vector<Ref<Waypoint>> waypoints_;
    Ref<WaypointGroup> group_;
    Ref<Waypoint> activeWaypoint_;
    int activeWaypointIndex_ = 0;
    bool visitedAll_ = true;
    RoutineHandle skipCheck_;

    float trackDistance_ = 0;  ///< From the vehicle's start through every waypoint.
    Vector3 currentDirection_;
    float baseProgress_ = 0;     ///< Of the stretches behind the player.
    std::vector<float> shares_;  ///< What each visit of this lap added to that.
    float progress_ = 0;
};

}  // namespace game
