/*
 * Connects the shared transform tween to the SDK. Play and PlayReverse both go through Start,
 * which prepares the records for the direction and then runs the player as a routine. Positions
 * that depend on the camera or the screen's edges are asked of the placement manager, and the end
 * of a play or a stop is raised as an event.
 */
#include "sdk/gui/object_animation_qxgui.h"

#include "sdk/gui/placement_manager_qxgui.h"

namespace sdk {

void ObjectAnimationQXGUI::OnCreate() {
    TransformTween::OnCreate();
    switch (actionOnCreation) {
        case ActionOnCreation::None: return;
        case ActionOnCreation::Play: return Play();
        case ActionOnCreation::Rewind: return Rewind();
        case ActionOnCreation::Hide: return Hide();
    }
}

void ObjectAnimationQXGUI::Start(bool reversed, float startTime) {
    if (!Owner().IsActiveSelf()) return;
    isPlaying_ = true;
    InitAnimations(reversed);
    StartRoutine(AnimationPlayer(startTime));
}

void ObjectAnimationQXGUI::Stop() {
    // Ends every play at once, as several may overlap. AnimationStopped is raised even if nothing
    // was playing, and AnimationFinished is not raised here.
    StopAllRoutines();
    isPlaying_ = false;
    AnimationStopped.Raise(*this);
}

Vector3 ObjectAnimationQXGUI::GetScaleTo() const {
    // The record is found by position, with the enum's value as index, so animationData has to
    // keep the enum's order.
    const auto place = static_cast<size_t>(AnimationType::Scale);
    return place < animationData.size() ? animationData[place].scaleTo : Vector3::One();
}

Vector3 ObjectAnimationQXGUI::FromCameraSpace(Vector3 point) const {
    return PlacementManagerQXGUI::Instance().TransformPoint(point);
}

Vector3 ObjectAnimationQXGUI::EdgePosition(ScreenEdgePosition edge, Vector3 origin, const Bounds& bounds,
                                           Vector2 margin, bool localPosition, bool insideScreen) const {
    const PlacementManagerQXGUI& placement = PlacementManagerQXGUI::Instance();
    return placement.GetScreenEdgePosition(edge, Owner(), origin, bounds, margin, localPosition, insideScreen);
}

REGISTER_ENUM(ObjectAnimationQXGUI::ActionOnCreation, None, Play, Rewind, Hide);

REGISTER(ObjectAnimationQXGUI, TransformTween) {
    FIELDS(sceneIconId, actionOnCreation, animationData);
    using enum TweenData::AnimationType;
    // Authored content refers to the records by these names, so renaming one cuts existing content
    // off from its record.
    ObjectAnimationQXGUI::AuthorAs<Move>(type, "move");
    ObjectAnimationQXGUI::AuthorAs<Scale>(type, "scale");
    ObjectAnimationQXGUI::AuthorAs<Rotate>(type, "rotate");
}

}  // namespace sdk
