#pragma once

#include "game/session/levels/level_element.h"

namespace platform {
class ClipPlayer;
class NavigationObstacle;
}  // namespace platform

namespace game {

/// An area that whoever finds paths steers round.
class AreaObstacle : public LevelElement {
public:
    Ref<NavigationObstacle> obstacle;

private:
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
};

/// Lowers the arm of the crane "DzwigAnim" while a truck is under it. Trailers do not move it.
class BridgeTrigger : public Component {
private:
    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Ref<ClipPlayer> craneAnim_;  ///< With the clips "idle", "down" and "up".
};

/// Where a multiplayer racer starts. It is not in the registry of elements, so a restart leaves it alone.
class MultiplayerSpawnPointVoxel : public LevelElement {
public:
    int index = 0;
    std::vector<std::string> intros;

    /// Intros are not set up from a spawn point: the race picks its own.
    void TrySetupIntro() {}

private:
    void OnCreate() override {}
    void OnDestroy() override {}
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
};

}  // namespace game
