/*
 * Reports launches, purchases, levels, watched ads and social actions to AppsFlyer, and keeps the
 * install's conversion data for others to query. Events go out only once an instance is
 * initialised and `afterTrackLaunch` is set. `Initialize` and `StartTrackLaunch` may come in
 * either order; the later one starts the tracking. Until then `LogEvent` queues its events, while
 * the other tracking calls drop theirs. Events meant to go out once per user leave a flag in the
 * stored settings, which holds across runs.
 */
#include "sdk/consent_analytics/apps_flyer_provider.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "platform/services/attribution.h"
#include "platform/services/java.h"
#include "platform/services/service.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/social/facebook_provider.h"

namespace sdk {
namespace {

constexpr const char* kCallbackObject = "AppsFlyerTrackerCallbacks";
constexpr std::string_view kOncePrefix = "QX_AF_";
constexpr std::string_view kFirstStartKey = "QXAF_FirstStart";

// State kept outside the component, so that the static calls work before an instance exists: the
// customer id, the launch flag and the queued events wait here until `Initialize` and
// `StartTrackLaunch` pick them up.
struct Shared {
    Ref<AppsFlyerProvider> instance;
    bool afterTrackLaunch = false;
    bool isInitialized = false;
    std::string recivedConversionData;
    /// A value is a text or a dictionary.
    std::deque<std::pair<std::string, std::variant<std::string, AppsFlyerProvider::Values>>> waitingEvents;
    std::string customerUserId;
};

RunLocal<Shared> shared;

/// Days since the install's first start.
double DaysSinceFirstStart() {
    const platform::DateTime now = platform::Calendar::Now();
    const platform::DateTime first = QXUtils::StoredPrefsGetDate("QX_FirstStartDate", now);
    // The result keeps its fraction, because the difference becomes a double before the division:
    // 36 hours give 1.5. The comparisons with whole-day bounds rely on this.
    return static_cast<double>(now.ticks - first.ticks) / platform::TimeSpan::kTicksPerDay;
}

// `storedKey` holds the running count in the settings, `valueKey` names that count inside the
// event, `event` goes out for each ad, and `oncePrefix` gets the count appended for the
// once-per-user event. The views point at string literals, so copies of the struct stay valid.
struct AdCounter {
    std::string_view storedKey, valueKey, event, oncePrefix;
};

std::optional<AdCounter> CounterOf(QXAdType type) {
    switch (type) {
        case QXAdType::banner:
            return AdCounter{"AF_NUMBERS_OF_BANNER_ADS", "af_banner_ads", "af_number_of_banners",
                             "af_number_of_banner_ads"};
        case QXAdType::interstitial:
            return AdCounter{"AF_NUMBERS_OF_INTERSTITIAL_ADS", "af_interstitial_ads", "af_number_of_interstitials",
                             "af_number_of_interstitial_ads"};
        case QXAdType::video:
            return AdCounter{"AF_NUMBERS_OF_VIDEO_ADS", "af_video_ads", "af_number_of_video", "af_number_of_video_ads"};
        // Other ad types have no counter, and `TrackWatchedAds` ignores them.
        default: return std::nullopt;
    }
}

}  // namespace

platform::IAppsFlyer& AppsFlyerProvider::Plugin() { return Service<platform::IAppsFlyer>::Get(); }

void AppsFlyerProvider::OnDestroy() {
    // Only the current instance clears the reference, so destroying an older provider leaves a
    // newer one in place. Once it is cleared, `LogEvent` queues again.
    if (shared->instance == this) shared->instance = nullptr;
}

void AppsFlyerProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    if (parent) Owner().SetParent(parent);
    // The second entry is the id passed to `StartTracking`; a list of one or none leaves it empty.
    id = ids.size() > 1 ? ids[1] : "";
    if (KVLogger::DEBUG()) KVLogger::Info("START APPS FLYER INITIALIZE ");

    AppsFlyerTrackerCallbacks& callbacks = Object::Create(kCallbackObject, parent).Add<AppsFlyerTrackerCallbacks>();
    callbacks.ConversionDataEvent.Subscribe(this, [](const std::string& json) { ReceivedConversionData(json); });
    Plugin().SetConversionDataListener(
        [receiver = Ref<AppsFlyerTrackerCallbacks>(&callbacks)](const std::string& json) {
            if (receiver) receiver->didReceiveConversionData(json);
        });

