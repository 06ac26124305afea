/*
 * Steers animated characters through the parameters of their state machine. The controller writes
 * its type as "Mode" and fires "Reset" when it is enabled, when its level parameters have been
 * loaded and when the object is reset, so each of these starts the motion anew. The state
 * behaviours work from within the machine, setting parameters as a state is entered or left. A
 * controller without an animator still loads and saves its type, and the calls that drive the
 * machine do nothing.
 */
#include "game/session/set_pieces/character_animation.h"

#include "platform/animation/animation_machine.h"
#include "platform/core/random.h"

namespace game {
namespace {

// Both saving and loading use this key, so changing it would cut off the types already stored in
// level files.
constexpr const char* kTypeKey = "animationType";
constexpr const char* kModeParameter = "Mode";
constexpr const char* kResetTrigger = "Reset";
constexpr float kMirrorFrom = 0.5f;

}  // namespace

void CharacterAnimatorController::OnCreate() {
    LevelElement::OnCreate();
    // Sets only the mode; the reset trigger follows in StartAnimation when the component is
    // enabled.
    if (animator) animator->SetInt(kModeParameter, static_cast<int>(animationType));
}

void CharacterAnimatorController::OnEnable() { StartAnimation(); }

void CharacterAnimatorController::StartAnimation() {
    if (!animator) return;
    animator->SetTrigger(kResetTrigger);
    // Written again on each start because SetInt may have put another value into "Mode" since.
    animator->SetInt(kModeParameter, static_cast<int>(animationType));
}

void CharacterAnimatorController::SetTrigger(const std::string& parameter) {
    if (animator) animator->SetTrigger(parameter);
}

void CharacterAnimatorController::SetBool(const std::string& parameter, bool value) {
    if (animator) animator->SetBool(parameter, value);
}

void CharacterAnimatorController::SetInt(const std::string& parameter, int value) {
    if (animator) animator->SetInt(parameter, value);
}

void CharacterAnimatorController::SetFloat(const std::string& parameter, int value) {
    if (animator) animator->SetFloat(parameter, static_cast<float>(value));
}

int CharacterAnimatorController::Mode() const {
    // The machine's value comes first, so this can differ from animationType after a SetInt on
    // "Mode".
    return animator ? static_cast<int>(animator->Value(kModeParameter)) : static_cast<int>(animationType);
}

void CharacterAnimatorController::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    if (!elementParameters) return;
    // The file holds the enumerator's number, 2 for lean, so reordering the enum would change the
    // characters of saved levels.
    animationType = static_cast<CharacterAnimationType>(Parameter<int>(kTypeKey));
    // The character may already be playing its earlier type, so it has to start over with the
    // loaded one.
    StartAnimation();
}

void CharacterAnimatorController::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    SetParameter(kTypeKey, static_cast<int>(animationType));
}

void CharacterAnimatorController::ResetObjectState() {
    LevelElement::ResetObjectState();
    StartAnimation();
}

// One draw feeds all the outputs, so they vary together. With speeds from 0.8 to 1.2, a draw of
// 0.75 sets the choice to 0.75, mirrors the clip and gives a speed of 0.8 + 0.4 * 0.75 = 1.1.
void AnimatorRandom::Apply(AnimationMachine& machine, float draw) const {
    machine.SetFloat(outputParameterName, draw);
    // A draw below the limit writes false, which clears the mirroring left by an earlier entry.
    if (randomizeMirror) machine.SetBool(outputMirrorParameterName, draw >= kMirrorFrom);
    if (randomizeSpeed) {
        machine.SetFloat(outputSpeedParameterName,
                         speedMultiplierClamp.x + (speedMultiplierClamp.y - speedMultiplierClamp.x) * draw);
    }
}

void AnimatorRandom::OnStateEnter(AnimationMachine& machine) { Apply(machine, Random::Value()); }

void SetBoolOnExitState::OnStateExit(AnimationMachine& machine) { machine.SetBool(boolName, state); }

void SetTriggerOnExitState::OnStateExit(AnimationMachine& machine) { machine.SetTrigger(triggerName); }

REGISTER_ENUM(CharacterAnimationType, none, idle, sit, lean, talk, phone, cheer, wave, dance, startRace);
REGISTER(CharacterAnimatorController, LevelElement) {
    FIELDS(animationType, animator).Probe("mode", &CharacterAnimatorController::Mode);
}
REGISTER(AnimatorRandom, StateBehaviour) {
    FIELDS(outputParameterName, randomizeMirror, outputMirrorParameterName, randomizeSpeed, speedMultiplierClamp,
           outputSpeedParameterName);
}
REGISTER(SetBoolOnExitState, StateBehaviour) { FIELDS(boolName, state); }
REGISTER(SetTriggerOnExitState, StateBehaviour) { FIELDS(triggerName); }

}  // namespace game
