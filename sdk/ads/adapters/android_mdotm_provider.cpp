/*
 * Shows MdotM interstitials and banners and passes the network's news on as ad events. The
 * listener given to init hands each piece of news to MdotMAndroidManager::Hear, and the provider
 * subscribes to the events raised there. ShowAd only requests an interstitial, which is shown as
 * soon as it is received. Its end is worked out from the application's pause and return, so
 * isAdShow and leftForAd_ have to be kept in step.
 */
#include "sdk/ads/adapters/android_mdotm_provider.h"

#include "platform/render/screen.h"
#include "platform/services/service.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

using News = platform::IMdotM::News;

/// Seconds between the network's banner refreshes.
constexpr int kRefreshSeconds = 30;

platform::IMdotM& Network() { return Service<platform::IMdotM>::Get(); }

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

}  // namespace

void MdotMAndroid::init(const std::string& appKey, int refreshSeconds, bool testMode, bool caching,
                        std::function<void(News)> listener) {
    Network().Init(appKey, refreshSeconds, testMode, caching, std::move(listener));
}
void MdotMAndroid::requestInterstitialAd() { Network().RequestInterstitialAd(); }
void MdotMAndroid::showInterstitialAd() { Network().ShowInterstitialAd(); }
void MdotMAndroid::createBanner(MdotMBanner size, MdotMAdLocation location) {
    // The enum values travel as plain numbers, so renumbering either enum changes what the network
    // is asked for.
    Network().CreateBanner(static_cast<int>(size), static_cast<int>(location));
}
void MdotMAndroid::destroyBanner() { Network().DestroyBanner(); }

void MdotMAndroidManager::Hear(News news) {
    switch (news) {
        case News::adWillLeaveApplication: return adWillLeaveApplicationEvent.Raise();
        case News::interstitialReceived: return onReceiveInterstitialAdEvent.Raise();
        case News::interstitialError: return onReceiveInterstitialAdErrorEvent.Raise();
        case News::bannerError: return onReceiveBannerAdErrorEvent.Raise();
        case News::bannerClicked: return onReceiveClickInBannerAdEvent.Raise();
    }
}

void AndroidMdotMProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Debug("[QX] [MM] Start MdotM Initialization");
    if (parent) Owner().SetParent(parent);
    // Without an id nothing is created and started_ stays false, so ShowAd returns false and no
    // banner is requested.
    if (!HasIds("AndroidMdotMProvider", ids, 1)) return;
    MdotMAndroidManager& manager = Object::Create("MdotMManager").Add<MdotMAndroidManager>();
    if (parent) manager.Owner().SetParent(parent);
    const Ref<MdotMAndroidManager> listener(&manager);
    // The listener holds a Ref and tests it, because the network may call after the manager has
    // gone. KVLogger::DEBUG() is passed as the test mode, so debug logging and test mode go
    // together.
    MdotMAndroid::init(ids[0], kRefreshSeconds, KVLogger::DEBUG(), true, [listener](News news) {
        if (listener) listener->Hear(news);
    });
    if (!StoredSettings::Has(kInstallMarker) && !Quorix::GetLocalParameter("MdotM_mail").empty()) {
        Debug("Install Tracking");
        StoredSettings::SetText(kInstallMarker, "cos");
    }
    manager.adWillLeaveApplicationEvent.Subscribe(this, &AndroidMdotMProvider::AdClicked);
    manager.onReceiveInterstitialAdEvent.Subscribe(this, &AndroidMdotMProvider::SuccessfullLoadInterestitial);
    manager.onReceiveInterstitialAdErrorEvent.Subscribe(this, &AndroidMdotMProvider::FailToLoadInterestitial);
    manager.onReceiveBannerAdErrorEvent.Subscribe(this, &AndroidMdotMProvider::ShowBannerFail);
    manager.onReceiveClickInBannerAdEvent.Subscribe(this, &AndroidMdotMProvider::ClickBanner);
    started_ = true;
    Debug("Finish MdotM Initialization");
}

bool AndroidMdotMProvider::ShowAd(const std::string& variant) {
    if (!started_) return false;
    // Set at the request, before an ad is on screen. The true returned below means "asked for"; a
    // failed load follows later as AdFailEvent.
    isAdShow = true;
    // An earlier ad may have failed while the application was paused, which leaves this flag set.
    // Without the reset the next return would end the new ad.
    leftForAd_ = false;
    OnGetInterstitialRequestEvent(kTag, variant);
    MdotMAndroid::requestInterstitialAd();
    return true;
}

