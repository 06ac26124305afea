// Whether an ad may show, walking an interstitial sequence, caching, and what the adapters report back.

#include "platform/services/device.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/ads/qx_banners_mechanism.h"
#include "sdk/ads/qx_free_points_earning.h"
#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/facade/switches.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/plist_local_config.h"
#include "sdk/foundation/remote_config.h"

namespace sdk {
namespace {

using Text = const std::string&;

/// The house interstitial that stands in for a failed one.
constexpr const char* kSaveCrossPromoTag = "AA";
/// Entries of a walk that can be cached in one request.
constexpr int kCachedPerRequest = 2;

// Builds a new object on each call, so callers have to recognise the missing entry by its name and
// not by comparing pointers.
AdPtr EmptyEntry() { return std::make_shared<Ad>("Empty"); }

// Reads the setting on each call, so a purchase recorded by `BlockAdsAfterBuyingInapp` counts from
// the very next gate check.
bool AreAdsBlockedForGood() { return StoredSettings::GetInt(StoredPrefsKeys::QX_BLOCK_ADS_AFTER_INAPP) == 1; }

/// Refuses with a reason, which the debug log shows.
bool Refuse(std::string_view reason) {
    KVLogger::Info(reason);
    return false;
}

}  // namespace

// ---- The entries shown last

AdPtr PlatformQuorix::LastAd() {
    const Ref<PlatformQuorix> manager = Instance();
    return manager && manager->lastAd_ ? manager->lastAd_ : EmptyEntry();
}

AdPtr PlatformQuorix::LastBanner() {
    const Ref<PlatformQuorix> manager = Instance();
    if (!manager || !manager->bannersMechanism_ || !manager->bannersMechanism_->GetActualBanner()) return EmptyEntry();
    return manager->bannersMechanism_->GetActualBanner();
}

AdPtr PlatformQuorix::LastVideo() {
    const Ref<PlatformQuorix> manager = Instance();
    if (!manager || !manager->freePoints_ || !manager->freePoints_->GetActualVideo()) return EmptyEntry();
    return manager->freePoints_->GetActualVideo();
}

// ---- The gates

bool PlatformQuorix::IsShowingAdsPossible(QXFunctionality functionality, bool isMoreGames, bool /*isVariant*/,
                                          bool alwaysShow, bool ignoreBlockAllAds) {
    using enum QXFunctionality;
    const RemoteConfig& config = RemoteConfig::Instance();
    const Version appVersion = PlistLocalConfig::Instance().ActualAppVersion();
    KVLogger::Info("Actual Version=" + appVersion.ToText() +
                   " actualVerionOnAppstore=" + config.ActualVersionOnAppstore.ToText());

    // The checks run in order and the first refusal wins, so the logged reason names only one of
    // possibly several obstacles.
    if (freePoints_ && freePoints_->IsDisplayed())
        return Refuse("Now VIDEO AD or OFFER WALL is displayed must wait some time before this will hide");
    // A purchase stops interstitials for good, but rewarded videos and more games stay available
    // because the player asks for them.
    if (functionality != videos && functionality != more_games && AreAdsBlockedForGood())
        return Refuse("IsShowingBannerPossible FALSE, block ads after inapp");
    if (!Device::IsOnline()) return Refuse("There is no Internet");
    // The version check and the delays below read the configuration, so nothing is decided before
    // it has been read.
    if (!config.XmlWasRead()) return Refuse("XML was not read, wait for reading xml or error from server");
    if (!isInitialized_)
        return Refuse("Quorix is still not initialized, wiat some moment, initialization in progress.");
    // An app newer than the store's version is treated as being in review: with 2.0 in the store,
    // 2.1 is refused unless the functionality is enabled for review, while 2.0 passes. More games
    // and `alwaysShow` skip this check.
    if (!isMoreGames && !alwaysShow && !IsFunctionalityEnableInReview(functionality) &&
        appVersion > config.ActualVersionOnAppstore) {
        return Refuse("In this version we will not show any ads.");
    }
    if (adShowed_.IsBlocked())
        return Refuse(std::string("Now ") + "Ad" + " is displayed must wait some time before ad will hide");
    if (crossPromo_ && crossPromo_->FirstInterstitialOn())
        return Refuse("Now cross promo is displayed must wait some time before ad will hide");
    // Only more games and callers that pass `ignoreBlockAllAds` get past `BlockAllAds`;
    // `alwaysShow` alone does not.
    if (blockAllAds_ && !isMoreGames && !ignoreBlockAllAds)
        return Refuse("Now all ads are blocked, we must wait for unlock of ads");
    // Videos, more games and `alwaysShow` requests skip all the timing rules below, and only the
    // platform can still refuse them.
    if (functionality == videos || alwaysShow || isMoreGames) return IsShowingAdsPossibleByPlatform();

    // The field starts at -1000, so the first ad of a run is not held back by an ordinary delay.
    // With a delay of 60 and an ad shown at 100, a request at 130 is refused and one at 160
    // passes.
    const float sinceLastAd = Time::RealNow() - lastTimeOfShowingAd_;
    if (sinceLastAd < config.DelayBetweenAds) {
        return Refuse(
            fmt::format("Last ads was displayed {} time ago, and applicationmust wait more time before next {}",
                        sinceLastAd, "Ad"));
    }
    // This compares the clock itself with the delay, whereas the `DelayBeforeFirstAd` check
    // further down uses play time added up over all runs.
    if (firstFirstLaunch_ && Time::RealNow() < config.DelayBeforeFirstAdInFirstSession) {
        return Refuse(fmt::format("On first session you must wait {}before you can see ad",
                                  config.DelayBeforeFirstAdInFirstSession));
    }
    // `firstSession_` can end at a pause while `firstFirstLaunch_` still holds, so this rule may
    // lift earlier than the one above.
    if (config.NoAdsInFirstSession && firstSession_) return Refuse("On first session noads");
    // Play time carries over between runs: 100 seconds from earlier runs and 20 in this one make
    // 120, which a delay of 180 still refuses. A delay of zero turns the check off.
    if (config.DelayBeforeFirstAd > 0 && config.DelayBeforeFirstAd > PlayTime()) {
        return Refuse(fmt::format("On first session noads and additionly you must wait {}before you can see ad",
                                  config.DelayBeforeFirstAd));
    }
    return IsShowingAdsPossibleByPlatform();
}

// A gate of its own, not a variant of `IsShowingAdsPossible`: it does not look at the connection,
// the store version, the time since the last interstitial or the platform's own check. A new rule
// meant for both kinds of ad has to be added in both places.
bool PlatformQuorix::IsShowingBannerPossible() {
    const RemoteConfig& config = RemoteConfig::Instance();
    if (freePoints_ && freePoints_->IsDisplayed())
        return Refuse("Now VIDEO AD or OFFER WALL is displayed must wait some time before this will hide");
    if (!IsFunctionalityEnable(QXFunctionality::banners)) return Refuse("IsShowingBannerPossible BANNERS ARE DISABLED");
    if (AreAdsBlockedForGood()) return Refuse("IsShowingBannerPossible FALSE, block ads after inapp");
    // A banner that is already showing refuses another, so a true result also means that none is
    // up.
    if (bannersMechanism_ && bannersMechanism_->IsBannerShowed())
        return Refuse("IsShowingAdsPossible FALSE, BANNERS Is SHOWED, you can's show banner again");
    if (!config.XmlWasRead()) return Refuse("XML was not read, wait for reading xml or error from server");
    if (!isInitialized_)
        return Refuse("Quorix is still not initialized, wiat some moment, initialization in progress.");
    if (adShowed_.IsBlocked()) return Refuse(std::string("Now ") + "Ad" + " is displayed wait before showing banner");
    if (crossPromo_ && crossPromo_->FirstInterstitialOn())
        return Refuse("Now cross promo is displayed must wait some time before banner will show");
    if (blockAllAds_) return Refuse("Now all ads are blocked, we must wait before showing banner");
    if (config.NoAdsInFirstSession && firstSession_) return false;
    if (config.DelayBeforeFirstAd > 0 && config.DelayBeforeFirstAd > PlayTime()) {
        return Refuse(fmt::format("On first session noads and additionly you must wait {}before you can see banner",
                                  config.DelayBeforeFirstAd));
    }
    return true;
}

bool PlatformQuorix::IsAdVisible() {
    // The first cross-promotion interstitial is tracked by the cross-promotion itself and not by
    // `adShowed_`, so both have to be asked.
    return adShowed_.IsBlocked() || (crossPromo_ && crossPromo_->FirstInterstitialOn());
}

// ---- Interstitials

AdSequencePtr PlatformQuorix::GetVariant(Text adVariant) {
    // The standard name is never looked up in the table, so a configured variant of the same name
    // would not be used.
    if (adVariant == "STANDARD") {
        KVLogger::Info("Using standard sequnece");
    } else if (!hasAdSequences_) {
        KVLogger::Info("There is no collections with sequnces application will use standard sequence");
    } else if (const AdSequencePtr* sequence = adSequences_.Find(adVariant)) {
        KVLogger::Info("Using " + adVariant + " sequnece");
        return *sequence;
    } else {
        KVLogger::Info("There is no sequence on server with this name " + adVariant +
                       ", please check xml with configuration application will use standard sequence");
    }
    // Made on first need and kept, so callers get a usable sequence even before a configuration
    // has supplied one.
    if (!adSequence_)
        adSequence_ = std::make_shared<AdSequenceReader>(";Empty;", "default", QXSequenceType::interstitial);
    return adSequence_;
}

void PlatformQuorix::ShowAdIfPossible() { ShowInterstitial("STANDARD", "AD_SEQUENCE", false); }

void PlatformQuorix::ShowAdWithVariant(Text adVariant, bool alwaysShow) {
    ShowInterstitial(adVariant, adVariant, alwaysShow);
}

// Each request ends either with an ad started and recorded as `lastAd_`, or with `AdFailEvent`; a
// refusal by the gate and a walk without success look the same to the game.
void PlatformQuorix::ShowInterstitial(Text sequenceName, Text analyticsVariant, bool alwaysShow) {
    // Called before the gate, so it also runs for a request that is then refused.
    OnInterstitialWillShow();
    if (IsShowingAdsPossible(QXFunctionality::interestitials, false, false, alwaysShow, false)) {
        const AdSequencePtr sequence = GetVariant(sequenceName);
        // `AdFail` counts its fallbacks from here, so each new request gets a full set of them.
        failCounter_ = 0;
        // The first entry, and one more for each pass up to the length: a full round and a little.
        AdPtr ad = sequence->GetNextAd();
        // With three entries `tries` runs from 0 to 4, so up to five entries are tried before the
        // request fails.
        for (int tries = 0; tries <= sequence->Count() + 1; ++tries) {
            if (tries > 0) ad = sequence->GetNextAd();
            if (!TryInvokeAd(ad)) continue;
            // Tells `AdFail` that this ad was not shown from the cache, which keeps the save
            // sequence and the alternate networks open to it.
            isCachedAd_ = false;
            LogShownInterstitial(analyticsVariant, ad);
            return;
        }
    }
    AdFailEvent.Raise();
}

void PlatformQuorix::LogShownInterstitial(Text variant, const AdPtr& ad) {
    Quorix::LogEvent("SHOW_INTERSTITIAL", StringMap{{"variant", variant}, {"AD", ad->Name()}});
    // More than logging: `EndOfAd`, `AdFail` and `BlockAllAds` find the ad on screen through this
    // field, so it has to name the entry that was just started.
    lastAd_ = ad;
}

// The one place where an interstitial is started. The lock, the time and the activity record
// change only after the platform reports success, so a failed try leaves nothing to undo and the
// caller can go on to the next entry. `cachedAd` has no effect.
bool PlatformQuorix::TryInvokeAd(const AdPtr& ad, bool /*cachedAd*/) {
    const std::string& name = ad->Name();
    if (!providers_ || !providers_->ContainsKey(name)) {
        KVLogger::Info("TryInvokeAd :: adsProviders don't contains ad with name " + name);
        return false;
    }
    if (!TryShowAd(ad)) {
        KVLogger::Info("TryInvokeAd :: impossible to show ad with name " + name);
        return false;
    }
    adShowed_.Block();
    // The delay between ads runs from the start of an ad, not its end: with a delay of 60, an ad
    // that stays up for 40 seconds leaves 20 more to wait.
    lastTimeOfShowingAd_ = Time::RealNow();
    // The record is opened under this name and closed under `LastAd()`'s name, so every caller has
    // to store the same entry in `lastAd_`.
    QXActivityTracker::StartTrackPluginActivityAndGetId(QXActivityType::show_interstitial, name);
    KVLogger::Info("TRY SHOW AD " + name);
    return true;
}

void PlatformQuorix::BlockAllAds() {
    // Set before the banner is hidden, so that the banner gate already refuses while the hiding
    // takes place.
    blockAllAds_ = true;
    HideBannerIfShowed();
    if (!adShowed_.IsBlocked()) return;
    const std::string& name = LastAd()->Name();
    KVLogger::Info("You still display ad " + name + " if possible Quorix will kill this");
    const auto* provider = providers_->GetProviders().Find(name);
    if (!provider) return;
    // An adapter without this interface keeps its ad up. The lock is not released here in either
    // case; that is left to the adapter's report.
    if (const auto killable = provider->As<IKillShowedAd>()) killable->KillShowedAd();
}

// Only lifts the block: a banner hidden by `BlockAllAds` is not brought back here, and the block
// after a purchase stays.
void PlatformQuorix::UnlockAllAds() { blockAllAds_ = false; }
// Returns to the starting value, so only the delay between ads is cleared; the rules for the first
// session still apply.
void PlatformQuorix::ResetAdsDelay() { lastTimeOfShowingAd_ = -1000; }

void PlatformQuorix::BlockAdsAfterBuyingInapp() {
    StoredSettings::SetInt(StoredPrefsKeys::QX_BLOCK_ADS_AFTER_INAPP, 1);
}

void PlatformQuorix::TryShowFirstAd() {
    // Marks the first registration of an ad network; what a start-up interstitial would show is left to the game.
    tryToShowFirstAd_ = false;
}

// ---- Caching

void PlatformQuorix::CacheAdWithVariant(Text adVariant) {
    if (AreAdsBlockedForGood()) return KVLogger::Info("After Buying Inapp cache is disabled");
    const AdSequencePtr sequence = GetVariant(adVariant);
    sequence->SortByPriorities();
    int handled = 0;
    // One round at most, and only a loaded or newly requested entry uses a place. If the first of
    // four is not registered, the second is loaded and the third is requested, the loop stops and
    // the fourth waits for another call.
    for (int i = 0, count = sequence->Count(); i < count && handled < kCachedPerRequest; ++i) {
        const AdPtr ad = sequence->GetNextAd();
        // Asked before the ban is looked at, so a network that was banned when requested and has
        // loaded since is recognised and cleared.
        if (IsAdCached(ad)) {
            interstitialSemafor_->UnBanAd(ad->Name());
            ++handled;
        } else if (IsCacheAvaileable(ad)) {
            CacheAd(ad);
            // Counts as a failure until the ad is found loaded.
            interstitialSemafor_->BanAd(ad->Name());
            ++handled;
        }
    }
}

bool PlatformQuorix::IsAdCached(Text adVariant) {
    const AdSequencePtr sequence = GetVariant(adVariant);
    for (int i = 0; i < sequence->Count(); ++i) {
        // Reads the entries by index instead of calling `GetNextAd`, because this is a question
        // and not a step of the walk.
        if (IsAdCached(sequence->Item(i))) return true;
    }
    return false;
}

// A missing provider and one that cannot cache both count as not cached, so callers need no check
// of their own.
bool PlatformQuorix::IsAdCached(const AdPtr& ad) {
    const std::string& name = ad->Name();
    const auto* provider = providers_->GetProviders().Find(name);
    if (!provider) return Refuse("IsAdCached :: adsProviders don't contains ad with name " + name);
    const auto cached = provider->As<ICachedInterstitial>();
    if (!cached) return Refuse("IsAdCached :: provider " + name + " doesn't implement ");
    return cached->IsInterstitialCached();
}

// Says whether a request makes sense, not whether an ad is loaded already; `CacheAdWithVariant`
// asks `IsAdCached` first.
bool PlatformQuorix::IsCacheAvaileable(const AdPtr& ad) {
    const std::string& name = ad->Name();
    const auto* provider = providers_->GetProviders().Find(name);
    if (!provider) return Refuse("IsCacheAvailable :: adsProviders don't contains ad with name " + name);
    if (!provider->As<ICachedInterstitial>())
        return Refuse("IsCacheAvailable :: provider " + name + " doesn't implement ");
    if (interstitialSemafor_->IsAdBanned(name))
        return Refuse("IsCacheAvailable :: provider " + name + " is blocked, to manny time try cache without success ");
    return true;
}

void PlatformQuorix::CacheAd(const AdPtr& ad) {
    const std::string& name = ad->Name();
    const auto* provider = providers_->GetProviders().Find(name);
    if (!provider) return KVLogger::Info("CacheAd :: adsProviders don't contains ad with name " + name);
    const auto cached = provider->As<ICachedInterstitial>();
    if (!cached) return KVLogger::Info("CacheAd :: provider " + name + " doesn't implement ");
    cached->CacheInterstitial(ad->Variant());
    // The tracker's id ties the waiting routine to this one request.
    StartRoutine(WaitBeforeActivityIsEnd(
        QXActivityTracker::StartTrackPluginActivityAndGetId(QXActivityType::cache_interstitial, name)));
}

// Unlike `ShowInterstitial`, this starts only ads that are already loaded, and tries the house ad
// before it reports failure.
void PlatformQuorix::ShowCachedAdWithVariant(Text adVariant) {
    OnInterstitialWillShow();
    if (!IsShowingAdsPossible(QXFunctionality::interestitials, false)) return AdFailEvent.Raise();
    const AdSequencePtr sequence = GetVariant(adVariant);
    sequence->SortByPriorities();
    failCounter_ = 0;
    AdPtr ad = sequence->GetNextAd();
    for (int tries = 0; tries <= sequence->Count() + 1; ++tries) {
        if (tries > 0) ad = sequence->GetNextAd();
        if (!TryInvokeCachedAd(ad)) continue;
        // If this ad fails later, `AdFail` will not turn to the save sequence or the alternate
        // networks, which may not be loaded.
        isCachedAd_ = true;
        LogShownInterstitial(adVariant, ad);
        return;
    }
    TryShowCachedSaveAA();
}

bool PlatformQuorix::TryInvokeCachedAd(const AdPtr& ad) {
    const std::string& name = ad->Name();
    const auto* provider = providers_->GetProviders().Find(name);
    if (!provider) return Refuse("TryInvokeCachedAd :: adsProviders don't contains ad with name " + name);
    const auto cached = provider->As<ICachedInterstitial>();
    if (!cached) return Refuse("TryInvokeCachedAd :: provider " + name + " doesn't implement ");
    if (!cached->IsInterstitialCached()) return Refuse("TryInvokeCachedAd :: provider " + name + " is not cached ");
    // A loaded ad proves that the network works, so the ban from its cache request is lifted even
    // if the start below fails.
    interstitialSemafor_->UnBanAd(name);
    return TryInvokeAd(ad, false);
}

// On by default: only the word "false", in upper or lower case, turns it off.
bool PlatformQuorix::IsSaveCrossPromoOn() const { return ToUpper(Quorix::GetRemoteParameter("QX_SAVE_CP")) != "FALSE"; }

void PlatformQuorix::TryShowCachedSaveAA() {
    if (IsSaveCrossPromoOn()) {
        const auto ad = std::make_shared<Ad>(kSaveCrossPromoTag, saveAdsSequence_.get());
        if (IsAdCached(ad) && TryInvokeCachedAd(ad)) {
            isCachedAd_ = true;
            lastAd_ = ad;
            return;
        }
    }
    AdFailEvent.Raise();
}

// ---- What the adapters report back

void PlatformQuorix::EndOfAd() {
    QXActivityTracker::StopTrackPluginActivity(QXActivityType::show_interstitial, LastAd()->Name());
    // Released before the event, so a listener that asks for the next ad does not find this one
    // still on screen.
    adShowed_.Unblock();
    EndOfAdEvent.Raise();
    if (bannersMechanism_) bannersMechanism_->BannerCanBeShowed();
}

// Shares the interstitial's lock, but raises no `EndOfAdEvent` and closes no interstitial record.
void PlatformQuorix::EndOfMoreGames() {
    adShowed_.Unblock();
    if (bannersMechanism_) bannersMechanism_->BannerCanBeShowed();
}

void PlatformQuorix::AdFail() {
    QXActivityTracker::StopTrackPluginActivity(QXActivityType::show_interstitial, LastAd()->Name());
    // A failure without a running ad, such as a second report of the same one, changes nothing.
    if (!adShowed_.IsBlocked()) return;
    // Released here because a fallback takes the lock again in `TryInvokeAd`. The fallbacks do not
    // pass `IsShowingAdsPossible`, whose delay would refuse them, since the failed ad has only
    // just set the time.
    adShowed_.Unblock();
    // During play no replacement is tried; the game hears of the failure at once.
    if (Quorix::GetGameState() == QXGameState::gameplay) {
        if (bannersMechanism_) bannersMechanism_->BannerCanBeShowed();
        return AdFailEvent.Raise();
    }
    KVLogger::Info("TRY SHOW SAVE AD with actual ad with fail =" + LastAd()->Name());
    // When the cross-promotion takes the failure over, the request ends without `AdFailEvent`.
    if (crossPromo_ && crossPromo_->CancelFail()) {
        KVLogger::Info("Cancel Fail, after start CP");
        if (bannersMechanism_) bannersMechanism_->BannerCanBeShowed();
        return;
    }

    if (IsSaveCrossPromoOn()) {
        const auto ad = std::make_shared<Ad>(kSaveCrossPromoTag, saveAdsSequence_.get());
        // The house ad gets one chance per request and has to be loaded. The first failure finds
        // the counter at 0 and raises it to 1, so a second failure goes on to `CommonAdFailure`.
        // While the house ad is switched on, the save sequence is not used.
        if ((IsAdCached(ad) || !isCachedAd_) && failCounter_ <= 0 && TryInvokeCachedAd(ad)) {
            lastAd_ = ad;
            ++failCounter_;
            return;
        }
    } else if (!isCachedAd_ && !RemoteConfig::Instance().DoubleAdsOn) {
        const bool hasSaveSequence = !Quorix::GetRemoteParameter("SAVE_ADS_SEQUENCE").empty();
        if (hasSaveSequence && saveAdsSequence_ && failCounter_ < saveAdsSequence_->Count()) return TrySaveSequence();
        // Allows two alternates: a failed ad other than "CB" leads to "CB", its failure to "RM",
        // and a third failure finds the counter at 2 and ends the request.
        if (!hasSaveSequence && failCounter_ <= 1) return AlternateSaveNetworks();
    }
    CommonAdFailure();
}

void PlatformQuorix::TrySaveSequence() {
    const int count = saveAdsSequence_->Count();
    AdPtr ad = saveAdsSequence_->GetNextAd();
    for (int retry = -1; !TryInvokeAd(ad); ++retry) {
        // `retry` starts at -1, so with three entries the walk gives up when it reaches 3, after
        // five failed tries. Setting the counter to the count then keeps `AdFail` from starting
        // the walk again.
        if (retry + 1 > count) {
            failCounter_ = count;
            AdFailEvent.Raise();
            if (bannersMechanism_) bannersMechanism_->BannerCanBeShowed();
            return;
        }
        ad = saveAdsSequence_->GetNextAd();
        ++failCounter_;
    }
    // The entry that started is the one on screen: kept as the last ad, so that a block of all ads closes it and its
    // end closes its own record. Left on the failed one, a block would ask the failed network and leave this one up.
    lastAd_ = ad;
    const auto* provider = providers_->GetProviders().Find(ad->Name());
    // An adapter that reports through `IAdsProvider` is the last fallback: with three entries the
    // counter becomes 3 and then 4, so its failure ends in `CommonAdFailure`. For other providers
    // the counter grows by one for each entry tried, and a later failure may continue the walk.
    if (provider && provider->As<IAdsProvider>()) failCounter_ = count;
    ++failCounter_;
}

void PlatformQuorix::AlternateSaveNetworks() {
    const std::string next = LastAd()->Name() == "CB" ? "RM" : "CB";
    const auto ad = std::make_shared<Ad>(next, saveAdsSequence_.get());
    // A network that cannot start ends the request as any failure does, so that the game hears of it.
    if (!TryInvokeAd(ad)) return CommonAdFailure();
    // The started network is the one on screen, also after "CB": a block of all ads closes it, not the failed one,
    // and its end closes its own record.
    lastAd_ = ad;
    ++failCounter_;
}

// The common end of a request without a replacement: the banner is released before the game hears
// of the failure.
void PlatformQuorix::CommonAdFailure() {
    if (bannersMechanism_) bannersMechanism_->BannerCanBeShowed();
    AdFailEvent.Raise();
    ++failCounter_;
}

}  // namespace sdk
