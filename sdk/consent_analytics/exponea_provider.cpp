/*
 * Sends game and session events to the analytics client, adding standard properties and holding
 * events back while an identity or consent is awaited. Calls enter through the hub or the static
 * methods, which work on state that exists before any provider does; Initialize then publishes the
 * instance and configures the client. An event that may not go yet is queued, and
 * ResolveWaitingQueue replays the queue after an identity, a consent or a parameter set through
 * the hub. Session callbacks from the client keep the session number and the time in game in
 * stored settings.
 */
#include "sdk/consent_analytics/exponea_provider.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "platform/services/device.h"
#include "platform/services/exponea.h"
#include "platform/services/service.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/apps_flyer_provider.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/consent_analytics/qx_localization_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"

namespace sdk {

using platform::Json;

namespace {

constexpr std::string_view kSamplingKey = "QX_EXPONA_SAMPLING";
constexpr std::string_view kSessionNumberKey = "QX_SESSION_NUMBER";
constexpr std::string_view kTimeInGameKey = "QX_SESSION_TIME_IN_GAME";
constexpr std::string_view kCountryKey = "QX_EXP_COUNTRY";
/// Where the unsampled bulks go when the parameters name no other address.
constexpr std::string_view kEventProxy = "https://events.korvane.invalid/eventproxy/v1/bulk";

// State of the static methods, kept apart from the component so that events, parameters and an
// identity can be collected before Initialize has published an instance.
struct Shared {
    Ref<ExponeaProvider> instance;
    std::string country;
    std::string playerId;
    bool isPluginDisabled = false;
    Json standardExponeaParameters = Json::Object{};
    std::deque<std::pair<std::string, Json>> waitingQueue;
};

RunLocal<Shared> shared;

// The order of the names must follow the enum, whose value is the index. SetSampling also stores
// these texts and compares them on later starts, so a renamed text would read back as
// full_tracking.
const char* SamplingName(ExponeaSampling sampling) {
    constexpr const char* kNames[] = {"full_tracking", "essential_tracking", "not_tracking"};
    return kNames[static_cast<int>(sampling)];
}

// The cast comes before the division, so fractions of a second survive: half a second's worth of
// ticks gives 0.5, not 0.
double Seconds(platform::DateTime time) {
    return static_cast<double>(time.ticks - platform::DateTime::kUnixEpochTicks) / platform::TimeSpan::kTicksPerSecond;
}

// A value that does not parse as a number counts as a share of 0.
double ShareOf(std::string_view key) { return TryParseDouble(Quorix::GetRemoteParameter(key)).value_or(0); }

/// Whether the player lets analytics leave the phone. Without a consent manager there is nobody to ask.
bool AnalyticsAllowed() {
    const Ref<ConsentManager> manager = ConsentManager::Instance();
    return !manager || manager->HasConsent(ConsentType::analytics);
}

}  // namespace

// ---- The hub

namespace QX {

void Exponea::TrackEvent(const std::string& name) { ExponeaProvider::TrackEvent(name); }
void Exponea::TrackEvent(const std::string& name, const Json& properties) {
    ExponeaProvider::TrackEvent(name, properties);
}
void Exponea::Identify(const std::string& identity) { ExponeaProvider::Identify(identity); }
void Exponea::UpdateExponeaParemeter(const std::string& key, const Json& value) {
    // This may start the replay of the queue, but the replay waits for the end of the frame, so
    // the value set on the next line is already in place when queued events go out. The provider's
    // own updates call the class method directly and start no replay.
    ExponeaProvider::AnyParametersWasSet();
    ExponeaProvider::UpdateExponeaParemeter(key, value);
}
void Exponea::UpdateExponeaParemeters(const Json& parameters) {
    ExponeaProvider::AnyParametersWasSet();
    ExponeaProvider::UpdateExponeaParemeters(parameters);
}
int Exponea::GetSessionNumber() { return ExponeaProvider::GetSessionNumber(); }
std::string Exponea::GetBaseCost(const std::string& purchaseKey) {
    const Ref<ExponeaProvider> provider = ExponeaProvider::Instance();
    return provider ? provider->GetBaseCost(purchaseKey) : "";
}

}  // namespace QX

// ---- Class-wide operations

Ref<ExponeaProvider> ExponeaProvider::Instance() { return shared->instance; }

void ExponeaProvider::TrackEvent(const std::string& name) {
    if (shared->instance && CanSendingEvent()) return shared->instance->trackEvent(name, nullptr);
    // The empty object gives the same result on replay as the null pointer above: the event
    // carries just the standard properties.
    PutEventToWaitingQueue(name, Json::Object{});
}

void ExponeaProvider::TrackEvent(const std::string& name, const Json& properties) {
    if (shared->instance && CanSendingEvent()) return shared->instance->trackEvent(name, &properties);
    PutEventToWaitingQueue(name, properties);
}

void ExponeaProvider::Identify(const std::string& identity) {
    // The identity must be stored before the instance is told: IdentifyInstance ends by asking
    // CanSendingEvent, which stays false for a game-supplied identity while `playerId` is empty.
    // Without an instance the stored value waits for Initialize.
    shared->playerId = identity;
    if (shared->instance) shared->instance->IdentifyInstance(identity);
}

void ExponeaProvider::UpdateExponeaParemeter(const std::string& key, const Json& value) {
    shared->standardExponeaParameters[key] = value;
}

void ExponeaProvider::UpdateExponeaParemeters(const Json& parameters) {
    // Anything but an object is ignored. Otherwise the members are merged key by key, and keys
    // that are not named keep their values.
    if (!parameters.IsObject()) return;
    for (const auto& [key, value] : parameters.AsObject()) UpdateExponeaParemeter(key, value);
}

void ExponeaProvider::AnyParametersWasSet() {
    if (CanSendingEvent() && shared->instance) shared->instance->StartRoutine(shared->instance->ResolveWaitingQueue());
}

// Answers the client's sampler. Without a provider the sampling counts as full_tracking, so the
// last line reaches `provider->keyEvents` only when a provider exists. With essential_tracking and
// the built-in key events, "purchase" passes and "level_up" does not.
bool ExponeaProvider::ShouldSentEvent(const std::string& eventName) {
    const Ref<ExponeaProvider> provider = shared->instance;
    const ExponeaSampling sampling = provider ? provider->sampling : ExponeaSampling::full_tracking;
    if (KVLogger::DEBUG()) {
        KVLogger::Info(fmt::format("ShouldSentEvent :: {} with sampling={}", eventName, SamplingName(sampling)));
    }
    if (sampling == ExponeaSampling::not_tracking) return false;
    return sampling != ExponeaSampling::essential_tracking || provider->keyEvents.contains(eventName);
}

// Reads 1 until OnSessionStart has stored a number, so events sent before that already belong to
// session 1.
int ExponeaProvider::GetSessionNumber() { return StoredSettings::GetInt(kSessionNumberKey, 1); }

std::string ExponeaProvider::Country() {
    return shared->country.empty() ? Quorix::GetDeviceLocalization() : shared->country;
}

bool ExponeaProvider::CanSendingEvent() { return !AwaitsIdentity() && AnalyticsAllowed(); }

bool ExponeaProvider::AwaitsIdentity() {
    return Quorix::GetParameter("CUSTOM_EXPONEA_ID") == "TRUE" && shared->playerId.empty();
}

const Json& ExponeaProvider::StandardParameters() { return shared->standardExponeaParameters; }

void ExponeaProvider::PutEventToWaitingQueue(const std::string& name, const Json& properties) {
    // A switched-off plugin has no instance to replay the queue, so the event is dropped. Before
    // Initialize the flag is still false and events are kept.
    if (shared->isPluginDisabled) return;
    shared->waitingQueue.emplace_back(name, properties);
}

void ExponeaProvider::CheckCountry() {
    // Unsubscribing first keeps the handler from being registered twice, since this method can
    // subscribe itself again below.
    QXLocalizationManager::LocalizationManagerReadyEvent->Unsubscribe(&ExponeaProvider::CheckCountry);
    Shared& state = *shared;
    if (StoredSettings::Has(kCountryKey)) {
        state.country = StoredSettings::GetText(kCountryKey);
    } else if (!QXLocalizationManager::IsReady()) {
        // Leaves "country" unset for now; meanwhile Country() answers with the device's
        // localization.
        return QXLocalizationManager::LocalizationManagerReadyEvent->Subscribe(&ExponeaProvider::CheckCountry);
    } else if (QXLocalizationManager::CountryByIp() == QXLocalizationManager::unknown) {
        // The device's localization is a stopgap: it is not stored, and the subscription lets a
        // later ready event replace it. A country found by IP is stored and wins on later starts
        // without another lookup.
        state.country = Quorix::GetDeviceLocalization();
        QXLocalizationManager::LocalizationManagerReadyEvent->Subscribe(&ExponeaProvider::CheckCountry);
    } else {
        state.country = QXLocalizationManager::CountryByIp();
        StoredSettings::SetText(kCountryKey, state.country);
    }
    UpdateExponeaParemeter("country", state.country);
}

// ---- The provider

platform::IExponea& ExponeaProvider::Client() const { return Service<platform::IExponea>::Get(); }

void ExponeaProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    if (parent) Owner().SetParent(parent);
    // Runs before the on/off check, so the country is also worked out when the plugin is switched
    // off.
    CheckCountry();
    if (Quorix::GetParameter("EXPONEA_TURNED_ON") != "TRUE") {
        shared->isPluginDisabled = true;
        return;
    }
    // A threshold that does not parse leaves the default of 20 seconds in place.
    if (const auto threshold = TryParseDouble(Quorix::GetRemoteParameter("QX_EXPONEA_SESSION_THRESHOLD"))) {
        sessionThreshold = *threshold;
    }
    // From here on TrackEvent and Identify reach this provider instead of just the shared state.
    shared->instance = this;
    SetSampling();
    // The project token is a key: it stays out of the log.
    if (KVLogger::DEBUG()) KVLogger::Info("START EXPONEA INITIALIZE id=");

