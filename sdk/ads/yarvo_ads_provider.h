#pragma once

#include "sdk/ads/provider_contracts.h"
#include "sdk/ads/yarvo_banner.h"

namespace sdk {

/// Puts the house banners behind the provider contracts, so that a sequence can show them like any network.
class YarvoAdsProvider : public Component, public IProvider, public IAdsProvider, public IBannerProvider {
public:
    /// The network it stands in for; the editor makes one for each of several.
    YarvoBanner::InterestitialProvider ProviderName = YarvoBanner::InterestitialProvider::YM;

    /// Makes the banner when there is none yet. The key values are not used.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return isAdShow_; }
    /// False only when there is no banner to show.
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string& variant) override;

    bool IsBannerShowed() const override { return false; }
    bool ShowBanner(BannerPosition position) override;
    bool HideBanner() override;

    // Raise the events for a banner that is driven by hand; the provider's own flows do not call them.
    void OnAdFail() { AdFailEvent.Raise(); }
    void OnEndOfAd() { EndOfAdEvent.Raise(); }
    void OnEndOfMoreGames() { EndOfMoreGamesEvent.Raise(); }
    void OnBannerHide() { BannerHideEvent.Raise(); }
    void OnBannerNotShown() { BannerIsNotShownEvent.Raise(); }
    /// The house banner always clicks as "YM".
    void OnClickOnBanner() { ClickOnBannerEvent.Raise("YM"); }

private:
    void OnEndOfFullscreenAd();

    bool isAdShow_ = false;
    /// This provider put the full-screen banner up. Every provider hears its end, but only this one reports it.
    bool showsFullScreen_ = false;
};

}  // namespace sdk
