/*
 * Turns ad events into signed GET requests to a tracking server and passes some of them on to
 * AppsFlyer and Firebase. Setup waits for the SDK, then for the consents, and then checks the
 * app's name, builds the signature and picks the server. A report passes the on/off switch, raises
 * its static event, builds a query and ends in `Send`, which drops it while there is no signature.
 * The counts by provider rise even with the switch off, so the repetition numbers include ads that
 * were never reported.
 */
#include "sdk/ads/qx_ad_tracker.h"

#include <algorithm>

#include "platform/core/digest.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/apps_flyer_provider.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/inert_bindings.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {
namespace {

constexpr std::string_view kInstallSentKey = "QX_AT_FIRST_START";
constexpr std::string_view kDisplayCountKey = "qx_displayed_ads_count";
/// The counts of displayed ads that are reported as milestones.
constexpr std::array trackedNumbers{5, 10, 25, 50, 75, 100, 200};
/// Keeps the tracker's anonymous user id apart from the one that the consent server knows.
constexpr int kUserIdSeed = 32;

RunLocal<Ref<QXAdTracker>> instance;

const char* AdTypeToString(QXAdType adType) {
    // The codes follow the order of `QXAdType`, so a change to the enum needs the same change
    // here: `video`, value 3, gives "vi".
    static constexpr std::array kCodes{"in", "bn", "ii", "vi", "mg"};
    return At(kCodes, static_cast<int>(adType));
}

/// House ads are counted for each promoted app, the others for each provider.
bool IsHouseAd(std::string_view provider, QXAdType adType) {
    return ToUpper(provider) == "AA" || adType == QXAdType::interactive_icon;
}

// Takes the URL by value, since the coroutine runs on after the caller's string is gone. A failure
// is logged and not tried again.
Routine MakeRequestRoutine(std::string url) {
    const auto request = WebRequest::Get(std::move(url));
    KVLogger::Info("QXAdTracker :: MakeRequestRoutine :: waiting for the server");
    co_await request;
    if (!request->Succeeded()) KVLogger::Info("QXAdTracker :: sending to the server failed :: " + request->Error());
}

}  // namespace

Ref<QXAdTracker> QXAdTracker::Instance() { return *instance; }

void QXAdTracker::Initialize() {
    *instance = this;
    // Stays in force until a configuration names another server.
    serverUrl_ = ServiceSetting("trackingServer");
    if (Quorix::IsQuorixReady()) {
        InitializeWhenPMIsReady();
    } else {
        Quorix::QuorixIsReadyEvent->Subscribe(this, &QXAdTracker::InitializeWhenPMIsReady);
    }
    KVLogger::Info("QXAdTracker :: Initialize");
}

// Runs again at each stage it had to wait for. It first drops both subscriptions, or a later raise
// would repeat the whole setup.
void QXAdTracker::InitializeWhenPMIsReady() {
    KVLogger::Info("QXAdTracker :: InitializeWhenPMIsReady");
    ConsentManager& consents = *ConsentManager::Instance();
    Quorix::QuorixIsReadyEvent->UnsubscribeAll(this);
    consents.ConsentsReadyEvent.UnsubscribeAll(this);
    if (!consents.ConsentsReady())
        return consents.ConsentsReadyEvent.Subscribe(this, &QXAdTracker::InitializeWhenPMIsReady);
    // In the editor the setup ends here. The signature stays empty, so `Send` drops every report.
    if (Engine::Options().editor) return;

    IMediationHost::ConfigurationWasChangedEvent->Subscribe(this, &QXAdTracker::SetConfigiration);
    // A consent that is withdrawn later must also take the advertising id out of the requests.
    consents.ConsentsReadyEvent.Subscribe(this, &QXAdTracker::SetAllParams);
    // The order matters. The name check can switch tracking off, which must happen before an
    // install is tracked. The parameters must precede the configuration, because `SetServer` may
    // send the install at once and that needs the signature.
    CheckUniqueAppNameAndQuitIfIncorrect();
    SetAllParams();
    SetConfigiration();
    // Covers a configuration without a server list. If `SetServer` has already sent the install,
    // the stored flag prevents a second request.
    if (adTrackerOn_) TrackInstall();
}