    platform::IExponea& client = Client();
    // Listeners, sampler, sending options and advertising id are handed over before Configure, so
    // they are in place when it runs.
    client.SetSessionListeners([self = Ref<ExponeaProvider>(this)] { self ? self->OnSessionStart() : void(); },
                               [self = Ref<ExponeaProvider>(this)] { self ? self->OnSessionEnd() : void(); });
    client.SetSampler([](const std::string& type) { return ShouldSentEvent(type); });
    const std::string bulkUrl = Quorix::GetParameter("QX_ANALYTICS_BULK_URL");
    client.SetSending(Quorix::GetParameter("QX_BG_TURN_ON") == "TRUE",
                      bulkUrl.empty() ? std::string(kEventProxy) : bulkUrl, Quorix::GetParameter("exponea_token"));
    HandAdvertisingId();
    client.Configure(ids.empty() ? "" : ids.front(), QXNativeUtils::GetAppVersionString());

    // Listeners add their parameters first; the assignments below then overwrite any of the same
    // key.
    exponea.OnUpdateExponeaParameters();
    const platform::DeviceFacts& device = platform::Device::Facts();
    UpdateExponeaParemeter("game_version", QXNativeUtils::GetAppVersionString());
    UpdateExponeaParemeter("os_version", QXNativeUtils::GetOSVersionString());
    UpdateExponeaParemeter("platform", "Android");
    UpdateExponeaParemeter("CPU", device.processorMhz);
    UpdateExponeaParemeter("Cores", device.processorCores);
    UpdateExponeaParemeter("RAM", device.memoryMb);
    UpdateExponeaParemeter("korvane_uid", QXNativeUtils::GetKorvaneId());
    UpdateExponeaParemeter("country", Country());
    // Until the client has a session start of its own, durations are measured from this time.
    startSessionTime = platform::Calendar::UtcNow();
    isSessionActive = true;

