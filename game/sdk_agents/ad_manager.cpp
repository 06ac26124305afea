/*
 * Turns events of the store, scenes, windows and play session into ad calls on the Quorix facade.
 * InitStatic hooks the video relays and the touch counting; Init seeds the rate date, applies a
 * past purchase and, if ShowAdsCheck allows ads at that moment, hooks the remaining handlers. From
 * then on a loaded level blocks ads, while the end of the game or the opening pause menu lifts the
 * block. Handlers may ask for the end-screen banner freely, since ShowProperBannerIfPossible
 * checks the state itself.
 */
#include "game/sdk_agents/ad_manager.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/settings/pref_names.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/game_state_agent.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/game_manager.h"
#include "game/ui/touch/drag_observer.h"
#include "game/ui/visibility/show_in_mode.h"
#include "game/ui/widgets/dimm_manager.h"
#include "platform/core/text.h"
#include "platform/reflect/register.h"
#include "platform/services/device.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

constexpr std::string_view kEndScreenBanner = "END_SCREEN";
constexpr std::string_view kDatePattern = "yyyy-MM-dd HH:mm:ss";

std::string LastRateMeDateKey() { return std::string(EnumName(PrefNames::LastRateMeDate)); }

bool IsTournament() {
    return GameSettings::Instance().levelSettings.GetGameplayType() == GameplayType::AsyncMultiplayerTournament;
}

}  // namespace

const std::vector<std::string>& AdManagerData::adLockingIAP() {
    static const std::vector<std::string> items = {"iap_deluxe", "iap_no_ads"};
    return items;
}

const std::vector<std::string>& AdManagerData::bannerBlockingMenus() {
    static const std::vector<std::string> menus = {"Map", "Shop", "GameMode", "Shop_Currency", "Levels"};
    return menus;
}

AdManager& AdManager::Instance() {
    static RunLocal<AdManager> instance;
    return *instance;
}

// ---- Start-up

void AdManager::InitStatic() {
    AdManager& self = Instance();
    if (std::exchange(self.staticHooked_, true)) return;
    sdk::Quorix::VideoWatchedWithSuccessEvent->Subscribe(&self, [] { OnVideAdWatchingSuccess(); });
    sdk::Quorix::FailWhileWathchingVideoEvent->Subscribe(&self, [] { OnVideAdWatchingFailure(); });
    sdk::Quorix::VideoWatchingCancelledEvent->Subscribe(&self, [] { OnVideoAdWatchingCancel(); });
    sdk::Quorix::EnableAllTouchesEvent->Subscribe(&self, [] {
        // Held at 0, so an enable without a matching disable can't push the count to -1 and make
        // the next disable read as 0, which SdkHoldsTouches takes for free touches.
        Instance().sdkTouchBlocks_ = Max(0, Instance().sdkTouchBlocks_ - 1);
        DragObserver::SetBlockTouches(false);
    });
    sdk::Quorix::DisableAllTouchesEvent->Subscribe(&self, [] {
        ++Instance().sdkTouchBlocks_;
        DragObserver::SetBlockTouches(true);
    });
    // The dimmers free every touch when a scene load starts; an ad that opened during the loading screen still
    // covers the new scene.
    KalderSceneManager::LoadSceneFinished->Subscribe(&self, [](const std::string&) {
        if (!DimmManager::Instance()) return;
        // One block for each disable still open, to match the single SetBlockTouches(false) that
        // each later enable event sends.
        for (int i = 0; i < Instance().sdkTouchBlocks_; ++i) DragObserver::SetBlockTouches(true);
    });
}