void QXAdTracker::SetAllParams() {
    const ConsentManager& consents = *ConsentManager::Instance();
    // Without the analytics consent the country is "XX", which `GetBaseUrl` sends as "xx".
    geoLocalisation_ = consents.HasConsent(ConsentType::analytics) ? QXNativeUtils::GetAppstoreLang() : "XX";
    // With limit-ad-tracking on the player goes by the anonymous id, as after a refusal.
    userId_ =
        consents.MayShareAdvertisingId() ? QXNativeUtils::GetAdvertisingId() : consents.GetUserConsentId(kUserIdSeed);
    appId_ = Quorix::GetLocalParameter("appId");
    // The signature covers the user id and the app id, so it is rebuilt whenever they are read
    // again. A digest is never empty, so from here on `Send` lets reports through.
    magicSecret_ = Md5Hex(ServiceSetting("trackingSigningText") + userId_ + "_" + appId_ + "_");
}

void QXAdTracker::SetConfigiration() {
    KVLogger::Info("QXAdTracker :: SetConfigiration");
    // Without a server list the default server stays, and so does the switch.
    const std::string list = Quorix::GetParameter("QX_AD_TRACKER_URL");
    if (!list.empty()) ChooseBestServer(list);
}

// Takes the first entry that is not empty, without comparing servers: both "a;b" and ";a;b" give
// "a". A list of nothing but separators changes nothing.
void QXAdTracker::ChooseBestServer(const std::string& list) {
    const StringList servers = Split(list, ';', EmptyParts::Drop);
    KVLogger::Info("QXAdTracker :: ChooseBestServer :: " + list);
    if (!servers.empty()) SetServer(servers.front());
}

void QXAdTracker::SetServer(const std::string& server) {
    KVLogger::Info("QXAdTracker :: SetServer :: " + server);
    serverUrl_ = server;
    // "false" in any letter case switches tracking off. No value switches it on again, so a later
    // configuration cannot undo this.
    if (ToUpper(Quorix::GetRemoteParameter("QX_AD_TRACKER_ON")) == "FALSE") adTrackerOn_ = false;
    if (!serverUrl_.empty() && adTrackerOn_) TrackInstall();
}

void QXAdTracker::CheckUniqueAppNameAndQuitIfIncorrect() {
    const std::string uniqueAppName = Quorix::GetParameter("unique_app_name");
    const bool isTestApp = Quorix::GetLocalParameter("appId") == ServiceSetting("testAppId");
    // An empty name fails for every app. "NQX123" passes only when the app's id equals the
    // `testAppId` setting; any other name passes.
    if (!uniqueAppName.empty() && (uniqueAppName != "NQX123" || isTestApp)) return;

    // Set before the next test, so a remote "FALSE" there spares the player the pop-up and the
    // quit but leaves tracking off.
    adTrackerOn_ = false;
    if (Quorix::GetRemoteParameter("QX_FORCE_QUIT_ON") == "FALSE") return;
    Quorix::PopupButtonClickEvent->Subscribe(this, &QXAdTracker::HandlePopupButtonClickEvent);
    Quorix::ShowPopup(
        "YOU FORGOT KEY \"unique_app_name\" IN PLIST",
        "You forgot key \"unique_app_name\" in plist, application will be killed. Greetings from QX Team.", "OK");
}

void QXAdTracker::HandlePopupButtonClickEvent() {
    Quorix::PopupButtonClickEvent->UnsubscribeAll(this);
    Engine::RequestQuit();
}

bool QXAdTracker::IsOn() const {
    if (!adTrackerOn_) KVLogger::Info("QXAdTracker :: TrackRequest :: tracking is off");
    return adTrackerOn_;
}

void QXAdTracker::TrackInstall() {
    KVLogger::Info("QXAdTracker :: TrackInstall 1");
    if (!IsOn()) return;
    // Raised on each call while tracking is on, even if the install was reported in an earlier
    // run, because the stored flag is read only afterwards.
    InstallWasTrackedEvent->Raise();
    if (StoredSettings::GetInt(kInstallSentKey) != 0) return;
    KVLogger::Info("QXAdTracker :: TrackInstall 2 :: " + GetBaseUrl("installed", "...", "..."));
    RegisterInstallAfterReceivedPushToken({});
}