    if (KVLogger::DEBUG()) Plugin().SetIsDebug(true);
    Plugin().SetCollectHardwareId(false);
    // Either reason is enough to disable tracking: with consent given but ad tracking limited on
    // the device, it stays disabled. This is set before `StartTracking` below, so the launch is
    // already reported under it.
    Plugin().SetDeviceTrackingDisabled(!consent || QXNativeUtils::IsLimitedAdTracking());
    // The package name is optional here: a Java failure is logged and the set-up goes on without
    // an app id.
    try {
        const JavaObject activity = JavaClass(Java::kPlayerClass).GetStatic<JavaObject>("currentActivity");
        const std::string packageName = activity.Call<std::string>("getPackageName");
        if (!packageName.empty()) Plugin().SetAppId(packageName);
    } catch (const JavaError& error) {
        Log::Warning(fmt::format("AppsFlyerProvider :: no package name :: {}", error.what()));
    }

    // With this parameter at exactly "TRUE" the launch waits for a call to `StartTrackLaunch`,
    // unless one came earlier and has set the flag already.
    if (Quorix::GetParameter("EXPONEA_TURNED_ON") != "TRUE") shared->afterTrackLaunch = true;
    // Must be set before `StartTrackLaunch` below, which returns early without an instance. The
    // stored customer id follows at once, so that it is in place before tracking starts.
    shared->instance = this;
    if (!shared->customerUserId.empty()) Plugin().SetCustomerUserId(shared->customerUserId);
    if (FacebookProvider::IsInitialized()) {
        ConnectToFacebook();
    } else {
        FacebookProvider::FacebookIsReady->Subscribe(this, &AppsFlyerProvider::OnFacebookIsReady);
    }
    if (shared->afterTrackLaunch) StartTrackLaunch();

    if (KVLogger::DEBUG()) KVLogger::Info("END APPS FLYER INITIALIZE ");
    shared->isInitialized = true;
    if (ToUpper(Quorix::GetRemoteParameter("QX_DEBUG_ON")) == "TRUE") pluginVersion = Plugin().SdkVersion();
}

void AppsFlyerProvider::OnFacebookIsReady() {
    // Unsubscribing first means a later raise cannot run `ConnectToFacebook` again and add a
    // second invite handler.
    FacebookProvider::FacebookIsReady->Unsubscribe(this, &AppsFlyerProvider::OnFacebookIsReady);
    ConnectToFacebook();
}

void AppsFlyerProvider::ConnectToFacebook() {
    fbProvider = Find::First<FacebookProvider>();
    if (fbProvider) fbProvider->FacebookInviteCompletedEvent.Subscribe(this, [] { trackFbInviteFriend(); });
}

void AppsFlyerProvider::trackFbInviteFriend() {
    if (!shared->instance || !shared->afterTrackLaunch) return;
    SendEvent("af_fb_invite", {{"af_invite", "true"}});
    FBInviteCompleteEvent->Raise();
}

void AppsFlyerProvider::ChangeConsent(bool hasConsent) {
    consent = hasConsent;
    Plugin().SetDeviceTrackingDisabled(!consent || QXNativeUtils::IsLimitedAdTracking());
}

bool AppsFlyerProvider::IsInitialized() { return shared->isInitialized; }
bool AppsFlyerProvider::DidReciveConversionData() { return !shared->recivedConversionData.empty(); }

// Gives a text in every case: "NO DATA" before anything has arrived, "no key ..." if the key is
// absent or the data does not parse, and otherwise the value. Text values come without quotes,
// others as JSON, so {"a": "x", "b": 5} gives x for a and 5 for b.
std::string AppsFlyerProvider::GetValueFromRecivedConversionData(const std::string& key) {
    if (!DidReciveConversionData()) return "NO DATA";
    const std::optional<platform::Json> data = platform::Json::TryParse(shared->recivedConversionData);
    const platform::Json* value = data ? data->Find(key) : nullptr;
    const std::string result = !value ? "no key " + key : value->IsText() ? value->AsText() : value->Dump();
    if (KVLogger::DEBUG()) KVLogger::Info("AppsFlyerProvider::GetValueFromRecivedConversionData " + result);
    return result;
}

void AppsFlyerProvider::ReceivedConversionData(const std::string& json) {
    // Stored before the handler test, so the data can still be queried later when nobody is
    // listening now. The three lookups below read it from here too.
    shared->recivedConversionData = json;
    if (!ReceivedConversionDataEvent->HasHandlers()) return;
    ReceivedConversionDataEvent->Raise(GetValueFromRecivedConversionData("af_status"),
                                       GetValueFromRecivedConversionData("media_source"),
                                       GetValueFromRecivedConversionData("campaign"));
}

void AppsFlyerProvider::SetCustomerUserId(const std::string& userId) {
    shared->customerUserId = userId;
    if (shared->instance) Plugin().SetCustomerUserId(userId);
}

