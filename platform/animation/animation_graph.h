#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/keyed_clip.h"
#include "platform/core/ordered_map.h"

namespace platform {

class AnimationMachine;

/// Game code attached to a state of an `AnimationGraph`. All the machines that run the graph share it, so it holds
/// settings and no running state.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(AnimationMachine&) {}
    virtual void OnStateExit(AnimationMachine&) {}
};

/// A test of one parameter, written as "Move", "!Move", "Mode == 3", "Mode != 3", "Speed < 0.5" or "Speed > 0.5".
struct AnimationCondition {
    enum class Test { Equal, NotEqual, Less, Greater };

    std::string parameter;
    Test test = Test::NotEqual;
    float value = 0;

    bool HoldsFor(float parameterValue) const;
};

/// A way from one state to another, taken as soon as all that it asks for holds.
struct AnimationTransition {
    std::string to;
    std::vector<AnimationCondition> when;
    std::optional<float> after;  ///< The normalised time that the state must have reached; 1 is its clip's end.
    float fade = 0;              ///< Seconds over which the poses are blended.
};

struct AnimationGraphState {
    std::shared_ptr<KeyedClip> clip;  ///< Null for the rest pose, which counts as one second long.
    float speed = 1;
    std::string speedParameter;   ///< Multiplies the speed, when named.
    std::string mirrorParameter;  ///< Mirrors the clip while set, when named.
    std::vector<AnimationTransition> transitions;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

/// The states, parameters and transitions that an `AnimationMachine` runs. docs/engine/animation.md shows one.
class AnimationGraph : public Asset {
public:
    OrderedMap<std::string, float> parameters;            ///< Numbers and flags (0 or 1), with their first values.
    std::vector<std::string> triggers;                    ///< Flags that stay set until a transition uses them.
    OrderedMap<std::string, AnimationGraphState> states;  ///< A machine starts in the first.
    std::vector<AnimationTransition> fromAnyState;        ///< Tried before the state's own transitions.

    /// The clip of the first state that has one; null when none has.
    std::shared_ptr<KeyedClip> FirstClip() const;
    /// Fails, saying why, if the graph has no state or names a state or parameter that it lacks.
    void Check() const;
};

}  // namespace platform