    // Goes through the hub, so it is queued like any other event if an identity or consent is
    // still missing.
    QX::Exponea::TrackEvent("session_start");
    // With a game-supplied identity still missing, nothing is sent here and the game's later
    // Identify call takes over. Otherwise this call also starts the replay of events collected
    // before the provider existed, provided analytics is allowed.
    if (!AwaitsIdentity()) {
        if (Quorix::GetParameter("CUSTOM_EXPONEA_ID") != "TRUE") {
            Identify(QXNativeUtils::GetKorvaneId());
        } else {
            Identify(shared->playerId);
        }
    }
    // After a refusal the session, the first run and the identity wait here until the player consents.
    analyticsAllowed = AnalyticsAllowed();
    // Without a manager AnalyticsAllowed is already true, so there is no later answer to wait for.
    if (const Ref<ConsentManager> manager = ConsentManager::Instance()) {
        manager->ConsentsReadyEvent.Subscribe(this, &ExponeaProvider::OnConsentsReady);
    }
    if (KVLogger::DEBUG()) KVLogger::Info("END EXPONEA INITIALIZE");
}

void ExponeaProvider::HandAdvertisingId() {
    // The client is given the id only when it may send it: without the analytics consent, or with limit-ad-tracking
    // on, it has none to leak.
    const Ref<ConsentManager> manager = ConsentManager::Instance();
    // Only the exact text "FALSE" switches the id off; an empty or different value leaves the
    // decision to the consent manager.
    const bool sent =
        Quorix::GetParameter("EXPONEA_IDFA_ON") != "FALSE" && (!manager || manager->MayShareAdvertisingId());
    Client().SetAdvertisingIdSent(sent, sent ? QXNativeUtils::GetAdvertisingId() : std::string());
}

