/*
 * Puts the rewarded videos and offer walls of the adapters behind one set of events. A video
 * request chooses an entry, shows it through its adapter and ends in success, cancel or failure; a
 * failure may first go round again with another adapter. A points question goes to the walls of a
 * sequence, and a semaphore counts their answers until the total can be raised. Initialize has to
 * set the manager before videos are checked, and InitProviders or AddNewProvider has to register
 * the adapters.
 */
#include "sdk/ads/qx_free_points_earning.h"

#include "platform/core/text.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

/// How many loads a pass may start by default. With fewer, adapters that have a video are not asked for more.
constexpr int kUsualLoadLimit = 3;
constexpr float kCacheActivitySeconds = 2;

void LogSequence(std::string_view variant, std::string_view problem) {
    KVLogger::Info(fmt::format("SEQUENCE {}{}", variant, problem));
}

}  // namespace

void QXFreePointsEarning::InitProviders(Ref<QXProvidersManager> providers) {
    if (!providers)
        return Log::Warning(
            "QUORIX INTERNAL WARNING :: adsProviders should be initizalized before invoking this method");
    // Both start equal. With the parameter on, house videos are held back until some other adapter
    // is found to have a video; without a readable value they are not.
    skipAA_ = skipFirstAA_ = TryParseBool(Quorix::GetRemoteParameter("SKIP_FIRST_AA_VIDEO")).value_or(false);
    maxCachedAllowed_ = TryParseInt(Quorix::GetRemoteParameter("QX_MAX_VID_CACH")).value_or(kUsualLoadLimit);
    for (const auto& [tag, provider] : providers->GetProviders()) AddNewProvider(tag, provider);
}

// TryAdd lets the first adapter of a tag stand: a later one is neither stored nor subscribed. One
// adapter can enter both maps, as a wall and as a source of videos.
void QXFreePointsEarning::AddNewProvider(const std::string& tag, Ref<IProvider> provider) {
    using Self = QXFreePointsEarning;
    // Every wall event is taken here: a wall started without its display and points events would leave its points
    // answers unheard and the points question open for good.
    if (const auto wall = provider.As<IOfferWallProvider>(); wall && offerWallsProviders_.TryAdd(tag, wall)) {
        wall->OfferwallDisplayEvent.SubscribeUnique(this, &Self::HandleOfferWallDisplay);
        wall->EndOfOfferWallEvent.SubscribeUnique(this, &Self::HandleOfferWallEnd);
        wall->FailWhileOfferWallEvent.SubscribeUnique(this, &Self::HandleOfferWallFailure);
        wall->EarnOfferWallRewardEvent.SubscribeUnique(this, &Self::HandleOfferWallReward);
        wall->GetOfferWallPointsEvent.SubscribeUnique(this, &Self::HandleOfferWallPoints);
        wall->FailToGetOfferWallPointsEvent.SubscribeUnique(this, &Self::CountOfferWallAnswer);
    }
    if (const auto videos = provider.As<IVideoAds>(); videos && videoAdsProviders_.TryAdd(tag, videos)) {
        videos->VideoWatchedWithSuccessEvent.SubscribeUnique(this, &Self::HandleVideoSuccess);
        videos->VideoWatchingCaneceledEvent.SubscribeUnique(this, &Self::HandleVideoCancel);
        videos->FailWhileWathchingVideoEvent.SubscribeUnique(this, &Self::HandleVideoFailure);
    }
}

void QXFreePointsEarning::AddVideoAdsSequence(const std::string& variant, std::string_view text) {
    videoAds_.Set(variant, std::make_shared<AdSequenceReader>(text, variant, QXSequenceType::video));
}

void QXFreePointsEarning::AddOfferWallsSequence(const std::string& variant, std::string_view text) {
    offerWalls_.Set(variant, std::make_shared<AdSequenceReader>(text, variant, QXSequenceType::video));
}

// ---- Rewarded video

