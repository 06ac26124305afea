#pragma once

// The parameters that drive the animated people who dress a level: the mode that a level file gives each of them,
// and the small state behaviours that vary their motion.

#include "game/session/levels/level_element.h"
#include "platform/animation/animation_graph.h"

namespace platform {
class AnimationMachine;
}

namespace game {

/// What a character in a level is doing.
enum class CharacterAnimationType { none = -1, idle, sit, lean, talk, phone, cheer, wave, dance, startRace };

/// A character of the level: its state machine plays the mode that the level file gives it, from the start of each
/// run. The machine has an integer "Mode" and a trigger "Reset".
class CharacterAnimatorController : public LevelElement {
public:
    CharacterAnimationType animationType = CharacterAnimationType::idle;
    Ref<AnimationMachine> animator;

    void StartAnimation();
    void SetTrigger(const std::string& parameter);
    void SetBool(const std::string& parameter, bool value);
    void SetInt(const std::string& parameter, int value);
    void SetFloat(const std::string& parameter, int value);

    int Mode() const;
    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
};

/// On entering its state, draws one random number for the clip's choice, and from it whether to mirror and how fast
/// to play.
class AnimatorRandom : public StateBehaviour {
public:
    std::string outputParameterName = "Random";
    bool randomizeMirror = false;
    std::string outputMirrorParameterName = "Mirror";
    bool randomizeSpeed = false;
    Vector2 speedMultiplierClamp;  ///< The lowest and highest speed.
    std::string outputSpeedParameterName = "Speed";

    /// Sets the parameters from one draw, 0 to 1.
    void Apply(AnimationMachine& machine, float draw) const;
    void OnStateEnter(AnimationMachine& machine) override;
};

/// Sets a flag as its state is left.
class SetBoolOnExitState : public StateBehaviour {
public:
    std::string boolName;
    bool state = false;

    void OnStateExit(AnimationMachine& machine) override;
};

/// Fires a trigger as its state is left.
class SetTriggerOnExitState : public StateBehaviour {
public:
    std::string triggerName;

    void OnStateExit(AnimationMachine& machine) override;
};

}  // namespace game