// Compares the new answer with the previous one, so catching up starts only on a change from
// refused to allowed. Refused at start and then allowed starts it once; a second "allowed" answer
// does not start it again.
void ExponeaProvider::OnConsentsReady() {
    HandAdvertisingId();
    RefreshKorvaneId();
    const bool allowed = AnalyticsAllowed();
    if (allowed && !analyticsAllowed) StartRoutine(CatchUpAfterConsent());
    analyticsAllowed = allowed;
}

void ExponeaProvider::RefreshKorvaneId() {
    // The maker's id follows the answer, which decides whether the advertising id may enter it.
    Json& parameters = shared->standardExponeaParameters;
    // Nothing to replace until Initialize has put the id among the parameters as text.
    if (!parameters.Contains("korvane_uid") || !parameters["korvane_uid"].IsText()) return;
    const std::string before = parameters["korvane_uid"].AsText();
    const std::string id = QXNativeUtils::GetKorvaneId();
    if (before == id) return;
    // The player's identity follows only if it was the old id; an identity supplied by the game
    // stays as it is.
    if (shared->playerId == before) shared->playerId = id;
    UpdateExponeaParemeter("korvane_uid", id);
}

Routine ExponeaProvider::CatchUpAfterConsent() {
    // The other providers hear of the consent in the same answer; the identity reaches the attribution service only
    // once its device tracking is back on.
    co_await EndOfFrame();
    // Asked again because the answer may have changed while waiting for the frame to end. Identify
    // sends the identity that was held back and then starts the replay of the queue. If the game's
    // identity is still missing, its own Identify call does this later.
    if (CanSendingEvent() && !shared->playerId.empty()) Identify(shared->playerId);
}

