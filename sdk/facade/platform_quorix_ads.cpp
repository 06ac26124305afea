// With no provider to ask, every request is refused.

#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/switches.h"

namespace sdk {

using Text = const std::string&;

void PlatformQuorix::LoadSequences(const StringMap&) {}
void PlatformQuorix::InitProvidersManually() {}
void PlatformQuorix::ChangeConsents() {}
void PlatformQuorix::SetGameState(QXGameState state) { gameState_ = state; }
void PlatformQuorix::ShowAdIfPossible() { ShowAdWithVariant("", false); }
void PlatformQuorix::ShowAdWithVariant(Text, bool) {
    InterstitialWillShowEvent.Raise();
    AdFailEvent.Raise();
}
bool PlatformQuorix::IsAdCached(Text) { return false; }
void PlatformQuorix::CacheAdWithVariant(Text) {}
void PlatformQuorix::ShowCachedAdWithVariant(Text variant) { ShowAdWithVariant(variant, false); }
bool PlatformQuorix::IsAdVisible() { return false; }
void PlatformQuorix::ResetAdsDelay() {}
void PlatformQuorix::ShowBanner(BannerPosition) {}
void PlatformQuorix::ShowBannerWithVariant(Text, BannerPosition) {}
void PlatformQuorix::HideBanner() {}
void PlatformQuorix::BlockAllAds() { blockAllAds_ = true; }
void PlatformQuorix::UnlockAllAds() { blockAllAds_ = false; }
void PlatformQuorix::BlockAdsAfterBuyingInapp() {
    StoredSettings::SetInt(StoredPrefsKeys::QX_BLOCK_ADS_AFTER_INAPP, 1);
}
bool PlatformQuorix::IsAnyVideoAdAvaileable(Text, bool) { return false; }
void PlatformQuorix::CacheVideo(Text) {}
void PlatformQuorix::ShowVideoForCoin(Text, bool, const std::optional<std::string>&) {
    FailWhileWathchingVideoEvent.Raise();
}
void PlatformQuorix::ShowOfferWall(Text) { OnFailWhileShowingOfferWall(); }
void PlatformQuorix::GetOfferWallPoints(Text) { OnFailToGetOfferWallPoints(); }
void PlatformQuorix::ShowMoreGames() {}
int PlatformQuorix::CountMoreGames() { return 0; }
void PlatformQuorix::GetRewardForCode(Text) {}
void PlatformQuorix::GetRewardForCode(Text, Text) {}
void PlatformQuorix::FacebookLike() {}
void PlatformQuorix::FacebookLike(Text) {}
void PlatformQuorix::FacebookLike(QXFBSite) {}

}  // namespace sdk
