#include "game/rewind/crash_handling.h"

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"

namespace game {

Ref<CrashHandling> CrashHandling::Instance() { return SceneSingleton<CrashHandling>(); }

bool CrashHandling::CanEndGame(CrashContext crashContext) {
    const bool crashesCount = GameConfigDataManager::Instance().config->endGameAtCrash &&
                              !GameSettings::Instance().levelSettings.IsModeSandbox();
    return (crashesCount || crashContext == CrashContext::CruelCrash) && GameManager::Instance()->IsGameStarted();
}

void CrashHandling::HandleCrash(CrashContext crashContext, float startHandlingDelay) {
    if (isHandlingCrash_) return ShouldGameEnd.Raise(CrashHandlingResult::CrashHandlingCanceled);
    if (!CanEndGame(crashContext)) return ShouldGameEnd.Raise(CrashHandlingResult::ContinueGame);

    currentCrashContext_ = crashContext;
    CrashHandlingStarted.Raise();
    if (startHandlingDelay <= 0) return EndGameWith("Crash!");
    CallAfter(startHandlingDelay, [this] { EndGameWith("Crash!"); });
}

void CrashHandling::HandleContinue() {
    if (isHandlingCrash_) return;
    const TimeSettings& time = *GameConfigDataManager::Instance().config->timeSettings;
    if (time.timeFlow == TimeFlow::Decrease && time.timeoutBehaviour == TimeoutBehaviour::EndGame) {
        EndGameWith("Out of time!");
    } else {
        ShouldGameEnd.Raise(CrashHandlingResult::ContinueGame);
    }
}

void CrashHandling::EndGameWith(std::string_view message) {
    MessageDisplayManager::Instance()->DisplayMessage(message);
    ShouldGameEnd.Raise(CrashHandlingResult::EndGame);
}

REGISTER_ENUM(CrashContext, RegularCrash, StuckCrash, EndAreaCrash, CruelCrash);
REGISTER(CrashHandling, Component) {}

}  // namespace game
