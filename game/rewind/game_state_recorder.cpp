#include "game/rewind/game_state_recorder.h"

#include "game/sdk_agents/quorix_util.h"

namespace game {

RunLocal<Ref<GameStateRecorder>> GameStateRecorder::instance_;

Ref<GameStateRecorder> GameStateRecorder::Instance() {
    if (!*instance_) *instance_ = Find::First<GameStateRecorder>();
    return *instance_;
}

bool GameStateRecorder::RecordingEnabled() {
    return QuorixUtil::GetRemoteParamBool(RemoteParamName::ENABLE_TIME_REWIND, true);
}

void GameStateRecorder::SetState(RecorderState state) {
    recorderState = state;
    StateChanged.Raise(state);
}

void GameStateRecorder::OnCreate() {
    if (!*instance_) *instance_ = this;
}

REGISTER_ENUM(RecorderState, Idle, Recording, Rewinding, ForcingRewind);
REGISTER(GameStateRecorder, Component) { FIELDS(recorderState); }

}  // namespace game
