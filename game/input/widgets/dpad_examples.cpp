/*
 * Shows a d-pad at work: one component places its pictures, one moves and turns an object by it,
 * and a camera keeps behind that or another target. Each reads the current state anew every frame.
 */
#include "game/input/widgets/dpad_examples.h"

#include "platform/animation/clip_player.h"
#include "platform/debug_gui/debug_gui.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr Rect kHintPlace(5, 5, 200, 100);

}  // namespace

void ExampleDpadRendering::OnFrame() {
    baseObject->SetActive(dpad->HasTouch());
    knobObject->SetActive(dpad->HasTouch());
    if (!dpad->HasTouch()) return;
    baseObject->SetPosition(dpad->GetWorld(baseObject->Position().z));
    knobObject->SetPosition(dpad->GetKnobWorld(knobObject->Position().z));
}

void SideScrollerController::OnFrame() {
    const Ref<DynamicDpad> dpad = Owner().Get<DynamicDpad>();
    const bool moves = dpad->HasNonZeroInput();
    // The exchange lets a fade start only when moving begins or ends; starting one every frame
    // would keep restarting the clip.
    if (std::exchange(isMoving_, moves) != moves) FadeTo(moves ? "run" : "idle");
    if (!moves) return;
    const Vector3 direction(dpad->X(), 0, dpad->Y());
    // Moving in world space keeps the d-pad's directions fixed while the object turns. The early
    // return above also keeps a zero direction away from LookRotation.
    Owner().Translate(direction * movementSpeed * Time::Delta(), Space::World);
    Owner().SetRotation(Slerp(Owner().Rotation(), Quaternion::LookRotation(direction), Time::Delta() * turnSpeed));
}

void SideScrollerController::FadeTo(std::string_view clip) {
    const Ref<ClipPlayer> player = Owner().GetInChildren<ClipPlayer>();
    if (player && player->State(clip)) player->CrossFade(clip, kFadeSeconds);
}

void SideScrollerController::OnDebugGui() {
    DebugGui::Label("Touch and drag on the left side of the screen to move.", kHintPlace);
}

void SideScrollerCamera::OnAfterFrame() {
    // Placed after the frame's updates, the camera follows where the target is now, not where it
    // was.
    Owner().SetPosition(target->Position() + Vector3(0, height, -distance));
    Owner().LookAt(target->Position());
}

REGISTER(ExampleDpadRendering, Component) { FIELDS(dpad, baseObject, knobObject); }
REGISTER(SideScrollerController, Component) { FIELDS(movementSpeed, turnSpeed); }
REGISTER(SideScrollerCamera, Component) { FIELDS(target, distance, height); }

}  // namespace game
