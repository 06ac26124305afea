#pragma once

#include "game/rewind/crash_context.h"
#include "platform/engine.h"

namespace game {

/// Decides after a crash or a time-out whether the level ends or play goes on.
class CrashHandling : public Component {
public:
    /// The answer, which may come inside the call that asks. Subscribe before asking.
    Event<CrashHandlingResult> ShouldGameEnd;
    Event<> CrashHandlingStarted;

    /// Absent outside the game scene.
    static Ref<CrashHandling> Instance();

    /// The delay is in seconds of game time.
    void HandleCrash(CrashContext crashContext, float startHandlingDelay = 0);
    /// For a time-out. While a crash is being handled, the answer to that one serves.
    void HandleContinue();

    bool IsHandlingCrash() const { return isHandlingCrash_; }
    CrashContext CurrentCrashContext() const { return currentCrashContext_; }

private:
    static bool CanEndGame(CrashContext crashContext);
    void EndGameWith(std::string_view message);

    bool isHandlingCrash_ = false;
    CrashContext currentCrashContext_ = CrashContext::RegularCrash;
};

}  // namespace game
