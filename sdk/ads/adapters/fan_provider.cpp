/*
 * Serves interstitials, banners and rewarded videos of the Audience Network. Interstitials and the
 * banner are held as network handles whose news arrives in HandleInterstitial and HandleBanner;
 * there are two interstitial slots, one for the default placement and one for a placement named by
 * the caller. Rewarded videos go through QXFANBinding, which answers with messages to the Video
 * methods. Initialize must succeed before an interstitial or banner is shown. Many outcomes are
 * raised at the end of the frame, and a failed interstitial or banner holds back further shows of
 * its kind for a delay.
 */
#include "sdk/ads/adapters/fan_provider.h"

#include <cmath>

#include "platform/core/text.h"
#include "platform/render/screen.h"
#include "platform/services/service.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/adapters/fan_binding.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

using platform::AdNews;
using BannerSize = platform::IAudienceNetwork::BannerSize;

// The index of the video's id, so at least three ids are required.
constexpr size_t kVideoPlacementKey = 2;
constexpr float kDefaultDelay = 30;
/// The least seconds between two rewarded-video load requests.
constexpr float VideoDelay = 30;
constexpr float kBannerRotationSeconds = 31;
/// Screens with a larger diagonal, in inches, get the taller banner.
constexpr float kTabletDiagonal = 6.5f;

platform::IAudienceNetwork& Network() { return Service<platform::IAudienceNetwork>::Get(); }

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

/// The engine's log, while debugging.
void EngineLog(std::string_view message) {
    if (KVLogger::DEBUG()) Log::Info("{}", message);
}

std::string Flag(bool value) { return value ? "True" : "False"; }

// Every other position counts as the bottom edge; left, centre and right make no difference to
// PlaceBanner.
bool IsTop(BannerPosition position) {
    return position == BannerPosition::up_left || position == BannerPosition::up_center ||
           position == BannerPosition::up_right;
}

}  // namespace

// ---- Start

void FANProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    // Each early return leaves isInitialized_ as it was, so on a first start ShowAd and ShowBanner
    // keep answering false.
    if (!HasIds("FANProvider", ids, kVideoPlacementKey + 1)) return;
    videoId_ = ids[kVideoPlacementKey];
    if (std::string remote = Quorix::GetRemoteParameter("fan_video_id"); !remote.empty()) videoId_ = std::move(remote);
    interstitialDelay_ = RemoteSeconds("QX_FAN_INTER_DELAY", kDefaultDelay);
    bannerDelay_ = RemoteSeconds("QX_FAN_BANNER_DELAY", kDefaultDelay);

    const std::pair remote{Quorix::GetRemoteParameter("fan_banner_id"),
                           Quorix::GetRemoteParameter("fan_interstital_id")};
    const std::pair local{Quorix::GetLocalParameter("fan_banner_id"), Quorix::GetLocalParameter("fan_interstital_id")};
    // Banner and interstitial ids are taken as a pair from one source. If the remote settings name
    // only a banner, both ids come from the local settings, and an incomplete local pair ends the
    // start.
    const auto complete = [](const auto& pair) { return !pair.first.empty() && !pair.second.empty(); };
    if (!complete(remote) && !complete(local)) return;
    const auto& [banner, interstitial] = complete(remote) ? remote : local;

    Debug("START FAN INITIALIZE");
    if (parent) Owner().SetParent(parent);
    bannerPlacementID_ = banner;
    interstitialPlacementID_ = interstitial;
    // Test devices are added only while debugging, and the remote setting wins over the local one.
    if (KVLogger::DEBUG()) {
        if (const std::string device = Quorix::GetRemoteParameter("FAN_TEST_MODE"); !device.empty())
            Network().AddTestDevice(device);
        else if (const std::string localDevice = Quorix::GetLocalParameter("FAN_TEST_MODE"); !localDevice.empty())
            Network().AddTestDevice(localDevice);
    }
    if (ToUpper(Quorix::GetRemoteParameter("QX_DEBUG_ON")) == "TRUE") {
        pluginVersion = Network().SdkBuildVersion();
        Debug("FAN PluginVersion " + pluginVersion);
    }
    Debug("END FAN INITIALIZE");
    // Set last, when both placements are in place, since the show methods rely on it.
    isInitialized_ = true;
}

// ---- Interstitials