void QXAdTracker::RegisterInstallAfterReceivedPushToken(std::string_view /*token*/) {
    // The flag is set before the request and whatever its outcome, so an install is not sent
    // twice. Without a signature `Send` would drop the report, so the flag stays unset and a later
    // call can still send it.
    if (!magicSecret_.empty()) StoredSettings::SetInt(kInstallSentKey, 1);
    Send("installed");
}

void QXAdTracker::TrackRequest(const std::string& provider, QXAdType adType, const std::string& promotedApp,
                               const std::string& variant, const std::string& creative) {
    // Counted before the switch is tested: a provider's third request carries 3 even if the first
    // two were not sent.
    int repetitions = ++providerRequestsCounter_[provider];
    if (!IsOn()) return;
    RequestWasTrackedEvent->Raise(provider, adType);
    // For a house ad the number comes from `QXActivityTracker`, which is only read here;
    // `TrackAppRequest` is what raises it.
    if (IsHouseAd(provider, adType))
        repetitions = QXActivityTracker::CheckRequestCount(promotedApp, TranslateQXAdType(adType));
    Send("requested", AdQuery({provider, adType, promotedApp, variant, creative, repetitions}));
}

void QXAdTracker::TrackDisplay(const std::string& provider, QXAdType adType, const std::string& promotedApp,
                               const std::string& variant, const std::string& creative) {
    // Must rise before `DisplayRepetitions` reads it, so that the first display is reported as 1.
    ++providerImpressionCounter_[provider];
    // Stands before the switch, so Firebase gets its events even with tracking off.
    TrackFirebaseDisplay(adType);
    if (!IsOn()) return;
    DisplayWasTrackedEvent->Raise(provider, adType);
    switch (adType) {
        case QXAdType::interstitial: ++interCounter_; break;
        case QXAdType::banner: ++bannerCounter_; break;
        case QXAdType::interactive_icon: ++iiCounter_; break;
        case QXAdType::video: ++videoCounter_; break;
        case QXAdType::moreGames: ++mgCounter_; break;
    }
    const std::string query =
        AdQuery({provider, adType, promotedApp, variant, creative, DisplayRepetitions(provider, adType, promotedApp)});
    // Interactive icons are kept out of AppsFlyer, here and in `TrackClick`. A banner of provider
    // "AA" is logged as "af_banner_AA_view".
    if (adType != QXAdType::interactive_icon) {
        AppsFlyerProvider::LogEvent(fmt::format("af_{}_{}_view", EnumName(adType), provider),
                                    std::optional<AppsFlyerProvider::Values>({{"af_adrev_ad_variant", variant}}));
        AppsFlyerProvider::TrackWatchedAds(adType);
        AppsFlyerProvider::LogEvent("ad_watched", std::string());
    }
    Send("displayed", query);
}

void QXAdTracker::TrackClick(const std::string& provider, QXAdType adType, const std::string& promotedApp,
                             const std::string& variant, const std::string& creative) {
    // Gives an unseen provider an entry of 0 and leaves an existing count alone. Clicks are not
    // counted: one that follows three displays carries 3.
    providerImpressionCounter_.TryAdd(provider, 0);
    if (!IsOn()) return;
    ClickedWasTrackedEvent->Raise(provider, adType);
    const std::string query = ClickQuery(
        {provider, adType, promotedApp, variant, creative, DisplayRepetitions(provider, adType, promotedApp)});
    if (adType != QXAdType::interactive_icon) {
        AppsFlyerProvider::LogEvent(fmt::format("af_{}_{}click", EnumName(adType), provider),
                                    std::optional<AppsFlyerProvider::Values>({{"af_adrev_ad_variant", variant}}));
    }
    Send("clicked", query);
}

void QXAdTracker::TrackShowMG(QXAdType adType) {
    if (!IsOn()) return;
    ShowMGTrackedEvent->Raise();
    // `mgCounter_` is raised by `TrackDisplay` for `moreGames`, not by this call.
    Send("displayed", AdQuery({.provider = "AA", .adType = adType, .repetitions = mgCounter_}));
}

