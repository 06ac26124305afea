#pragma once

#include "sdk/ads/ad_sequence.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "sdk/foundation/small_types.h"

namespace sdk {

/// Mediates the two ways to earn free points: rewarded videos and offer walls.
class QXFreePointsEarning : public Component {
public:
    /// How often a failed video is tried again with another adapter.
    static constexpr int MAX_TRY_COUNT = 1;

    Event<const std::string& /*tag*/> VideoWillShowEvent;
    Event<int /*points*/> VideoWatchedWithSuccessEvent;
    Event<> FailWhileWathchingVideoEvent;
    Event<> VideoWatchingCaneceledEvent;
    Event<> FailWhileShowingOfferWallEvent;
    Event<int /*points*/> EarnPointsByOfferWallEvent;
    Event<int /*points*/, const std::string& /*tag*/> GetOfferWallPointsEvent;
    Event<int /*total*/> GetAllOfferWallPointsEvent;
    Event<> FailToGetOfferWallPointsEvent;

    void Initialize(Ref<QXProvidersManager> providers) { providers_ = providers; }
    /// Reads the configuration and takes up every running adapter.
    void InitProviders(Ref<QXProvidersManager> providers);
    void AddNewProvider(const std::string& tag, Ref<IProvider> provider);

    /// The video sequence "default" serves the variants that have none. Offer walls have no such fallback.
    void AddVideoAdsSequence(const std::string& variant, std::string_view text);
    void AddOfferWallsSequence(const std::string& variant, std::string_view text);
    void ClearVideoAdsSequences() { videoAds_.clear(); }
    void ClearOfferWallsSequences() { offerWalls_.clear(); }

    /// With `isVideoCaching`, and outside gameplay, it also asks the adapters that have no video to load one.
    bool IsAnyVideoAdAvailable(const std::string& variant, bool isVideoCaching);
    void ShowVideoForCoin(std::string variant, std::optional<std::string> placement);
    void ShowOfferWall(const std::string& variant);
    void GetOfferWallPoints(const std::string& variant);

    /// A video or an offer wall is on screen.
    bool IsDisplayed() const { return isDisplayed_; }
    /// The entry of the video on screen; null when there is none.
    const AdPtr& GetActualVideo() const { return actualVideo_; }

    /// Ends the video request as failed.
    void OnFailWhileWathchingVideo();

private:
    AdSequencePtr VideoSequence(std::string_view variant) const;
    /// The entry's adapter, if it runs and its videos are on.
    Ref<IVideoAds> UsableVideoAdapter(const Ad& entry);
    Ref<IVideoLocation> ByPlacement(const Ad& entry) const;
    bool IsVideoAvailable(const Ad& entry);
    AdPtr ChooseVideo(AdSequenceReader& sequence);
    void ShowVideo(const std::string& variant, const Ad& entry);
    void CacheVideo(const std::string& variant, const Ad& entry);
    void CloseVideo();
    void ForgetVideo();
    void HandleVideoSuccess(int points);
    void HandleVideoCancel();
    void HandleVideoFailure();

    Ref<IOfferWallProvider> UsableOfferWall(const Ad& entry) const;
    void HandleOfferWallDisplay();
    void HandleOfferWallEnd();
    void HandleOfferWallFailure();
    void HandleOfferWallReward(int points) { EarnPointsByOfferWallEvent.Raise(points); }
    void HandleOfferWallPoints(int points, const std::string& tag);
    void CountOfferWallAnswer();

    int maxCachedAllowed_ = 3;  ///< The most loads that one availability pass starts.
    bool skipFirstAA_ = false;  ///< House videos are passed over while the last other adapter asked has none.

    Ref<QXProvidersManager> providers_;
    OrderedMap<std::string, Ref<IVideoAds>> videoAdsProviders_;
    OrderedMap<std::string, Ref<IOfferWallProvider>> offerWallsProviders_;
    OrderedMap<std::string, AdSequencePtr> videoAds_, offerWalls_;

    bool skipAA_ = false;
    bool isDisplayed_ = false;
    AdPtr actualVideo_, actualOfferwall_;
    std::string actualVariant_;
    std::optional<std::string> actualPlacement_;
    int tryAgainCount_ = 0;
    QXSemafor offerWallGetPointQXSemafor_;  ///< Blocked once for each answer that is outstanding.
    std::optional<int> offerWallGetPoints_;
};

}  // namespace sdk
