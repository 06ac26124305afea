#pragma once

#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/provider_contracts.h"

// The adapters that reach their networks through native iOS bindings and hear them through messages.

namespace sdk {

/// The native iOS web view that loads and shows ad tags. Elsewhere only the old-system fallback of `LoadWebView` does
/// anything.
class QXWKTagsBinding {
public:
    static void LoadWebView(const std::string& url) { _QXLoadWebView(url); }
    static void LoadTag(const std::string& url, const std::string& type);
    static void ShowTag(const std::string& type);
    static bool IsTagReady(const std::string& placement) { return _QXWKTagsIsReady(placement); }

private:
    static void _QXLoadWebView(const std::string& url);
    static void _QXWKTagsLoad(const std::string&, const std::string&) {}
    static void _QXWKTagsShow(const std::string&) {}
    static bool _QXWKTagsIsReady(const std::string&) { return false; }
};

/// The web view's answers, as events.
class QXWKTagsManager : public Component {
public:
    Event<const std::string& /*type*/> QXWKTagsLoadSuccesEvent;
    Event<const std::string& /*placement*/> QXWKTagsLoadFailEvent;
    Event<const std::string& /*type*/> QXWKTagsDisplayDidSucceedEvent;

    void TagLoadDidSucceed(const std::string& type);
    void LoadTagDidFail(const std::string& placement);
    void TagDisplayDidSucceed(const std::string& type);
};

/// Playable ad tags of the cross-promotion configuration, shown by the web view as interstitials and rewarded videos.
/// A shown interstitial tag ends when it is displayed, and a video tag is watched when it is displayed.
class IOSQXWKTagsProvider : public Component,
                            public IProvider,
                            public IAdsProvider,
                            public ICachedInterstitial,
                            public IInterstitialTracking,
                            public IVideoTracking,
                            public IVideoAds {
public:
    static constexpr const char* kTag = "MZ";
    static constexpr const char* defaultInter = "default_wk_inter_tag";
    static constexpr const char* defaultVideo = "default_wk_video_tag";

    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return false; }
    /// False until a tag has loaded: nothing would end the show.
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string&) override { return false; }
    void CacheInterstitial(const std::string& variant) override;
    bool IsInterstitialCached() override { return isInterstitialAvailable; }

    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    bool IsVideoAvailable() override { return isVideoAvailable; }
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override;

    /// Downloads a tag into the configuration cache under its name and marks it stored.
    Routine GetNewTagFile(std::string url, std::string tagName);
    /// The tag known for a placement, else the stored file of a default tag, else "".
    std::string GetTag(const std::string& placement) const;

private:
    void HandleLoadSuccess(const std::string& type);
    void HandleLoadFail(const std::string& placement);
    void HandleDisplaySuccess(const std::string& type);
    Routine FailVideoAtEndOfFrame();

    Ref<QXWKTagsManager> manager;
    std::map<std::string, std::string> tags;
    bool isInterstitialAvailable = false;
    bool isVideoAvailable = false;
};

/// The engine maker's network through its native iOS binding. Nothing here starts a video, so every show fails a frame
/// later; the native answers are reported for tracking.
class QXUABinding {
public:
    static void Init(const std::string& gameId, bool consent) { _UAInit(gameId, consent); }
    static bool IsVideoReady(const std::string& placement) { return _UAIsVideoReady(placement); }
    static void ShowVideo(const std::string& placement) { _UAShowVideo(placement); }
    static void ChangeConsent(bool consent) { _UAChangeConsent(consent); }
    static void showSdkVersion() { _showSdkVersionQXUA(); }

private:
    static void _UAInit(const std::string&, bool) {}
    static bool _UAIsVideoReady(const std::string&) { return false; }
    static void _UAShowVideo(const std::string&) {}
    static void _UAChangeConsent(bool) {}
    static void _showSdkVersionQXUA() {}
};

/// How a video of the engine maker's network ended, as its finish message gives it.
enum KalderAdsFinishState {
    kKalderAdsFinishStateError = 0,
    kKalderAdsFinishStateSkipped = 1,
    kKalderAdsFinishStateCompleted = 2
};

class QXUAProvider : public Component,
                     public IProvider,
                     public IVideoAds,
                     public ReportedVideoTracking,
                     public IConsent {
public:
    static constexpr const char* kTag = "UA";
    /// Between the placement and the state in a finish message.
    static constexpr const char* kSeparator = "_^_";

    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void Initialize(const StringList& ids) { Initialize(nullptr, ids); }

    QXVideoAvailability Availability() const override { return QXVideoAvailability::instant; }
    bool IsVideoAvailable() override { return false; }
    void CacheVideo(const std::string&) override {}
    void ShowVideoForCoin(const std::string& variant) override;
    bool IsVideoAvailable(const std::string&) { return false; }
    void CacheVideo(const std::string&, const std::string&) {}
    void ShowVideoForCoin(const std::string& variant, const std::string& placement);

    void SetConsent(bool hasConsent) override { consent = hasConsent; }
    void ChangeConsent(bool changeConsent) override { consent = changeConsent; }

    const std::string& VideoPlacement() const { return videoPlacement; }

    // The native side's messages.
    void UAReady(const std::string& placement);
    void UADidError(const std::string& message);
    void UADidStart(const std::string& placement);
    void UADidFinnish(const std::string& message);
    void UADidClick(const std::string& placement);
    void UAPlacementStateChanged(const std::string& message);
    void sdkVersion(const std::string& version);

    /// The state of a finish message; absent when it has none or it is no number.
    static std::optional<int> FinishStateOf(const std::string& message);

private:
    Routine WaitBeforeVideoFail();

    bool consent = false;
    std::string videoPlacement = "videoUnit";
    bool isWhileShowingVideo = false;
};

}  // namespace sdk
