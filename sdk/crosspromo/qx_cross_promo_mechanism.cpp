/*
 * Runs the house ads: downloads the configuration, keeps one campaign per location, and serves
 * requests to cache, show and hide interstitials, banners, screen ads and videos. A request finds
 * the campaign of its location, lets it pick an app and a creative, downloads the picture in a
 * routine and passes it to the QXCrossPromoObject, whose events return to the OnDisplay handlers
 * and are reported outward from there. Interstitials and banners share one picture cache, told
 * apart by the key. afterInitialization is false while a configuration is being loaded, and
 * refreshes asked for meanwhile wait for CrossPromoAfterInitEvent.
 */
#include "sdk/crosspromo/qx_cross_promo_mechanism.h"

#include <stdexcept>

#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/sprites/sprite.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/crosspromo/cross_promo_ads_binding.h"
#include "sdk/crosspromo/qx_camera_controler.h"
#include "sdk/crosspromo/qx_cross_promo_music_data.h"
#include "sdk/crosspromo/qx_cross_promo_object.h"
#include "sdk/crosspromo/qx_cross_promo_reading.h"
#include "sdk/crosspromo/qx_ios_application_info.h"
#include "sdk/crosspromo/qx_new_resource_manager.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/gui/drag_observer_qxgui.h"

