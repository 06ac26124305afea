#include "game/goals/finish/end_game_triggers.h"

#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"

namespace game {

void EndGameTrigger::OnFirstFrame() {
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    if (!recorder) return;
    // A rewind takes the car back from the boundary, so the triggers may fire again.
    recorder->StateChanged.Subscribe(this, [](RecorderState state) {
        if (state == RecorderState::Rewinding) *enteredZone_ = nullptr;
    });
}

void EndGameTrigger::VehicleEnteredTrigger(Collider&) {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !session->IsGameStarted() || *enteredZone_) return;
    *enteredZone_ = this;
    session->StartCrashHandlingProcess(CrashContext::CruelCrash, waitTimeBeforeGameEnd);
}

void EndGameTrigger::Rearm() {
    if (*enteredZone_ == this) *enteredZone_ = nullptr;
}

void EndGameWarningTrigger::VehicleEnteredTrigger(Collider&) {
    constexpr float kAnimationSeconds = 0.25f, kShownSeconds = 2;
    const Ref<MessageDisplayManager> display = MessageDisplayManager::Instance();
    if (collidersInWarningArea_++ > 0 || !display) return;
    display->DisplayMessage(MiscTexts::levelEndZoneWarning, MessageStyle::Warning(), kAnimationSeconds, kShownSeconds);
}

REGISTER(EndGameTrigger, VehicleActionTrigger) { FIELDS(waitTimeBeforeGameEnd); }
REGISTER(EndGameWarningTrigger, VehicleActionTrigger) {}

}  // namespace game