AdSequencePtr QXFreePointsEarning::VideoSequence(std::string_view variant) const {
    // An unknown variant falls back to "default", in lower case, unlike the banners' "DEFAULT".
    // The result is null when that is missing too, and callers test for it.
    const AdSequencePtr sequence = videoAds_.GetOr(variant, videoAds_.GetOr("default"));
    if (sequence) sequence->SortByPriorities();
    if (!sequence) LogSequence(variant, " DONT EXIST");
    return sequence;
}

// Nothing here takes an adapter out of videoAdsProviders_, so the manager is asked whether the tag
// still runs. A non-null result also assures that the At calls in the methods below find the tag,
// so check here before using them.
Ref<IVideoAds> QXFreePointsEarning::UsableVideoAdapter(const Ad& entry) {
    if (!providers_->ContainsKey(entry.Name())) return nullptr;
    const Ref<IVideoAds> adapter = videoAdsProviders_.GetOr(entry.Name());
    return adapter && adapter->isVideoEnable ? adapter : nullptr;
}

Ref<IVideoLocation> QXFreePointsEarning::ByPlacement(const Ad& entry) const {
    return entry.Location().empty() ? nullptr : videoAdsProviders_.At(entry.Name()).As<IVideoLocation>();
}

// Not a plain query: with skipFirstAA_ each answer of another network sets skipAA_, so the order
// of asking counts. If the network asked before "AA" has no video, "AA" answers false; if it has
// one, "AA" is asked itself.
bool QXFreePointsEarning::IsVideoAvailable(const Ad& entry) {
    const bool isHouseVideo = Contains(entry.Name(), "AA");
    if (skipAA_ && isHouseVideo) return false;
    const Ref<IVideoLocation> placed = ByPlacement(entry);
    const bool available =
        placed ? placed->IsVideoAvailable(entry.Location()) : videoAdsProviders_.At(entry.Name())->IsVideoAvailable();
    if (skipFirstAA_ && !isHouseVideo) skipAA_ = !available;
    return available;
}

bool QXFreePointsEarning::IsAnyVideoAdAvailable(const std::string& variant, bool isVideoCaching) {
    const AdSequencePtr sequence = VideoSequence(variant);
    const bool mayLoad = isVideoCaching && Quorix::GetGameState() != QXGameState::gameplay;
    bool anyAvailable = false;
    for (int i = 0, loads = 0; sequence && i < sequence->Count(); ++i) {
        const AdPtr entry = sequence->Item(i);
        const Ref<IVideoAds> adapter = UsableVideoAdapter(*entry);
        if (!adapter || entry->LimitReached() || adapter->Availability() == QXVideoAvailability::impossible_to_verify)
            continue;

        const bool available = IsVideoAvailable(*entry);
        KVLogger::Info("VIDEO " + entry->Name() + " Is Available: " + ToText(available));
        if (available && !isVideoCaching) return true;
        anyAvailable |= available;
        if (!mayLoad || loads >= maxCachedAllowed_) continue;

        // At a limit of 2, an adapter that has a video is passed over. At 3, one with many
        // placements is still asked to load until all of them are cached.
        const auto placements = maxCachedAllowed_ >= kUsualLoadLimit ? adapter.As<IManyPlacementsVideo>() : nullptr;
        if (available && (!placements || placements->AreAllPlacementCached())) continue;
        ++loads;
        CacheVideo(variant, *entry);
    }
    return anyAvailable;
}

void QXFreePointsEarning::CacheVideo(const std::string& variant, const Ad& entry) {
    QXActivityTracker::TrackPluginActivityFor(QXActivityType::cache_video, entry.Name(), kCacheActivitySeconds);
    if (const Ref<IVideoLocation> placed = ByPlacement(entry)) return placed->CacheVideo(variant, entry.Location());
    videoAdsProviders_.At(entry.Name())->CacheVideo(variant);
}

