#pragma once

#include "game/session/levels/obstacle.h"

namespace platform {
class BoxCollider;
}

namespace game {

/// A zone of a level that slows the game down and opens a window when the player's vehicle first drives into it.
class TriggerOpenMenu : public Obstacle {
public:
    Ref<BoxCollider> trigger;  ///< None: the one on this object.
    std::string menuName;
    bool canResetState = false;  ///< Whether it fires again after a restart.

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

private:
    void OnTriggerEnter(Collider& other) override;
    Routine SlowDownAndOpen();

    bool wasTriggered_ = false;
};

}  // namespace game
