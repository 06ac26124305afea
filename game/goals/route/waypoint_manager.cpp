/*
 * Runs the route as a list sorted by index, with one active position that moves forward as
 * waypoints are reached or skipped. Level load measures the track, makes sure there is a group,
 * resets the visits and then starts the skip check, in that order. Reaching and skipping both end
 * in CountVisit, which books the stretch, activates the next waypoint, recolours the markers and
 * tells the listeners. Each frame the progress is worked out from the booked stretches plus the
 * part of the current one already covered. Waypoint indices must run from 0 without gaps, because
 * they are compared with list positions.
 */
#include "game/goals/route/waypoint_manager.h"

#include <algorithm>

#include "game/foundation/startup/component_singleton.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

/// Of the active waypoint and the two after it.
constexpr std::array<float, WaypointManager::kHighlighted> kHighlightVisibility{1.0f, 0.25f, 0.1f};
constexpr Color kVisitedColor{1, 1, 0, 0.5f};
// Even a completed route reads as 99 per cent.
constexpr float kMostProgress = 0.99f;
/// The metres by which a distance must change in a frame for the skip check to notice.
constexpr float kSkipTolerance = 0.01f;

}  // namespace

Ref<WaypointManager> WaypointManager::Instance() { return SceneSingleton<WaypointManager>(); }

void WaypointManager::OnFirstFrame() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &WaypointManager::HandleLevelLoaded);
    }
}

void WaypointManager::RegisterClient(Waypoint& waypoint) {
    const auto indexOf = [](const Ref<Waypoint>& each) { return each->index; };
    // The upper bound keeps the list sorted whatever the order of enrolment; a waypoint with an
    // index already present goes after the earlier one.
    waypoints_.insert(std::ranges::upper_bound(waypoints_, waypoint.index, {}, indexOf), waypoint);
    shares_.resize(waypoints_.size());
    waypoint.SetIsVisited(false);
    visitedAll_ = false;
    waypoint.WaypointVisited.Subscribe(this, &WaypointManager::HandleReached);
}

void WaypointManager::RemoveClient(Waypoint& waypoint) {
    std::erase(waypoints_, &waypoint);
    waypoint.WaypointVisited.Unsubscribe(this, &WaypointManager::HandleReached);
}

void WaypointManager::RemoveGroup(WaypointGroup& group) {
    // A group that is not the current one leaves the route alone, so a late removal cannot drop
    // its replacement.
    if (group_ == &group) group_ = nullptr;
}

void WaypointManager::HandleLevelLoaded() {
    MeasureRoute();
    if (!waypoints_.empty() && !group_) {
        group_ = Object::Create("WaypointGroup").Add<WaypointGroup>();
        group_->id = waypoints_.front()->group;
        group_->elementPath = "Waypoint/WaypointGroup";
    }
    ResetWaypoints();
    RestartSkipCheck();
}

// Adds up the straight lines from the vehicle to the first waypoint and on through the rest. With
// 100 m to the first and stretches of 300 m and 100 m the track is 500 m, and the shares are 0.2,
// 0.6 and 0.2. A route with waypoints needs the player's vehicle to exist by now.
void WaypointManager::MeasureRoute() {
    baseProgress_ = trackDistance_ = 0;
    currentDirection_ = Vector3::Zero();
    if (waypoints_.empty()) return;
    currentDirection_ = GameManager::PlayerVehicle()->Owner().Position() - waypoints_.front()->Center();
    trackDistance_ = currentDirection_.Length();
    for (int position = 1; position < Count(); ++position) trackDistance_ += SegmentTo(position).Length();
}

void WaypointManager::ResetWaypoints() {
    for (const Ref<Waypoint>& waypoint : waypoints_) waypoint->SetIsVisited(false);
    // Clearing the shares makes each stretch count as new again, while baseProgress_ keeps what
    // earlier visits added.
    shares_.assign(waypoints_.size(), 0);
    visitedAll_ = waypoints_.empty();
    Activate(0);
    MarkActiveWaypoint();
}

void WaypointManager::Activate(int position) {
    activeWaypointIndex_ = position;
    // Past the end only the index moves on; activeWaypoint_ keeps the last waypoint, so distance
    // checks still have a target.
    if (position >= Count()) return;
    activeWaypoint_ = waypoints_[position];
    activeWaypoint_->OnBecameActive();
}