void AdManager::Init() {
    AdManager& self = Instance();
    // The flag is set before the ads check further down, so an Init that stops there isn't retried
    // by a later call.
    if (std::exchange(self.initialized_, true)) return;
    // The first launch counts as the last offer. Without a stored date CanShowRateThisApp returns
    // false and writes nothing, so the interval would not begin.
    if (RemotePrefsAgent::GetString(LastRateMeDateKey()).empty())
        RemotePrefsAgent::SetString(LastRateMeDateKey(), Calendar::Now().Format(kDatePattern));
    TryBlockAdsAfterInappPurchase();
    // The store tells what was bought only once it has started, which may be after this: a player who removed the
    // ads must not meet the return-from-background ad or a banner after a relaunch.
    StoreManager::Instance().StoreInitialized.Subscribe(&self, [] {
        if (!IsAdBlockingInappPurchased()) return;
        TryBlockAdsAfterInappPurchase();
        sdk::Quorix::HideBanner();
    });
    if (!ShowAdsCheck()) return;

    sdk::Quorix::BackFromBackgroundEvent->Subscribe(&self, &AdManager::HandleBackFromBackground);
    sdk::Quorix::AdFailEvent->Subscribe(&self, [] { OnFullscreenAdFailure(); });
    sdk::Quorix::EndOfAdEvent->Subscribe(&self, [] { OnFullscreenAdEnded(); });
    // The event of a scene that has already loaded won't reach the subscription below, so its
    // rules are applied by hand.
    self.HandleLoadSceneFinished(KalderSceneManager::CurrentSceneName());
    KalderSceneManager::LoadSceneFinished->Subscribe(&self, &AdManager::HandleLoadSceneFinished);
    // Must come before InitGameManager, which blocks ads again if a level is already loaded; the
    // other way round this call would lift that block.
    UnblockAllAds();
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(
        &self, &AdManager::HandleStoreManagerInstanceInAppPurchuaseSuccess);
    MenuManager& menus = MenuManager::Instance();
    menus.MenuOpened.Subscribe(&self, &AdManager::HandleMenuOpened);
    menus.MenuOpen.Subscribe(&self, &AdManager::HandleMenuOpen);
    menus.MenuClose.Subscribe(&self, &AdManager::HandleMenuClose);
    menus.MenuClosed.Subscribe(&self, &AdManager::HandleMenuClosed);
    self.InitGameManager();
    GameManager::InstanceInit->Subscribe(&self, &AdManager::InitGameManager);
    CacheAllFullScreenAds();
}

void AdManager::TryBlockAdsAfterInappPurchase() {
    // A closed gate switches the return-from-background ad off for good, also when only a tournament level closed it.
    if (!ShowAdsCheck()) sdk::Quorix::SetIsBackgroundAdActive(false);
    // The two tests differ: a tournament session without a purchase stops the background ad above
    // but leaves this block off.
    if (IsAdBlockingInappPurchased()) sdk::Quorix::BlockAdsAfterBuyingInapp();
}

// One request per variant fills the cache at the start; ShowCachedFullScreenAdWithVariant later
// renews the one it uses.
void AdManager::CacheAllFullScreenAds() {
    for (const FullScreenVariant variant :
         {FullScreenVariant::DEFAULT, FullScreenVariant::BACK_TO_MAINMENU, FullScreenVariant::GAME_START,
          FullScreenVariant::ON_PAUSE, FullScreenVariant::FROM_BACKGROUND, FullScreenVariant::CROSS_PROMO})
        CacheFullScreenAd(std::string(EnumName(variant)));
}

// ---- Gate

bool AdManager::ShowAdsCheck() {
    // The gameplay type counts only while a session exists, so a tournament choice left in the
    // settings doesn't close the gate without one.
    if (GameManager::Instance() && IsTournament()) return false;
    return !IsAdBlockingInappPurchased();
}

bool AdManager::IsAdBlockingInappPurchased() {
    for (const std::string& item : AdManagerData::adLockingIAP())
        if (StoreManager::Instance().ItemRealPurchuaseCheck(item, false)) return true;
    return false;
}

// ---- Operations

void AdManager::UnblockAllAds() { sdk::Quorix::UnlockAllAds(); }

void AdManager::BlockAllAds() {
    HideBanner();
    sdk::Quorix::BlockAllAds();
}

void AdManager::HideBanner() { sdk::Quorix::HideBanner(); }

void AdManager::ShowBanner() {
    if (ShowAdsCheck()) sdk::Quorix::ShowBanner(sdk::BannerPosition::bottom_center);
}

void AdManager::ShowBannerWithVariant(const std::string& variant) {
    if (ShowAdsCheck()) sdk::Quorix::ShowBannerWithVariant(variant, sdk::BannerPosition::bottom_center);
}

// Leaves silently at the first condition that fails, and ShowBannerWithVariant applies the ads
// check last. Callers use it after a change that might make the banner due.
void AdManager::ShowProperBannerIfPossible() {
    if (GameSettings::Instance().levelSettings.GetGameplayType() != GameplayType::SinglePlayer) return;
    if (!KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName())) return;
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || session->GetGameState() != GameState::EndGameScreen) return;
    if (!NoBannerBlockingMenuOpen()) return;
    ShowBannerWithVariant(std::string(kEndScreenBanner));
}

