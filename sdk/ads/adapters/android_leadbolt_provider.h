/*
 * Declares the Leadbolt pair: a component that carries the network's calls and news, and the
 * provider that offers them through the common ad interfaces. The provider's state queries read
 * flags that its requests set and the tracker's news settle, so asking costs no network call. Both
 * formats have to be cached before they can be shown.
 */
#pragma once

#include "platform/services/ad_networks.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// Leadbolt's plug-in on its own object: its calls, and its news as events.
class AppTrackerAndroid : public Component {
public:
    Event<const std::string& /*placement*/> onModuleLoadedEvent;
    Event<const std::string& /*placement*/> onModuleCachedEvent;
    // cached is true when loading into the cache failed and false when the show failed; the
    // provider handles the two differently.
    Event<const std::string& /*placement*/, const std::string& /*error*/, bool /*cached*/> onModuleFailedEvent;
    Event<const std::string& /*placement*/> onModuleClosedEvent;
    // Carries no placement; the provider takes it as news of the video.
    Event<bool /*viewCompleted*/> onMediaFinishedEvent;

    void startSession(const std::string& apiKey);
    // Static because it goes straight to the network service. The answer arrives through the
    // events of a tracker that has called startSession.
    static void loadModuleToCache(const std::string& placement);
    static void loadModule(const std::string& placement);
};

/// Leadbolt: cached interstitials ("inapp") and rewarded videos ("video"). A watched video always pays 1 point.
class AndroidLeadboltProvider : public Component,
                                public IProvider,
                                public IAdsProvider,
                                public ICachedInterstitial,
                                public IVideoAds,
                                public ReportedVideoTracking,
                                public IInterstitialTracking {
public:
    static constexpr const char* kTag = "LB";

    /// `ids`: the API key.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return _isAdShown; }
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string&) override { return false; }
    void CacheInterstitial(const std::string& variant) override;
    bool IsInterstitialCached() override { return isInitialized && isAdCached; }
    bool IsBannerShowed() const { return false; }

    // A video becomes available only after CacheVideo has asked for it and the cached news has
    // come.
    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    bool IsVideoAvailable() override { return isInitialized && videoCached; }
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override;

private:
    void HandleOnMediaFinishedEvent(bool viewCompleted);
    void HandleOnModuleCachedEvent(const std::string& placement);
    void HandleOnModuleClosedEvent(const std::string& placement);
    void HandleOnModuleFailedEvent(const std::string& placement, const std::string& error, bool cached);
    void HandleOnModuleLoadedEvent(const std::string& placement);

    Routine WaitBeforeAdFail();
    Routine WaitBeforeEndOfAd();
    Routine WaitBeforeFailWatching();
    Routine WaitBeforeWatchingSuccess();

    bool isInitialized = false;
    // True from ShowAd until the close or a failed show.
    bool _isAdShown = false;
    bool isAdCached = false;
    // True from the request until its cached or failed news; a second load is held back meanwhile.
    bool adWhileCaching = false;
    bool videoCached = false;
    bool videoWhileCaching = false;
    bool videoWasViewed = false;  ///< The playback has ended since the last close.
};

}  // namespace sdk