void FANProvider::SetUpInterstitial(Interstitial& slot, const std::string& placement) {
    // The object that this one replaces would only send news about an ad that nobody waits for.
    if (slot.ad) Network().Dispose(slot.ad);
    slot = {};
    // The slots are members of this provider, so the pointer holds as long as self does; the
    // callback tests self first.
    Interstitial* const which = &slot;
    Ref<FANProvider> self(this);
    // The callback is made before the handle exists, so it shares a cell that is filled in
    // afterwards. News whose handle no longer matches the slot's, such as that of a replaced ad,
    // is ignored.
    auto handle = std::make_shared<int>(0);
    slot.ad = Network().CreateInterstitial(placement, [self, which, handle](AdNews news, const std::string& error) {
        if (self && which->ad == *handle) self->HandleInterstitial(which, news, error);
    });
    *handle = slot.ad;
}

// The request is reported only when a variant is given, which is the case for the default slot
// alone.
void FANProvider::Load(Interstitial& slot, const std::string* variant) {
    if (variant) OnGetInterstitialRequestEvent(kTag, *variant);
    slot.caching = true;
    Network().Load(slot.ad);
}

void FANProvider::CacheInterstitial(const std::string& variant) {
    Debug("FANProvider : CacheInterstitial : isCachingInterstitial=" + Flag(interstitialAd_.caching));
    // A loaded or loading ad is kept; without this check SetUpInterstitial would dispose of it and
    // start over.
    if (interstitialAd_.caching || interstitialAd_.loaded) return;
    SetUpInterstitial(interstitialAd_, interstitialPlacementID_);
    Load(interstitialAd_, &variant);
}

// The slot for named placements. The placement is read back from the present object, which must
// happen before SetUpInterstitial disposes of it.
void FANProvider::CacheInterstitial() {
    if (interstitialAdCustom_.caching || interstitialAdCustom_.loaded) return;
    const std::string placement =
        interstitialAdCustom_.ad ? Network().PlacementId(interstitialAdCustom_.ad) : std::string();
    SetUpInterstitial(interstitialAdCustom_, placement);
    Load(interstitialAdCustom_, nullptr);
}

// Both slots share this clock, and 0 means no failure yet. With a failure at 100 and a delay of
// 30, a show at 120 is refused and one at 130 goes through.
bool FANProvider::InNoFillDelay() const {
    return lastNoFillInterestitial_ > 0 && Time::RealNow() - lastNoFillInterestitial_ < interstitialDelay_;
}

// False means refused, with no event to follow from this call. True means that an outcome comes by
// event, which may be a failure.
bool FANProvider::Show(Interstitial& slot, const std::string& variant) {
    Debug("FANProvider : ShowAd : isInterstitialLoaded=" + Flag(slot.loaded));
    // Checked before the slot, so even a loaded ad waits out the delay.
    if (InNoFillDelay()) return false;
    if (slot.loaded) {
        FalseBackFromBackgroundEvent.Raise();
        // The slot moves from loaded to showing before the network is called, so that news of the
        // show finds the right state.
        slot.loaded = false;
        slot.showing = true;
        Network().Show(slot.ad);
        return true;
    }
    // Nothing is loaded, so a load is started for a later show, or a running one is left alone,
    // and this show is reported as failed.
    if (&slot == &interstitialAd_)
        CacheInterstitial(variant);
    else
        CacheInterstitial();
    WaitBeforeAdFail();
    return true;
}

bool FANProvider::ShowAd(const std::string& variant) {
    if (!isInitialized_ || IsAdShowed()) return false;
    return Show(interstitialAd_, variant);
}

bool FANProvider::ShowAdWithLocation(const std::string& location) {
    if (!isInitialized_ || IsAdShowed()) return false;
    // Another placement replaces the slot's object, even one that was already loaded.
    if (!interstitialAdCustom_.ad || Network().PlacementId(interstitialAdCustom_.ad) != location)
        SetUpInterstitial(interstitialAdCustom_, location);
    return Show(interstitialAdCustom_, location);
}

bool FANProvider::ShowMoreGames(const std::string&) {
    Log::Warning("MORE GAMES IS NOT IMPLEMENTED!!!");
    return false;
}

bool FANProvider::ShowMoreGamesWithLocation(const std::string& location) { return ShowMoreGames(location); }

void FANProvider::Dispose(Interstitial& slot) {
    if (slot.ad) Network().Dispose(slot.ad);
    // Once cleared, the slot no longer matches the handle in the old callback, so late news of
    // this ad is dropped.
    slot.ad = 0;
}