bool AdManager::NoBannerBlockingMenuOpen() {
    const Ref<MenuWindow> current = MenuManager::Instance().CurrentMenu();
    return !current || !IsBannerBlockingMenu(current->Name());
}

bool AdManager::IsBannerBlockingMenu(std::string_view windowName) {
    const auto& menus = AdManagerData::bannerBlockingMenus();
    return std::find(menus.begin(), menus.end(), windowName) != menus.end();
}

void AdManager::ShowFullScreen() {
    if (ShowAdsCheck()) sdk::Quorix::ShowAdIfPossible();
}

void AdManager::ShowFullScreen(const std::string& variant, bool alwaysShow) {
    if (ShowAdsCheck()) sdk::Quorix::ShowAdWithVariant(variant, alwaysShow);
}

void AdManager::CacheFullScreenAd(const std::string& variant) { sdk::Quorix::CacheAdWithVariant(variant); }

void AdManager::ShowCachedFullScreenAdWithVariant(const std::string& variant) {
    sdk::Quorix::ShowCachedAdWithVariant(variant);
    sdk::Quorix::CacheAdWithVariant(variant);
}

void AdManager::ShowVideoAd(const std::string& variant) { sdk::Quorix::ShowVideoForCoin(variant, true); }

void AdManager::ShowMoreGames() {
    if (!HasInternet()) {
        sdk::Quorix::ShowPopup("Feature Unavailable", "Internet access requires for this feature to work", "OK");
        return;
    }
    sdk::Quorix::ShowMoreGames();
    OnMoreGamesOpen();
}

bool AdManager::IsMoreGamesAvailable() {
    return sdk::Quorix::IsFunctionalityEnableInReview(sdk::QXFunctionality::more_games);
}

bool AdManager::HasInternet() { return Device::IsOnline(); }

// More than a query: a true answer stores the present time as the last offer, so with the default
// interval a second call right after returns false. Ask only when the offer will follow at once.
bool AdManager::CanShowRateThisApp() {
    const bool allowed = sdk::Quorix::CanShowRateThisApp();
    Log::Info("CanShowRateThisApp {}", ToText(allowed));
    if (!allowed) return false;
    const std::string stored = RemotePrefsAgent::GetString(LastRateMeDateKey());
    if (stored.empty()) return false;
    const DateTime now = Calendar::Now();
    const std::optional<DateTime> last = DateTime::TryParse(stored, kDatePattern);
    if (!last) {
        // A value that no longer reads as a date starts the interval afresh.
        RemotePrefsAgent::SetString(LastRateMeDateKey(), now.Format(kDatePattern));
        return false;
    }
    const float interval =
        QuorixUtil::GetRemoteParameterFloat(RemoteParamName::RATE_THIS_APP_FROM_BACKGROUND_INTERVAL, 1);
    // The comparison is in days, with 1 as the fallback interval: 12 hours give 0.5 and no offer,
    // 36 hours give 1.5 and an offer.
    if ((now - *last).TotalHours() / 24 < interval) return false;
    RemotePrefsAgent::SetString(LastRateMeDateKey(), now.Format(kDatePattern));
    return true;
}

// ---- Rules

void AdManager::HandleLoadSceneFinished(const std::string& sceneName) {
    // Asks for the current and previous scene instead of the name passed in, so the ad belongs to
    // the way back from a level and not to a garage reached from elsewhere.
    if (KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GarageSceneName()) &&
        KalderSceneManager::PreviousSceneEquals(KalderSceneManager::GameSceneName()))
        ShowCachedFullScreenAdWithVariant(std::string(EnumName(FullScreenVariant::BACK_TO_MAINMENU)));
    if (KalderSceneManager::SceneEquals(sceneName, KalderSceneManager::MenuSceneName())) ShowProperBannerIfPossible();
}

void AdManager::HandleMenuOpen(MenuWindow& window) {
    if (window.Name() == "PauseMenu" && MenuManager::Instance().WindowsInCycle() == 0) {
        // The level's block is still in force here and must be lifted before the pause ad is asked
        // for; HandleMenuClose sets it again under the same condition.
        UnblockAllAds();
        ShowCachedFullScreenAdWithVariant(std::string(EnumName(FullScreenVariant::ON_PAUSE)));
    }
    if (IsBannerBlockingMenu(window.Name())) HideBanner();
}

