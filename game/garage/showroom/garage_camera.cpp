#include "game/garage/showroom/garage_camera.h"

#include "game/foundation/startup/component_singleton.h"
#include "platform/input/input.h"

namespace game {

Ref<GarageCamera> GarageCamera::Instance() { return SceneSingleton<GarageCamera>(); }

void GarageCamera::AnimateMovement(Vector3 position, Quaternion rotation) {
    flight_.Stop();
    flight_ = StartRoutine(Fly(Owner().Position(), Owner().Rotation(), position, rotation));
}

// The elapsed time is clamped, so that the eased progress reaches 1 and the flight ends on its target.
Routine GarageCamera::Fly(Vector3 fromPosition, Quaternion fromRotation, Vector3 toPosition, Quaternion toRotation) {
    for (float elapsed = 0; elapsed < animationTime;) {
        co_await NextFrame();
        elapsed = Min(elapsed + Time::RealDelta(), animationTime);
        const float t = animationTime > 0 ? elapsed / animationTime : 1;
        const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
        Owner().SetPosition(Lerp(fromPosition, toPosition, eased));
        Owner().SetRotation(Slerp(fromRotation, toRotation, eased));
    }
    Owner().SetPosition(toPosition);
    Owner().SetRotation(toRotation);
}

void GarageTurntable::OnFrame() {
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() == 1 && touches.front().phase == TouchPhase::Moved) {
        Owner().Rotate(Vector3::Up(), -touches.front().deltaPosition.x * degreesPerPixel);
        idleSeconds_ = 0;
        return;
    }
    idleSeconds_ += Time::RealDelta();
    if (idleSeconds_ >= resumeAfter) Owner().Rotate(Vector3::Up(), degreesPerSecond * Time::RealDelta());
}

REGISTER(GarageCamera, Component) { FIELDS(animationTime); }
REGISTER(GarageTurntable, Component) { FIELDS(degreesPerSecond, degreesPerPixel, resumeAfter); }

}  // namespace game
