// Rewarded videos, offer walls, the more-games ad and banners.

#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/ads/qx_banners_mechanism.h"
#include "sdk/ads/qx_free_points_earning.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/crosspromo/yarvo_more_games_window_manager.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/social/facebook_provider.h"
#include "sdk/social/qx_reward_for_code.h"

namespace sdk {

using Text = const std::string&;

// ---- Rewarded videos

bool PlatformQuorix::IsAnyVideoAdAvaileable(Text variant, bool isVideoCaching) {
    // The review gate comes before the provider is asked, so during a review the answer is false
    // however many videos are ready. Without a provider it is false as well.
    if (IsInReview() && !IsFunctionalityEnableInReview(QXFunctionality::videos)) return false;
    return freePoints_ && freePoints_->IsAnyVideoAdAvailable(variant, isVideoCaching);
}

// A request leaves in one of three ways. With a required consent missing it is held and the
// consent window opens; with the gate open the mediator shows the video; in every other case,
// consents that are not ready yet included, it fails through WaitForVideoFail.
void PlatformQuorix::ShowVideoForCoin(Text variant, bool ignoreBlockAllAds,
                                      const std::optional<std::string>& placement) {
    if (consentManager_ && consentManager_->ConsentsReady()) {
        if (consentManager_->IsConsentRequired(ConsentType::advertisements) &&
            !consentManager_->HasConsent(ConsentType::advertisements)) {
            // Held until the window is answered; a later request replaces what is held. The handlers wait once: a
            // second copy would report the one held video as failed while it shows, or show it twice.
            variantBeforeConsent_ = variant;
            placementBeforeConsent_ = placement;
            // WaitForVideoConsentClose reads this to tell an answer from a dismissal. Left true
            // from an earlier answer, it would let the next window close without any cancellation
            // being raised.
            consentReady_ = false;
            if (!isWaitingForVideoConsent_) {
                isWaitingForVideoConsent_ = true;
                // Subscribed before ShowConsent is called below, so an answer that comes at once
                // is still heard.
                consentManager_->ConsentsReadyEvent.Subscribe(this, &PlatformQuorix::WaitForVideoConsent);
                if (const auto window = ConsentManager::GetConsentManager())
                    window->ConsentCloseEvent.Subscribe(this, &PlatformQuorix::WaitForVideoConsentClose);
            }
            consentManager_->ShowConsent(ConsentType::advertisements);
            return;
        }
        if (IsShowingAdsPossible(QXFunctionality::videos, false, false, false, ignoreBlockAllAds)) {
            return ShowVideoFromMediator(variant, placement);
        }
    }
    StartRoutine(WaitForVideoFail());
}

void PlatformQuorix::ShowVideoFromMediator(Text variant, const std::optional<std::string>& placement) {
    // The three handlers that end a video, for success, failure and cancellation, each call
    // BannerCanBeShowed to undo this. A new way of ending one has to do the same.
    HideBannerIfShowed();
    freePoints_->ShowVideoForCoin(variant, placement);
}

// Undoes exactly what ShowVideoForCoin set up: the flag and both subscriptions. With the flag
// still set, the next held request would subscribe nothing and never hear its answer.
void PlatformQuorix::StopWaitingForVideoConsent() {
    isWaitingForVideoConsent_ = false;
    consentManager_->ConsentsReadyEvent.Unsubscribe(this, &PlatformQuorix::WaitForVideoConsent);
    if (const auto window = ConsentManager::GetConsentManager())
        window->ConsentCloseEvent.Unsubscribe(this, &PlatformQuorix::WaitForVideoConsentClose);
}

void PlatformQuorix::WaitForVideoConsent() {
    // Set before the handlers are removed, so that the close handler, should it still run for this
    // window, finds the request answered and does not cancel it.
    consentReady_ = true;
    StopWaitingForVideoConsent();
    // The answer asks the gate afresh with no flags, so a block of all ads holds even for a request that ignored it.
    const bool mayShow = consentManager_->HasConsent(ConsentType::advertisements) &&
                         IsShowingAdsPossible(QXFunctionality::videos, false, false, false, false);
    if (mayShow) return ShowVideoFromMediator(variantBeforeConsent_, placementBeforeConsent_);
    // A refused consent and a closed gate end alike, as a failure and not as a cancellation.
    StartRoutine(WaitForVideoFail());
}

void PlatformQuorix::WaitForVideoConsentClose() {
    // Closed without an answer: the held video is dropped, and a later answer does not start it. Left waiting, the
    // answer would end a request a second time, with a show or a failure after its cancellation.
    StopWaitingForVideoConsent();
    if (!consentReady_) OnVideoWatchingCancelled();
}

Routine PlatformQuorix::WaitForVideoFail() {
    // The failure waits for the end of the frame, so ShowVideoForCoin has returned to its caller
    // before the event is raised.
    co_await EndOfFrame();
    OnFailWhileWathchingVideo();
}

void PlatformQuorix::OnFailWhileWathchingVideo() {
    // Banners are released before the event goes out, so a game handler that asks for a banner in
    // reply does so after the release.
    if (bannersMechanism_) bannersMechanism_->BannerCanBeShowed();
    FailWhileWathchingVideoEvent.Raise();
}

void PlatformQuorix::OnVideoWatchedSuccess(int points) {
    if (bannersMechanism_) bannersMechanism_->BannerCanBeShowed();
    VideoWatchedWithSuccessEvent.Raise(points);
}

void PlatformQuorix::OnVideoWatchingCancelled() {
    if (bannersMechanism_) bannersMechanism_->BannerCanBeShowed();
    VideoWatchingCancelledEvent.Raise();
}

void PlatformQuorix::CacheVideo(Text variant) { StartRoutine(TryCacheUntilSuccess(variant)); }

// The variant is taken by value because the routine outlives the call to CacheVideo, whose
// reference may be gone after the first wait. The delay is read again on each pass: zero or less
// ends the loop after one look. With a delay of 5 and a video that is ready at the third look, it
// looks at about 0, 5 and 10 seconds.
Routine PlatformQuorix::TryCacheUntilSuccess(std::string variant) {
    while (!IsAnyVideoAdAvaileable(variant, true) && autoCacheDelay_ > 0) co_await RealSeconds(autoCacheDelay_);
}

// ---- Offer walls

void PlatformQuorix::ShowOfferWall(Text variant) {
    if (freePoints_ && IsShowingAdsPossible(QXFunctionality::offer_walls, false)) {
        return freePoints_->ShowOfferWall(variant);
    }
    // Called directly, not at the end of the frame as for videos, so the failure is handled before
    // ShowOfferWall returns.
    OnFailWhileShowingOfferWall();
}

void PlatformQuorix::GetOfferWallPoints(Text variant) {
    // Only the provider is needed here. The ads gate is not asked, so points can be fetched even
    // while offer walls may not be shown.
    if (!freePoints_) return OnFailToGetOfferWallPoints();
    freePoints_->GetOfferWallPoints(variant);
}

// ---- More games

void PlatformQuorix::ShowMoreGames() {
    if (!IsShowingAdsPossible(QXFunctionality::more_games, true)) return;
    // Tracked once per request that passes the gate, before it is known whether any ad will open.
    if (adTracker_) adTracker_->TrackShowMG(QXAdType::moreGames);
    KVLogger::Info("ShowMoreGames");
    OnInterstitialWillShow();
    if (moreGamesSequence_) {
        AdPtr ad = moreGamesSequence_->GetNextAd();
        // The bound ends the search when no ad can be shown. With a Count() of 3, tries runs from
        // 0 to 4, so at most five ads are taken from the sequence.
        for (int tries = 0; tries <= moreGamesSequence_->Count() + 1; ++tries) {
            if (tries > 0) ad = moreGamesSequence_->GetNextAd();
            if (TryInvokeMoreGames(ad)) break;
        }
    }
    isCachedAd_ = false;
}

bool PlatformQuorix::TryInvokeMoreGames(const AdPtr& ad) {
    KVLogger::Info("TryInvokeMoreGames: " + ad->Name(), LogPriority::Low);
    if (!providers_->ContainsKey(ad->Name()) || !TryShowMoreGames(ad)) return false;
    // Reached only after an ad was shown, so failed tries neither block nor move the time of the
    // last ad.
    adShowed_.Block();
    lastTimeOfShowingAd_ = Time::RealNow();
    KVLogger::Info("TRY SHOW AD " + ad->Name());
    return true;
}

int PlatformQuorix::CountMoreGames() {
    // The same gate as in ShowMoreGames, so the count is 0 whenever that call would refuse.
    if (!IsShowingAdsPossible(QXFunctionality::more_games, true)) return 0;
    const Ref<YarvoMoreGamesWindowManager> window = YarvoMoreGamesWindowManager::Instance();
    return window ? window->CountMoreGamesAppsToShow() : 0;
}

// ---- Banners

void PlatformQuorix::ShowBanner(BannerPosition position) {
    if (bannersMechanism_) bannersMechanism_->ShowBanner(position);
}

void PlatformQuorix::ShowBannerWithVariant(Text bannerVariant, BannerPosition position) {
    if (bannersMechanism_) bannersMechanism_->ShowBannerWithVariant(bannerVariant, position);
}

void PlatformQuorix::HideBanner() {
    if (bannersMechanism_) bannersMechanism_->HideBanner();
}

void PlatformQuorix::HideBannerIfShowed() {
    if (bannersMechanism_) bannersMechanism_->HideBannerIfShowed();
}

// ---- The rest of the game's switches

void PlatformQuorix::ChangeConsents() {
    if (consentManager_) consentManager_->ShowConsent(true);
}

void PlatformQuorix::SetGameState(QXGameState state) {
    // The remote switch turns gameplay into main_menu. This branch tells the banners even when the
    // state was main_menu already, and returns before the preload below.
    if (state == QXGameState::gameplay && Quorix::GetRemoteParameter("QX_DISABLE_GAMEPLAY_STATE") == "TRUE") {
        gameState_ = QXGameState::main_menu;
        if (bannersMechanism_) bannersMechanism_->GameStateWasChange();
        return;
    }
    // A repeated state stops here. Going from gameplay to store preloads, store to store does
    // nothing, and store to main_menu preloads again.
    if (state == gameState_) return;
    gameState_ = state;
    if (bannersMechanism_) bannersMechanism_->GameStateWasChange();
    if (state == QXGameState::gameplay || !providers_) return;
    // Each way into the menus or the store preloads the house interstitial that stands in for a failed one.
    const auto* house = providers_->GetProviders().Find("AA");
    const Ref<ICachedInterstitial> cached = house ? house->As<ICachedInterstitial>() : nullptr;
    if (!cached) return;
    cached->CacheInterstitial("save");
    StartRoutine(WaitBeforeActivityIsEnd(
        QXActivityTracker::StartTrackPluginActivityAndGetId(QXActivityType::cache_interstitial, "AA")));
}

// ---- Reward codes

void PlatformQuorix::InitRewardForCode() {
    // The handlers are subscribed only where this answers true, which keeps a repeated call from
    // adding them again.
    if (!QXRewardForCode::InitIfDoesntExist(Owner())) return;
    QXRewardForCode::FailToGetRewardEvent->Subscribe(this, &PlatformQuorix::OnFailToGetReward);
    QXRewardForCode::GetRewardSuccessEvent->Subscribe(this, &PlatformQuorix::OnGetRewardSuccess);
}

void PlatformQuorix::GetRewardForCode(Text userId) {
    QXRewardForCode::InitIfDoesntExist(Owner());
    QXRewardForCode::GetRewardForCode(userId);
}

void PlatformQuorix::GetRewardForCode(Text userId, Text code) {
    QXRewardForCode::InitIfDoesntExist(Owner());
    QXRewardForCode::GetRewardForCode(userId, code);
}

void PlatformQuorix::FacebookLike() { FacebookProvider::FacebookLike(); }
void PlatformQuorix::FacebookLike(Text fbPageUrl) { FacebookProvider::FacebookLike(fbPageUrl); }
void PlatformQuorix::FacebookLike(QXFBSite site) { FacebookProvider::FacebookLike(site); }

}  // namespace sdk
