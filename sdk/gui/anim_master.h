#pragma once

#include <functional>
#include <set>

#include "platform/engine.h"

namespace sdk {

/// Runs short, linear tweens in real time, a step at the end of each frame. Every starter answers the id that the
/// events carry. A tween of no length has ended before that. The runner goes with its scene, and ids then begin again
/// at 1.
class AnimMaster : public Component {
public:
    static inline StaticEvent<int> stopAnimationEvent;         ///< The target has been reached.
    static inline StaticEvent<int> interruptAnimationEvent;    ///< It was stopped, and the object stays as it is.
    static inline StaticEvent<int> animatedObjectIsNullEvent;  ///< The object has been destroyed.

    /// What a starter answers when it starts nothing.
    static constexpr int kNoTween = -1;

    static AnimMaster& Instance();

    /// The tween ends at its next step.
    static void StopRoutine(int id);
    /// False as soon as it has been told to stop.
    static bool RoutineStillAlive(int id);

    /// Fades the object's own copy of its material. Starts nothing for an object without a renderer.
    static int ChangeAlphaTo(Object& object, float fromAlpha, float toAlpha, float time);
    static int ChangeAlphaTo(Object& object, float toAlpha, float time);

    /// Starts nothing for a camera that is not orthographic.
    static int ChangeCameraOrtographicSize(Camera& camera, float fromSize, float toSize, float time);
    static int ChangeCameraOrtographicSize(Camera& camera, float toSize, float time);

    static int ScaleFromTo(Object& object, Vector3 fromScale, Vector3 toScale, float time);
    static int ScaleTo(Object& object, Vector3 toScale, float time) {
        return ScaleFromTo(object, object.LocalScale(), toScale, time);
    }

    static int MoveFromTo(Object& object, Vector3 fromPosition, Vector3 toPosition, float time) {
        return CurveMove(object, fromPosition, toPosition, time, 0, {});
    }
    static int MoveTo(Object& object, Vector3 toPosition, float time) {
        return MoveFromTo(object, object.Position(), toPosition, time);
    }
    /// Rests for `wait` seconds of game time, before or after moving for the rest of `time`.
    static int MoveTo(Object& object, Vector3 toPosition, float time, float wait, bool waitOnStart);

    static int MoveLocalFromTo(Object& object, Vector3 fromPosition, Vector3 toPosition, float time) {
        return CurveLocalMove(object, fromPosition, toPosition, time, 0, {});
    }
    static int MoveLocalTo(Object& object, Vector3 toPosition, float time) {
        return MoveLocalFromTo(object, object.LocalPosition(), toPosition, time);
    }

    /// Along an arc that is `deviation` away from the straight way, towards `direction`, at half time.
    static int CurveMove(Object& object, Vector3 fromPosition, Vector3 toPosition, float time, float deviation,
                         Vector3 direction);
    static int CurveMove(Object& object, Vector3 toPosition, float time, float deviation, Vector3 direction) {
        return CurveMove(object, object.Position(), toPosition, time, deviation, direction);
    }
    static int CurveLocalMove(Object& object, Vector3 fromPosition, Vector3 toPosition, float time, float deviation,
                              Vector3 direction);
    static int CurveLocalMove(Object& object, Vector3 toPosition, float time, float deviation, Vector3 direction) {
        return CurveLocalMove(object, object.LocalPosition(), toPosition, time, deviation, direction);
    }

    /// The local rotation.
    static int Rotate(Object& object, Quaternion fromRotation, Quaternion toRotation, float time);
    static int Rotate(Object& object, Quaternion toRotation, float time) {
        return Rotate(object, object.LocalRotation(), toRotation, time);
    }
    /// Swings the object about a world axis through a world point. Its steps follow game time; what is left of the
    /// angle is turned at the end.
    static int RotateTowardsToPoint(Object& object, Vector3 axis, Vector3 relativePoint, float angle, float time);

private:
    /// Writes the value for a fraction from 0 to 1.
    using Apply = std::function<void(Object&, float)>;

    static int Start(Object& object, float time, Apply apply);
    int NewId();
    Routine Tween(int id, Ref<Object> object, float time, Apply apply);
    Routine MoveWithWait(int id, Ref<Object> object, Vector3 toPosition, float time, float wait, bool waitOnStart);
    /// Takes all the steps but the last, which writes the target.
    Routine Steps(int id, Ref<Object> object, float time, Apply apply);
    /// Ends, and reports, a tween whose object is gone or that has been told to stop.
    bool GoesOn(int id, const Ref<Object>& object);
    void Finish(int id, const Ref<Object>& object, const Apply& apply);

    std::set<int> usedID_;
    std::set<int> stopID_;
    int newIDCounter_ = 0;
};

}  // namespace sdk
