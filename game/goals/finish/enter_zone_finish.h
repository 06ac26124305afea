#pragma once

#include "game/goals/finish/game_finish_monitor.h"

namespace game {

/// Wins the level when the vehicle drives into its trigger box with the route done, and then brakes for the player.
class EnterZoneFinish : public GameFinishMonitor {
public:
    Ref<Object> zoneVisuals;  ///< The template of its look, which is stretched over the box. May be left out.

    bool CanEndGame() override { return wasVisited_; }
    void EndGame() override;
    /// The copy of `zoneVisuals`, shown as the end of the route nears.
    const Ref<Object>& ZoneVisualsInstance() const { return zoneVisualsInstance_; }
    // Of the copy, as measured before it is fitted to the box.
    Vector3 visualsSize;
    Vector3 visualAnchorOffset;  ///< From the middle of its bounds to its position.
    /// The vehicle has entered with the route done.
    bool WasVisited() const { return wasVisited_; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

    void HandleWaypointVisited();
    /// Forgets the finish, and gives the controls back.
    void Disarm();
    void ShowZone(bool shown);

    Ref<Object> zoneVisualsInstance_;
    bool wasVisited_ = false;
    bool isBraking_ = false;
};

}  // namespace game