void QXAdTracker::TrackSelectMGApp(QXAdType adType, const std::string& appName) {
    if (!IsOn()) return;
    SelectMGAppEvent->Raise(appName + "_" + appId_);
    // Variant and creative stay empty and the repetition stays 0, the defaults of `Report`.
    Send("clicked", ClickQuery({"AA", adType, appName}));
}

int QXAdTracker::DisplayRepetitions(const std::string& provider, QXAdType adType, const std::string& promotedApp) {
    if (!IsHouseAd(provider, adType)) return providerImpressionCounter_.GetOr(provider);
    return QXActivityTracker::CheckImpressionCount(promotedApp, TranslateQXAdType(adType));
}

void QXAdTracker::TrackFirebaseDisplay(QXAdType adType) {
    if (adType != QXAdType::video && adType != QXAdType::interstitial) return;
    Firebase::LogEvent("ad");
    if (adType == QXAdType::video) Firebase::LogEvent("ad_video");
    // The count is stored and so goes on across runs. It rises by one for each interstitial or
    // video, so a milestone is met once: the 25th display logs "ads_25", the 26th only the general
    // events.
    const int count = StoredSettings::GetInt(kDisplayCountKey) + 1;
    StoredSettings::SetInt(kDisplayCountKey, count);
    if (std::ranges::count(trackedNumbers, count) > 0) Firebase::LogEvent(fmt::format("ads_{}", count));
}

QXImpressionType QXAdTracker::TranslateQXAdType(QXAdType adType) {
    switch (adType) {
        case QXAdType::interstitial: return QXImpressionType::cross_promo_interstitial;
        case QXAdType::banner: return QXImpressionType::cross_promo_banner;
        case QXAdType::interactive_icon: return QXImpressionType::interactive_icon;
        // Videos and more-games have no impression type of their own here, so for house ads they
        // read the app's total.
        default: return QXImpressionType::all;
    }
}

// The server takes our variant as "Placement" and the creative as "Variant".
std::string QXAdTracker::AdQuery(const Report& ad) {
    // The texts are escaped so that an "&" or a space in a name cannot split the query.
    return fmt::format("&Provider={}&Ads={}&Type={}&Placement={}&Variant={}&Repetition={}", UrlEscape(ad.provider),
                       UrlEscape(ad.promotedApp), AdTypeToString(ad.adType), UrlEscape(ad.variant),
                       UrlEscape(ad.creative), ad.repetitions);
}

std::string QXAdTracker::ClickQuery(const Report& ad) {
    // For a click the promoted app goes out as "From", where `AdQuery` uses "Ads".
    return fmt::format("&Provider={}&Type={}&From={}&Placement={}&Variant={}&Repetition={}", UrlEscape(ad.provider),
                       AdTypeToString(ad.adType), UrlEscape(ad.promotedApp), UrlEscape(ad.variant),
                       UrlEscape(ad.creative), ad.repetitions);
}

std::string QXAdTracker::GetBaseUrl(std::string_view urlType, std::string_view signature, std::string_view user) const {
    // The URL already holds its "?", so whatever is appended must begin with "&", as both query
    // builders do.
    return fmt::format("{}/trackcp/{}?r={}&User={}&App={}&Platform=android&Geo={}", serverUrl_, urlType, signature,
                       UrlEscape(user), UrlEscape(appId_), UrlEscape(ToLower(geoLocalisation_)));
}

void QXAdTracker::Send(std::string_view urlType, const std::string& query) {
    // No signature means that the setup is not finished. Such reports are dropped, not queued.
    if (magicSecret_.empty()) return;
    // The log shows "..." for the signature and the user id; only the request carries the real
    // values.
    KVLogger::Info(GetBaseUrl(urlType, "...", "...") + query);
    StartRoutine(MakeRequestRoutine(GetBaseUrl(urlType, magicSecret_, userId_) + query));
}

// `EnumName` puts these names into the AppsFlyer events, so renaming a value also renames its
// events.
REGISTER_ENUM(QXAdType, interstitial, banner, interactive_icon, video, moreGames);
REGISTER(QXAdTracker, Component) {}

}  // namespace sdk