// The slot's flags decide what a piece of news means: caching for a load, showing for a show. News
// that fits neither raises no event.
void FANProvider::HandleInterstitial(Interstitial* slot, AdNews news, const std::string& error) {
    switch (news) {
        case AdNews::loaded:
            EngineLog("FAN: Interstitial loaded. isCachingInterstitial=" + Flag(slot->caching));
            // Only a load that was asked for counts, so a repeated loaded message does not report
            // success twice.
            if (!slot->caching) return;
            slot->caching = false;
            slot->loaded = true;
            return OnInterstitialCachedSuccessfulEvent(kTag);
        case AdNews::failed:
        case AdNews::showFailed:
            EngineLog("FAN: Interstitial ad failed to load with error: " + error);
            // Any failure, of a load or of a show, starts the delay that InNoFillDelay checks.
            lastNoFillInterestitial_ = Time::RealNow();
            // A failed show ends as an ad failure, while a failed load below is only reported as a
            // failed cache. Both drop the object, so the next request creates a new one.
            if (slot->showing) {
                slot->showing = false;
                Dispose(*slot);
                WaitBeforeAdFail();
            } else if (slot->caching) {
                slot->caching = false;
                Dispose(*slot);
                OnInterstitialCachedFailEvent(kTag);
            }
            return;
        case AdNews::impression:
            EngineLog("FAN: Interstitial ad logged impression. isAdShowed=" + Flag(slot->showing));
            if (slot->showing) OnInterstitialDisplayEvent(kTag);
            return;
        case AdNews::clicked:
            EngineLog("FAN: Interstitial ad clicked. isAdShowed=" + Flag(slot->showing));
            if (slot->showing) OnInterstitialClickedEvent(kTag);
            return;
        case AdNews::expired: return;
        case AdNews::closing:
        case AdNews::closed:
            EngineLog((news == AdNews::closing ? "FAN: Interstitial ad WILL Closed. isAdShowed="
                                               : "FAN: Interstitial ad Closed. isAdShowed=") +
                      Flag(slot->showing));
            // Closing and closed both lead here. The first one takes the flag down, so the end of
            // the ad is raised once.
            if (!slot->showing) return;
            slot->showing = false;
            Dispose(*slot);
            WaitBeforeEndOfAd();
            return;
        case AdNews::completed: return;
    }
}

// ---- Banners

bool FANProvider::ShowBanner(BannerPosition position) {
    // After a failure at 100 with a delay of 30, requests before 130 are refused.
    if (lastNoFillBanner_ > 0 && Time::RealNow() - lastNoFillBanner_ < bannerDelay_) return false;
    if (!isInitialized_ || isBannerVisible_) return false;
    // A request is already running. It keeps its first position, and the new one is not stored.
    if (tryShowBanner_) return true;
    bannerPosition_ = position;
    tryShowBanner_ = true;
    SetUpBanner();
    return true;
}

void FANProvider::SetUpBanner() {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // A screen of 1920 by 1200 pixels has a diagonal of 2264; at 320 dpi that is about 7.1 inches
    // and gives the taller banner. 1920 by 1080 at 480 dpi is about 4.6 inches and gives the lower
    // one.
    const float diagonal = std::round(std::sqrt(width * width + height * height));
    // An unknown density counts as 0 inches and so gives the lower banner.
    const float inches = Screen::Dpi() > 0 ? diagonal / Screen::Dpi() : 0;
    bannerSize_ = inches > kTabletDiagonal ? BannerSize::height90 : BannerSize::height50;
    Ref<FANProvider> self(this);
    // Filled in once CreateBanner has returned; HandleBanner compares it with the current banner
    // to tell old news from new.
    auto view = std::make_shared<int>(0);
    bannerAd_ =
        Network().CreateBanner(bannerPlacementID_, bannerSize_, [self, view](AdNews news, const std::string& error) {
            if (self) self->HandleBanner(*view, news, error);
        });
    *view = bannerAd_;
    if (isInitialized_) Network().Load(bannerAd_);
}

// At the bottom, the offset is the screen height in layout units less the banner's height: 640 and
// 50 give 590.
void FANProvider::PlaceBanner() {
    if (IsTop(bannerPosition_)) return Network().ShowBannerAtTop(bannerAd_);
    Network().ShowBannerAt(bannerAd_, Network().PixelsToLayoutUnits(static_cast<float>(Screen::Height())) -
                                          Network().BannerHeight(bannerSize_));
}

void FANProvider::TakeDownBanner() {
    if (bannerAd_) Network().Dispose(bannerAd_);
    // With the handle cleared, news of the old view no longer matches in HandleBanner, and its
    // timers end without effect.
    bannerAd_ = 0;
}

