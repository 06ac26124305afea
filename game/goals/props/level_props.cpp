/*
 * Carries the settings of placed level elements through their saved parameters, and moves a
 * crane's arm as colliders enter and leave a trigger. Loading reads the keys that saving writes,
 * so the two must change together. The crane's state is kept nowhere but in the clip that is
 * playing.
 */
#include "game/goals/props/level_props.h"

#include "game/foundation/utils/value_records.h"
#include "platform/animation/clip_player.h"
#include "platform/core/text.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

// Only a collider exactly two levels below "Trailer" matches, as in Trailer/Body/Collider; one
// directly under it does not.
bool IsPartOfTrailer(const Collider& collider) {
    const Ref<Object> parent = collider.Owner().Parent();
    return parent && parent->Parent() && parent->Parent()->Name() == "Trailer";
}

}  // namespace

void AreaObstacle::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    if (!elementParameters) return;
    SetParameter("Size", Float3(obstacle->size));
    SetParameter("Center", Float3(obstacle->center));
}

void AreaObstacle::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    // A level saved without the key leaves the obstacle's own size.
    if (Float3 size; TryGetParameter("Size", size)) obstacle->size = size.Vector3();
    if (Float3 center; TryGetParameter("Center", center)) obstacle->center = center.Vector3();
}

void BridgeTrigger::OnFirstFrame() { craneAnim_ = Find::Named("DzwigAnim")->Get<ClipPlayer>(); }

void BridgeTrigger::OnTriggerEnter(Collider& other) {
    if (IsPartOfTrailer(other) || !craneAnim_->IsPlaying("idle")) return;
    craneAnim_->Stop();
    craneAnim_->Play("down");
}

void BridgeTrigger::OnTriggerExit(Collider& other) {
    if (IsPartOfTrailer(other) || craneAnim_->IsPlaying("down")) return;
    craneAnim_->Play("up");
    // Entering lowers the arm only during "idle", so it cannot go down again until "up" has run
    // out.
    craneAnim_->PlayQueued("idle");
}

void MultiplayerSpawnPointVoxel::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    SetParameter("index", index);
    // The names A and B become "A;B", so a name must not contain a semicolon, or loading would
    // split it in two.
    if (!intros.empty()) SetParameter("intros", Join(intros, ";"));
}

void MultiplayerSpawnPointVoxel::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    index = Parameter<int>("index");
    if (std::string names; TryGetParameter("intros", names)) intros = Split(names, ";");
}

REGISTER(AreaObstacle, LevelElement) { FIELDS(obstacle); }
REGISTER(BridgeTrigger, Component) {}
REGISTER(MultiplayerSpawnPointVoxel, LevelElement) { FIELDS(index, intros); }

}  // namespace game
