#pragma once

#include "platform/engine.h"

namespace game {

/// What the rewind is doing.
enum class RecorderState { Idle, Recording, Rewinding, ForcingRewind };

/// The level's rewind controller. Screens follow its state.
class GameStateRecorder : public Component {
public:
    RecorderState recorderState = RecorderState::Idle;

    /// With the new state, at every setting of it.
    Event<RecorderState> StateChanged;

    /// The level's controller; none when the scene has none.
    static Ref<GameStateRecorder> Instance();
    /// Whether the remote configuration lets the rewind record ("ENABLE_TIME_REWIND", on by default).
    static bool RecordingEnabled();

    RecorderState State() const { return recorderState; }
    void SetState(RecorderState state);

private:
    void OnCreate() override;

    static RunLocal<Ref<GameStateRecorder>> instance_;
};

}  // namespace game