void AppsFlyerProvider::StartTrackLaunch() {
    Shared& state = *shared;
    // Set even without an instance: a call that comes too early is remembered, and `Initialize`
    // then starts the tracking itself.
    state.afterTrackLaunch = true;
    if (!state.instance) return;
    if (KVLogger::DEBUG()) KVLogger::Info("AppsFlyerProvider :: StartTrackLaunch");
    Plugin().StartTracking(state.instance->id, kCallbackObject);
    // A failure in the return-day report is caught here so that the queued events below still go
    // out.
    try {
        // The first tracked launch only leaves its mark; return days are reported from the second
        // one on.
        if (StoredSettings::GetInt(kFirstStartKey) == 0) {
            StoredSettings::SetInt(kFirstStartKey, 1);
        } else {
            const double days = DaysSinceFirstStart();
            std::optional<size_t> bucket;
            // Going down from the last bound, each smaller one that still fits replaces the
            // bucket, so the lowest wins. Were the bounds 0, 1, 3, 7, then 2.4 days would fit 7
            // and 3, end at k = 2 and give "user_return_day_2_3". The loop stops at 1 because the
            // name needs the bound before it. Beyond the last bound nothing is reported.
            for (size_t k = std::size(returns) - 1; k >= 1; --k) {
                if (days <= returns[k]) bucket = k;
            }
            if (bucket) {
                TryTrackEventOncePerUser(
                    fmt::format("user_return_day_{}_{}", returns[*bucket - 1] + 1, returns[*bucket]));
            }
        }
    } catch (const std::exception&) {
        Log::Info("AF fail to track AF");
    }
    // The queue is moved out before the loop, so `LogEvent` never adds to the container being
    // walked. Both conditions hold by now, and the events go out in the order they were logged.
    auto waiting = std::move(state.waitingEvents);
    state.waitingEvents.clear();
    for (auto& [name, value] : waiting) {
        if (const auto* values = std::get_if<Values>(&value)) {
            LogEvent(name, std::optional<Values>(*values));
        } else {
            LogEvent(name, std::get<std::string>(value));
        }
    }
}

// Sends without testing whether tracking has started; the callers do that first.
void AppsFlyerProvider::SendEvent(const std::string& name, const Values& values) {
    Plugin().TrackRichEvent(name, values);
}

void AppsFlyerProvider::LogEvent(const std::string& name, const std::string& value) {
    // Queued with its plain text; the wrapping under "af_value" happens when it is logged again
    // after the launch.
    if (!shared->instance || !shared->afterTrackLaunch) return void(shared->waitingEvents.emplace_back(name, value));
    if (KVLogger::DEBUG()) Log::Info(fmt::format("AF LOG EVENT {} value: {}", name, value));
    SendEvent(name, {{"af_value", value}});
}

void AppsFlyerProvider::LogEvent(const std::string& name, const std::optional<Values>& values) {
    if (!shared->instance || !shared->afterTrackLaunch) {
        return void(shared->waitingEvents.emplace_back(name, values.value_or(Values{})));
    }
    if (!values) {
        if (KVLogger::DEBUG()) Log::Info("AF LOG EVENT ERROR NULL!");
        return;
    }
    SendEvent(name, *values);
}

// True only for the call that really sends. Before the launch it returns false without setting the
// flag or queueing, so a later call can still succeed. The event goes out under the prefixed name:
// "paying_user" is sent as "QX_AF_paying_user".
bool AppsFlyerProvider::TryTrackEventOncePerUser(const std::string& name, const Values& values) {
    if (!shared->instance || !shared->afterTrackLaunch) return false;
    const std::string flag = std::string(kOncePrefix) + name;
    if (StoredSettings::Has(flag)) return false;
    SendEvent(flag, values);
    // Written after the sending, so an exception from the plugin leaves the event free to be tried
    // again.
    StoredSettings::SetInt(flag, 1);
    return true;
}

void AppsFlyerProvider::TrackPurchaseEvent(const std::string& purchaseId, const std::string& price, int quantity,
                                           const std::string& currency, bool isValidated) {
    if (!shared->instance || !shared->afterTrackLaunch) return;
    SendEvent("af_purchase", {{"af_revenue", price},
                              {"af_content_type", "purchase"},
                              {"af_content_id", purchaseId},
                              {"af_price", price},
                              {"af_quantity", std::to_string(quantity)},
                              {"af_currency", currency},
                              {"af_order_id", "1"},
                              {"af_validated", isValidated ? "true" : "false"}});
    // A price that does not parse as a number skips the Facebook report only; AppsFlyer has
    // already received it as text.
    if (const std::optional<double> amount = TryParseDouble(price)) {
        FacebookProvider::FacebookLogPurchase(*amount, currency, purchaseId);
    }
    TryTrackEventOncePerUser("paying_user");
    const double days = DaysSinceFirstStart();
    // Takes the first entry that is not below the days passed, so the entries have to be in
    // ascending order. With entries 1 and 3, a purchase after 1.5 days gives
    // "user_fast_payment_3". The break limits a purchase to one entry, and one later than the last
    // entry reports none.
    for (const int entry : fastPayment) {
        if (days <= entry) {
            TryTrackEventOncePerUser(fmt::format("user_fast_payment_{}", entry));
            break;
        }
    }
    PurchaseEvent->Raise();
}

