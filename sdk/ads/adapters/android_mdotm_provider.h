#pragma once

#include "platform/services/ad_networks.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// The plug-in's banner sizes and places, by its numbers.
enum class MdotMBanner { Size_320x50 = 1, Size_728x90 = 6 };
enum class MdotMAdLocation {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6
};

/// MdotM's plug-in: its calls.
class MdotMAndroid {
public:
    static void init(const std::string& appKey, int refreshSeconds, bool testMode, bool caching,
                     std::function<void(platform::IMdotM::News)> listener);
    static void requestInterstitialAd();
    static void showInterstitialAd();
    static void createBanner(MdotMBanner size, MdotMAdLocation location);
    static void destroyBanner();
};

/// The plug-in's news, as events, on the object "MdotMManager".
class MdotMAndroidManager : public Component {
public:
    Event<> adWillLeaveApplicationEvent;
    Event<> onReceiveInterstitialAdEvent;
    Event<> onReceiveInterstitialAdErrorEvent;
    Event<> onReceiveBannerAdErrorEvent;
    Event<> onReceiveClickInBannerAdEvent;

    void Hear(platform::IMdotM::News news);
};

/// MdotM: interstitials loaded on request and shown as soon as they arrive, and banners at six places. The network
/// tells of no closed interstitial, so the game's return from it ends the ad.
class AndroidMdotMProvider : public Component,
                             public IProvider,
                             public IAdsProvider,
                             public IBannerProvider,
                             public ReportedInterstitialTracking {
public:
    static constexpr const char* kTag = "MM";
    /// The name in its interstitial reports.
    static constexpr const char* kReportName = "MdotM";
    /// The stored setting that marks the first start after the install.
    static constexpr const char* kInstallMarker = "MdotM_install";

    /// `ids`: the app key.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return isAdShow; }
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string& variant) override { return ShowAd(variant); }

    bool IsBannerShowed() const override { return isBannerShow; }
    bool ShowBanner(BannerPosition position) override;
    bool HideBanner() override;

    static MdotMBanner BannerSizeFor(int width, int height);

private:
    void OnApplicationPause(bool paused) override;

    void AdClicked();
    void SuccessfullLoadInterestitial();
    void FailToLoadInterestitial();
    void ShowBannerFail();
    void ClickBanner();

    bool started_ = false;
    bool isAdShow = false;
    bool isBannerShow = false;
    bool leftForAd_ = false;  ///< The shown interstitial sent the game to the background.
};

}  // namespace sdk
