#pragma once

#include "game/ui/widgets/progress_bars.h"

namespace game {

class GameFinishMonitor;
class TranslatePosition;

enum class DistanceBracket { TooClose, JustRight, TooFar };

/// The HUD of a level in which a car has to be shadowed: a distance bar, two timers and a marker over that car. In any
/// other level it is hidden.
class FollowIndicator : public Component {
public:
    Ref<BarProgress> barProgress;  ///< With two change values: too far below the first, too close above the second.
    Ref<RoundProgress> roundProgressVisibility;
    Ref<RoundProgress> roundProgressDistance;
    Ref<ObjectAnimation> gameObjectAnimation;  ///< Brings the panel in.
    Ref<TranslatePosition> carIndicator;       ///< May be left out.

    Event<DistanceBracket> WarningDistanceChanged;
    Event<> VisibilityTimePassed;
    Event<> DistanceTimePassed;

    /// Absent when the scene has none.
    static Ref<FollowIndicator> Instance();

    void OnVisibilityTimePassed() { VisibilityTimePassed.Raise(); }
    void OnDistanceTimePassed() { DistanceTimePassed.Raise(); }

    /// From 0, far away, to 1.
    float Progress() const { return barProgress->Progress(); }
    void SetProgress(float progress) { barProgress->SetProgress(progress); }
    DistanceBracket GetDistance() const { return distance_; }

    bool IsShown() const { return isShown_; }
    void ShowIndicator();
    void HideIndicator();

    /// Whether the visibility timer runs.
    bool IsRunning() const { return roundProgressVisibility->IsRunning(); }
    void ShowVisibilityTimer(float seconds);
    void HideVisibilityTimer();
    void ShowDistanceTimer(float seconds);
    void HideDistanceTimer();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleVehicleLoaded();
    /// Listens to the bar, the timers and the session for a follow finish, and to none of them otherwise.
    void Wire(bool isFollowLevel);
    void ResetLevel();
    void HandleGhostLoaded() { HandleZoneChanged(barProgress->zone); }
    void HandleZoneChanged(int zone);

    DistanceBracket distance_ = DistanceBracket::TooClose;
    bool isShown_ = false;
    Ref<GameFinishMonitor> wiredFor_;  ///< The finish monitor of the level that the handlers were chosen for.
};

}  // namespace game
