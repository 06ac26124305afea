/*
 * Steps a state graph once per animation phase and blends the result into a pose. Each step takes
 * at most one transition, moves the current run and, during a fade, the one before it, applies
 * both poses by weight, and then sends the current clip's events. Runs hold an index into the
 * graph's states and a time in clip lengths, so the graph has to stay as it is. Parameters and
 * triggers are kept per machine, while the graph can be shared.
 */
#include "platform/animation/animation_machine.h"

#include "platform/engine.h"

namespace platform {
namespace {

const std::string kPathPrefix = "Base.";

float LengthOf(const AnimationGraphState& state) {
    const float length = state.clip ? state.clip->Length() : 0;
    // A missing or zero-length clip counts as 1 s, which also keeps the division in `AdvanceRun`
    // away from zero.
    return length > 0 ? length : 1;
}

}  // namespace

bool AnimationMachine::IsReady() const { return graph && Owner().IsActive(); }

const std::string& AnimationMachine::StateName() const { return Graph().states.begin()[current_.state].first; }

int AnimationMachine::StateHash() const { return HashOf(kPathPrefix + StateName()); }

void AnimationMachine::Play(std::string_view stateName, float normalizedTime) {
    // Starting first lets the initial state's behaviours hear their enter before the exit that
    // this jump may cause.
    Start();
    const Run run{IndexOf(stateName), normalizedTime};
    if (run.state != current_.state) return Enter(run, 0);
    // Within the same state only the time moves: no exit or enter is told, and a running fade is
    // cut off.
    current_ = run;
    fadeLeft_ = 0;
}

void AnimationMachine::Play(int stateHash, float normalizedTime) {
    if (stateHash == 0) return Play(StateName(), normalizedTime);
    for (const auto& [name, state] : Graph().states) {
        if (HashOf(kPathPrefix + name) == stateHash) return Play(name, normalizedTime);
    }
    Fail("the animation graph {} has no state with the hash {}", graph->name, stateHash);
}

void AnimationMachine::OnEnable() { Engine::On(Phase::Animate).Subscribe(this, &AnimationMachine::Animate); }

void AnimationMachine::OnDisable() { Engine::On(Phase::Animate).Unsubscribe(this, &AnimationMachine::Animate); }

const AnimationGraph& AnimationMachine::Graph() const {
    if (!graph || graph->states.empty()) Fail("{} has no animation states", Owner().Path());
    return *graph;
}

const AnimationGraphState& AnimationMachine::StateOf(const Run& run) const {
    return Graph().states.begin()[run.state].second;
}

int AnimationMachine::IndexOf(std::string_view stateName) const {
    const auto& states = Graph().states;
    const auto found = std::ranges::find_if(states, [&](const auto& state) { return state.first == stateName; });
    if (found == states.end()) Fail("the animation graph {} has no state \"{}\"", graph->name, stateName);
    return static_cast<int>(found - states.begin());
}

float& AnimationMachine::Parameter(std::string_view parameter) {
    // Filled on first use, so game code can set parameters before the first step without the
    // defaults overwriting them later.
    if (values_.empty()) {
        values_.insert(Graph().parameters.begin(), Graph().parameters.end());
        for (const std::string& trigger : graph->triggers) values_[trigger] = 0;
    }
    const auto found = values_.find(parameter);
    if (found == values_.end()) Fail("the animation graph {} has no parameter \"{}\"", graph->name, parameter);
    return found->second;
}

void AnimationMachine::Animate() {
    if (!graph || !IsActiveAndEnabled()) return;
    // A step that fails switches the machine off, so that it is not tried again in every frame.
    if (!Engine::Guard(Owner().Name(), [&] { Advance(Time::Delta()); })) SetEnabled(false);
}

void AnimationMachine::Advance(float seconds) {
    Start();
    if (!TakeFirstOpen(graph->fromAnyState, true)) TakeFirstOpen(StateOf(current_).transitions, false);

    // Copied after the transitions, so that a state entered in this step sends its events from its
    // own start, not from the old state's time.
    const Run before = current_;
    AdvanceRun(current_, seconds);
    fadeLeft_ = Max(fadeLeft_ - seconds, 0.0f);
    // With a fade of 0.25 s and 0.2 s left, the old pose weighs 0.8 and the new one 0.2. Time left
    // implies a fade longer than zero, so the division holds.
    const float fadingWeight = fadeLeft_ > 0 ? fadeLeft_ / fadeSeconds_ : 0;
    if (fadingWeight > 0) {
        AdvanceRun(fading_, seconds);
        AddToPose(fading_, fadingWeight);
    }
    AddToPose(current_, 1 - fadingWeight);
    blender_.Apply(PoseBlender::Unused::Returns);

    const AnimationGraphState& state = StateOf(current_);
    if (!state.clip) return;
    const float length = LengthOf(state);
    for (const auto& method :
         state.clip->EventsBetween(before.time * length, current_.time * length, state.clip->wrap)) {
        Owner().Send(method);
    }
}

void AnimationMachine::Start() {
    if (started_) return;
    Graph().Check();
    // Set before the behaviours are told, since one that calls `Play` comes back here and would
    // otherwise start the machine again.
    started_ = true;
    Tell(&StateBehaviour::OnStateEnter);
}

void AnimationMachine::AdvanceRun(Run& run, float seconds) {
    const AnimationGraphState& state = StateOf(run);
    const float speed = state.speed * (state.speedParameter.empty() ? 1 : Value(state.speedParameter));
    // In a 2 s clip at speed 1.5, with a parameter of 2, a step of 0.1 s adds 0.15.
    run.time += speed * seconds / LengthOf(state);
}

bool AnimationMachine::TakeFirstOpen(const std::vector<AnimationTransition>& transitions, bool fromAnyState) {
    const auto holds = [&](const AnimationCondition& condition) {
        return condition.HoldsFor(Value(condition.parameter));
    };
    const auto isTrigger = [&](const AnimationCondition& condition) {
        return std::ranges::count(graph->triggers, condition.parameter) > 0;
    };
    for (const AnimationTransition& transition : transitions) {
        // The time is not wrapped, so in a looping clip an `after` of 0.9 still holds at 1.3. With
        // no `after` and no conditions, a transition is taken at once.
        if (transition.after && current_.time < *transition.after) continue;
        if (!std::ranges::all_of(transition.when, holds)) continue;
        // Without a trigger to use up, it would restart its own target in every frame.
        if (fromAnyState && transition.to == StateName() && std::ranges::none_of(transition.when, isTrigger)) continue;

        // Only the triggers of the transition taken are used up; others stay set. This comes
        // before `Enter`, so a trigger that a behaviour sets there survives.
        for (const AnimationCondition& condition : transition.when) {
            if (isTrigger(condition)) Parameter(condition.parameter) = 0;
        }
        Enter({IndexOf(transition.to), 0}, transition.fade);
        return true;
    }
    return false;
}

void AnimationMachine::Enter(Run run, float fadeSeconds) {
    Tell(&StateBehaviour::OnStateExit);
    // `Tell` addresses the current state, so the exit goes before this swap and the enter after
    // it. Only two runs are kept: a change in mid-fade drops the older one at once.
    fading_ = std::exchange(current_, run);
    fadeSeconds_ = fadeLeft_ = fadeSeconds;
    Tell(&StateBehaviour::OnStateEnter);
}

void AnimationMachine::Tell(void (StateBehaviour::*hook)(AnimationMachine&)) {
    for (const auto& behaviour : StateOf(current_).behaviours) {
        if (behaviour) ((*behaviour).*hook)(*this);
    }
}

void AnimationMachine::AddToPose(const Run& run, float weight) {
    const AnimationGraphState& state = StateOf(run);
    if (!state.clip) return;
    const bool mirrored = !state.mirrorParameter.empty() && Value(state.mirrorParameter) != 0;
    blender_.Add(Owner(), state.clip, state.clip->Wrap(run.time * LengthOf(state), state.clip->wrap), weight, mirrored);
}

REGISTER(AnimationMachine, Component) {
    type.CreatedFirst().Probe("state", &AnimationMachine::StateName);
    FIELDS(graph);
}

}  // namespace platform
