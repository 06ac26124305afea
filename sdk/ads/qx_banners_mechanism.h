#pragma once

#include "sdk/ads/ad_sequence.h"
#include "sdk/ads/qx_ad_semafor.h"
#include "sdk/foundation/qx_providers_manager.h"

namespace sdk {

/// Shows the first banner of a sequence that can be shown, tries again while none can, and rotates through the
/// sequence. Retries and rotation wait while the player is in gameplay.
class QXBannersMechanism : public Component {
public:
    void Initialize(Ref<Object> parent, Ref<IMediationHost> ppm);
    void SetConfiguration();

    /// A later adapter of a tag replaces the earlier.
    void AdProvider(const std::string& tag, Ref<IBannerProvider> provider);
    void ClearSequences() { bannerSequences_.clear(); }
    /// "DEFAULT" serves the variants that have none.
    void AddSequence(std::string_view variant, AdSequencePtr sequence) {
        bannerSequences_.Set(variant, std::move(sequence));
    }

    void ShowBanner(BannerPosition position) { ShowBannerWithVariant("DEFAULT", position); }
    void ShowBannerWithVariant(std::string variant, BannerPosition position);
    /// The game no longer wants a banner.
    void HideBanner();
    /// Makes way for a full-screen view; `BannerCanBeShowed` brings the banner back.
    void HideBannerIfShowed();
    /// Told of each change of the game's state. Banners do not depend on it yet.
    void GameStateWasChange() {}
    void BannerCanBeShowed();
    /// Ends the present banner's turn, if a rotation is pending.
    void ReloadBanner();

    bool IsBannerShowed() const { return isBannerShowed_; }
    /// The entry that was shown last; null before the first.
    const AdPtr& GetActualBanner() const { return actualBanner_; }

private:
    static constexpr float kDefaultTryAgainSeconds = 0.75f;
    static constexpr float kNoRetry = -1;

    bool TryShowBanner(const AdPtr& entry, BannerPosition position);
    void HideShownBanner();
    std::string ActualTag() const { return actualBanner_ ? actualBanner_->Name() : std::string(); }
    void RestartRetry();
    Routine TryShowBannerAgain();
    Routine WaitAndReloadNewBanner();

    void OnBannerHide();
    void OnBannerIsNotShown();
    void BannerClick(const std::string& provider);

    float tryAgainBannerTime_ = kDefaultTryAgainSeconds;
    float sequenceDelay_ = 0;  ///< Seconds that a banner stays before the next replaces it; 0 for no rotation.

    Ref<IMediationHost> ppm_;
    OrderedMap<std::string, Ref<IBannerProvider>> banners_;
    OrderedMap<std::string, AdSequencePtr> bannerSequences_;
    std::optional<QXAdSemafor> bannerSemafor_;

    bool isBannerOn_ = false;  ///< The game wants a banner.
    bool isBannerShowed_ = false;
    bool tryReloadBanner_ = false;  ///< A rotation is pending.
    AdPtr actualBanner_;
    std::string actualVariant_;
    BannerPosition actualPosition_ = BannerPosition::bottom_left;
    float lastTime_ = kNoRetry;  ///< When the pending retry began, in real time.
    RoutineHandle retry_, rotation_;
};

}  // namespace sdk