void AppsFlyerProvider::TrackSubscriptionEvent(const std::string& purchaseId, const std::string& price,
                                               const std::string& currency, bool /*sandbox*/) {
    if (!shared->instance || !shared->afterTrackLaunch) return;
    SendEvent("af_subscribe",
              {{"af_revenue", price}, {"af_content_id", purchaseId}, {"renewal", "true"}, {"af_currency", currency}});
}

void AppsFlyerProvider::TrackLevelReached(int level, const std::vector<int>* levelsToTrack) {
    if (!shared->instance || !shared->afterTrackLaunch) return;
    const Values values{{"af_level", std::to_string(level)}};
    SendEvent("af_level_reached", values);
    // The general event above goes out on each call. A listed level also gets its own event once
    // per user, such as "af_level_5reached" for 5, and listeners hear of it only when that one is
    // sent. A null list means no level is singled out.
    if (levelsToTrack && std::ranges::find(*levelsToTrack, level) != levelsToTrack->end() &&
        TryTrackEventOncePerUser(fmt::format("af_level_{}reached", level), values)) {
        LevelReachedEvent->Raise(level);
    }
}

void AppsFlyerProvider::TrackWatchedAds(QXAdType adType) {
    const std::optional<AdCounter> counter = CounterOf(adType);
    if (!counter || !shared->instance || !shared->afterTrackLaunch) return;
    // Counted only after the test above, so ads watched before tracking starts are not included. A
    // stored 4 becomes 5, is saved and goes out as the event's value.
    const int count = StoredSettings::GetInt(counter->storedKey) + 1;
    StoredSettings::SetInt(counter->storedKey, count);
    const Values values{{std::string(counter->valueKey), std::to_string(count)}};
    SendEvent(std::string(counter->event), values);
    // Only the listed counts go further. If 5 is listed, the fifth banner also sends
    // "af_number_of_banner_ads5" with the once-per-user prefix, and listeners are told.
    if (std::ranges::find(reportNumberOfWatchedAd, count) == std::end(reportNumberOfWatchedAd)) return;
    TryTrackEventOncePerUser(fmt::format("{}{}", counter->oncePrefix, count), values);
    AdsWachedEvent->Raise(count, adType);
}

void AppsFlyerProvider::TrackShowIapInGame() {
    if (!shared->instance || !shared->afterTrackLaunch) return;
    SendEvent("af_show_iap_view", {{"af_show_iap", "true"}});
    ShowIapInGameEvent->Raise();
}

void AppsFlyerProvider::TrackFacebookAccountConnect() {
    if (!shared->instance || !shared->afterTrackLaunch) return;
    // Null until `ConnectToFacebook` has found the provider; the event then says "False" and
    // listeners hear nothing.
    const Ref<FacebookProvider>& facebook = shared->instance->fbProvider;
    const bool loggedInToFacebook = facebook && facebook->IsFacebookLoggedIn();
    SendEvent("af_fb_connected", {{"af_fb", loggedInToFacebook ? "True" : "False"}});
    if (loggedInToFacebook) FBAccountConnectedEvent->Raise(true);
}

void AppsFlyerProvider::TrackJoinToClan(const std::string& clanName) {
    if (!shared->instance || !shared->afterTrackLaunch) return;
    SendEvent("af_clan_join", {{"af_join", clanName}});
    JoinToClanEvent->Raise(clanName);
}

void AppsFlyerProvider::TrackTutorial(bool success, const std::string& contentId) {
    // The flag contains neither the outcome nor the content id, so the first call that gets
    // through is the one reported for this user.
    TryTrackEventOncePerUser("af_tutorial_completion",
                             {{"af_success", success ? "True" : "False"}, {"af_content_id", contentId}});
}

void AppsFlyerProvider::TrackRate() {
    TryTrackEventOncePerUser("af_rate", {{"af_rating_value", "5"},
                                         {"af_content_type", "app"},
                                         {"af_content_id", Quorix::GetLocalParameter("appId")},
                                         {"af_max_rating_value", "5"}});
}

void AppsFlyerProvider::TrackShare() {
    TryTrackEventOncePerUser("af_share", {{"af_description", "Sharing app " + Quorix::GetLocalParameter("appId")}});
}

REGISTER(AppsFlyerProvider, Component) {}
REGISTER(AppsFlyerTrackerCallbacks, Component) {}

}  // namespace sdk
