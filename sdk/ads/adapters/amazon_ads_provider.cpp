/*
 * Shows Amazon interstitials and banners by turning the plug-in's callbacks into events and those
 * events into a few state flags. AmazonAdsManager receives the news and raises it;
 * AmazonAdsProvider subscribes to it, starts loads and shows, and reports outcomes to its own
 * subscribers. Initialize must succeed before a load or a show does anything. An interstitial is
 * loaded first and shown by a later call, whereas a banner is requested and shown in one step.
 * Most outcomes are put off to the end of the frame, so the flags are settled before subscribers
 * run.
 */
#include "sdk/ads/adapters/amazon_ads_provider.h"

#include "platform/services/service.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

using platform::AdNews;

/// How long the network may take over a load, in milliseconds.
constexpr int kLoadTimeout = 20000;

platform::IAmazonAds& Network() { return Service<platform::IAmazonAds>::Get(); }

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

}  // namespace

void AmazonAdsManager::Listen() {
    const Ref<AmazonAdsManager> self(this);
    // The plug-in keeps these listeners beyond this call, so each tests the Ref before it touches
    // the component. News of a kind without a branch is dropped.
    Network().SetListeners(
        [self](AdNews news, const std::string& detail) {
            if (!self) return;
            if (news == AdNews::loaded) self->bannerLoaded.Raise();
            if (news == AdNews::failed) self->bannerFailedToLoad.Raise(detail);
            if (news == AdNews::closed) self->bannerDismissed.Raise();
            if (news == AdNews::closing) self->bannerCollapsed.Raise();
        },
        [self](AdNews news, const std::string& detail) {
            if (!self) return;
            if (news == AdNews::loaded) self->interstitialLoaded.Raise();
            if (news == AdNews::failed) self->interstitialFailedToLoad.Raise(detail);
            if (news == AdNews::closed) self->interstitialDismissed.Raise();
        });
}

void AmazonAdsProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Debug("START AMAZON ADS INITIALIZE");
    if (parent) Owner().SetParent(parent);
    // Leaving here keeps isInitialized false, so ShowAd, ShowBanner and CacheInterstitial refuse
    // from then on, and ids[0] below is never read from an empty list.
    if (!HasIds("AmazonAdsProvider", ids, 1)) return;
    AmazonAdsManager& manager = Object::Create("AmazonAdsManager").Add<AmazonAdsManager>();
    if (parent) manager.Owner().SetParent(parent);
    appKey = ids[0];
    Network().Initialize(appKey, false, false, false);
    manager.bannerLoaded.Subscribe(this, [this] { _isBannerShowed = true; });
    manager.bannerFailedToLoad.Subscribe(this, &AmazonAdsProvider::HandleBannerError);
    manager.bannerDismissed.Subscribe(this, [] { Network().RemoveAds(); });
    manager.bannerCollapsed.Subscribe(this, &AmazonAdsProvider::HandleCollapse);
    manager.interstitialLoaded.Subscribe(this, &AmazonAdsProvider::HandleInterstitialLoaded);
    manager.interstitialDismissed.Subscribe(this, &AmazonAdsProvider::HandleInterstitialDismissed);
    manager.interstitialFailedToLoad.Subscribe(this, &AmazonAdsProvider::HandleInterstitialError);
    manager.interstitialCollapsed.Subscribe(this, &AmazonAdsProvider::HandleCollapse);
    // Listening starts only after every handler is subscribed; news that came earlier would be
    // raised with nobody to hear it.
    manager.Listen();
    isInitialized = true;
    Debug("END AMAZON ADS INITIALIZE");
}

void AmazonAdsProvider::CacheInterstitial(const std::string&) {
    // One interstitial at a time: a call is ignored while an ad is loaded, on screen or still
    // loading.
    if (!isInitialized || isAdCached || _isAdShown || adWhileCaching) return;
    // Set before the request because HandleInterstitialLoaded ignores a load that this flag does
    // not announce, even one answered within the call.
    adWhileCaching = true;
    Network().LoadInterstitial(kLoadTimeout);
}

