#pragma once

#include "common/transform_tween.h"

namespace sdk {

using AnimationDataQXGUI = TweenData;
using AnimationContainerQXGUI = AnimationContainer;

/// The SDK's tween: moves, scales and turns its object. Content names the records "move", "scale" and "rotate".
/// Starting a play does not end one that runs, and the object is not touched during the start delay.
class ObjectAnimationQXGUI : public TweenOf<AnimationDataQXGUI> {
public:
    enum class ActionOnCreation { None, Play, Rewind, Hide };

    int sceneIconId = -999;  ///< Which interactive icon of the scene this is; negative for anything else.
    ActionOnCreation actionOnCreation = ActionOnCreation::None;

    Event<ObjectAnimationQXGUI&> AnimationFinished;  ///< One frame after the end pose was written.
    Event<ObjectAnimationQXGUI&> AnimationStopped;

    /// Neither does anything while the object's own switch is off.
    void Play(float startTime = 0) { Start(false, startTime); }
    void PlayReverse() { Start(true, 0); }
    /// Leaves the pose as it is.
    void Stop();
    /// Scales the object to nothing.
    void Hide() { Owner().SetLocalScale({}); }

    /// The `scaleTo` of the scale record as it was written, whatever its kind; one when there is no record.
    Vector3 GetScaleTo() const;

private:
    void OnCreate() override;
    Vector3 FromCameraSpace(Vector3 point) const override;
    Vector3 EdgePosition(ScreenEdgePosition edge, Vector3 origin, const Bounds& bounds, Vector2 margin,
                         bool localPosition, bool insideScreen) const override;
    void ReportFinished() override { AnimationFinished.Raise(*this); }

    void Start(bool reversed, float startTime);
};

}  // namespace sdk
