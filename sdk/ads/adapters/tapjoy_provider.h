#pragma once

#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// Tapjoy: interstitials from "ad_unit" or a location's placement, rewarded videos from "video_unit", a second one
/// when the configuration asks, or a location's placement; analytics events, purchases, and the network's currency,
/// which is spent after each completed video. Each show that it accepts ends in exactly one outcome.
class TapjoyProvider : public Component,
                       public IProvider,
                       public IProviderTracking,
                       public IAdsProvider,
                       public ILocationAdsProvider,
                       public IVideoAds,
                       public IVideoLocation,
                       public ICachedInterstitial,
                       public IManyPlacementsVideo,
                       public ReportedVideoTracking,
                       public IInterstitialTracking,
                       public ITouchesDisablingPossible,
                       public IConsent {
public:
    static constexpr const char* kTag = "TJ";
    static constexpr const char* kTemplate = "Quorix/Tapjoy/TapjoyKalder";
    /// A video that ends sooner than this after its start, in real seconds, counts as failed.
    static constexpr float kShortestVideo = 1;
    /// How long after a return to the game a missing end of a video is taken as a cancel, in real seconds.
    static constexpr float kMissingEndSeconds = 2;

    /// `ids`: the SDK key. Without consent nothing starts.
    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void InitializeTracking(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return false; }
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string&) override { return false; }
    bool ShowAdWithLocation(const std::string& location) override;
    bool ShowMoreGamesWithLocation(const std::string&) override { return false; }
    void CacheInterstitial(const std::string& variant) override;
    void CacheInterstitial(const std::string& variant, const std::string& placement);
    bool IsInterstitialCached() override;

    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    bool IsVideoAvailable() override;
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override;
    bool IsVideoAvailable(const std::string& placement) override;
    void CacheVideo(const std::string& variant, const std::string& placement) override;
    void ShowVideoForCoin(const std::string& variant, const std::string& placement) override;
    bool AreAllPlacementCached() override;

    void SetConsent(bool value) override { consent = value; }
    void ChangeConsent(bool value) override;

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::optional<StringMap>& parameters);
    static void TrackPurchaseAndroid(const std::string& skuDetails, const std::string& purchaseData,
                                     const std::string& dataSignature);
    static void TrackPurchaseIOS(const std::string& productId, const std::string& currencyCode, double price,
                                 const std::string& transactionId, const std::string& campaignId);

    bool IsCached() const { return false; }
    bool IsInitialized() const { return isInitialized; }
    bool SecondVideoPlacementEnabled() const { return enableSecondVideoPlacement; }

private:
    /// One placement and what is known of its content.
    struct Slot {
        std::string name;
        int placement = 0;
        bool loaded = false;
        bool inFlight = false;
    };

    void Start(Ref<Object> parent, const StringList& ids, bool tracking);
    void OnApplicationPause(bool paused) override;
    void HandleConfigurationChanged();

    bool Connected() const;
    bool Ready(const Slot& slot) const;
    void Load(Slot& slot, const std::string& name);
    void CacheVideoAd(const std::string& variant) { LoadVideo(videoAdPlacement, "video_unit", variant); }
    void CacheVideoAd_2(const std::string& variant) { LoadVideo(videoAdPlacement_2, "video_unit_2", variant); }
    void LoadVideo(Slot& slot, const std::string& name, const std::string& variant);
    void LoadInterstitial(Slot& slot, const std::string& name, const std::string& variant);
    bool ShowInterstitial(Slot& slot, const std::string& variant, const std::string& name);
    void StartVideo(Slot& slot);
    Slot* SlotOf(int placement);
    bool IsVideoSlot(const Slot* slot) const;

    // The kit's news.
    void TapjoyConnectInitSuccess();
    void TapjoyConnectInitFail();
    void OnPlacementRequestSuccess(int placement);
    void OnPlacementRequestFailure(int placement, const std::string& error);
    void OnPlacementContentReady(int placement);
    void OnPlacementContentShow(int placement);
    void OnPlacementContentDismiss(int placement);
    void HandleVideoAdStarted();
    void HandleVideoAdFailed(const std::string& message);
    void HandleVideoAdCompleted();
    void HandleViewClosed();
    void HandleGetTapPointsSucceeded(const std::string& currency, int balance);
    void HandleTapPointsEarned(const std::string& currency, int amount);

    Routine WaitBeforeVideoFail();
    Routine WaitBeforeFailVideoAfterRelaunchOfApp();

    Slot videoAdPlacement{"video_unit"};
    Slot videoAdPlacement_2{"video_unit_2"};
    Slot videoAdPlacementCustom;
    Slot fullscreenAdPlacement{"ad_unit"};
    Slot fullscreenAdPlacementCustom;
    int shownInterstitial_ = 0;  ///< The placement of the interstitial on screen.

    bool consent = false;
    bool isInitialized = false;
    bool enableSecondVideoPlacement = false;
    bool isVideoDisplayed = false;  ///< A video of this adapter is on screen and has had no outcome yet.
    float videoStartTime = 0;
    bool shouldCheckForMissingEvent = false;
    bool eventForEndOfAdReceived = false;
};

}  // namespace sdk
