/*
 * Runs a countdown for the window named in menuWindowName and releases a button when its time has
 * passed. The menu manager's events drive it in order: the progress is reset as the window starts
 * to open, played once it is open, and stopped as it closes. Purchases, videos and the app's own
 * pause halt it in between, with pausedByEvent_ deciding which of them may resume it.
 */
#include "game/menus/stack/menu_window_timer.h"

#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/video_ad_request.h"
#include "game/ui/controls/button.h"
#include "game/ui/widgets/progress_bars.h"

namespace game {

void MenuWindowTimer::OnCreate() {
    // With no progress widget nothing is subscribed, so the menu handlers can use roundProgress
    // unchecked. OnApplicationPause does not depend on a subscription, which is why IsRunning
    // tests for null itself.
    if (!roundProgress) return;
    MenuManager& menus = MenuManager::Instance();
    menus.MenuOpen.Subscribe(this, &MenuWindowTimer::HandleMenuOpen);
    menus.MenuOpened.Subscribe(this, &MenuWindowTimer::HandleMenuOpened);
    menus.MenuClose.Subscribe(this, &MenuWindowTimer::HandleMenuClose);
    roundProgress->TimePassed.Subscribe(this, [this] { menuTimeoutButton->Release(); });
    VideoAdRequest::VideoAdCycleStarted->Subscribe(this, [this](VideoAdRequest::VideoAdVariant) { PauseOnEvent(); });
    StoreManager& store = StoreManager::Instance();
    store.InAppPurchuaseStarted.Subscribe(this, [this](const std::string&) { PauseOnEvent(); });
    store.InAppPurchuaseStoreKitStarted.Subscribe(this, [this](const std::string&) { PauseOnEvent(); });
    store.InAppPurchuaseFail.Subscribe(this, [this](const std::string&) { UnPauseOnEvent(); });
}

void MenuWindowTimer::HandleMenuOpen(MenuWindow& window) {
    if (window.Name() == menuWindowName) roundProgress->ResetProgress();
}

void MenuWindowTimer::HandleMenuOpened(MenuWindow& window) {
    if (window.Name() != menuWindowName) return;
    // A pause left over from the last opening would otherwise make PauseOnEvent return early this
    // time.
    pausedByEvent_ = false;
    roundProgress->PlayProgress(QuorixUtil::GetRemoteParameterFloat(remoteTimeLimitKey, defaultMenuTimeLimit));
}

void MenuWindowTimer::HandleMenuClose(MenuWindow& window) {
    if (window.Name() == menuWindowName) roundProgress->StopProgress();
}

void MenuWindowTimer::PauseOnEvent() {
    // One purchase can raise both of the started events; the second finds the flag set and changes
    // nothing.
    if (pausedByEvent_ || !IsRunning()) return;
    Log::Info("PAUSE ON EVENT");
    SetPaused(true);
    pausedByEvent_ = true;
}

void MenuWindowTimer::UnPauseOnEvent() {
    if (!pausedByEvent_ || !IsRunning()) return;
    Log::Info("UN PAUSE ON EVENT");
    SetPaused(false);
    pausedByEvent_ = false;
}

void MenuWindowTimer::OnApplicationPause(bool paused) {
    const auto window = MenuManager::Instance().GetMenu(menuWindowName);
    // The flag is tested for pausing and resuming alike, so returning to the app does not restart
    // a countdown that a purchase or video has halted.
    if (!pausedByEvent_ && IsRunning() && window && window->CurrentMenuState() == MenuState::Open) SetPaused(paused);
}

void MenuWindowTimer::SetPaused(bool paused) {
    paused ? roundProgress->PauseProgress() : roundProgress->UnPauseProgress();
}

bool MenuWindowTimer::IsRunning() const { return roundProgress && roundProgress->IsRunning(); }

REGISTER(MenuWindowTimer, Component) {
    FIELDS(menuWindowName, menuTimeoutButton, roundProgress, defaultMenuTimeLimit, remoteTimeLimitKey);
}

}  // namespace game
