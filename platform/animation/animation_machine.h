#pragma once

#include <map>

#include "platform/animation/animation_graph.h"
#include "platform/animation/pose_blender.h"
#include "platform/scene/component.h"

namespace platform {

/// Runs an `AnimationGraph` on its object and those below it, on game time. Disabled, it leaves the pose alone and
/// keeps its state. Naming a state or parameter that the graph lacks is a fault.
class AnimationMachine : public Component {
public:
    std::shared_ptr<AnimationGraph> graph;  ///< Not to be changed once the machine has been used.

    /// The number that stands for a state's full path, which is "Base." and its name.
    static constexpr int HashOf(std::string_view fullPath) {
        uint32_t hash = 2166136261u;
        for (char letter : fullPath) hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
        return static_cast<int>(hash);
    }

    void SetFloat(std::string_view parameter, float value) { Parameter(parameter) = value; }
    void SetInt(std::string_view parameter, int value) { Parameter(parameter) = static_cast<float>(value); }
    void SetBool(std::string_view parameter, bool value) { Parameter(parameter) = value ? 1 : 0; }
    void SetTrigger(std::string_view parameter) { Parameter(parameter) = 1; }
    /// The value of a parameter of any kind; a flag or trigger is 0 or 1.
    float Value(std::string_view parameter) { return Parameter(parameter); }

    /// Whether it has a graph and an active object.
    bool IsReady() const;
    /// The state that was entered last, also while the one before is still fading out.
    const std::string& StateName() const;
    int StateHash() const;
    /// How far that state has run, in lengths of its clip. It counts on past 1, and below 0 when played backwards.
    float NormalizedTime() const { return current_.time; }

    /// Jumps into a state, with no fade. The pose follows in this frame, also when game time stands still.
    void Play(std::string_view stateName, float normalizedTime = 0);
    /// The same by hash; 0 stands for the current state.
    void Play(int stateHash, float normalizedTime = 0);

private:
    /// A state while it runs.
    struct Run {
        int state = 0;  ///< Its index in the graph.
        float time = 0;
    };

    void OnEnable() override;
    void OnDisable() override;

    const AnimationGraph& Graph() const;
    const AnimationGraphState& StateOf(const Run& run) const;
    int IndexOf(std::string_view stateName) const;
    float& Parameter(std::string_view parameter);

    void Animate();
    void Advance(float seconds);
    void Start();
    void AdvanceRun(Run& run, float seconds);
    bool TakeFirstOpen(const std::vector<AnimationTransition>& transitions, bool fromAnyState);
    void Enter(Run run, float fadeSeconds);
    void Tell(void (StateBehaviour::*hook)(AnimationMachine&));
    void AddToPose(const Run& run, float weight);

    std::map<std::string, float, std::less<>> values_;
    bool started_ = false;
    Run current_;
    Run fading_;
    float fadeSeconds_ = 0;
    float fadeLeft_ = 0;
    PoseBlender blender_;
};

}  // namespace platform
