#pragma once

// What the SDK asks of an adapter. An adapter is a component that implements `IProvider` and whichever of the others it
// supports; callers test for each with `Ref::As`. A show that answers false has shown nothing and reports nothing. One
// that answers true is followed, in a later call, by exactly one closing event.

#include "sdk/facade/quorix_types.h"

namespace sdk {

class IProvider {
public:
    virtual ~IProvider() = default;

    /// Raised just before a view or an outside page sends the app to the background: the next return is not a real one.
    Event<> FalseBackFromBackgroundEvent;

    bool isProviderEnable = true;  ///< When false, it is asked for no interstitial and no offer wall.
    std::string pluginVersion;     ///< Shown by the tester tools.

    /// Called once, after `IConsent::SetConsent`. `ids` holds the value of each key of its row in the provider table.
    virtual void Initialize(Ref<Object> parent, const StringList& ids) = 0;
};

/// Interstitials and the more-games view.
class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    Event<> AdFailEvent;  ///< An ad that it agreed to show cannot be shown after all.
    Event<> EndOfAdEvent;
    Event<> EndOfMoreGamesEvent;

    virtual bool IsAdShowed() const = 0;
    virtual bool ShowAd(const std::string& variant) = 0;
    virtual bool ShowMoreGames(const std::string& variant) = 0;
};

class IBannerProvider {
public:
    virtual ~IBannerProvider() = default;

    Event<const std::string& /*provider*/> ClickOnBannerEvent;
    Event<> BannerHideEvent;
    Event<> BannerIsNotShownEvent;  ///< A banner that it agreed to show cannot be shown after all.

    bool isBannerEnable = true;

    virtual bool IsBannerShowed() const = 0;
    virtual bool ShowBanner(BannerPosition position) = 0;
    virtual bool HideBanner() = 0;
};

/// When an adapter can tell whether it has a video.
enum class QXVideoAvailability { instant, after_cache, impossible_to_verify };

/// Rewarded video. Every show ends in one of the three events.
class IVideoAds {
public:
    virtual ~IVideoAds() = default;

    Event<int /*points*/> VideoWatchedWithSuccessEvent;
    Event<> FailWhileWathchingVideoEvent;
    Event<> VideoWatchingCaneceledEvent;

    bool isVideoEnable = true;

    virtual QXVideoAvailability Availability() const = 0;
    virtual bool IsVideoAvailable() = 0;
    virtual void CacheVideo(const std::string& variant) = 0;
    virtual void ShowVideoForCoin(const std::string& variant) = 0;
};

/// Rewarded video by placement, used in place of the forms above whenever one is known.
class IVideoLocation {
public:
    virtual ~IVideoLocation() = default;

    virtual bool IsVideoAvailable(const std::string& placement) = 0;
    virtual void CacheVideo(const std::string& variant, const std::string& placement) = 0;
    virtual void ShowVideoForCoin(const std::string& variant, const std::string& placement) = 0;
};

class IManyPlacementsVideo {
public:
    virtual ~IManyPlacementsVideo() = default;

    /// False lets the mediator ask for another load although a video is there.
    virtual bool AreAllPlacementCached() = 0;
};

class IOfferWallProvider {
public:
    virtual ~IOfferWallProvider() = default;

    Event<> OfferwallDisplayEvent;
    Event<> EndOfOfferWallEvent;
    Event<> FailWhileOfferWallEvent;
    Event<int /*points*/> EarnOfferWallRewardEvent;
    Event<int /*points*/, const std::string& /*tag*/> GetOfferWallPointsEvent;
    Event<> FailToGetOfferWallPointsEvent;

    virtual void ShowOfferWall() = 0;
    /// Asks for the points earned since the last question; one of the last two events answers.
    virtual void GetOfferWallPoints() = 0;
};

/// For a sequence entry with a percentage, which is passed as a fraction from 0 to 1.
class IPercentageAds {
public:
    virtual ~IPercentageAds() = default;

    virtual bool ShowPercentageBanner(float percentage, BannerPosition position) = 0;
    virtual bool ShowPercentageAd(float percentage) = 0;
    virtual bool ShowPercentageMoreGames(float percentage) = 0;
};

/// For a sequence entry with a location.
class ILocationAdsProvider {
public:
    virtual ~ILocationAdsProvider() = default;

    virtual bool ShowAdWithLocation(const std::string& location) = 0;
    virtual bool ShowMoreGamesWithLocation(const std::string& location) = 0;
};

class ILocationBannersProvider {
public:
    virtual ~ILocationBannersProvider() = default;

    virtual bool ShowBannerWithLocation(const std::string& location, BannerPosition position) = 0;
};

class ICachedInterstitial {
public:
    virtual ~ICachedInterstitial() = default;

    virtual void CacheInterstitial(const std::string& variant) = 0;
    virtual bool IsInterstitialCached() = 0;
};

class IKillShowedAd {
public:
    virtual ~IKillShowedAd() = default;

    /// Closes the interstitial that is on screen.
    virtual void KillShowedAd() = 0;
};

/// For a provider that only tracks while an outside mediator shows the ads.
class IProviderTracking {
public:
    virtual ~IProviderTracking() = default;

    /// Called in place of `IProvider::Initialize`.
    virtual void InitializeTracking(Ref<Object> parent, const StringList& ids) = 0;
};

/// What happens to interstitials. Each event carries the provider's tag.
class IInterstitialTracking {
public:
    virtual ~IInterstitialTracking() = default;

    Event<const std::string&, const std::string& /*variant*/> GetInterstitialRequestEvent;
    Event<const std::string&> InterstitialCachedSuccessfulEvent;
    Event<const std::string&> InterstitialCachedFailEvent;
    Event<const std::string&> InterstitialClickedEvent;
    Event<const std::string&> InterstitialDisplayEvent;
};

/// The same for videos.
class IVideoTracking {
public:
    virtual ~IVideoTracking() = default;

    Event<const std::string&, const std::string& /*variant*/> GetVideoRequestEvent;
    Event<const std::string&> VideoCachedSuccessfulEvent;
    Event<const std::string&> VideoCachedFailEvent;
    Event<const std::string&> VideoClickEvent;
    Event<const std::string&> VideoDisplayEvent;
};

/// For an adapter whose views must have the touches to themselves.
class ITouchesDisablingPossible {
public:
    virtual ~ITouchesDisablingPossible() = default;

    Event<> TouchesDisableEvent;
    Event<> TouchesEnableEvent;
};

/// Takes the advertising consent if the adapter shows ads, and the analytics consent otherwise.
class IConsent {
public:
    virtual ~IConsent() = default;

    /// Once, before `IProvider::Initialize`.
    virtual void SetConsent(bool hasConsent) = 0;
    virtual void ChangeConsent(bool changeConsent) = 0;
};

/// A pop-up with an app's icon.
class IPopupWithIcon {
public:
    virtual ~IPopupWithIcon() = default;

    Event<const std::string& /*button*/> ClickButtonEvent;

    virtual void Initialize(Ref<Object> parent, const StringList& apps) = 0;
    virtual bool IsAppInstalled(const std::string& appId) = 0;
    virtual void ShowPopup(const std::string& appId, const std::string& title, const std::string& message,
                           const StringList& buttons) = 0;
};

/// Marks the house-ad adapter, whose own mechanism reports its banners to the tracker.
class ITracksOwnBanners {
public:
    virtual ~ITracksOwnBanners() = default;
};

}  // namespace sdk