// A Forever entry is only peeked at, so it stays at the head for the next request; it is stepped
// over when it cannot serve now. Other entries are drawn in turn. With 3 entries there are at most
// 5 tries.
AdPtr QXFreePointsEarning::ChooseVideo(AdSequenceReader& sequence) {
    for (int number = 0; number <= sequence.Count() + 1; ++number) {
        const AdPtr head = sequence.PeekNextAd();
        const AdPtr candidate = head->Forever() ? head : sequence.GetNextAd();
        // During a second attempt actualVideo_ still holds the entry that failed. The match is by
        // name, so further entries of the same adapter are passed over too.
        const bool hasJustFailed = actualVideo_ && actualVideo_->Name() == candidate->Name();
        if (UsableVideoAdapter(*candidate) && IsVideoAvailable(*candidate) && !candidate->LimitReached() &&
            !hasJustFailed)
            return candidate;
        if (candidate->Forever() && number <= sequence.Count()) sequence.GetNextAd();
    }
    return nullptr;
}

void QXFreePointsEarning::ShowVideoForCoin(std::string variant, std::optional<std::string> placement) {
    actualPlacement_ = std::move(placement);
    const AdSequencePtr sequence = VideoSequence(variant);
    const AdPtr entry = sequence ? ChooseVideo(*sequence) : nullptr;
    // Asked once more right before the show, as an adapter's video may have expired since it was chosen.
    if (!entry || !IsVideoAvailable(*entry)) {
        if (sequence) LogSequence(variant, " HAVE 0 AVAILABLE VIDEO ADS");
        return OnFailWhileWathchingVideo();
    }

    KVLogger::Info("VIDEO Show: " + entry->Name(), this);
    // Set before the adapter is called, so that an event raised during the call finds the entry
    // and the variant to retry.
    actualVideo_ = entry;
    actualVariant_ = variant;
    isDisplayed_ = true;
    VideoWillShowEvent.Raise(entry->Name());
    ShowVideo(variant, *entry);
    entry->AdShowed();
    QXActivityTracker::StartTrackPluginActivityAndGetId(QXActivityType::show_video, entry->Name());
}

void QXFreePointsEarning::ShowVideo(const std::string& variant, const Ad& entry) {
    const Ref<IVideoAds> adapter = videoAdsProviders_.At(entry.Name());
    // The entry's own location wins over the caller's placement: "shop" against "menu" shows
    // "shop". With neither, or with an adapter that has no placements, the plain call below is
    // used.
    const std::optional<std::string> placement = entry.Location().empty() ? actualPlacement_ : entry.Location();
    if (const auto placed = adapter.As<IVideoLocation>(); placed && placement)
        return placed->ShowVideoForCoin(variant, *placement);
    adapter->ShowVideoForCoin(variant);
}

// Leaves actualVideo_ in place, because HandleVideoFailure needs it to decide on another attempt.
void QXFreePointsEarning::CloseVideo() {
    if (actualVideo_) QXActivityTracker::StopTrackPluginActivity(QXActivityType::show_video, actualVideo_->Name());
    isDisplayed_ = false;
}

void QXFreePointsEarning::ForgetVideo() {
    actualVideo_ = nullptr;
    actualVariant_.clear();
    tryAgainCount_ = 0;
}

void QXFreePointsEarning::HandleVideoSuccess(int points) {
    KVLogger::Info("OnVideoWatchSuccess");
    // State is cleared before the event, so that a listener may start the next video at once
    // without it being forgotten here.
    CloseVideo();
    ForgetVideo();
    VideoWatchedWithSuccessEvent.Raise(points);
}

void QXFreePointsEarning::HandleVideoCancel() {
    KVLogger::Info("OnVideoWatchCancel");
    CloseVideo();
    ForgetVideo();
    VideoWatchingCaneceledEvent.Raise();
}

void QXFreePointsEarning::HandleVideoFailure() {
    KVLogger::Info("OnVideoWatchFail");
    CloseVideo();
    // With MAX_TRY_COUNT at 1, the first failure finds 0 and tries again; the second finds 1 and
    // is reported. A failure with no current video is reported at once.
    if (tryAgainCount_ >= MAX_TRY_COUNT || !actualVideo_) return OnFailWhileWathchingVideo();
    KVLogger::Info("OnVideoWatchFail BUT TRY AGAIN");
    ++tryAgainCount_;
    ShowVideoForCoin(actualVariant_, actualPlacement_);
}