void ExponeaProvider::CheckKeyEvents() {
    const std::string events = Quorix::GetRemoteParameter("QX_EXPONEA_KEY_EVENTS");
    if (events.empty()) return;
    // The remote list replaces the built-in names rather than adding to them: "purchase;payment"
    // leaves just those two, and "session_start" no longer counts as a key event. An empty list
    // keeps the built-in names.
    keyEvents.clear();
    for (const std::string& name : Split(events, ';')) keyEvents.insert(name);
}

void ExponeaProvider::SetSampling() {
    CheckKeyEvents();
    // The draw belongs to the first session; later sessions read the stored result, so an install
    // keeps its group even when the remote shares change. An unknown stored text counts as
    // full_tracking. The key events, in contrast, are read again at each start.
    if (!Quorix::IsFirstSession()) {
        const std::string stored = StoredSettings::GetText(kSamplingKey, "full_tracking");
        sampling = stored == "essential_tracking" ? ExponeaSampling::essential_tracking
                   : stored == "not_tracking"     ? ExponeaSampling::not_tracking
                                                  : ExponeaSampling::full_tracking;
        if (KVLogger::DEBUG()) KVLogger::Info(fmt::format("NEXT SESSION SAMPLING => {}", SamplingName(sampling)));
        return;
    }
    double essential = 0, no = 0;
    // At most one share is taken: if the essential share is given, the other is not looked at,
    // even when the first does not parse.
    if (!Quorix::GetRemoteParameter("QX_SAMPLING_ESSENTIAL").empty()) {
        essential = ShareOf("QX_SAMPLING_ESSENTIAL");
    } else if (!Quorix::GetRemoteParameter("QX_SAMPLING_NO").empty()) {
        no = ShareOf("QX_SAMPLING_NO");
    }
    // The shares are fractions of 1. With essential = 0.3, a draw of 0.2 gives essential_tracking
    // and 0.7 gives full_tracking; with no = 0.25 instead, a draw of 0.1 gives not_tracking. A sum
    // of 0 or above 1, such as 30 written for 30 percent, skips the draw and leaves full_tracking.
    if (essential + no > 0 && essential + no <= 1) {
        const double r = Random::Value();
        sampling = r <= essential        ? ExponeaSampling::essential_tracking
                   : r <= essential + no ? ExponeaSampling::not_tracking
                                         : ExponeaSampling::full_tracking;
    }
    if (KVLogger::DEBUG()) KVLogger::Info(fmt::format("FIRST SESSION SAMPLING => {}", SamplingName(sampling)));
    StoredSettings::SetText(kSamplingKey, SamplingName(sampling));
}

void ExponeaProvider::trackEvent(const std::string& name, const Json* properties) {
    if (KVLogger::DEBUG()) KVLogger::Info("trackEvent :: " + name);
    // The session values and the listeners' parameters are refreshed before the copy below, so
    // this event carries the current ones. Sampling is not applied here; the client asks
    // ShouldSentEvent through its sampler.
    UpdateSessionParameters();
    exponea.OnUpdateExponeaParameters();
    LogParameters();
    Json sent = shared->standardExponeaParameters;
    if (properties && properties->IsObject()) {
        sent = *properties;
        // Fills in only the keys the event lacks. Standard {platform: "Android", level: 1} with
        // event {level: 5} sends {level: 5, platform: "Android"}. The shared parameters themselves
        // stay unchanged.
        for (const auto& [key, value] : shared->standardExponeaParameters.AsObject()) {
            if (!sent.Contains(key)) sent[key] = value;
        }
    }
    // A session start has its own client call and is announced to the hub's listeners before it is
    // sent.
    if (name == "session_start") {
        exponea.OnSessionStart();
        return Client().TrackSessionStart(sent);
    }
    Client().Track(name, sent);
}

