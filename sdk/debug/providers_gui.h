/*
 * Holds the state behind a provider test panel in one component: the providers by name, what is
 * cached, the banner on show and whether an ad is up. Two separate switches govern it, the
 * component's enabled state and `hidden`. TesterGUI adds it disabled, enables it when the tester
 * screen opens, and calls ShowProvidersGUI only when the list is chosen. The styles are kept
 * between frames and marked stale through RefreshGUINow.
 */
#pragma once

#include <map>
#include <memory>
#include <set>

#include "platform/debug_gui/gui_style.h"
#include "platform/engine.h"
#include "platform/render/screen.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {

// Names are enough here, because the class holds these types only through Ref, shared_ptr and
// references.
class IProvider;
class QXProvidersManager;
struct QXProvider;

/// The tester screen's list of the SDK's providers: whether each runs and is enabled, and buttons that cache and show
/// one provider's interstitial, banner or video directly, past the mediation. It also shows the raw provider table of
/// a platform's build.
class ProvidersGUI : public Component {
public:
    static constexpr const char* ProviderColumnTitle = "Provider";
    static constexpr const char* InitializedColumnTitle = "Initialized";
    static constexpr const char* AvailableColumnTitle = "Available";
    static constexpr const char* TestShowColumnTitle = "TEST SHOW (BETA)";
    static constexpr const char* version = "2.9.0";

    std::string adVariant = "TesterGUI";

    void ShowProvidersGUI();
    void HideProvidersGUI();
    void Initialize();
    void RefreshProviders();
    void LoadProvidersConfig(PlatformEnum plistPlatform);
    // Nothing is redrawn or reloaded by this call; it only marks the styles as out of date.
    // TesterGUI uses it after a change of screen size and each time it opens the list.
    void RefreshGUINow() { stylesInitialized = false; }
    // Switches the component itself and leaves `hidden` alone, so an enabled panel can still be
    // hidden.
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    bool IsHidden() const { return hidden; }
    bool IsInitialized() const { return initialized; }
    bool AdIsCurrentlyDisplayed() const { return adIsCurrentlyDisplayed; }
    bool ShowsProvidersConfig() const { return showProvidersConfig; }
    // Hands out the live map and not a copy, so a caller should not hold iterators across anything
    // that refills it.
    const std::map<std::string, Ref<IProvider>>& Providers() const { return providers; }
    /// Shows one kind of ad of a running provider; a failure pops up why.
    bool ShowAd(const std::string& providerName, IProvider& provider, QXAdType adType);
    void RefreshCachedStatus();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDebugGui() override;

    bool GetProvidersManager();
    bool GetProviders();
    void InitializeStyles();
    void DisplayNotInitializedText();
    void DisplayProvidersConfig();
    void DisplayProvidersList();
    void DisplayTestButtons(const std::string& tag, IProvider& provider);
    void DisplayRightButtons();
    void CacheAd(const std::string& tag, IProvider& provider);
    void HideBanner();
    void EnableAllTouches();
    void EndOfAd();
    // Success and failure both end the ad, so each clears the same flag; the number passed on
    // success is ignored.
    void VideoWatchingSuccess(int) { adIsCurrentlyDisplayed = false; }
    void VideoWatchingFailed() { adIsCurrentlyDisplayed = false; }
    void BackFromBackground();

    bool initialized = false;
    bool stylesInitialized = false;
    bool hidden = true;
    bool showProvidersConfig = false;
    bool adIsCurrentlyDisplayed = false;
    bool refreshCachedStatus = false;
    std::string bannerShown;
    float cacheRefreshInterval = 2;
    float lastCacheRefreshTime = 0;
    int guiStartHeight = 0, guiWidth = 0, guiHeight = 0, fieldHeight = 0, labelWidth = 0;
    Ref<QXProvidersManager> providersManager;
    std::map<std::string, Ref<IProvider>> providers;
    std::map<std::string, std::shared_ptr<QXProvider>> providersData;
    std::set<std::string> cachedAds, availableVideoProviders;
    Vector2 scrollPosition;
    std::string providersConfigText;
    ScreenOrientation orientation{};
    GuiStyle guiStyleBox, guiStyleButton, guiStyleHeader, guiStyleFieldProvider, guiStyleFieldInitializedT,
        guiStyleFieldInitializedF, guiStyleFieldAvailableT, guiStyleFieldAvailableF, guiStyleTextArea,
        guiStyleVerticalScrollBar;
};

}  // namespace sdk
