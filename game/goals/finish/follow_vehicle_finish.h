#pragma once

#include "game/goals/finish/follow_indicator.h"
#include "game/goals/finish/game_finish_monitor.h"

namespace game {

/// What happens when the player leaves the right distance.
enum class GameFinishType {
    EndWhenOutOfBounds,   ///< The play fails at once.
    WaitWhenOutOfBounds,  ///< It fails when a timer has run out.
};

/// Wins the level when the player has shadowed a recorded drive to its end. It needs the HUD's `FollowIndicator`.
class FollowVehicleFinish : public GameFinishMonitor {
public:
    // Metres. The bar spans the outer two; the inner two set where its zones change, measured from the near end of the
    // bar's scale while the bar fills from the far end, so the right distance is `TooCloseBelow()` to `TooFarAbove()`.
    float minDistance = 5;
    float minDistanceWarning = 10;
    float maxDistanceWarning = 20;
    float maxDistance = 30;
    float warningZoneTimer = 7.5f;  ///< Seconds.
    GameFinishType gameFinishType = GameFinishType::WaitWhenOutOfBounds;

    // Kept with the level; the finish does not act on them.
    int trafficGroupID = 0;
    float lostVisibilityTimer = 10;

    std::string messageGotTooClose = "Too close, they spotted you!";
    std::string messageGotTooFar = "Too far. They got away!!!";
    std::string messageGettingTooClose = "You're getting too close";
    std::string messageGettingTooFar = "You're getting too far";

    /// Starts shadowing a car, by the component that drives it. The distance counts while that is enabled. The level's
    /// ghost car is followed so when it is loaded.
    void Follow(Component& driver, Event<>& playbackEnded);

    bool CanEndGame() override { return isGameOver_; }
    /// Metres to the followed car, while the follow runs.
    float currentDistance = 0;

    /// Metres: nearer than the first is too close, farther than the second too far.
    float TooCloseBelow() const { return maxDistance - maxDistanceWarning + minDistance; }
    float TooFarAbove() const { return maxDistance - minDistanceWarning + minDistance; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

    bool HasFollowStarted() const;
    /// Where a distance lies on the bar.
    float BarProgressAt(float distance) const { return 1 - (distance - minDistance) / (maxDistance - minDistance); }
    /// Where a distance lies on the bar's scale, counted from its near end.
    float ScaleAt(float distance) const { return (distance - minDistance) / (maxDistance - minDistance); }
    void HandleGhostLoaded();
    /// Lays the bar's zones out for this level's distances, and puts the marker over the followed car.
    void SetUpIndicator();
    void HandleDistanceChanged(DistanceBracket bracket);
    void HandleDistanceTimePassed();
    void HandlePlaybackEnded();
    void Lose(DistanceBracket bracket);

    Ref<Component> followedVehicle_;
    bool isGameOver_ = false;  ///< The drive has ended with the player at the right distance.
};

}  // namespace game