MdotMBanner AndroidMdotMProvider::BannerSizeFor(int width, int height) {
    const auto large = [](int side) { return side == 1024 || side == 2048; };
    // Only a side of exactly 1024 or 2048 gives the large banner: 2048x1536 gets 728x90, 1920x1080
    // gets 320x50. Either side may match, so turning the screen does not change the choice.
    return large(width) || large(height) ? MdotMBanner::Size_728x90 : MdotMBanner::Size_320x50;
}

bool AndroidMdotMProvider::ShowBanner(BannerPosition position) {
    const MdotMBanner size = BannerSizeFor(Screen::Width(), Screen::Height());
    std::optional<MdotMAdLocation> location;
    switch (position) {
        case BannerPosition::bottom_left: location = MdotMAdLocation::BottomLeft; break;
        case BannerPosition::bottom_center: location = MdotMAdLocation::BottomCenter; break;
        case BannerPosition::bottom_right: location = MdotMAdLocation::BottomRight; break;
        case BannerPosition::up_left: location = MdotMAdLocation::TopLeft; break;
        case BannerPosition::up_center: location = MdotMAdLocation::TopCenter; break;
        case BannerPosition::up_right: location = MdotMAdLocation::TopRight; break;
    }
    // A position outside the six leaves location empty, and then no banner is created.
    if (location && started_) MdotMAndroid::createBanner(size, *location);
    isBannerShow = true;
    return true;
}

bool AndroidMdotMProvider::HideBanner() {
    // Raised on each call, even when no banner was up.
    BannerHideEvent.Raise();
    if (started_) MdotMAndroid::destroyBanner();
    isBannerShow = false;
    return true;
}

void AndroidMdotMProvider::OnApplicationPause(bool paused) {
    // Pauses count only while an interstitial is requested or shown.
    if (!isAdShow) return;
    if (paused) {
        // The pause marks that the application was left during the ad, and the return that follows
        // ends it. A return without this mark ends nothing.
        leftForAd_ = true;
        FalseBackFromBackgroundEvent.Raise();
        return;
    }
    // The network tells of no closed interstitial: coming back from it is its end.
    if (!std::exchange(leftForAd_, false)) return;
    isAdShow = false;
    EndOfAdEvent.Raise();
}

void AndroidMdotMProvider::AdClicked() {
    Debug("[QX] [MM] adWillLeaveApplicationEvent");
    // Only reports the click; the end of the ad is still decided in OnApplicationPause.
    OnInterstitialClickedEvent(kReportName);
}

void AndroidMdotMProvider::SuccessfullLoadInterestitial() {
    Debug("[QX] [MM] onReceiveInterstitialAdEvent");
    // Shown without waiting for another call, since ShowAd has already answered true for this ad.
    MdotMAndroid::showInterstitialAd();
    OnInterstitialCachedSuccessfulEvent(kReportName);
}

void AndroidMdotMProvider::FailToLoadInterestitial() {
    Debug("[QX] [MM] onReceiveInterstitialAdErrorEvent");
    OnInterstitialCachedFailEvent(kReportName);
    // Cleared before the event, so that a subscriber calling ShowAd from it does not have its new
    // state undone here.
    isAdShow = false;
    AdFailEvent.Raise();
}

void AndroidMdotMProvider::ShowBannerFail() {
    // The flag and the banner go before the event, so a ShowBanner called by a subscriber is not
    // taken down again.
    isBannerShow = false;
    MdotMAndroid::destroyBanner();
    BannerIsNotShownEvent.Raise();
}

void AndroidMdotMProvider::ClickBanner() {
    Debug("[QX] [MM] clickBanner");
    FalseBackFromBackgroundEvent.Raise();
    ClickOnBannerEvent.Raise(kTag);
    // A click takes the banner away. Its hiding is reported only if one was counted as shown.
    if (isBannerShow) {
        BannerHideEvent.Raise();
        // Reported hidden, so it goes.
        MdotMAndroid::destroyBanner();
    }
    isBannerShow = false;
}

REGISTER(MdotMAndroidManager, Component) {}
REGISTER(AndroidMdotMProvider, Component) {}

}  // namespace sdk
