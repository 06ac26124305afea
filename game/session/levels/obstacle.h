#pragma once

#include "game/session/levels/level_element.h"

namespace platform {
class ClipPlayer;
}

namespace game {

/// Costs the player time when the vehicle hits it, once a run.
class Obstacle : public LevelElement {
public:
    enum class TypeOfObject { Additional, Required };

    float collisionPenalty = 0;                      ///< Seconds.
    TypeOfObject myType = TypeOfObject::Additional;  ///< Kept in the level file; the game does not act on it.

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
    /// The player's vehicle has hit it.
    virtual void ReactToCollision(const Collision& collision);

    bool wasPenaltyApplied_ = false;
    int vehicleLayer_ = -1;

private:
    void OnCollisionEnter(const Collision& collision) override;
};

/// Falls over away from every hit, and costs nothing.
class AnimatedObstacle : public Obstacle {
public:
    // Clips of the `ClipPlayer` on its object.
    std::string animationForward = "fallForward";
    std::string animationBackward = "fallBackward";

protected:
    void ReactToCollision(const Collision& collision) override;
};

/// An element whose level file also places some of its children.
class ObstacleWithChild : public LevelElement {
public:
    std::vector<Ref<Object>> childTransforms;

protected:
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
};

}  // namespace game