void WaypointManager::CountVisit(Waypoint& waypoint, bool reached) {
    // Visits out of turn are ignored, as are visits after the route is complete.
    if (waypoint.index != activeWaypointIndex_ || visitedAll_) return;
    // A stretch that a rewind has given back is counted once more with its own share, of which only the sign may
    // change: adding it again would count the stretch twice, and show the player further on than they are.
    float& counted = At(shares_, activeWaypointIndex_);
    // On the 500 m track, skipping the 300 m stretch books -0.6. If a rewind gives it back and it
    // is then reached, 0.6 - (-0.6) adds 1.2, which cancels the loss and grants the share.
    // Reaching it twice adds 0.
    const float size = counted != 0 ? std::abs(counted) : CurrentShare();
    const float share = reached ? size : -size;
    baseProgress_ += share - counted;
    counted = share;

    Activate(activeWaypointIndex_ + 1);
    waypoint.SetIsVisited(true);
    visitedAll_ = std::ranges::all_of(waypoints_, [](const Ref<Waypoint>& each) { return each->IsVisited(); });
    // A complete route has no stretch ahead, and SegmentTo would look past the end of the list.
    if (!visitedAll_) currentDirection_ = SegmentTo(activeWaypointIndex_);
    if (waypoint.waypointVisualInstance) Fade(waypoint, 0, kVisitedColor);
    MarkActiveWaypoint();

    // Raised last, so listeners already see the new active waypoint and the final visitedAll_.
    WaypointVisited.Raise(waypoint, reached);
    if (visitedAll_ && AllWaypointsVisited) AllWaypointsVisited();
}

// The progress stays where it was, and so does the skip check: it is stopped, and waits for the next level load.
void WaypointManager::WaypointStateChanged(Waypoint&) {
    // The first unvisited waypoint becomes active, even if later ones are still marked as visited.
    int position = 0;
    while (position < Count() && waypoints_[position]->IsVisited()) ++position;
    visitedAll_ = position == Count();
    Activate(position);

    // Also ends running fades, which could otherwise go on pulling markers towards outdated
    // targets.
    StopAllRoutines();
    const std::array<Ref<Waypoint>, kHighlighted> set = GetNextWaypointsSet(activeWaypointIndex_);
    for (const Ref<Waypoint>& waypoint : waypoints_) {
        if (std::ranges::find(set, waypoint) != set.end()) continue;
        const Ref<WaypointVisual> marker = waypoint->waypointVisualInstance;
        // Only a marker that can be seen is worth fading; the others are set to 0 at once.
        marker && marker->Visibility() > 0 ? Fade(*waypoint, 0) : waypoint->SetActive(0);
    }
    MarkActiveWaypoint();
}

// ---- Progress

Vector3 WaypointManager::SegmentTo(int position) const {
    return At(waypoints_, position)->Center() - At(waypoints_, position - 1)->Center();
}

float WaypointManager::CurrentShare() const {
    return trackDistance_ > 0 ? currentDirection_.Length() / trackDistance_ : 0;
}

void WaypointManager::OnAfterFrame() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    float progress = 0;
    if (vehicle && activeWaypoint_) {
        const float length = currentDirection_.Length();
        const float left = Distance(vehicle->Owner().Position(), activeWaypoint_->Center());
        // With 0.2 booked and 150 m left of the 300 m stretch, this gives 0.2 + 0.6 * 0.5 = 0.5. A
        // vehicle further off than the stretch is long gets nothing for it, rather than a negative
        // part.
        progress = baseProgress_ + (length > 0 ? CurrentShare() * (1 - Clamp01(left / length)) : 0);
    }
    // Skipped stretches can push the sum below 0, which is shown as 0 while baseProgress_ keeps
    // the debt.
    progress_ = Clamp(progress, 0.0f, kMostProgress);
}

// ---- Markers

std::array<Ref<Waypoint>, WaypointManager::kHighlighted> WaypointManager::GetNextWaypointsSet(int activeIndex) const {
    std::array<Ref<Waypoint>, kHighlighted> set;
    for (const Ref<Waypoint>& waypoint : waypoints_) {
        const int ahead = waypoint->index - activeIndex;
        if (ahead >= 0 && ahead < kHighlighted) set[ahead] = waypoint;
    }
    return set;
}