// True means that a loaded ad was handed to the plug-in. With none loaded, the first call starts a
// load and returns false, calls during the load also return false, and a call after it has
// succeeded shows the ad.
bool AmazonAdsProvider::ShowAd(const std::string& variant) {
    if (!isInitialized) return false;
    FalseBackFromBackgroundEvent.Raise();
    Log::Info("Amazon Ads : ShowAd : {}", isAdCached ? "True" : "False");
    if (isAdCached) {
        // The loaded ad is used up by this show, which lets CacheInterstitial request the next
        // one.
        isAdCached = false;
        Log::Info("Amazon Ads : ShowAd : Ad cached. Showing Ad.");
        Network().ShowInterstitial();
        return true;
    }
    if (adWhileCaching) {
        Log::Info("Amazon Ads : ShowAd : Ad is cacheing. Please wait.");
        return false;
    }
    Log::Info("Amazon Ads : ShowAd : Ad not cached. Cacheing Ad.");
    CacheInterstitial(variant);
    return false;
}

bool AmazonAdsProvider::ShowBanner(BannerPosition position) {
    if (!isInitialized) return false;
    FalseBackFromBackgroundEvent.Raise();
    if (!_isBannerShowed) {
        // Set at the request, not on arrival, so a second call during the load already counts as a
        // repeat. Three calls in a row therefore show, take down and show again, returning true,
        // false and true.
        _isBannerShowed = true;
        // The plug-in is told only top or bottom, so left, center and right make no difference
        // here.
        const bool atTop = position == BannerPosition::up_left || position == BannerPosition::up_center ||
                           position == BannerPosition::up_right;
        Network().ShowBanner(atTop, kLoadTimeout);
        return true;
    }
    // A second request takes the first banner down and reports it as not shown. The banner mechanism then leaves
    // this network without hiding it, so the flag goes too, or no banner of this network would come again in the run.
    Network().RemoveAds();
    _isBannerShowed = false;
    StartRoutine(RaiseAtEndOfFrame(&BannerIsNotShownEvent));
    return false;
}

bool AmazonAdsProvider::HideBanner() {
    // Without a banner there is nothing to take down, and no hide event follows.
    if (!_isBannerShowed) return false;
    Network().RemoveAds();
    _isBannerShowed = false;
    StartRoutine(RaiseAtEndOfFrame(&BannerHideEvent));
    return true;
}

void AmazonAdsProvider::HandleInterstitialLoaded() {
    // A load that no longer has a pending request, such as one arriving after an error ended it,
    // is not counted as cached.
    if (!adWhileCaching) return;
    isAdCached = true;
    adWhileCaching = false;
}

void AmazonAdsProvider::HandleInterstitialDismissed() {
    Network().RemoveAds();
    _isAdShown = false;
    StartRoutine(RaiseAtEndOfFrame(&EndOfAdEvent));
}

// Resets the display flags without raising an event to the provider's subscribers.
void AmazonAdsProvider::HandleCollapse() {
    Network().RemoveAds();
    _isAdShown = _isBannerShowed = false;
}

void AmazonAdsProvider::HandleBannerError(const std::string& error) {
    // HandleError only schedules its events for the end of the frame, so subscribers already find
    // the flag below cleared.
    HandleError(error);
    // Cleared for the same reason as after a second banner request.
    _isBannerShowed = false;
}

void AmazonAdsProvider::HandleInterstitialError(const std::string& error) {
    HandleError(error);
    // The request is over: left running, it would keep every later one from starting for the rest of the run.
    adWhileCaching = false;
}

void AmazonAdsProvider::HandleError(const std::string& error) {
    KVLogger::Info("[AndroidAmazonAdsProvider] : onErrorEvent : " + error);
    Network().RemoveAds();
    StartRoutine(RaiseAtEndOfFrame(&AdFailEvent));
    StartRoutine(RaiseAtEndOfFrame(&BannerIsNotShownEvent));
}

REGISTER(AmazonAdsManager, Component) {}
REGISTER(AmazonAdsProvider, Component) {}

}  // namespace sdk
