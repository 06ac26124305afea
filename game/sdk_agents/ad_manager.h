#pragma once

#include "platform/engine.h"

namespace game {

class MenuWindow;

/// The game's advertising policy over the SDK: when interstitials are cached and shown and under which variant, when
/// the end-screen banner shows, and that ads stay blocked while the player drives. Players who own an ad-removing item,
/// and tournament levels, get no interstitial and no banner; rewarded video works for everyone.
class AdManager : public Referable {
public:
    /// The interstitial variants. The member's name is the variant text that the SDK gets.
    enum class FullScreenVariant { DEFAULT, BACK_TO_MAINMENU, GAME_START, ON_PAUSE, FROM_BACKGROUND, CROSS_PROMO };

    // The SDK's outcomes, passed on.
    static inline StaticEvent<> VideoAdWatchingSuccess;
    static inline StaticEvent<> VideoAdWatchingCancel;
    static inline StaticEvent<> VideoAdWatchingFailure;
    static inline StaticEvent<> FullscreenAdEnded;
    static inline StaticEvent<> FullscreenAdFailure;
    /// The SDK has been asked for its more-games window.
    static inline StaticEvent<> MoreGamesOpen;

    /// Before the SDK starts: the video relays and the touch switches, which stand for the whole run.
    static void InitStatic();
    /// Once the SDK is ready. With ads not allowed now, it follows nothing further in this run.
    static void Init();
    /// An ad of the SDK covers the game and has taken its touches.
    static bool SdkHoldsTouches() { return Instance().sdkTouchBlocks_ > 0; }

    /// May the game show ads now.
    static bool ShowAdsCheck();
    static bool IsAdBlockingInappPurchased();

    static void UnblockAllAds();
    static void BlockAllAds();
    static void HideBanner();
    static void ShowBanner();
    static void ShowBannerWithVariant(const std::string& variant);
    /// The end-screen banner, when a single-player level of the game scene is on its end screen under no
    /// banner-blocking window.
    static void ShowProperBannerIfPossible();
    /// At the end of a play: every `CUSTOM_BANNER_INTERVAL` plays of a mode the scene's promoted app takes the banner's
    /// place, while some of the maker's apps are missing on the device.
    static void ShowCustomOrNormalBanner();
    static bool NoBannerBlockingMenuOpen();
    static bool IsBannerBlockingMenu(std::string_view windowName);

    static void ShowFullScreen();
    static void ShowFullScreen(const std::string& variant, bool alwaysShow = false);
    static void CacheFullScreenAd(const std::string& variant);
    /// Not gated: whoever asks has checked. The cache is refilled at once.
    static void ShowCachedFullScreenAdWithVariant(const std::string& variant);
    /// Plays also while other ads are blocked, and for players without ads.
    static void ShowVideoAd(const std::string& variant);
    static void ShowMoreGames();
    static bool IsMoreGamesAvailable();
    static bool HasInternet();

    /// A rate offer is due: the SDK allows one and the interval has passed since the last.
    static bool CanShowRateThisApp();

private:
    static AdManager& Instance();

    static void TryBlockAdsAfterInappPurchase();
    static void CacheAllFullScreenAds();

    void HandleLoadSceneFinished(const std::string& sceneName);
    void HandleMenuOpen(MenuWindow& window);
    void HandleMenuOpened(MenuWindow& window);
    void HandleMenuClose(MenuWindow& window);
    void HandleMenuClosed(MenuWindow& window);
    void InitGameManager();
    void HandleLevelLoaded();
    void HandleGameFinished();
    void HandleBackFromBackground();
    void HandleStoreManagerInstanceInAppPurchuaseSuccess(const std::string& itemId);

    static void OnVideAdWatchingSuccess() { VideoAdWatchingSuccess->Raise(); }
    static void OnVideoAdWatchingCancel() { VideoAdWatchingCancel->Raise(); }
    static void OnVideAdWatchingFailure() { VideoAdWatchingFailure->Raise(); }
    static void OnFullscreenAdEnded() { FullscreenAdEnded->Raise(); }
    static void OnFullscreenAdFailure() { FullscreenAdFailure->Raise(); }
    static void OnMoreGamesOpen() { MoreGamesOpen->Raise(); }

    bool staticHooked_ = false;
    int sdkTouchBlocks_ = 0;  ///< How often the SDK has taken the game's touches for an ad on screen.
    bool initialized_ = false;
};

/// The policy's fixed tables.
struct AdManagerData {
    /// Owning one of these removes ads.
    static const std::vector<std::string>& adLockingIAP();
    /// No banner shows under these windows.
    static const std::vector<std::string>& bannerBlockingMenus();
};

}  // namespace game