void WaypointManager::MarkActiveWaypoint() {
    if (!group_) return Log::Info("Visual is empty");
    const std::array<Ref<Waypoint>, kHighlighted> set = GetNextWaypointsSet(activeWaypointIndex_);
    for (int ahead = 0; ahead < kHighlighted; ++ahead) {
        Waypoint* waypoint = set[ahead].Get();
        if (!waypoint) continue;
        if (!waypoint->waypointVisualInstance) {
            // Fade needs an existing marker, so a waypoint without one gets its visibility
            // directly.
            waypoint->SetActive(kHighlightVisibility[ahead]);
        } else {
            Fade(*waypoint, kHighlightVisibility[ahead],
                 ahead == 0 ? std::optional(activeWaypointColor) : std::nullopt);
        }
    }
}

void WaypointManager::Fade(Waypoint& waypoint, float visibility, std::optional<Color> color) {
    // The default colour is read even when a colour is given, so callers must check that the
    // marker exists.
    const Color target = color.value_or(waypoint.waypointVisualInstance->DefaultColor());
    StartRoutine(AnimateWaypointVisibility(waypoint, visibility, target, waypointAppearanceTime));
}

// Each step blends from where the marker stands, so fades may overlap, and the one started last has the last word.
Routine WaypointManager::AnimateWaypointVisibility(Ref<Waypoint> waypoint, float visibility, Color color, float time) {
    const double start = Time::RealNowExact();
    while (waypoint && waypoint->waypointVisualInstance) {
        // Real time keeps fades independent of the game clock. A time of 0 or less finishes in the
        // first step.
        const float done = time > 0 ? Clamp01((static_cast<float>(Time::RealNowExact() - start)) / time) : 1;
        WaypointVisual& marker = *waypoint->waypointVisualInstance;
        // The blend closes part of the remaining gap, not of the original one: at half time a
        // marker at 0.8 heading for 0 drops to 0.4.
        waypoint->SetActive(Lerp(marker.Visibility(), visibility, done));
        marker.SetColor(Lerp(marker.GetColor(), color, done));
        if (done == 1) co_return;
        co_await NextFrame();
    }
}

// ---- Skipping

void WaypointManager::RestartSkipCheck() {
    if (!group_ || group_->visitMode != VisitMode::OrderedAllowSkipping) return;
    skipCheck_.Stop();
    skipCheck_ = StartRoutine(CheckForSkipping());
}

Routine WaypointManager::CheckForSkipping() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    const auto distanceTo = [vehicle](const Ref<Waypoint>& waypoint) {
        return waypoint ? Distance(vehicle->Owner().Position(), waypoint->Owner().Position()) : 0;
    };
    Ref<Waypoint> current, next;  // At the last waypoint `next` stays what it was: that waypoint itself.
    float lastDistance = 0, lastNextDistance = 0;

    while (vehicle && activeWaypoint_ && !visitedAll_) {
        // A new active waypoint gets fresh reference distances, so readings taken for the previous
        // one cannot trigger a skip.
        if (activeWaypoint_ != current) {
            current = activeWaypoint_;
            if (activeWaypointIndex_ + 1 < Count()) next = waypoints_[activeWaypointIndex_ + 1];
            lastDistance = distanceTo(current);
            lastNextDistance = distanceTo(next);
        }
        const float distance = distanceTo(current);
        // Drawing away is not enough by itself. If the distance to the current waypoint goes from
        // 12.0 to 12.3 m and that to the next from 80.0 to 79.8 m, both changes exceed the
        // tolerance and the current one is skipped.
        if (distance - std::exchange(lastDistance, distance) > kSkipTolerance) {
            const float nextDistance = distanceTo(next);
            const bool closingOnNext = nextDistance - std::exchange(lastNextDistance, nextDistance) < -kSkipTolerance;
            // A route of one waypoint has no next, so drawing away from it is enough.
            if (closingOnNext || !next) CountVisit(*current, false);
        }
        co_await NextFrame();
    }
}

REGISTER(WaypointManager, Component) {
    FIELDS(waypointAppearanceTime, activeWaypointColor);
    type.Probe("activeIndex", &WaypointManager::ActiveWaypointIndex)
        .Probe("count", &WaypointManager::Count)
        .Probe("visitedAll", &WaypointManager::VisitedAll)
        .Probe("progress", &WaypointManager::Progress);
}

}  // namespace game