void FANProvider::HandleBanner(int ad, AdNews news, const std::string& error) {
    if (ad != bannerAd_) return;
    switch (news) {
        case AdNews::loaded:
            EngineLog("FAN: Ad view loaded.");
            bannerDidActualyShoved_ = true;
            // The timer starts even if the banner is about to be taken down; it then finds the
            // flag cleared or another handle and does nothing.
            StartRoutine(RefreshBanner(ad));
            // HideBanner was called while this banner was loading, so it is removed without being
            // placed and the hide is reported.
            if (bannerShouldBeDestroyed_) {
                TakeDownBanner();
                bannerShouldBeDestroyed_ = bannerDidActualyShoved_ = isBannerVisible_ = tryShowBanner_ = false;
                return WaitBeforeHideBanner();
            }
            tryShowBanner_ = false;
            isBannerVisible_ = true;
            return PlaceBanner();
        case AdNews::failed:
        case AdNews::showFailed:
            lastNoFillBanner_ = Time::RealNow();
            // A hide that waited for this banner is spent with it; it must not take down the next one.
            bannerShouldBeDestroyed_ = false;
            // Only a failure of the requested load is reported. One that comes later, with the
            // banner already up, just restarts the delay.
            if (!tryShowBanner_) return;
            TakeDownBanner();
            tryShowBanner_ = false;
            EngineLog("FAN: Ad view failed to load with error: " + error);
            isBannerVisible_ = false;
            return WaitBeforeFailBanner();
        case AdNews::impression:
            EngineLog("FAN: Ad view logged impression.");
            // An impression starts a second timer. The one from the load runs out first and takes
            // the banner down; the later one then finds nothing to end.
            if (!bannerShouldBeDestroyed_ && (tryShowBanner_ || bannerDidActualyShoved_ || isBannerVisible_)) {
                bannerDidActualyShoved_ = true;
                StartRoutine(RefreshBanner(ad));
            } else {
                TakeDownBanner();
                bannerShouldBeDestroyed_ = bannerDidActualyShoved_ = isBannerVisible_ = false;
                WaitBeforeHideBanner();
            }
            tryShowBanner_ = false;
            return;
        case AdNews::clicked: EngineLog("FAN: Ad view clicked."); return ClickOnBannerEvent.Raise(kTag);
        default: return;
    }
}

// A timer ends only the banner it was started for: one left over from a banner that was hidden would otherwise take
// the next one down early and count a failure against a network that served it.
Routine FANProvider::RefreshBanner(int bannerAd) {
    // Measured with RealNow and checked each frame, so the wait ends on the first frame after 31
    // seconds have passed.
    const float start = Time::RealNow();
    while (Time::RealNow() - start < kBannerRotationSeconds) co_await EndOfFrame();
    if (!bannerDidActualyShoved_ || bannerAd != bannerAd_) co_return;
    TakeDownBanner();
    isBannerVisible_ = bannerDidActualyShoved_ = false;
    // The end of a banner's time is raised as a banner that is not shown, not as a hidden one, so
    // listeners can tell it from HideBanner.
    WaitBeforeFailBanner();
}

// True only if a loaded banner was taken down. While one is still loading, the answer is false and
// the hide is kept until its news arrives.
bool FANProvider::HideBanner() {
    if (bannerDidActualyShoved_) {
        TakeDownBanner();
        isBannerVisible_ = bannerDidActualyShoved_ = false;
        WaitBeforeHideBanner();
        return true;
    }
    if (tryShowBanner_) bannerShouldBeDestroyed_ = true;
    return false;
}

// ---- Rewarded video

bool FANProvider::IsVideoAvailable(const std::string& placement) {
    Debug("FANProvider :: IsVideoAvailable :: " + placement);
    return QXFANBinding::IsVideoReady(placement);
}

void FANProvider::CacheVideo(const std::string& variant, const std::string& placement) {
    Debug("FANProvider :: CacheVideo :: " + placement);
    if (QXFANBinding::IsVideoReady(placement)) return;
    // 0 means no request yet. The clock is shared by all placements, so a request for one holds
    // back the others for 30 seconds.
    if (lastVideoCache_ != 0 && Time::RealNow() - lastVideoCache_ <= VideoDelay) return;
    lastVideoCache_ = Time::RealNow();
    OnGetVideoRequestEvent(kTag, variant);
    QXFANBinding::CacheVideo(placement);
}