void AdManager::HandleMenuOpened(MenuWindow& window) {
    if (window.Name() == "Loading") HideBanner();
}

void AdManager::HandleMenuClose(MenuWindow& window) {
    if (window.Name() == "PauseMenu" && MenuManager::Instance().WindowsInCycle() == 0) BlockAllAds();
}

void AdManager::HandleMenuClosed(MenuWindow& window) {
    // While the promoted app is showing it holds the banner's place, so closing a window mustn't
    // bring up the normal banner as well.
    const Ref<ShowInMode> promoted = ShowInMode::Instance();
    if (IsBannerBlockingMenu(window.Name()) && !(promoted && promoted->isShowing)) ShowProperBannerIfPossible();
}

void AdManager::InitGameManager() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!ShowAdsCheck() || !session) return;
    session->LevelLoaded.SubscribeUnique(this, &AdManager::HandleLevelLoaded);
    session->GameFinished.SubscribeUnique(this, &AdManager::HandleGameFinished);
    // A level that loaded before this subscription won't reach HandleLevelLoaded, so its block is
    // set here.
    if (session->IsLevelLoaded()) BlockAllAds();
}

void AdManager::HandleLevelLoaded() { BlockAllAds(); }

void AdManager::HandleGameFinished() {
    // Lifts the block from HandleLevelLoaded first, or the banner asked for next would meet it.
    UnblockAllAds();
    ShowInMode::Instance() ? ShowCustomOrNormalBanner() : ShowProperBannerIfPossible();
}

void AdManager::ShowCustomOrNormalBanner() {
    if (!ShowAdsCheck()) return;
    if (!InstalledAppsBase::Instance().NotInstalledIDs().empty()) {
        const std::string key =
            "PLAYS_INTERVAL_PER_MODE_" + std::string(EnumName(GameSettings::Instance().levelSettings.GetGameMode()));
        // Plays are counted per game mode, and only while an app is missing. With an interval of
        // 3, counts 1 and 2 fall through to the normal banner; the third play resets the count to
        // 0 and shows the promoted app.
        const int count = RemotePrefsAgent::GetInt(key) + 1;
        RemotePrefsAgent::SetInt(key, count);
        // A parameter that isn't a number skips this branch: the raised count stays stored and the
        // normal banner is tried.
        if (const auto interval = TryParseInt(QuorixUtil::GetRemoteParameter("CUSTOM_BANNER_INTERVAL"))) {
            if (count >= *interval) {
                RemotePrefsAgent::SetInt(key, 0);
                if (const Ref<ShowInMode> promoted = ShowInMode::Instance()) promoted->ShowElement();
                return;
            }
            Log::Info("{}:{}", *interval, count);
        }
    }
    ShowProperBannerIfPossible();
}

void AdManager::HandleBackFromBackground() {
    if (const Ref<DragObserver> touches = DragObserver::Instance()) touches->EndAllTouches();
    ShowProperBannerIfPossible();
    // The banner above doesn't depend on this switch; the rate offer below does, and it is off by
    // default.
    if (!QuorixUtil::GetRemoteParamBool(RemoteParamName::ENABLE_DEFAULT_BACKGROUND_BEHAVIOUR, false)) return;
    const auto inStartedGame = [] {
        const Ref<GameManager> session = GameManager::Instance();
        return KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName()) && session &&
               session->IsGameStarted();
    };
    // Lifts the driving block around the rate offer and sets it again straight after. The state is
    // read anew for the second test rather than kept from the first.
    if (inStartedGame()) UnblockAllAds();
    if (CanShowRateThisApp()) sdk::Quorix::ShowRateThisApp();
    if (inStartedGame()) BlockAllAds();
}

void AdManager::HandleStoreManagerInstanceInAppPurchuaseSuccess(const std::string& /*itemId*/) {
    TryBlockAdsAfterInappPurchase();
    sdk::Quorix::HideBanner();
}

// These names are the variant texts sent to the SDK, so renaming a member changes the variant
// asked for. A new one also needs a place in CacheAllFullScreenAds.
REGISTER_ENUM(AdManager::FullScreenVariant, DEFAULT, BACK_TO_MAINMENU, GAME_START, ON_PAUSE, FROM_BACKGROUND,
              CROSS_PROMO);

}  // namespace game