namespace sdk {

namespace {

// The same key serves twice: for the stored address of the configuration and for the local
// parameter that supplies it when nothing is stored.
constexpr std::string_view kConfigKey = "QX_CP_CONF";
constexpr const char* kTemplate = "Quorix/CrossPromo/CrossPromo";
constexpr const char* kCameraTemplate = "Quorix/CrossPromo/YarvoCamera";
constexpr const char* kProviderTag = "AA";
// Keeps a location's banner apart from its interstitial in cachedTexture: "DEFAULT" holds the
// interstitial, "DEFAULT_B" the banner.
constexpr std::string_view kBannerSuffix = "_B";
// Followed by the app's id, this names the saved picture of a start-up ad, so there is at most one
// tag per app.
constexpr std::string_view kFirstImagePrefix = "QXCPFIRST_";
/// The SDK's GUI answers touches on this layer alone.
constexpr int kOverlayLayer = 31;

RunLocal<Ref<QXCrossPromoMechanism>> instance;

// Without a current ad the variant is reported as empty text.
std::string VariantOf(const AdPtr& entry) { return entry ? entry->Variant() : std::string(); }

// Reports either a display or a request. Without a tracker the report is dropped, and the ad
// itself goes on.
void Track(bool display, QXAdType type, const QXCrossPromoCreative& creative, const std::string& variant) {
    const Ref<QXAdTracker> tracker = QXAdTracker::Instance();
    if (!tracker) return;
    display ? tracker->TrackDisplay(kProviderTag, type, creative.App->appId, variant, creative.Id)
            : tracker->TrackRequest(kProviderTag, type, creative.App->appId, variant, creative.Id);
}

const char* KindName(QXCrossPromoCreativeType kind) {
    switch (kind) {
        case QXCrossPromoCreativeType::banner: return "banner";
        case QXCrossPromoCreativeType::screen_ad: return "screen_ad";
        case QXCrossPromoCreativeType::fullscreen: return "fullscreen";
        default: return "rect";
    }
}

// The fullscreen and rect kinds both count as interstitials here.
QXImpressionType ImpressionOf(QXCrossPromoCreativeType kind) {
    if (kind == QXCrossPromoCreativeType::banner) return QXImpressionType::cross_promo_banner;
    if (kind == QXCrossPromoCreativeType::screen_ad) return QXImpressionType::screen_ad;
    return QXImpressionType::cross_promo_interstitial;
}

std::string FirstImageTag(const QXCrossPromoApplication& app) { return std::string(kFirstImagePrefix) + app.appId; }

}  // namespace

QXCrossPromoMechanism::StaticFlags& QXCrossPromoMechanism::Flags() {
    static RunLocal<StaticFlags> flags;
    return *flags;
}

Ref<QXCrossPromoMechanism> QXCrossPromoMechanism::Instance() { return *instance; }

// ---- Creation

void QXCrossPromoMechanism::StartCrossPromoMechanism(Ref<Object> parent) {
    // A second call changes nothing; its parent is ignored as well.
    if (ExistsInstance()) return;
    Object& object = Object::Create("QXCPMechanism");
    QXCrossPromoMechanism& mechanism = object.Add<QXCrossPromoMechanism>();
    *instance = Ref<QXCrossPromoMechanism>(&mechanism);
    // The instance is registered before this call, so code that runs during initialization can
    // already reach the mechanism through Instance().
    mechanism.Initialize(parent);
}

void QXCrossPromoMechanism::OnDestroy() {
    // Clears the registration only if it names this object, so the end of another mechanism can't
    // unregister the current one.
    if (Instance().Get() == this) *instance = nullptr;
}

// Finds the configuration address, sets up camera, touch observer and display, and then starts the
// first load. The display's events are subscribed before any routine starts, so no answer to a
// show is lost.
void QXCrossPromoMechanism::Initialize(Ref<Object> parent) {
    lastRefreshTime = Calendar::Now();
    KVLogger::Info("Start QX Cross Promo Mechanism Initialization without Config");
    // The local parameter is a first-run default. Once an address is stored, by this line or by
    // RefreshConfig, the stored one is used at later starts.
    if (!StoredSettings::Has(kConfigKey)) {
        const std::string local = Quorix::GetLocalParameter(kConfigKey);
        if (!local.empty()) StoredSettings::SetText(kConfigKey, local);
    }
    const std::string url = StoredSettings::GetText(kConfigKey);
    KVLogger::Info("Start QX Cross Promo Mechanism Initialization");
    if (parent) Owner().SetParent(parent);

    // The overlay camera belongs with the SDK; one is brought along when the application has none.
    if (!QXCameraControler::FindYarvoCamera()) {
        if (const Ref<Object> camera = Templates::Load(kCameraTemplate)) camera->Clone(parent);
    }
    // Found while it is on, so that it stays known once it is switched off.
    QXCameraControler::KnownCamera();
    for (const Ref<Camera>& camera : Camera::All()) {
        // Cameras of another name are passed over, and no observer is created while one already
        // exists.
        if (camera->Owner().Name() != "YarvoCamera" || DragObserverQXGUI::Instance()) continue;
        Object& observerObject = Object::Create("DragObserverQXGUI", parent);
        observerObject.Add<DragObserverQXGUI>([&](DragObserverQXGUI& observer) {
            observer.SetCam(camera);
            // One bit for one layer. The shifted 1 is unsigned because bit 31 is the sign bit of a
            // 32-bit int.
            observer.layerMask = LayerMask(1u << kOverlayLayer);
        });
    }

    campaigns.clear();
    cachedTexture.clear();
    if (const Ref<Object> display = Templates::Load(kTemplate)) {
        Object& made = display->Clone(Ref<Object>(&Owner()));
        crossPromoObj = made.Get<QXCrossPromoObject>();
        // The component is fetched first and the clone then switched off, so nothing appears
        // before an ad is shown.
        made.SetActive(false);
    }
    // Without the display object the mechanism keeps working: configurations still load, and the
    // show paths test the pointer and raise their fail events.
    if (crossPromoObj) {
        crossPromoObj->Initialize();
        crossPromoObj->InterstitialClickEvent.Subscribe(this, &QXCrossPromoMechanism::OnDisplayInterstitialClick);
        crossPromoObj->InterstitialCloseEvent.Subscribe(this, &QXCrossPromoMechanism::OnDisplayInterstitialClose);
        crossPromoObj->InterstitialFailEvent.Subscribe(this, &QXCrossPromoMechanism::OnDisplayInterstitialFail);
        crossPromoObj->BannerClickEvent.Subscribe(this, &QXCrossPromoMechanism::OnDisplayBannerClick);
        crossPromoObj->BannerFailEvent.Subscribe(this, &QXCrossPromoMechanism::OnDisplayBannerFail);
        crossPromoObj->BannerHideEvent.Subscribe(this, &QXCrossPromoMechanism::OnDisplayBannerHide);
        crossPromoObj->ScreenAdClickEvent.Subscribe(this, &QXCrossPromoMechanism::OnDisplayScreenAdClick);
        crossPromoObj->ScreenAdFailEvent.Subscribe(this, &QXCrossPromoMechanism::OnDisplayScreenAdFail);
        crossPromoObj->ScreenAdHideEvent.Subscribe(this, &QXCrossPromoMechanism::OnDisplayScreenAdHide);
    } else {
        Log::Warning("{} holds no QXCrossPromoObject: house ads cannot be shown", kTemplate);
    }

    KVLogger::Info("CrossPromoConfig=" + url);
    // Even without an address the mechanism has to become ready, or a later RefreshConfig would
    // wait forever.
    url.empty() ? StartRoutine(BecomeReadyAtEndOfFrame()) : StartRoutine(GetConfig(url, true));
    KVLogger::Info("End QX Cross Promo Mechanism Initialization");
}

// Waiting for the end of the frame gives code that runs later in the same frame the chance to
// subscribe before the event goes out.
Routine QXCrossPromoMechanism::BecomeReadyAtEndOfFrame() {
    co_await EndOfFrame();
    afterInitialization = true;
    CrossPromoAfterInitEvent.Raise();
}

// ---- Configuration

std::string QXCrossPromoMechanism::RequestAddress(const std::string& url) {
    // The configuration server reads the country after "?lang=" whatever the address holds before it.
    return url + "?lang=" + Quorix::GetDeviceLocalization();
}

void QXCrossPromoMechanism::RefreshConfig(const std::string& url) {
    if (url.empty()) return;
    // Stored before anything else, because RefreshConfigWhenReady takes the address from the
    // settings and not from its caller. Requests that had to wait therefore load the address
    // stored last.
    StoredSettings::SetText(kConfigKey, url);
    if (afterInitialization) return RefreshConfigWhenReady();
    // Each request made while a download is pending gives one load of its own once that download has ended.
    CrossPromoAfterInitEvent.Subscribe(this, &QXCrossPromoMechanism::RefreshConfigWhenReady);
}

// Reached directly from RefreshConfig or through the event. Removing the subscription first keeps
// the end of the load started here from starting another one. Clearing afterInitialization makes
// further refreshes wait, and passing false for initialConfig allows the start-up ad.
void QXCrossPromoMechanism::RefreshConfigWhenReady() {
    CrossPromoAfterInitEvent.Unsubscribe(this, &QXCrossPromoMechanism::RefreshConfigWhenReady);
    afterInitialization = false;
    StartRoutine(GetConfig(StoredSettings::GetText(kConfigKey), false));
}

// The address is taken by value because the routine outlives its caller: after the first co_await
// a reference could point to a text that is gone.
Routine QXCrossPromoMechanism::GetConfig(std::string url, bool initialConfig) {
    const std::string address = RequestAddress(url);
    KVLogger::Info("Start QX Cross Promo Downloading Config " + address);
    const auto request = WebRequest::Get(address);
    co_await request;
    // Either branch sets afterInitialization and raises CrossPromoAfterInitEvent, the first one
    // inside ParseCrossPromoConfig. A failed download leaves the campaigns of the previous
    // configuration in place.
    if (request->Succeeded()) {
        ParseCrossPromoConfig(request->Text(), initialConfig);
    } else {
        // Set before the event is raised: a waiting refresh runs inside that event and sets the
        // flag to false again for its own download. In the reverse order that download would be
        // marked as finished while still running.
        afterInitialization = true;
        CrossPromoAfterInitEvent.Raise();
        KVLogger::Warning("WARNING problem with connections to get cross promo config: " + url);
    }
    lastRefreshTime = Calendar::Now();
}

// Reads the reply member by member, and the order counts when something throws: what was read
// before stays in effect, and what follows is not read. A bad track, for example, ends the reading
// before the campaigns, so there are none until another reply arrives. Errors don't leave this
// method.
void QXCrossPromoMechanism::ParseCrossPromoConfig(const std::string& text, bool initialConfig) {
    try {
        // Every reply that arrives starts the campaigns afresh, also one that then fails to read.
        campaigns.clear();
        const std::optional<Json> parsed = Json::TryParse(text);
        if (!parsed || !parsed->IsObject()) throw std::runtime_error("the configuration is no JSON object");
        const Json& document = *parsed;
        const std::string domain = document.Contains("domain") ? ConfigText(document["domain"]) : "";
        const std::string tracker = document.Contains("tracker") ? ConfigText(document["tracker"]) : "";
        // Started and not waited for, so the picture of the close cross may arrive after the
        // campaigns are in use.
        if (document.Contains("cross")) StartRoutine(DownloadRedCross(ConfigText(document["cross"])));

        // A member that is absent leaves the sequence from an earlier configuration. The target is
        // assigned after loading and sorting are done, so a throw on the way doesn't replace it
        // with a half-read one.
        const auto readSequence = [&](const char* member, QXSequenceType type, RunLocal<AdSequencePtr>& target) {
            if (!document.Contains(member)) return;
            auto sequence = std::make_shared<AdSequenceReader>();
            sequence->LoadAdSequence(ConfigText(document[member]), "CROSS_PROMO", type);
            sequence->SortByPriorities();
            *target = std::move(sequence);
        };
        readSequence("interstitialKeywordsSequence", QXSequenceType::interstitial, InterstitialKeywordsSequence);
        readSequence("videoKeywordsSequence", QXSequenceType::video, VideoKeywordsSequence);
        readSequence("bannerKeywordsSequence", QXSequenceType::interstitial, BannerKeywordsSequence);

        if (document.Contains("radioTracks")) {
            for (const Json& track : RequiredArray(document["radioTracks"], "radioTracks")) {
                if (!track.IsObject()) throw std::runtime_error("a track is no object");
                // All six members have to be present, even if empty. For the text members another
                // JSON type is tolerated and read as empty; only additionalLinks must have the
                // right type.
                for (const char* member : {"title", "artist", "trackUrl", "album", "additionalLinks", "bannerUrl"}) {
                    if (!track.Contains(member)) throw std::runtime_error(fmt::format("a track without {}", member));
                }
                const auto textOf = [&](const char* member) { return track[member].TextOr(""); };
                QXCrossPromoMusicData song{.songUrl = textOf("trackUrl"),
                                           .title = textOf("title"),
                                           .artist = textOf("artist"),
                                           .album = textOf("album"),
                                           .bannerUrl = textOf("bannerUrl")};
                if (!track["additionalLinks"].IsObject()) throw std::runtime_error("additionalLinks is no object");
                for (const auto& [name, link] : track["additionalLinks"].AsObject()) {
                    if (!link.IsText()) throw std::runtime_error("a link is no text");
                    song.additionalLinks[name] = link.AsText();
                }
                // A track without an address is left out without ending the reading.
                if (!song.songUrl.empty()) QXCrossPromoMusicDataCollection::musicData->push_back(std::move(song));
            }
        }

        if (document.Contains("campaigns")) {
            for (const Json& campaign : RequiredArray(document["campaigns"], "campaigns")) {
                if (!campaign.IsObject() || !campaign.Contains("name") || !campaign.Contains("applications")) {
                    throw std::runtime_error("a campaign without name or applications");
                }
                std::string name = ConfigText(campaign["name"]);
                // The first campaign of a name wins; a repeated one isn't even parsed.
                if (campaigns.contains(name)) continue;
                // The name is copied into the campaign here and moved into the map on the next
                // line, so the two lines can't change places. It is the location by which the show
                // and cache calls find the campaign.
                auto made = std::make_shared<QXCrossPromoCampaign>(name, campaign["applications"], domain, tracker);
                campaigns.emplace(std::move(name), std::move(made));
            }
        }

        // Overrides are passed on only when Quorix is ready; otherwise they are dropped for this
        // reply. Text goes in without quotes, other values in JSON form, so 5 becomes "5". If the
        // member is not an object, the event still goes out with an empty map.
        if (const Json* overrides = document.Find("configOverride"); overrides && Quorix::IsQuorixReady()) {
            ValueMap diff;
            if (overrides->IsObject()) {
                for (const auto& [key, value] : overrides->AsObject())
                    diff[key] = Any(value.IsText() ? value.AsText() : value.Dump());
            }
            ConfigUpdateEvent.Raise(diff);
        }
        // Comes after the campaigns are filled, because the start-up ad may look up "DEFAULT" at
        // once. It is reached only if nothing above threw.
        OnCrossPromoInitSuccess(initialConfig);
    } catch (const std::exception& failure) {
        if (KVLogger::DEBUG())
            KVLogger::Info(fmt::format("WARNING EXCEPTION while parsing Cross Promo {}", failure.what()));
    }
    // Reached after success and after failure alike, so that a refresh waiting for the event is
    // never left hanging. As in GetConfig, the flag comes before the event.
    afterInitialization = true;
    CrossPromoAfterInitEvent.Raise();
    KVLogger::Info("End Parsing Cross Promo Config");
}

Routine QXCrossPromoMechanism::DownloadRedCross(std::string url) {
    KVLogger::Info("START DOWNLOAD RedCross Promo for URL = " + url);
    const auto request = WebRequest::Get(url);
    co_await request;
    // A failed request and data that doesn't decode end the same way, with a null texture, and the
    // close cross keeps the picture it had.
    const TexturePtr texture = request->Succeeded() ? Texture::Decode(AsBytes(request->Body())) : nullptr;
    if (!texture) {
        Log::Info("QXCrossPromoMechanism WARNING DOWNLOAD RESOURCE {}", url);
        co_return;
    }
    // Checked after the download, as the display object may be absent.
    if (crossPromoObj && crossPromoObj->closeCollider) {
        if (const Ref<Sprite> cross = crossPromoObj->closeCollider->Owner().Get<Sprite>())
            cross->picture = Picture::Of(texture);
    }
    Log::Info("QXCrossPromoMechanism Red Cross downloading success");
}

// The result points into the campaigns map and ends with the next configuration, which clears it.
// Use it at once and don't keep it across a co_await; the routines here look up the location again
// instead.
const CampaignPtr* QXCrossPromoMechanism::FindCampaign(const std::string& location) const {
    const auto found = campaigns.find(location);
    return found == campaigns.end() ? nullptr : &found->second;
}

// ---- Start-up ad

void QXCrossPromoMechanism::OnCrossPromoInitSuccess(bool initialConfig) {
    CrossPromoInitSuccessEvent.Raise();
    // The load begun by Initialize never brings the start-up ad; only a load asked for through
    // RefreshConfig gets past this line.
    if (initialConfig) return;
    // The start-up ad waits until the program knows which of the maker's apps are installed.
    if (QXIOSApplicationInfo::RegisteredAppsUpdated()) {
        InitFirstAd(false);
    } else {
        QXIOSApplicationInfo::RegisteredAppsUpdatedEvent->Subscribe(this,
                                                                    &QXCrossPromoMechanism::InitFirstAdAfterRegistry);
    }
}

void QXCrossPromoMechanism::InitFirstAdAfterRegistry() {
    // Removed at the first call, so later updates of the registry don't start this again.
    QXIOSApplicationInfo::RegisteredAppsUpdatedEvent->Unsubscribe(this,
                                                                  &QXCrossPromoMechanism::InitFirstAdAfterRegistry);
    InitFirstAd(false);
}

void QXCrossPromoMechanism::InitFirstAd(bool blockAllAds) {
    const std::string startOn = StoredSettings::GetText("QX_CP_START_ON", "TRUE");
    if (KVLogger::DEBUG()) {
        KVLogger::Info(fmt::format(
            "QXCrossPromoMechanism InitFirstAd isInReview={} afterFirstConfig={} isFirstInit={}  QX_CP_START_ON={} "
            "BLOCK_AFTER_INAPP={}",
            ToText(Quorix::IsInReview()), ToText(AfterFirstConfig), ToText(isFirstInit), startOn,
            StoredSettings::GetInt("QX_BLOCK_ADS_AFTER_INAPP", 0)));
    }
    // Any one of these blocks the start-up ad. The last compares starts: with
    // QX_CP_AFTER_WHICH_START at 3, the second start is blocked (2 < 3) and the third is not. With
    // neither value stored, 1 < 0 is false and nothing is blocked.
    if (!isFirstInit || startOn == "FALSE" || StoredSettings::GetInt("QX_BLOCK_ADS_AFTER_INAPP", 0) == 1 ||
        blockAllAds || Quorix::GetGameState() == QXGameState::gameplay ||
        StoredSettings::GetInt("QX_NUMBER_OF_STARTS", 1) < StoredSettings::GetInt("QX_CP_AFTER_WHICH_START", 0)) {
        // Once AfterFirstConfig is set, a blocked attempt uses up the single chance of this run.
        // Before that, the next configuration may try again.
        if (AfterFirstConfig) isFirstInit = false;
        return;
    }
    KVLogger::Info("QXCrossPromoMechanism OnCrossPromoInitSuccess FIRST Interstitial");
    // In review nothing is shown, yet the chance is still used up below if AfterFirstConfig is
    // set.
    if (Quorix::IsInReview()) {
    } else if (!AfterFirstConfig) {
        KVLogger::Info("QXCrossPromoMechanism, first config is still not loaded.");
    } else if (StoredSettings::GetText("QX_CP_START_IS_VIDEO", "FALSE") == "TRUE") {
        ShowVideoOnStart("DEFAULT");
    } else {
        InterstitialWillShowEvent.Raise();
        // Set before the call, because ShowInterstitial and the failure paths read it: it allows
        // the use of a saved picture and turns a failure into cancelFail.
        Flags().firstInterstitialOn = true;
        ShowInterstitial("DEFAULT", true);
    }
    if (AfterFirstConfig) isFirstInit = false;
}

// Picks, loads and shows in one go, where the usual path splits this between PrepareVideo and
// ShowVideoForCoin. If there is no campaign, app or video, it clears firstInterstitialOn and ends
// without raising a fail event.
void QXCrossPromoMechanism::ShowVideoOnStart(const std::string& location) {
    const CampaignPtr* campaign = FindCampaign(location);
    ApplicationPtr app = campaign ? (*campaign)->GetNextCrossPromoWithVideo() : nullptr;
    const QXCrossPromoVideoData* video = app ? app->GetVideo() : nullptr;
    if (!video) {
        Flags().firstInterstitialOn = false;
        return;
    }
    currentVideoApp = app;
    Flags().firstVideoAppId = app->appId;
    // Copied into the same member that PrepareVideo fills, so that ReloadVideoIfReplaced can load
    // this video again if an interstitial video takes its place.
    videoAdData = *video;
    CrossPromoAdsBinding::LoadStream(video->videoURL, video->videoDuration, video->videoExitTime, video->loop,
                                     CPVideoType::video);
    lastLoadedVideo = CPVideoType::video;
    Quorix::TriggerBackFromBackground();
    app->WasDisplayed();
    CrossPromoAdsBinding::ShowVideo(CPVideoType::video);
}

// ---- Interstitials

const QXCrossPromoMechanism::CachedCreative* QXCrossPromoMechanism::FindCached(const std::string& key,
                                                                               const std::string& location) const {
    // The key and the location are separate because a banner's key carries a suffix while its
    // campaign goes by the bare location. An entry whose app may no longer be shown yields null
    // but stays in the cache until it is overwritten or erased.
    const CampaignPtr* campaign = FindCampaign(location);
    const auto found = cachedTexture.find(key);
    if (!campaign || found == cachedTexture.end()) return nullptr;
    return (*campaign)->CanShowApp(*found->second.first->App) ? &found->second : nullptr;
}

bool QXCrossPromoMechanism::IsCachedInterstitial(const std::string& location) const {
    return FindCached(location, location) != nullptr;
}

// Ends in one of two events, cache finished or cache failed, at once or after the download. A
// picture that is still usable answers immediately, without picking another app or tracking a new
// request.
void QXCrossPromoMechanism::CacheInterstitial(const std::string& location, const std::string& variant) {
    const CampaignPtr* campaign = FindCampaign(location);
    if (!campaign) return InterstitialCacheFailEvent.Raise(location);
    if (IsCachedInterstitial(location)) return InterstitialCacheFinnishedEvent.Raise(location);
    const ApplicationPtr app = (*campaign)->GetNextCrossPromo();
    const CreativePtr creative = app ? app->GetCreative() : nullptr;
    if (!creative) return InterstitialCacheFailEvent.Raise(location);
    Track(false, QXAdType::interstitial, *creative, variant);
    StartRoutine(DownloadCreative(creative, location, true, QXCrossPromoCreativeType::rect, false));
}

// Tries three sources in turn: the cached picture, the saved picture of a start-up ad, and a
// download. The first ad passes over the cache, and a saved picture is used only while
// firstInterstitialOn is set.
void QXCrossPromoMechanism::ShowInterstitial(const std::string& location, bool isFirstAd) {
    KVLogger::Info("QXCrossPromoMechanism :: ShowInterstitial");
    const CampaignPtr* campaign = FindCampaign(location);
    if (!campaign) return FailInterstitial(location);
    if (!isFirstAd) {
        if (const CachedCreative* cached = FindCached(location, location)) {
            // A copy, because the display may answer during the call below, and the OnDisplay
            // handlers erase this cache entry while its creative and texture are still in use.
            const CachedCreative kept = *cached;
            return ShowInterstitialWhenReady(kept.first, location, kept.second);
        }
    }
    const ApplicationPtr app = (*campaign)->GetNextCrossPromo();
    const CreativePtr creative = app ? app->GetCreative() : nullptr;
    if (!creative) return FailInterstitial(location);
    Track(false, QXAdType::interstitial, *creative, VariantOf(PlatformQuorix::LastAd()));

    const std::string tag = FirstImageTag(*app);
    const Ref<QXNewResourceManager> resources = QXNewResourceManager::Instance();
    if (Flags().firstInterstitialOn && resources && resources->IsReourceExist(tag)) {
        // The resource events bring only a tag and a texture, so the rest of what the handlers
        // need is kept in these members until the answer arrives.
        firstLocation = location;
        firstCreative = creative;
        firstTag = tag;
        // Subscribed before asking: the answer may come inside the request.
        QXNewResourceManager::ResourceLoadedEvent->Subscribe(this, &QXCrossPromoMechanism::OnFirstImageLoaded);
        QXNewResourceManager::FailToLoadResourceEvent->Subscribe(this, &QXCrossPromoMechanism::OnFirstImageFailed);
        resources->LoadResource(tag, false);
        return;
    }
    StartRoutine(DownloadCreative(creative, location, false, QXCrossPromoCreativeType::rect, false));
}

void QXCrossPromoMechanism::OnFirstImageLoaded(const std::string& tag, const TexturePtr& texture) {
    // The events are shared by all resources, so answers for other tags are ignored and the
    // subscription stays.
    if (tag != firstTag) return;
    QXNewResourceManager::ResourceLoadedEvent->Unsubscribe(this, &QXCrossPromoMechanism::OnFirstImageLoaded);
    QXNewResourceManager::FailToLoadResourceEvent->Unsubscribe(this, &QXCrossPromoMechanism::OnFirstImageFailed);
    // Clearing the tag and emptying firstCreative ends the pending request before the display is
    // involved, and the mechanism doesn't keep the creative alive any longer.
    firstTag.clear();
    ShowInterstitialWhenReady(std::exchange(firstCreative, nullptr), firstLocation, texture);
    // The display holds the texture now; the cache's use is given back.
    if (const Ref<QXNewResourceManager> resources = QXNewResourceManager::Instance()) resources->ReleaseResource(tag);
}

void QXCrossPromoMechanism::OnFirstImageFailed(const std::string& tag) {
    // The counterpart of OnFirstImageLoaded: the same check and clean-up, then the normal failure
    // path. No download is tried in place of the saved picture.
    if (tag != firstTag) return;
    QXNewResourceManager::ResourceLoadedEvent->Unsubscribe(this, &QXCrossPromoMechanism::OnFirstImageLoaded);
    QXNewResourceManager::FailToLoadResourceEvent->Unsubscribe(this, &QXCrossPromoMechanism::OnFirstImageFailed);
    firstTag.clear();
    firstCreative = nullptr;
    // One show attempt takes the touches once, so the failure below must not take them again.
    FailInterstitial(firstLocation);
}

// The failure path before the display has been involved. The flags are settled before
// InterstitialFailEvent, so its handlers already see cancelFail for a failed start-up ad and
// firstInterstitialOn switched off.
void QXCrossPromoMechanism::FailInterstitial(const std::string& location) {
    TouchesDisableEvent.Raise();
    if (Flags().firstInterstitialOn) Flags().cancelFail = true;
    Flags().firstInterstitialOn = false;
    InterstitialFailEvent.Raise(location);
}

void QXCrossPromoMechanism::ShowInterstitialWhenReady(const CreativePtr& creative, const std::string& location,
                                                      const TexturePtr& texture) {
    TouchesDisableEvent.Raise();
    // Written out instead of calling FailInterstitial, which would raise TouchesDisableEvent a
    // second time for the same attempt.
    if (!crossPromoObj) {
        if (Flags().firstInterstitialOn) Flags().cancelFail = true;
        Flags().firstInterstitialOn = false;
        return InterstitialFailEvent.Raise(location);
    }
    crossPromoObj->ShowInterstitial(creative, location, texture);
    // Only a creative that made it to the screen counts as displayed.
    if (!crossPromoObj->IsDisplayed() || crossPromoObj->Creative() != creative) return;
    KVLogger::Info(fmt::format("QXCrossPromoMechanism :: TrackDisplay interstitial appid={}, creativeID={}",
                               creative->App->appId, creative->Id));
    Track(true, QXAdType::interstitial, *creative, VariantOf(PlatformQuorix::LastAd()));
}

void QXCrossPromoMechanism::OnInterstitialDownloaded(const CreativePtr& creative, const std::string& location,
                                                     bool cacheOnly, const TexturePtr& texture) {
    // While the start-up ad is in progress its picture is also saved under the app's tag. When the
    // same app is picked for a start-up ad again and the tag exists, ShowInterstitial takes this
    // picture instead of downloading.
    if (Flags().firstInterstitialOn) {
        if (const Ref<QXNewResourceManager> resources = QXNewResourceManager::Instance()) {
            resources->AddResourceAsObject(QXNResourceType::texture, FirstImageTag(*creative->App), texture);
        }
    }
    // For a download to show, the texture goes straight to the display and never enters the cache.
    if (!cacheOnly) return ShowInterstitialWhenReady(creative, location, texture);
    InterstitialCacheFinnishedEvent.Raise(location);
    cachedTexture[location] = {creative, texture};
}

// ---- Banners

bool QXCrossPromoMechanism::IsCachedBanner(const std::string& location) const {
    // The campaign check uses the plain location; only the cache key has the suffix.
    return FindCached(location + std::string(kBannerSuffix), location) != nullptr;
}

void QXCrossPromoMechanism::CacheBanner(const std::string& location, const std::string& /*variant*/) {
    const CampaignPtr* campaign = FindCampaign(location);
    if (!campaign) return BannerCacheFailEvent.Raise(location);
    // As with interstitials, a usable cached banner answers at once and no further request is
    // tracked.
    if (IsCachedBanner(location)) return BannerCacheFinnishedEvent.Raise(location);
    const ApplicationPtr app = (*campaign)->GetNextCrossPromoWithBanner(nullptr);
    const CreativePtr banner = app ? app->GetBanner() : nullptr;
    if (!banner) return BannerCacheFailEvent.Raise(location);
    Track(false, QXAdType::banner, *banner, VariantOf(PlatformQuorix::LastBanner()));
    StartRoutine(DownloadCreative(banner, location, true, QXCrossPromoCreativeType::banner, false));
}

// Shows the cached banner or else downloads one. A cached banner goes straight to the display and
// leaves showingBanner alone, since there is no download a hide would have to wait for.
void QXCrossPromoMechanism::ShowBanner(const std::string& location) {
    KVLogger::Info("QXCrossPromoMechanism :: Banner");
    const CampaignPtr* campaign = FindCampaign(location);
    if (!campaign) return BannerFailEvent.Raise(location);
    if (const CachedCreative* cached = FindCached(location + std::string(kBannerSuffix), location)) {
        // Copied for the same reason as in ShowInterstitial: a fail or hide answer erases the
        // entry during the call.
        const CachedCreative kept = *cached;
        return ShowBannerWhenReady(kept.first, location, kept.second, false);
    }
    const ApplicationPtr app = (*campaign)->GetNextCrossPromoWithBanner(nullptr);
    const CreativePtr banner = app ? app->GetBanner() : nullptr;
    if (!banner) return BannerFailEvent.Raise(location);
    // Set before the routine starts, so that a HideBanner arriving during the download is
    // remembered instead of going to a display that has nothing to hide yet.
    showingBanner = true;
    Track(false, QXAdType::banner, *banner, VariantOf(PlatformQuorix::LastBanner()));
    StartRoutine(DownloadCreative(banner, location, false, QXCrossPromoCreativeType::banner, false));
}

void QXCrossPromoMechanism::ShowBannerWhenReady(const CreativePtr& creative, const std::string& location,
                                                const TexturePtr& texture, bool isReload) {
    if (!crossPromoObj) return BannerFailEvent.Raise(location);
    crossPromoObj->ShowBanner(creative, location, texture, isReload);
    // Only a banner that really is on the screen is tracked as displayed; a show the display
    // refused ends here.
    if (!crossPromoObj->IsDisplayed() || crossPromoObj->Creative() != creative) return;
    Track(true, QXAdType::banner, *creative, VariantOf(PlatformQuorix::LastBanner()));
}

void QXCrossPromoMechanism::ReloadBanner(const std::string& location, const QXCrossPromoApplication& clicked) {
    KVLogger::Info("QXCrossPromoMechanism :: ReloadBanner");
    const CampaignPtr* campaign = FindCampaign(location);
    if (!campaign) return BannerFailEvent.Raise(location);
    // Follows a click. The clicked app goes along as the last one, where ShowBanner passes null.
    const ApplicationPtr app = (*campaign)->GetNextCrossPromoWithBanner(&clicked);
    const CreativePtr banner = app ? app->GetBanner() : nullptr;
    // With nothing to replace it, the banner already up stays and no event is raised, unlike in
    // ShowBanner.
    if (!banner) return;
    showingBanner = true;
    Track(false, QXAdType::banner, *banner, VariantOf(PlatformQuorix::LastBanner()));
    StartRoutine(DownloadCreative(banner, location, false, QXCrossPromoCreativeType::banner, true));
}

// While a banner is being downloaded the wish is only noted in hideBanner; OnBannerDownloaded or
// OnBannerDownloadFailed carries it out. Otherwise the display is asked at once.
void QXCrossPromoMechanism::HideBanner() {
    if (!showingBanner) {
        if (crossPromoObj) crossPromoObj->HideBanner();
    } else {
        hideBanner = true;
    }
}

void QXCrossPromoMechanism::OnBannerDownloaded(const CreativePtr& creative, const std::string& location, bool cacheOnly,
                                               bool isReload, const TexturePtr& texture) {
    // A download for the cache returns before the flags are touched, because showingBanner and
    // hideBanner belong to a download meant for the screen.
    if (cacheOnly) {
        BannerCacheFinnishedEvent.Raise(location);
        cachedTexture[location + std::string(kBannerSuffix)] = {creative, texture};
        return;
    }
    showingBanner = false;
    // The exchange reads the wish and clears it in one step, so one hide cancels one banner and
    // not the next as well. If nothing is up, the hide event is raised here directly, since the
    // display has nothing to answer for.
    if (std::exchange(hideBanner, false)) {
        // A hide asked for during a reload takes the banner that is still up down as well.
        if (isReload && crossPromoObj && crossPromoObj->IsDisplayed()) return crossPromoObj->HideBanner();
        return BannerHideEvent.Raise(location);
    }
    ShowBannerWhenReady(creative, location, texture, isReload);
}

void QXCrossPromoMechanism::OnBannerDownloadFailed(const std::string& location, bool cacheOnly, bool isReload) {
    if (cacheOnly) return BannerCacheFailEvent.Raise(location);
    // Every end of a download to show clears the flag, so that later hides take effect.
    showingBanner = false;
    // A hide is honoured even though the new banner never came. In that case the caller hears of a
    // hide and not of a failure.
    if (std::exchange(hideBanner, false)) {
        if (isReload && crossPromoObj && crossPromoObj->IsDisplayed()) return crossPromoObj->HideBanner();
        return BannerHideEvent.Raise(location);
    }
    // A failed reload is silent, as the earlier banner was not taken down for it.
    if (!isReload) BannerFailEvent.Raise(location);
}

// ---- Screen ads

void QXCrossPromoMechanism::ShowScreenAd(const std::string& location) {
    // Screen ads are not cached: each call picks an app and downloads. An unknown location returns
    // without an event, while a campaign that has no screen ad to offer raises ScreenAdFailEvent.
    KVLogger::Info("QXCrossPromoMechanism :: ShowScreenAd :: " + location);
    const CampaignPtr* campaign = FindCampaign(location);
    if (!campaign) return;
    const ApplicationPtr app = (*campaign)->GetNextCrossPromoWithScreenAd();
    const ScreenAdPtr screenAd = app ? app->GetScreenAd() : nullptr;
    if (!screenAd) {
        KVLogger::Info("QXCrossPromoMechanism :: OnScreenAdFail");
        return ScreenAdFailEvent.Raise(location);
    }
    StartRoutine(DownloadCreative(screenAd, location, false, QXCrossPromoCreativeType::screen_ad, false));
}

void QXCrossPromoMechanism::HideScreenAd() {
    // Acts on the display alone. A screen ad still being downloaded isn't cancelled and will be
    // shown when it arrives.
    if (crossPromoObj) crossPromoObj->HideScreenAd();
}

// ---- Download

Routine QXCrossPromoMechanism::DownloadCreative(CreativePtr creative, std::string location, bool cacheOnly,
                                                QXCrossPromoCreativeType kind, bool isReload) {
    // The one download path for all pictures. The creative and location are held by value, which
    // keeps them alive across the wait, and `kind` decides which handlers get the result. The
    // request is counted before the outcome is known.
    QXActivityTracker::TrackAppRequest(creative->App->appId, ImpressionOf(kind));
    if (KVLogger::DEBUG()) {
        KVLogger::Info(fmt::format("QXCrossPromoMechanism START DOWNLOAD interstitial for {} and URL={} type?={}",
                                   creative->App->appId, creative->Link, KindName(kind)));
    }
    const auto request = WebRequest::Get(creative->Link);
    co_await request;
    // A reply that arrives but can't be decoded as a picture is treated as a failed download.
    const TexturePtr texture = request->Succeeded() ? Texture::Decode(AsBytes(request->Body())) : nullptr;
    if (texture) {
        KVLogger::Info("Downloading success: " + creative->Link);
        if (kind == QXCrossPromoCreativeType::banner) {
            OnBannerDownloaded(creative, location, cacheOnly, isReload, texture);
        } else if (kind == QXCrossPromoCreativeType::screen_ad) {
            // Checked only now, so without a display object the failure is reported after the
            // download.
            if (crossPromoObj) {
                crossPromoObj->ShowScreenAd(creative, location, texture);
            } else {
                ScreenAdFailEvent.Raise(location);
            }
        } else {
            OnInterstitialDownloaded(creative, location, cacheOnly, texture);
        }
        // Success ends here; everything below deals with failure, with one ending for each kind
        // and purpose.
        co_return;
    }
    if (KVLogger::DEBUG()) Log::Info("QXCrossPromoMechanism WARNING DOWNLOAD RESOURCE {}", creative->App->appId);
    if (kind == QXCrossPromoCreativeType::banner) {
        OnBannerDownloadFailed(location, cacheOnly, isReload);
    } else if (kind == QXCrossPromoCreativeType::screen_ad) {
        ScreenAdFailEvent.Raise(location);
    } else if (cacheOnly) {
        InterstitialCacheFailEvent.Raise(location);
    } else {
        FailInterstitial(location);
    }
}

// ---- Videos

void QXCrossPromoMechanism::PrepareVideo(bool interstitial, const std::string& location, const std::string& variant) {
    const CampaignPtr* campaign = FindCampaign(location);
    ApplicationPtr app;
    if (campaign) {
        // Both kinds of video share this method, and `interstitial` selects the source, the
        // remembered app, the data and the events.
        app = interstitial ? (*campaign)->GetNextCrossPromoWithInterstitialVideo()
                           : (*campaign)->GetNextCrossPromoWithVideo();
    }
    (interstitial ? currentInterstitialVideoApp : currentVideoApp) = app;
    // The picked app has been remembered by now, even if it is null, so a failed preparation also
    // forgets the app of an earlier one.
    const QXCrossPromoVideoData* video = app ? (interstitial ? app->GetInterstitialVideo() : app->GetVideo()) : nullptr;
    if (!video) {
        (interstitial ? interstitialVideoCacheFailEvent : VideoCacheFailEvent).Raise(variant);
        // The fail event carries the variant passed in, whereas the success event below carries
        // the app's id.
        return;
    }
    const CPVideoType type = interstitial ? CPVideoType::interstitial : CPVideoType::video;
    (interstitial ? interstitialVideoAdData : videoAdData) = *video;
    // The data was copied on the line before, so the video can be loaded again later without
    // asking the campaign. The success event follows as soon as this call returns.
    CrossPromoAdsBinding::LoadStream(video->videoURL, video->videoDuration, video->videoExitTime, video->loop, type);
    lastLoadedVideo = type;
    (interstitial ? interstitialVideoCacheSucces : VideoCacheSucces).Raise(app->appId);
}

// The player holds one video: one of the other kind loaded since is replaced again, so the video asked for plays.
void QXCrossPromoMechanism::ReloadVideoIfReplaced(CPVideoType type) {
    const bool interstitial = type == CPVideoType::interstitial;
    const ApplicationPtr& app = interstitial ? currentInterstitialVideoApp : currentVideoApp;
    // Nothing is reloaded without a prepared app or when the right kind was loaded last. Example:
    // CacheVideo, then CacheInterstitialVideo, leaves lastLoadedVideo at interstitial;
    // ShowVideoForCoin then gets here with video and loads videoAdData again.
    if (!app || lastLoadedVideo == type) return;
    const QXCrossPromoVideoData& video = interstitial ? interstitialVideoAdData : videoAdData;
    CrossPromoAdsBinding::LoadStream(video.videoURL, video.videoDuration, video.videoExitTime, video.loop, type);
    lastLoadedVideo = type;
}

void QXCrossPromoMechanism::CacheVideo(const std::string& location, const std::string& variant) {
    PrepareVideo(false, location, variant);
}

void QXCrossPromoMechanism::ShowVideoForCoin(const std::string& /*variant*/) {
    // Has to come before ShowVideo, or the player could still hold the interstitial video. The
    // display is noted only if an app was prepared; the player is called either way.
    ReloadVideoIfReplaced(CPVideoType::video);
    if (currentVideoApp) currentVideoApp->WasDisplayed();
    CrossPromoAdsBinding::ShowVideo(CPVideoType::video);
}

void QXCrossPromoMechanism::CacheInterstitialVideo(const std::string& location, const std::string& variant) {
    PrepareVideo(true, location, variant);
}

void QXCrossPromoMechanism::ShowInterstitialVideo(const std::string& /*variant*/) {
    // The same order as in ShowVideoForCoin, with the interstitial app and data.
    ReloadVideoIfReplaced(CPVideoType::interstitial);
    if (currentInterstitialVideoApp) currentInterstitialVideoApp->WasDisplayed();
    CrossPromoAdsBinding::ShowVideo(CPVideoType::interstitial);
}

// ---- Answers to the display

void QXCrossPromoMechanism::OnDisplayInterstitialClick(const std::string& location, QXCrossPromoApplication* app) {
    // The campaign may be gone, since a new configuration can arrive while the ad is up. In that
    // case the click isn't passed on, but the clean-up below still runs.
    if (const CampaignPtr* campaign = FindCampaign(location); campaign && app) (*campaign)->CrossPromoWasClicked(*app);
    // A shown picture is used up, so the next interstitial for this location picks an app afresh.
    // Listeners get the same finished event for a click as for a close.
    cachedTexture.erase(location);
    Flags().firstInterstitialOn = false;
    InterstitialFinnishedEvent.Raise(location);
}

void QXCrossPromoMechanism::OnDisplayInterstitialClose(const std::string& location, QXCrossPromoApplication*) {
    cachedTexture.erase(location);
    Flags().firstInterstitialOn = false;
    InterstitialFinnishedEvent.Raise(location);
}

void QXCrossPromoMechanism::OnDisplayInterstitialFail(const std::string& location, QXCrossPromoApplication*) {
    cachedTexture.erase(location);
    // The same flag handling as in FailInterstitial, but without TouchesDisableEvent, which
    // ShowInterstitialWhenReady raised before it called the display.
    if (Flags().firstInterstitialOn) Flags().cancelFail = true;
    Flags().firstInterstitialOn = false;
    InterstitialFailEvent.Raise(location);
}

void QXCrossPromoMechanism::OnDisplayBannerClick(const std::string& location, QXCrossPromoApplication* app) {
    const CampaignPtr* campaign = FindCampaign(location);
    if (campaign && app) (*campaign)->CrossPromoWasClicked(*app);
    // The clicked banner leaves the cache before the event, so a handler that calls ShowBanner
    // doesn't get the same picture back.
    cachedTexture.erase(location + std::string(kBannerSuffix));
    BannerClickedEvent.Raise(location);
    // Comes last, after the campaign has noted the click, so the choice of the next app can take
    // it into account. Without an app there is nothing to compare with and no reload.
    if (app) ReloadBanner(location, *app);
}

void QXCrossPromoMechanism::OnDisplayBannerFail(const std::string& location, QXCrossPromoApplication*) {
    // Dropped so that a picture the display refused isn't offered again by the next ShowBanner.
    cachedTexture.erase(location + std::string(kBannerSuffix));
    BannerFailEvent.Raise(location);
}

void QXCrossPromoMechanism::OnDisplayBannerHide(const std::string& location, QXCrossPromoApplication*) {
    // A hidden banner isn't kept either; showing one again takes a new choice and a download,
    // unless CacheBanner has been called in between.
    cachedTexture.erase(location + std::string(kBannerSuffix));
    BannerHideEvent.Raise(location);
}

void QXCrossPromoMechanism::OnDisplayScreenAdClick(const std::string& location, QXCrossPromoApplication* app) {
    // Only the campaign hears of the click. There is no cache entry to erase, and no event is
    // raised.
    if (const CampaignPtr* campaign = FindCampaign(location); campaign && app) (*campaign)->CrossPromoWasClicked(*app);
}

void QXCrossPromoMechanism::OnDisplayScreenAdFail(const std::string& location, QXCrossPromoApplication*) {
    KVLogger::Info("QXCrossPromoMechanism :: OnScreenAdFail");
    ScreenAdFailEvent.Raise(location);
}

void QXCrossPromoMechanism::OnDisplayScreenAdHide(const std::string& location, QXCrossPromoApplication*) {
    ScreenAdHideEvent.Raise(location);
}

REGISTER(QXCrossPromoMechanism, Component) {}

}  // namespace sdk