void FANProvider::ShowVideoForCoin(const std::string&, const std::string& placement) {
    Debug("FANProvider :: ShowVideoForCoin :: " + placement);
    // A video that is not ready ends as a failure at the end of the frame, and no flag is touched.
    if (!QXFANBinding::IsVideoReady(placement)) return WaitBeforeFailWatching();
    FalseBackFromBackgroundEvent.Raise();
    // The flags are reset before the video starts, because the messages that follow read them:
    // isVideoShowed_ tells a failed show from a failed load, and wasRewarded_ decides the outcome
    // on closing.
    isVideoShowed_ = true;
    wasRewarded_ = false;
    QXFANBinding::ShowVideo(placement);
}

void FANProvider::VideoDidLoad(const std::string& placement) {
    Debug("FANProvider :: VideoDidLoad :: " + placement);
    OnVideoCachedSuccessfulEvent(kTag);
}

void FANProvider::VideoWillLogImpression(const std::string& placement) {
    Debug("FANProvider :: VideoWillLogImpression :: " + placement);
    OnVideoDisplayEvent(kTag);
}

void FANProvider::VideoDidClick(const std::string& placement) {
    Debug("FANProvider :: VideoDidClick :: " + placement);
    OnVideoClickEvent(kTag);
}

void FANProvider::VideoDidComplete(const std::string& placement) {
    Debug("FANProvider :: VideoDidComplete :: " + placement);
    isVideoShowed_ = false;
    // Sets the request clock back so that the next load need not wait. After a request at 100 the
    // clock reads 70, and at 110 the difference is 40, which is over the limit of 30.
    lastVideoCache_ -= VideoDelay;
    // Only noted here; the reward itself is raised when the video closes.
    wasRewarded_ = true;
}

void FANProvider::VideoDidClose(const std::string& placement) {
    // Read before the flags are cleared below. A video closed without a completion message counts
    // as cancelled.
    if (wasRewarded_)
        WaitBeforeWatchingSuccess();
    else
        WaitBeforeCancelWatching();
    isVideoShowed_ = wasRewarded_ = false;
    Debug("FANProvider :: VideoDidClose :: " + placement);
}

void FANProvider::VideoWillClose(const std::string& placement) {
    Debug("FANProvider :: VideoWillClose :: " + placement);
}

void FANProvider::VideoDidFail(const std::string& placement) {
    Debug("FANProvider :: VideoDidFail :: " + placement);
    wasRewarded_ = false;
    // Without a video on show, the failure belongs to a load and is only reported as such; the
    // player's failure event is kept for a show that broke down.
    if (!isVideoShowed_) return OnVideoCachedFailEvent(kTag);
    isVideoShowed_ = false;
    FailWhileWathchingVideoEvent.Raise();
}

// ---- Reports

// ---- Outcomes at the end of the frame

void FANProvider::WaitBeforeAdFail() { StartRoutine(RaiseAtEndOfFrame(&AdFailEvent), "WaitBeforeAdFail"); }
// Each of these helpers hands the address of a member event to a routine, so the event is raised
// after the current call has returned and the flags have settled.
void FANProvider::WaitBeforeEndOfAd() { StartRoutine(RaiseAtEndOfFrame(&EndOfAdEvent), "WaitBeforeEndOfAd"); }
void FANProvider::WaitBeforeHideBanner() { StartRoutine(RaiseAtEndOfFrame(&BannerHideEvent), "WaitBeforeHideBanner"); }
void FANProvider::WaitBeforeFailBanner() {
    StartRoutine(RaiseAtEndOfFrame(&BannerIsNotShownEvent), "WaitBeforeFailBanner");
}
void FANProvider::WaitBeforeWatchingSuccess() {
    StartRoutine(RaiseAtEndOfFrame(&VideoWatchedWithSuccessEvent, 1), "WaitBeforeWatchingSuccess");
}
void FANProvider::WaitBeforeCancelWatching() {
    StartRoutine(RaiseAtEndOfFrame(&VideoWatchingCaneceledEvent), "WaitBeforeCancelWatching");
}
void FANProvider::WaitBeforeFailWatching() {
    StartRoutine(RaiseAtEndOfFrame(&FailWhileWathchingVideoEvent), "WaitBeforeFailWatching");
}

REGISTER(FANProvider, Component) {
    // QXFANBinding sends its messages by these names, so a renamed method must be changed in both
    // places.
    METHODS(VideoDidLoad, VideoDidComplete, VideoDidClose, VideoWillClose, VideoDidFail, VideoDidClick,
            VideoWillLogImpression);
}

}  // namespace sdk
