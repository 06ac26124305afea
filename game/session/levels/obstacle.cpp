/*
 * Defines what happens when the vehicle hits an obstacle, and what obstacles store in the level
 * file. OnCollisionEnter lets only bodies on the vehicle's layer through to ReactToCollision,
 * which a derived class replaces to react in its own way. ObstacleWithChild has no collision
 * handling and only stores the placement of its children.
 */
#include "game/session/levels/obstacle.h"

#include "game/session/game_manager.h"
#include "platform/animation/clip_player.h"
#include "platform/physics/collision.h"

namespace game {
namespace {

constexpr const char* kTypeKey = "myType";
constexpr const char* kChildrenKey = "childrenTransforms";

}  // namespace

void Obstacle::OnCreate() {
    LevelElement::OnCreate();
    vehicleLayer_ = Layers::Find("Vehicle");
}

// The type is stored as its number, Additional as 0 and Required as 1, so reordering the
// enumerators would change the meaning of saved levels.
void Obstacle::ElementParametersSaving() { SetParameter(kTypeKey, static_cast<int>(myType)); }

void Obstacle::ElementParametersLoaded() {
    if (HasParameter(kTypeKey)) myType = static_cast<TypeOfObject>(Parameter<int>(kTypeKey));
}

void Obstacle::ResetObjectState() {
    LevelElement::ResetObjectState();
    // Lets the obstacle cost time again in the next run.
    wasPenaltyApplied_ = false;
}

void Obstacle::OnCollisionEnter(const Collision& collision) {
    if (collision.body && collision.body->Owner().Layer() == vehicleLayer_) ReactToCollision(collision);
}

void Obstacle::ReactToCollision(const Collision&) {
    // The exchange returns the old flag while setting it, so the first hit applies the penalty and
    // later ones do nothing until ResetObjectState.
    if (!std::exchange(wasPenaltyApplied_, true)) GameManager::Instance()->ApplyTimePenalty(collisionPenalty);
}

void AnimatedObstacle::ReactToCollision(const Collision& collision) {
    // An angle of 30 degrees between the object's right axis and the relative velocity plays the
    // forward clip; 90 or more plays the backward one.
    const bool isForward = Angle(Owner().Right(), collision.relativeVelocity) < 90;
    Owner().Get<ClipPlayer>()->Play(isForward ? animationForward : animationBackward);
}

void ObstacleWithChild::ElementParametersSaving() {
    Array<TransformValue> placements;
    // Placements carry no name and are matched by index on loading, so the order of
    // childTransforms must stay as it was when the level was saved.
    for (const Ref<Object>& child : childTransforms) {
        placements.emplace_back(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
    }
    SetParameter(kChildrenKey, placements);
}

void ObstacleWithChild::ElementParametersLoaded() {
    const auto placements = Parameter<Array<TransformValue>>(kChildrenKey);
    // The shorter list decides: with 3 stored placements and 2 children, the third placement is
    // ignored, and children beyond the stored ones stay where they are.
    for (int i = 0; i < Min(Count(placements), Count(childTransforms)); ++i) {
        childTransforms[i]->SetLocalPosition(placements[i].Position());
        childTransforms[i]->SetLocalEulerAngles(placements[i].Rotation());
        childTransforms[i]->SetLocalScale(placements[i].Scale());
    }
}

REGISTER_ENUM(Obstacle::TypeOfObject, Additional, Required);
REGISTER(Obstacle, LevelElement) { FIELDS(collisionPenalty, myType); }
REGISTER(AnimatedObstacle, Obstacle) { FIELDS(animationForward, animationBackward); }
REGISTER(ObstacleWithChild, LevelElement) { FIELDS(childTransforms); }

}  // namespace game