void ExponeaProvider::LogParameters() const {
    if (!KVLogger::DEBUG()) return;
    KVLogger::Info("ExponeaProvider :: SetStandardParameters");
    for (const auto& [key, value] : shared->standardExponeaParameters.AsObject()) {
        // Text is printed as it is; other values are printed as JSON.
        KVLogger::Info(key + " :: " + (value.IsText() ? value.AsText() : value.Dump()));
    }
    KVLogger::Info("-----------------------------------------");
}

void ExponeaProvider::IdentifyInstance(const std::string& identity) {
    // Held back without analytics consent: `Identify` has kept the identity, which goes with the consent.
    if (!AnalyticsAllowed()) return;
    if (KVLogger::DEBUG()) KVLogger::Info("ExponeaProvider :: identify");
    // The attribution service gets the id before launch tracking starts, so the id is already set
    // when the launch is reported.
    AppsFlyerProvider::SetCustomerUserId(identity);
    AppsFlyerProvider::StartTrackLaunch();
    UpdateSessionParameters();
    exponea.OnUpdateExponeaParameters();
    Client().Identify(identity, shared->standardExponeaParameters);
    // The replay starts after the client has the identity, so queued events follow it.
    if (CanSendingEvent()) StartRoutine(ResolveWaitingQueue());
}

void ExponeaProvider::UpdateSessionParameters() {
    UpdateExponeaParemeter("session_duration", static_cast<double>(GetActualDuration()));
    UpdateExponeaParemeter("time_in_game", GetActualTimeInGame());
    UpdateExponeaParemeter("session_number", GetSessionNumber());
}

Routine ExponeaProvider::ResolveWaitingQueue() {
    // The ready event is raised once per provider, before the first replay, which gives listeners
    // a chance to set parameters that the queued events will carry.
    if (CanSendingEvent() && !isExponeaReady) {
        isExponeaReady = true;
        exponea.OnExponeaReady();
    }
    co_await EndOfFrame();
    Shared& state = *shared;
    // The conditions are checked again for each event. TrackEvent puts an event it may not send
    // back at the end of the queue, so without this check a withdrawn consent would keep the loop
    // running forever.
    while (!state.waitingQueue.empty() && state.instance && CanSendingEvent()) {
        auto [name, properties] = std::move(state.waitingQueue.front());
        // Removed before it is tracked, so that a second replay started meanwhile cannot send the
        // same event again.
        state.waitingQueue.pop_front();
        QX::Exponea::TrackEvent(name, properties);
    }
}

void ExponeaProvider::OnSessionStart() {
    if (KVLogger::DEBUG()) KVLogger::Info("ExponeaProvider :: OnSessionStart");
    AppsFlyerProvider::LogEvent("session_start",
                                AppsFlyerProvider::Values{{"korvane_uid", QXNativeUtils::GetKorvaneId()}});
    exponea.OnSessionStart();
    // Set before the first-run branch below, because tracking "first_run" computes the session's
    // duration from these two fields.
    isSessionActive = true;
    startSessionTime = platform::Calendar::UtcNow();
    // A missing number marks the first session of the install: it stores 1 and reports the first
    // run. The next session finds 1 and stores 2.
    if (StoredSettings::Has(kSessionNumberKey)) {
        StoredSettings::SetInt(kSessionNumberKey, StoredSettings::GetInt(kSessionNumberKey) + 1);
    } else {
        StoredSettings::SetInt(kSessionNumberKey, 1);
        OnFirstRun();
    }
    UpdateSessionParameters();
}

void ExponeaProvider::OnFirstRun() {
    if (KVLogger::DEBUG()) KVLogger::Info("OnFirstRun");
    AppsFlyerProvider::LogEvent("first_run", AppsFlyerProvider::Values{});
    // This goes through the hub and may wait in the queue, while the attribution call above is
    // made at once.
    QX::Exponea::TrackEvent("first_run");
    exponea.OnFirstRun();
}

