/*
 * Keeps a banner on screen while the game wants one, by drawing entries from a sequence until the
 * adapter registered under an entry's name accepts. The wish, variant and position are stored, so
 * that the retry and rotation routines can repeat the request through ShowBannerWithVariant.
 * Events from the adapters correct the shown state and the bans, and they start the next retry or
 * rotation step. Initialize must come before any show, which uses the host and the ban list
 * unchecked.
 */
#include "sdk/ads/qx_banners_mechanism.h"

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {
namespace {

/// Waits at least a frame, then for real time, and for as long as the player is in gameplay.
Routine WaitOutsideGameplay(float seconds) {
    co_await RealSeconds(seconds);
    while (Quorix::GetGameState() == QXGameState::gameplay) co_await NextFrame();
}

// Null for an adapter that tracks its own banners, so that they are not counted twice; callers
// must test the result.
Ref<QXAdTracker> TrackerOf(const Ref<IBannerProvider>& provider) {
    return provider.As<ITracksOwnBanners>() ? nullptr : QXAdTracker::Instance();
}

}  // namespace

void QXBannersMechanism::Initialize(Ref<Object> parent, Ref<IMediationHost> ppm) {
    if (parent) Owner().SetParent(parent);
    ppm_ = ppm;
    bannerSemafor_.emplace("BANNER");
    // Before Quorix is ready the field defaults stand, a 0.75 second retry and no rotation, until
    // the event below brings the configuration.
    if (Quorix::IsQuorixReady()) SetConfiguration();
    IMediationHost::ConfigurationWasChangedEvent->Subscribe(this, &QXBannersMechanism::SetConfiguration);
}

void QXBannersMechanism::SetConfiguration() {
    ReadRemoteNumber("QX_BANNER_TRY_AGAIN_TIME", tryAgainBannerTime_, kDefaultTryAgainSeconds);
    ReadRemoteNumber("QX_BANNER_SEQUENCE_DELAY", sequenceDelay_, 0);
}

void QXBannersMechanism::AdProvider(const std::string& tag, Ref<IBannerProvider> provider) {
    // Hide and failure events carry no tag, so their handlers charge them to the entry shown last.
    provider->BannerHideEvent.SubscribeUnique(this, &QXBannersMechanism::OnBannerHide);
    provider->BannerIsNotShownEvent.SubscribeUnique(this, &QXBannersMechanism::OnBannerIsNotShown);
    provider->ClickOnBannerEvent.SubscribeUnique(this, &QXBannersMechanism::BannerClick);
    banners_.Set(tag, provider);
}

void QXBannersMechanism::ShowBannerWithVariant(std::string variant, BannerPosition position) {
    KVLogger::Info(fmt::format(
        "QXBannersMechanism : ShowBannerWithVariant : {} : {} : <isBannerOn={}> : <isBannerShowed={}> : <lastTime={}>",
        variant, EnumName(position), ToText(isBannerOn_), ToText(isBannerShowed_), lastTime_));
    // While a retry is waiting, a further request is dropped along with its variant and position;
    // the retry repeats the stored ones. After HideBanner a request passes, since the wish is off.
    if (isBannerOn_ && lastTime_ != kNoRetry) return;
    actualPosition_ = position;
    actualVariant_ = variant;
    isBannerOn_ = true;
    tryReloadBanner_ = false;

    if (!ppm_->IsShowingBannerPossible()) {
        if (!isBannerShowed_) RestartRetry();
        return;
    }
    const AdSequencePtr sequence = bannerSequences_.GetOr(variant, bannerSequences_.GetOr("DEFAULT"));
    if (!sequence) {
        for (const std::string& known : bannerSequences_.Keys()) KVLogger::Info(known);
        return;
    }

    sequence->SortByPriorities();
    // With 3 entries this makes up to 5 draws, 0 to 4. A success on draw 4 starts no rotation.
    for (int draw = 0; draw <= sequence->Count() + 1; ++draw) {
        if (!TryShowBanner(sequence->GetNextAd(), position)) continue;
        if (sequenceDelay_ > 0 && draw <= sequence->Count()) {
            tryReloadBanner_ = true;
            rotation_.Stop();
            rotation_ = StartRoutine(WaitAndReloadNewBanner());
        }
        return;
    }
    RestartRetry();
}

bool QXBannersMechanism::TryShowBanner(const AdPtr& entry, BannerPosition position) {
    const std::string& tag = entry->Name();
    const Ref<IBannerProvider> provider = banners_.GetOr(tag);
    if (!provider || !provider->isBannerEnable || bannerSemafor_->IsAdBanned(tag)) return false;

    // With a location that the adapter supports, share 0 always goes by location. At share 0.3 a
    // random 0.2 goes by location, while 0.5 falls to the percentage call, or to the plain one if
    // the adapter has none.
    const float share = entry->Percentage();
    const auto byLocation = entry->Location().empty() ? nullptr : provider.As<ILocationBannersProvider>();
    const auto byShare = share > 0 ? provider.As<IPercentageAds>() : nullptr;
    if (byLocation && (share <= 0 || Random::Value() < share)) {
        if (!byLocation->ShowBannerWithLocation(entry->Location(), position)) return false;
        KVLogger::Info("BANNER SHOWED " + tag);
        Quorix::LogEvent("ShowBanner", StringMap{{"provider", tag}});
    } else if (!(byShare ? byShare->ShowPercentageBanner(share, position) : provider->ShowBanner(position))) {
        return false;
    }

    entry->AdShowed();
    isBannerShowed_ = true;
    // The hide, failure and click handlers find their tag through this entry.
    actualBanner_ = entry;
    QXActivityTracker::StartTrackPluginActivityAndGetId(QXActivityType::show_banner, tag);
    if (const Ref<QXAdTracker> tracker = TrackerOf(provider)) {
        // The tracking server expects every network's banners under the house tag.
        tracker->TrackRequest("AA", QXAdType::banner, "", entry->Variant(), "");
        tracker->TrackDisplay("AA", QXAdType::banner, "", entry->Variant(), "");
    }
    return true;
}

void QXBannersMechanism::HideBanner() {
    isBannerOn_ = false;
    HideBannerIfShowed();
}

void QXBannersMechanism::HideBannerIfShowed() {
    // Cleared before the hide: an adapter may raise its hide event inside the call, as
    // YarvoAdsProvider does, and OnBannerHide would then show the next banner at once.
    tryReloadBanner_ = false;
    HideShownBanner();
}

void QXBannersMechanism::HideShownBanner() {
    if (const Ref<IBannerProvider> provider = banners_.GetOr(ActualTag()); provider && isBannerShowed_)
        provider->HideBanner();
}

void QXBannersMechanism::BannerCanBeShowed() {
    if (isBannerOn_ && !isBannerShowed_) ShowBannerWithVariant(actualVariant_, actualPosition_);
}

void QXBannersMechanism::ReloadBanner() {
    KVLogger::Info(fmt::format("QXBannersMechanism : ReloadBanner : {} : {} : {}", ToText(isBannerOn_),
                               ToText(isBannerShowed_), ToText(tryReloadBanner_)));
    // The flag stays set, so OnBannerHide goes on to the next entry. isBannerShowed_ stays true
    // until the adapter reports the hide.
    if (tryReloadBanner_) HideShownBanner();
}

void QXBannersMechanism::RestartRetry() {
    retry_.Stop();
    retry_ = StartRoutine(TryShowBannerAgain());
}

Routine QXBannersMechanism::TryShowBannerAgain() {
    lastTime_ = Time::RealNow();
    co_await WaitOutsideGameplay(tryAgainBannerTime_);
    KVLogger::Info("QXBannerMechanism :: TryShowBannerAgain");
    // Reset before the call, or the guard in ShowBannerWithVariant would take this retry as still
    // pending and return.
    lastTime_ = kNoRetry;
    if (isBannerOn_) ShowBannerWithVariant(actualVariant_, actualPosition_);
}

Routine QXBannersMechanism::WaitAndReloadNewBanner() {
    co_await WaitOutsideGameplay(sequenceDelay_);
    ReloadBanner();
}

void QXBannersMechanism::OnBannerHide() {
    bannerSemafor_->UnBanAd(ActualTag());
    QXActivityTracker::StopTrackPluginActivity(QXActivityType::show_banner, ActualTag());
    KVLogger::Info("QXBannerMechanism :: OnBannerHide :: tryReloadBanner=" + ToText(tryReloadBanner_));
    // Must precede BannerCanBeShowed, which does nothing while a banner counts as shown.
    isBannerShowed_ = false;
    if (tryReloadBanner_) BannerCanBeShowed();
}

void QXBannersMechanism::OnBannerIsNotShown() {
    KVLogger::Info("QXBannerMechanism FAIL WITH BANNER, ACTUAL=>" + ActualTag());
    bannerSemafor_->BanAd(ActualTag());
    QXActivityTracker::StopTrackPluginActivity(QXActivityType::show_banner, ActualTag());
    isBannerShowed_ = false;
    RestartRetry();
}

void QXBannersMechanism::BannerClick(const std::string& provider) {
    Quorix::LogEvent("ClickBanner", StringMap{{"provider", provider}});
    // The tracker gets the tag of the shown entry, while the event above takes the name that the
    // adapter gave. The two can differ, as the house adapter sends "YM" for its clicks.
    const Ref<QXAdTracker> tracker = TrackerOf(banners_.GetOr(ActualTag()));
    if (tracker && actualBanner_) tracker->TrackClick(ActualTag(), QXAdType::banner, "", actualBanner_->Variant(), "");
}

REGISTER(QXBannersMechanism, Component) { type.Probe("isBannerShowed", &QXBannersMechanism::IsBannerShowed); }

}  // namespace sdk
