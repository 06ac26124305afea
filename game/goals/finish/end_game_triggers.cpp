#include "game/goals/finish/end_game_triggers.h"

#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"

namespace game {

void EndGameTrigger::OnFirstFrame() {
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    if (!recorder) return;
    // A rewind takes the car back from the boundary, so the triggers may fire again.
    recorder->StateChanged.Subscribe(this, [this](RecorderState state) {
        if (state != RecorderState::Rewinding) return;
        wasAreaEntered = false;
        *anyZoneEntered = false;
    });
}

void EndGameTrigger::OnDestroy() {
    VehicleActionTrigger::OnDestroy();
    if (anyZoneEntered.Exists()) *anyZoneEntered = false;
}

void EndGameTrigger::ResetTriggerState() {
    StopAllRoutines();
    if (wasAreaEntered) *anyZoneEntered = false;
    wasAreaEntered = false;
    collidersInArea = 0;
}

void EndGameTrigger::VehicleEnteredTrigger(Collider&) {
    ++collidersInArea;
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !session->IsGameStarted() || wasAreaEntered || *anyZoneEntered) return;
    wasAreaEntered = *anyZoneEntered = true;
    session->StartCrashHandlingProcess(CrashContext::CruelCrash, waitTimeBeforeGameEnd);
}

void EndGameWarningTrigger::VehicleEnteredTrigger(Collider&) {
    constexpr float kAnimationSeconds = 0.25f, kShownSeconds = 2;
    const Ref<MessageDisplayManager> display = MessageDisplayManager::Instance();
    if (collidersInWarningArea_++ > 0 || !display) return;
    // Its first line is the widest of the warnings: at this size it keeps inside a 4:3 screen, icon and all.
    MessageStyle style = MessageStyle::Warning();
    style.scale = 0.6f;
    display->DisplayMessage(MiscTexts::levelEndZoneWarning, style, kAnimationSeconds, kShownSeconds);
}

REGISTER(EndGameTrigger, VehicleActionTrigger) { FIELDS(waitTimeBeforeGameEnd, collidersInArea, wasAreaEntered); }
REGISTER(EndGameWarningTrigger, VehicleActionTrigger) {}

}  // namespace game