void ExponeaProvider::OnSessionEnd() {
    if (KVLogger::DEBUG()) KVLogger::Info("ExponeaProvider :: OnSessionEnd");
    exponea.OnSessionEnd();
    // The client ends a session only when the app comes back: it counts up to the end that the client recorded, not
    // to now, so the time in the background is left out.
    const float duration = GetActualDuration(Client().SessionEndTimestamp());
    // The total is stored while the session is still active, since an inactive session has a
    // duration of 0. Marking it inactive afterwards keeps it from being counted twice: with 100
    // seconds stored and a session of 40, the total becomes 140 and "time_in_game" reads 140, not
    // 180.
    StoredSettings::SetFloat(kTimeInGameKey, StoredSettings::GetFloat(kTimeInGameKey) + duration);
    isSessionActive = false;
    UpdateSessionParameters();
}

void ExponeaProvider::OnApplicationPause(bool paused) {
    // A provider that is not the published one, for instance a switched-off one, reports nothing.
    if (shared->instance != this || !CanSendingEvent()) return;
    Client().TrackSessionStatus(paused, shared->standardExponeaParameters);
}

float ExponeaProvider::GetActualDuration(double until) const {
    const platform::IExponea& client = Client();
    // NaN stands for "up to now", both as the default argument and when the client has recorded no
    // session end.
    const double now = std::isnan(until) ? client.CurrentTimestamp() : until;
    const double start = client.SessionStartTimestamp();
    if (KVLogger::DEBUG()) {
        // The client has no end or start while it has not recorded one.
        const auto stamp = [](double seconds) { return std::isnan(seconds) ? "none" : fmt::format("{}", seconds); };
        KVLogger::Info(fmt::format("ExponeaProvider :: GetActualDuration sessionEnd={} sessionStart={} now={}",
                                   stamp(client.SessionEndTimestamp()), stamp(start), now));
    }
    if (!isSessionActive) return 0;
    // The provider's own age of the session, by the phone's calendar: it stands when the client's clock is off.
    const double local = Seconds(platform::Calendar::UtcNow()) - Seconds(startSessionTime);
    // The client's figure is used unless it exceeds the local one by the threshold or more. With a
    // threshold of 20 and a local age of 125, a client figure of 130 is taken, while 400 is
    // rejected in favour of 125. A smaller client figure passes, as when a session ended before a
    // long time in the background: 60 against 600 gives 60.
    if (!std::isnan(start) && (now - start) - local < sessionThreshold) {
        if (KVLogger::DEBUG()) KVLogger::Info(fmt::format("ExponeaProvider :: GetActualDuration 1 :: {}", start));
        return static_cast<float>(now - start);
    }
    if (KVLogger::DEBUG()) {
        KVLogger::Info(fmt::format("ExponeaProvider :: GetActualDuration 2 :: {}", startSessionTime.ToText()));
    }
    return static_cast<float>(local);
}

double ExponeaProvider::GetActualTimeInGame() const {
    // The stored total covers ended sessions; the running one is added on top until OnSessionEnd
    // stores it.
    return StoredSettings::GetFloat(kTimeInGameKey) + (isSessionActive ? GetActualDuration() : 0.0);
}

std::string ExponeaProvider::GetBaseCost(const std::string& purchaseKey) const {
    // Each purchase has its own parameter: the key "gems" reads "base_cost_gems".
    return Quorix::GetParameter("base_cost_" + purchaseKey);
}

void ExponeaProvider::OnPurchaseSuccesfull(const std::string& purchaseKey, const std::string& price,
                                           const std::string& currency, const std::string& baseCost) {
    // Only raises the hub's purchase event; sending an analytics event for the purchase is left to
    // its listeners.
    exponea.OnPurchaseSuccesfull(purchaseKey, price, currency, baseCost);
}

REGISTER(ExponeaProvider, Component) {}

}  // namespace sdk
