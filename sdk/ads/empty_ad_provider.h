#pragma once

#include "platform/math/vector.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// Shows nothing and succeeds: how a sequence says "no ad this time". What it starts ends with the frame.
class EmptyAdProvider : public Component,
                        public IProvider,
                        public IAdsProvider,
                        public IBannerProvider,
                        public ICachedInterstitial {
public:
    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void Initialize(const StringList& /*ids*/) {}

    bool IsAdShowed() const override { return false; }
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string&) override { return false; }
    void CacheInterstitial(const std::string&) override {}
    bool IsInterstitialCached() override { return true; }

    bool IsBannerShowed() const override { return isBannerShowed_; }
    bool ShowBanner(BannerPosition) override { return isBannerShowed_ = true; }
    bool ShowBanner(BannerPosition, Vector2 /*suggestedSize*/, bool /*sizeOnly*/) { return isBannerShowed_ = true; }
    bool HideBanner() override;

    // Raise the events for whoever stands in for a network by hand; the provider's own flows use the routines.
    void OnFalseBackFromBackground() { FalseBackFromBackgroundEvent.Raise(); }
    void OnAdFail() { AdFailEvent.Raise(); }
    void OnEndOfAd() { EndOfAdEvent.Raise(); }
    void OnEndOfMoreGames() { EndOfMoreGamesEvent.Raise(); }
    void OnBannerHide() { BannerHideEvent.Raise(); }
    void OnBannerNotShown() { BannerIsNotShownEvent.Raise(); }
    void OnClickOnBanner() { ClickOnBannerEvent.Raise("Empty"); }

private:
    // Each ends what was started in this frame, as a real network would later.
    Routine WaitBeforeEndOfAd();
    Routine WaitBeforeEndOfBanner();

    bool isBannerShowed_ = false;
};

}  // namespace sdk
