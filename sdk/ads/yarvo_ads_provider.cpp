/*
 * Lends the one shared YarvoBanner to the provider contracts. Each show looks the banner up anew
 * and returns false without it, which lets a caller go on to another entry. The end of a
 * full-screen ad comes back through the banner's event, while the hide of a small one is reported
 * by HideBanner itself.
 */
#include "sdk/ads/yarvo_ads_provider.h"

#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

constexpr const char* kTemplate = "Quorix/YarvoBannerAll";

}  // namespace

void YarvoAdsProvider::Initialize(Ref<Object> parent, const StringList& /*ids*/) {
    KVLogger::Info("Start Yarvo Ads Initialization");
    if (parent) Owner().SetParent(parent);
    // The editor names each one after the network it plays, as "RMProvider".
    std::string name = Owner().Name();
    // "RMProvider" becomes "RM"; a name that matches no network keeps the preset ProviderName.
    if (name.ends_with("Provider")) name.resize(name.size() - std::string_view("Provider").size());
    ProviderName = TryParseEnum<YarvoBanner::InterestitialProvider>(name).value_or(ProviderName);
    if (!YarvoBanner::Instance()) {
        if (const Ref<Object> banner = Templates::Load(kTemplate)) {
            banner->Clone(Ref<Object>(&Owner()));
        } else {
            Log::Warning("{} is missing: house banners cannot be shown", kTemplate);
        }
    }
    if (const Ref<YarvoBanner> banner = YarvoBanner::Instance())
        banner->EndOfFullscreenAdEvent.Subscribe(this, &YarvoAdsProvider::OnEndOfFullscreenAd);
    KVLogger::Info("Finish Yarvo Ads Initialization");
}

bool YarvoAdsProvider::ShowAd(const std::string& /*variant*/) {
    const Ref<YarvoBanner> banner = YarvoBanner::Instance();
    if (!banner) return false;
    // The banner is shared, so the network is set for this call alone and put back to whatever
    // afterwards.
    banner->interestitialProvider = ProviderName;
    banner->ShowFullScreen();
    banner->interestitialProvider = YarvoBanner::InterestitialProvider::whatever;
    isAdShow_ = showsFullScreen_ = true;
    return true;
}

bool YarvoAdsProvider::ShowMoreGames(const std::string& /*variant*/) {
    const Ref<YarvoBanner> banner = YarvoBanner::Instance();
    if (!banner) return false;
    banner->ShowFullScreen();
    showsFullScreen_ = true;
    return true;
}

bool YarvoAdsProvider::ShowBanner(BannerPosition position) {
    const Ref<YarvoBanner> banner = YarvoBanner::Instance();
    if (!banner) return false;
    const bool landscape = Quorix::GetLocalParameter("isLandscape") == "true";
    const bool ipad = banner->IsIpad();
    const bool bottom = position == BannerPosition::bottom_left || position == BannerPosition::bottom_center ||
                        position == BannerPosition::bottom_right;
    // Offsets from the top: a portrait phone gets left 0, top 430 and a size of 320 by 50 at any
    // bottom position, and top 0 otherwise. Left, centre and right make no difference.
    const float bottomTop = landscape ? (ipad ? 350 : 270) : (ipad ? 934 : 430);
    const float left = ipad ? 20 : (landscape ? 80 : 0);
    banner->ShowSmallBannerWithSpecificPosition(left, bottom ? bottomTop : 0, ipad ? 728 : 320, ipad ? 90 : 50);
    return true;
}

bool YarvoAdsProvider::HideBanner() {
    if (const Ref<YarvoBanner> banner = YarvoBanner::Instance()) banner->HideSmallBanner();
    // Raised within the call, even with no banner, so listeners run before this returns.
    BannerHideEvent.Raise();
    return true;
}

void YarvoAdsProvider::OnEndOfFullscreenAd() {
    if (!showsFullScreen_) return;
    // Cleared first, so that a listener may show the next full-screen ad from within the event.
    showsFullScreen_ = false;
    KVLogger::Info("Yarvo Banners end of fullscreen");
    EndOfAdEvent.Raise();
}

REGISTER(YarvoAdsProvider, Component) {}

}  // namespace sdk
