/*
 * Opens the SDK's more-games window on request and turns its closed and failed signals into the
 * provider's ad events. `Initialize` has to run first, as it connects those signals.
 * `ShowMoreGames` then sets `isMoreGamesShowed`, has touches disabled and opens the window. Either
 * signal leads to `EndAtEndOfFrame`, which has touches enabled again, reports the outcome and
 * clears the flag for the next request.
 */
#include "sdk/ads/yarvo_more_games_provider.h"

#include "sdk/crosspromo/yarvo_more_games_window_manager.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

namespace {

RunLocal<Ref<YMMoreGamesProvider>> instance;

void Debug(std::string_view text, LogCaller caller = {}) {
    if (KVLogger::DEBUG()) KVLogger::Info(text, caller);
}

}  // namespace

Ref<YMMoreGamesProvider> YMMoreGamesProvider::Instance() { return *instance; }

bool YMMoreGamesProvider::IsShowed() {
    // With no provider the window is not even looked up, and the answer is false.
    const Ref<YarvoMoreGamesWindowManager> window = Instance() ? YarvoMoreGamesWindowManager::Instance() : nullptr;
    return window && window->IsOpen();
}

void YMMoreGamesProvider::EndOfMoreGames() {
    if (const Ref<YMMoreGamesProvider> provider = Instance()) {
        provider->EndOfAdEvent.Raise();
        provider->isMoreGamesShowed = false;
    }
}

void YMMoreGamesProvider::Initialize(Ref<Object> parent, const StringList& /*ids*/) {
    *instance = Ref<YMMoreGamesProvider>(this);
    Debug("Start YarvoMedia More Games Initialization");
    if (parent) Owner().SetParent(parent);
    // The signals are connected only if the window exists by now.
    if (const Ref<YarvoMoreGamesWindowManager> window = YarvoMoreGamesWindowManager::Instance()) {
        window->Initialize(parent);
        window->MoreGamesClosed.Subscribe(this, &YMMoreGamesProvider::OnWindowClosed);
        window->MoreGamesFailed.Subscribe(this, &YMMoreGamesProvider::OnWindowFailed);
    }
    Debug("End YarvoMedia More Games Initialization");
}

bool YMMoreGamesProvider::ShowMoreGames(const std::string& variant) {
    const Ref<YarvoMoreGamesWindowManager> window = YarvoMoreGamesWindowManager::Instance();
    // The window takes a while to open: a request meanwhile finds it shown already.
    if (!window || isMoreGamesShowed || window->IsOpen()) {
        Debug("Unable ShowMoreGames - already shown!", this);
        return false;
    }
    Debug("ShowMoreGames variant: " + variant, this);
    // The flag is set before the event and the opening, so a handler that asks `IsAdShowed`
    // already gets true, and a second request made from it is refused.
    isMoreGamesShowed = true;
    TouchesDisableEvent.Raise();
    window->ShowMoreGames();
    return true;
}

void YMMoreGamesProvider::OnWindowClosed() { StartRoutine(EndAtEndOfFrame(false)); }

void YMMoreGamesProvider::OnWindowFailed() {
    Debug("Failed to ShowMoreGames");
    StartRoutine(EndAtEndOfFrame(true));
}

void YMMoreGamesProvider::OnAdFail() {
    if (KVLogger::DEBUG()) Log::Warning("Error while showing Our More Games");
    AdFailEvent.Raise();
}

// Waiting for the end of the frame keeps touches disabled for the rest of the frame in which the
// window closes.
Routine YMMoreGamesProvider::EndAtEndOfFrame(bool failed) {
    co_await EndOfFrame();
    TouchesEnableEvent.Raise();
    if (failed) {
        OnAdFail();
    } else {
        EndOfAdEvent.Raise();
    }
    // Cleared after the events: a handler that calls `ShowMoreGames` straight from one of them is
    // still refused and has to ask later.
    isMoreGamesShowed = false;
}

REGISTER(YMMoreGamesProvider, Component) {}

}  // namespace sdk
