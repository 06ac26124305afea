/*
 * Turns the text of a transition's conditions into tests, evaluates them, and checks that a
 * graph's names lead somewhere. Loading fills the registered fields and passes each condition
 * through the short form reader. References between states and parameters are plain names until
 * then, and `AnimationMachine` calls the check before it enters its first state.
 */
#include "platform/animation/animation_graph.h"

#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/engine.h"

namespace platform {
namespace {

bool ReadCondition(AnimationCondition& condition, const Json& json) {
    using enum AnimationCondition::Test;
    const std::vector<std::string> words = Split(json.AsText(), ' ');
    if (words.size() == 1) {
        const bool negated = words[0].starts_with('!');
        // A lone word tests a flag against 0: "Move" becomes Move != 0, so -1 counts as set too,
        // and "!Move" becomes Move == 0. The spaces around a sign matter, since "Speed<0.5" is one
        // word and would name a parameter.
        condition = {words[0].substr(negated ? 1 : 0), negated ? Equal : NotEqual, 0};
        return true;
    }
    for (const auto& [sign, test] : {std::pair{"==", Equal}, {"!=", NotEqual}, {"<", Less}, {">", Greater}}) {
        const std::optional<float> value = words.size() == 3 ? TryParseFloat(words[2]) : std::nullopt;
        // Anything but three words with a number last and one of the four signs, such as "Mode >=
        // 3", matches in no round and ends at the failure below.
        if (!value || words[1] != sign) continue;
        condition = {words[0], test, *value};
        return true;
    }
    Fail("\"{}\" is not a condition", json.AsText());
}

}  // namespace

bool AnimationCondition::HoldsFor(float parameterValue) const {
    switch (test) {
        // The comparison is exact. That suits flags and whole numbers, which a float holds exactly
        // up to 16777216, but not computed fractions.
        case Test::Equal: return parameterValue == value;
        case Test::NotEqual: return parameterValue != value;
        case Test::Less: return parameterValue < value;
        default: return parameterValue > value;
    }
}

std::shared_ptr<KeyedClip> AnimationGraph::FirstClip() const {
    for (const auto& [stateName, state] : states) {
        if (state.clip) return state.clip;
    }
    return nullptr;
}

void AnimationGraph::Check() const {
    const auto checkParameter = [&](const std::string& parameter) {
        // Triggers are tested and read like parameters, so a name in either list will do.
        if (parameters.contains(parameter) || std::ranges::count(triggers, parameter) > 0) return;
        Fail("the animation graph {} has no parameter \"{}\"", name, parameter);
    };
    const auto checkTransition = [&](const AnimationTransition& transition) {
        if (!states.contains(transition.to)) Fail("the animation graph {} has no state \"{}\"", name, transition.to);
        for (const AnimationCondition& condition : transition.when) checkParameter(condition.parameter);
    };
    // A machine begins at index 0, so there must be a first state.
    if (states.empty()) Fail("the animation graph {} has no states", name);
    std::ranges::for_each(fromAnyState, checkTransition);
    for (const auto& [stateName, state] : states) {
        std::ranges::for_each(state.transitions, checkTransition);
        // An empty name means that the state does not use the parameter.
        if (!state.speedParameter.empty()) checkParameter(state.speedParameter);
        if (!state.mirrorParameter.empty()) checkParameter(state.mirrorParameter);
    }
}

REGISTER(StateBehaviour) {}
REGISTER(AnimationCondition) { type.ShortForm<&ReadCondition>(); }
REGISTER(AnimationTransition) { FIELDS(to, when, after, fade); }
REGISTER(AnimationGraphState) { FIELDS(clip, speed, speedParameter, mirrorParameter, transitions, behaviours); }
REGISTER(AnimationGraph) { FIELDS(parameters, triggers, states, fromAnyState); }

}  // namespace platform