void QXFreePointsEarning::OnFailWhileWathchingVideo() {
    ForgetVideo();
    FailWhileWathchingVideoEvent.Raise();
}

// ---- Offer walls

Ref<IOfferWallProvider> QXFreePointsEarning::UsableOfferWall(const Ad& entry) const {
    const Ref<IOfferWallProvider> wall = offerWallsProviders_.GetOr(entry.Name());
    return wall && wall.As<IProvider>()->isProviderEnable ? wall : nullptr;
}

void QXFreePointsEarning::ShowOfferWall(const std::string& variant) {
    const AdSequencePtr sequence = offerWalls_.GetOr(variant);
    for (int draw = 0; sequence && draw <= sequence->Count() + 1; ++draw) {
        const AdPtr entry = sequence->GetNextAd();
        if (const Ref<IOfferWallProvider> wall = UsableOfferWall(*entry)) {
            actualOfferwall_ = entry;
            return wall->ShowOfferWall();
        }
    }
    LogSequence(variant, sequence ? " HAVE 0 OFFER WALLS" : " DONT EXIST");
    FailWhileShowingOfferWallEvent.Raise();
}

void QXFreePointsEarning::HandleOfferWallDisplay() {
    // The exchange empties the field, so a repeated display event does not count the entry twice.
    if (const AdPtr entry = std::exchange(actualOfferwall_, nullptr)) entry->AdShowed();
    isDisplayed_ = true;
}

void QXFreePointsEarning::HandleOfferWallEnd() {
    isDisplayed_ = false;
    actualOfferwall_ = nullptr;
}

void QXFreePointsEarning::HandleOfferWallFailure() {
    HandleOfferWallEnd();
    FailWhileShowingOfferWallEvent.Raise();
}

void QXFreePointsEarning::GetOfferWallPoints(const std::string& variant) {
    offerWallGetPoints_.reset();
    // The question itself holds one block, so that the total waits until every adapter has been asked.
    offerWallGetPointQXSemafor_ = {};
    offerWallGetPointQXSemafor_.Block();

    const AdSequencePtr sequence = offerWalls_.GetOr(variant);
    if (!sequence) LogSequence(variant, " DONT EXIST");
    for (int draw = 0; sequence && draw < sequence->Count(); ++draw) {
        if (const Ref<IOfferWallProvider> wall = UsableOfferWall(*sequence->GetNextAd())) {
            // Blocked before the call, so that a wall answering inside it does not use up the
            // question's own block.
            offerWallGetPointQXSemafor_.Block();
            wall->GetOfferWallPoints();
        }
    }
    // Gives back the question's own block. Two walls make 3 blocks: one answers 50, the other
    // fails, and whichever call removes the last block raises the total of 50. With no wall asked,
    // this call reports failure at once.
    CountOfferWallAnswer();
}

void QXFreePointsEarning::HandleOfferWallPoints(int points, const std::string& tag) {
    GetOfferWallPointsEvent.Raise(points, tag);
    // An answer of 0 still makes this a value, so the total is 0 rather than a failure.
    offerWallGetPoints_ = offerWallGetPoints_.value_or(0) + points;
    CountOfferWallAnswer();
}

void QXFreePointsEarning::CountOfferWallAnswer() {
    if (!offerWallGetPointQXSemafor_.IsBlocked()) return;
    offerWallGetPointQXSemafor_.Unblock();
    if (offerWallGetPointQXSemafor_.IsBlocked()) return;
    offerWallGetPoints_ ? GetAllOfferWallPointsEvent.Raise(*offerWallGetPoints_)
                        : FailToGetOfferWallPointsEvent.Raise();
}

REGISTER(QXFreePointsEarning, Component) { type.Probe("isDisplayed", &QXFreePointsEarning::IsDisplayed); }

}  // namespace sdk
