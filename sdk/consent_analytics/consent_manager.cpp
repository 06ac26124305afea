/*
 * Settles what the SDK may do with a user's data. `Initialize` starts a server check and listens
 * for the region and the windows; `ConsentStart` waits for the check and the region, then opens a
 * window on a first start or asks the server on a later one. Answers end up in two bit sets, the
 * required and the given kinds, from which `HasConsent` derives its result. `ReportReady` then
 * stores the advertising answer and raises the events.
 */
#include "sdk/consent_analytics/consent_manager.h"

#include "platform/core/digest.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/qx_localization_manager.h"
#include "sdk/facade/android/android_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {
namespace {

constexpr std::string_view kIdKey = "QX_CONSENT_ID";
constexpr std::string_view kFirstStartKey = "QX_CONSENT_FIRST_START";
constexpr int kIdLength = 24;
constexpr int kAdvertisements = static_cast<int>(ConsentType::advertisements);

RunLocal<Ref<ConsentManager>> instance;

bool IsSwitchedOn(std::string_view parameter) { return ToUpper(Quorix::GetParameter(parameter)) == "TRUE"; }

void WarnUnreadable(const Fault& fault) {
    KVLogger::Warning(fmt::format("WARNING Problem with parsing consent info :: {}", fault.what()));
}

}  // namespace

Ref<ConsentManager> ConsentManager::Instance() { return *instance; }
Ref<QXConsentManager> ConsentManager::GetConsentManager() { return Instance() ? Instance()->eventManager_ : nullptr; }

void ConsentManager::Initialize(Ref<Object> parent) {
    Owner().SetParent(parent);
    *instance = this;
    endpoint_ = ServiceSetting("consentServer");
    const auto eu = QXLocalizationManager::EuCountries();
    euCountries_.assign(eu.begin(), eu.end());
    // Made once and then kept, since the requests identify the user by its digest; a new id would
    // part the user from earlier choices.
    if (!StoredSettings::Has(kIdKey)) StoredSettings::SetText(kIdKey, QXUtils::RandomString(kIdLength));
    storedId_ = StoredSettings::GetText(kIdKey);
    userConsentId_ = Md5Hex(storedId_);

    // With a region already known to be outside the EU, `ConsentsReadyEvent` is raised inside
    // `Initialize`, so a later subscriber has to ask `ConsentsReady` as well.
    if (QXLocalizationManager::IsReady()) {
        HandleRegionReady();
    } else {
        QXLocalizationManager::LocalizationManagerReadyEvent->Subscribe(this, &ConsentManager::HandleRegionReady);
    }

    eventManager_ = Object::Create("QXConsentManager", parent).Add<QXConsentManager>();
    eventManager_->ConsentLoadFailEvent.Subscribe(this, &ConsentManager::OnConsentFail);
    eventManager_->NativeConsentCloseEvent.Subscribe(this, &ConsentManager::OnNativeConsentClosed);
    eventManager_->UserChooseConsentEvent.Subscribe(this, &ConsentManager::OnUserChoosedConsent);
    eventManager_->ConsentCloseEvent.Subscribe(this, &ConsentManager::OnConsentClosed);
    QXConsentBinding::Initialize();
    customConsentWindow_ = IsSwitchedOn("CUSTOM_CONSENT_WINDOW");
    StartRoutine(CheckHealth());
}

void ConsentManager::HandleRegionReady() {
    QXLocalizationManager::LocalizationManagerReadyEvent->UnsubscribeAll(this);
    // Outside the EU nothing is asked, so the answer is ready without `ConsentStart`.
    if (!IsUE()) ReportReady();
}

void ConsentManager::ConsentStart(std::string newEndpoint, std::string newTimeout, std::string newEUCountries,
                                  std::string styles) {
    StartRoutine(
        StartWhenPossible(std::move(newEndpoint), std::move(newTimeout), std::move(newEUCountries), std::move(styles)));
}

// The texts are taken by value because the routine goes on over several frames, after the call
// that passed them has returned.
Routine ConsentManager::StartWhenPossible(std::string newEndpoint, std::string newTimeout, std::string newEUCountries,
                                          std::string styles) {
    while (!serversChecked_) co_await NextFrame();
    SetStyles(std::move(styles));
    IMediationHost::ConfigurationWasChangedEvent->Subscribe(
        this, [this] { SetStyles(Quorix::GetRemoteParameter("QX_CONSENT_STYLE")); });
    while (!QXLocalizationManager::IsReadyForConsent()) co_await EndOfFrame();

    if (!newEndpoint.empty()) endpoint_ = std::move(newEndpoint);
    // A text that is no number keeps the current value, at first 15 seconds.
    timeout_ = TryParseFloat(newTimeout).value_or(timeout_);
    if (!newEUCountries.empty()) {
        // The new list replaces the old one: "DE;FR;;DE" gives DE and FR, as empty parts and
        // repeats are dropped.
        euCountries_.clear();
        for (std::string& code : Split(newEUCountries, ';', EmptyParts::Drop)) {
            if (std::ranges::count(euCountries_, code) == 0) euCountries_.push_back(std::move(code));
        }
    }
    // Each configuration that is applied during the waits asks for a start; the user is asked once.
    if (std::exchange(consentStart_, true)) co_return;

    // The key counts as 1 until a choice arrives or no window is needed, so an app closed while
    // the window is open asks again at its next start.
    if (StoredSettings::GetInt(kFirstStartKey, 1) == 1) {
        if (!Engine::Options().editor) QXConsentBinding::SetInitialPopup(true);
        if (MustAsk()) *AndroidQuorix::IsWaitingForConsent = true;
        ShowConsent(false);
    } else {
        co_await CheckConsents();
    }
}

void ConsentManager::TurnConsentOff() {
    consentOn_ = false;
    consentReady_ = true;
}

// ---- Answers

bool ConsentManager::IsUE() const { return QXLocalizationManager::IsInEu(); }
bool ConsentManager::IsKnownToBeOutsideEu() const { return QXLocalizationManager::IsReadyForConsent() && !IsUE(); }

bool ConsentManager::IsConsentRequired(ConsentType kind) const {
    // `multi` is 100, far past the last bit of the set, so it is settled before the index is used.
    return MustAsk() && (kind == ConsentType::multi || consentsRequired_[static_cast<int>(kind)]);
}

bool ConsentManager::HasConsent(ConsentType kind) const {
    if (!MustAsk()) return true;
    // Analytics and multiplayer pass when they are not required; the other kinds need their own
    // bit even then. With only 3 required and nothing given, analytics is true but iaps is false.
    if ((kind == ConsentType::analytics || kind == ConsentType::multiplayer) && !IsConsentRequired(kind)) return true;
    return kind != ConsentType::multi && consents_[static_cast<int>(kind)];
}

bool ConsentManager::MayShareAdvertisingId() const {
    return HasConsent(ConsentType::analytics) && !QXNativeUtils::IsLimitedAdTracking();
}

OrderedMap<ConsentType, bool> ConsentManager::GetConsents() const {
    using enum ConsentType;
    // These are the raw bits, not the result of `HasConsent`: outside the EU a kind can be false
    // here and still be allowed.
    OrderedMap<ConsentType, bool> choices;
    for (const ConsentType kind : {analytics, advertisements, iaps, multiplayer})
        choices[kind] = consents_[static_cast<int>(kind)];
    return choices;
}

std::string ConsentManager::GetUserConsentId(int seed) const {
    return Md5Hex(fmt::format("{0}_{1}_{0}", seed, storedId_));
}

// ---- Windows

void ConsentManager::ShowConsent(bool changeConsents) {
    if (!MustAsk()) {
        StoredSettings::SetInt(kFirstStartKey, 0);
        // The report waits for the end of the frame, so a caller can still subscribe after this
        // call returns.
        StartRoutine(ReportReadyAtEndOfFrame());
    } else if (offlineMode_ || IsSwitchedOn("NATIVE_CONSENT_WINDOW")) {
        QXConsentBinding::ShowNativeConsent(changeConsents);
    } else {
        ShowForm(ConsentType::multi);
    }
}

void ConsentManager::ShowConsent(ConsentType kind) {
    if (!MustAsk()) {
        StartRoutine(ReportReadyAtEndOfFrame());
    } else if (IsSwitchedOn("NATIVE_CONSENT_WINDOW")) {
        QXConsentBinding::ShowNativeConsent(false);
    } else {
        ShowForm(kind);
    }
}

void ConsentManager::ShowForm(ConsentType kind) {
    // On the custom path the app gets the form through `consentXMLReadyEvent` and has to answer
    // with `SendReply`.
    if (customConsentWindow_) {
        StartRoutine(GetConsentXML(kind));
    } else {
        QXConsentBinding::ShowConsent(endpoint_ + "?" + FormQuery(kind) + "&style=" + UrlEscape(styles_), timeout_);
    }
}

void ConsentManager::OnNativeConsentClosed() {
    AgreeToAll();
    KVLogger::Info("ConsentManager :: OnNativeConsentClosed");
    StoredSettings::SetInt("QX_NATIVE_CONSENT_CLOSED", 1);
}

void ConsentManager::OnConsentClosed() {
    KVLogger::Info("ConsentManager :: OnConsentClosed");
    *AndroidQuorix::IsWaitingForConsent = false;
    QXConsentBinding::OnConsentClosed();
}

// No choice was made, so the kinds stay as they were. On a first start in the EU all are required
// and none given, which makes `HasConsent` false for each. The first-start key is left at 1, so
// the next start shows the window again.
void ConsentManager::OnConsentFail() {
    KVLogger::Info("ConsentManager :: OnConsentFail");
    ReportReady();
}

// ---- Choices

void ConsentManager::ReadKinds(const Json& object, std::string_view givenKey) {
    const auto read = [&](std::string_view key, Kinds& kinds) {
        // A missing key leaves its set alone, unlike an empty list, which clears it.
        if (!object.AsObject().contains(key)) return;
        const Json::Array& listed = object[key].AsArray();
        // Each list is whole: a kind that it leaves out is not given, so that a consent can be withdrawn.
        kinds.reset();
        for (const Json& entry : listed) {
            // Both 3 and "3" are read as 3. Text that is no number becomes -1 and is skipped, as
            // is 5 or more, which would index past the set.
            const int kind = TryParseInt(entry.TextOr(entry.Dump())).value_or(-1);
            if (kind >= 0 && kind < kKindCount) kinds.set(kind);
        }
    };
    read("requiredConsents", consentsRequired_);
    read(givenKey, consents_);
}

bool ConsentManager::ReadRequirementsAnswer(const std::string& text) {
    try {
        const Json answer = Json::Parse(text);
        const Json& ask = answer["obj"]["askForConsent"];
        if (ToUpper(ask.TextOr(ask.Dump())) == "TRUE") return true;
        ReadKinds(answer["obj"], "userActiveGivenTypes");
    } catch (const Fault& fault) {
        WarnUnreadable(fault);
    }
    // An unreadable answer ends here too, so `ReadRequirements` reports ready with the kinds it
    // has and opens no window.
    return false;
}

void ConsentManager::ReadChoice(const std::string& choice) {
    try {
        ReadKinds(Json::Parse(choice), "consentTypes");
    } catch (const Fault& fault) {
        WarnUnreadable(fault);
    }
}

void ConsentManager::ReadRequirements(const std::string& text) {
    if (!ReadRequirementsAnswer(text)) return ReportReady();
    // A notice that was accepted offline has not reached the server yet.
    const bool isUnsent =
        StoredSettings::GetInt("OFFLINE_CONSENT_SET") == 1 && StoredSettings::GetInt("ONLINE_CONSENT_SET") == 0;
    // Agreeing again sends the accepted notice now, without a second window; `SaveReply` sets
    // ONLINE_CONSENT_SET once the server has taken it.
    isUnsent ? AgreeToAll() : ShowConsent(false);
}

void ConsentManager::OnUserChoosedConsent(const std::string& choice) {
    KVLogger::Info("ConsentManager :: OnUserChoosedConsent :: " + choice);
    StoredSettings::SetInt(kFirstStartKey, 0);
    ReadChoice(choice);
    ReportReady();
}

void ConsentManager::AgreeToAll() {
    Agreements all;
    for (int kind = 0; kind < kKindCount; ++kind) all[kind] = true;
    SendReply(std::move(all));
}

// Writes a reply in the shape that `ReadChoice` reads. With 0 agreed and 1 refused, the given list
// is [3, 0] and the required one [3, 1]: advertisements, absent from the reply, count as given,
// and multiplayer passes because it is not required. If 3 is refused it is listed as required
// twice, which still sets one bit.
void ConsentManager::ApplyReply(const Agreements& agreements) {
    // A refused kind is listed as required, since one that is not counts as given.
    Json::Array given, required{kAdvertisements};
    if (!agreements.contains(kAdvertisements)) given.emplace_back(kAdvertisements);
    for (const auto& [kind, agreed] : agreements) (agreed ? given : required).emplace_back(kind);
    eventManager_->UserChooseConsent(
        Json(Json::Object{{"consentTypes", given}, {"requiredConsents", required}}).Dump());
}

void ConsentManager::ReportReady() {
    StoredSettings::SetInt("QX_CONSENT_ADS", HasConsent(ConsentType::advertisements));
    // Set before the events are raised, so a listener that asks `ConsentsReady` gets true.
    consentReady_ = true;
    ConsentsReadyEvent.Raise();
    ConsentForMultiplayerEvent.Raise(HasConsent(ConsentType::multiplayer));
}

Routine ConsentManager::ReportReadyAtEndOfFrame() {
    co_await EndOfFrame();
    ReportReady();
}

REGISTER_ENUM(ConsentType, analytics, iaps, multiplayer, advertisements, multi);
REGISTER(ConsentManager, Component) {
    type.Probe("ready", &ConsentManager::ConsentsReady)
        .Probe("advertising", &ConsentManager::HasAdvertisingConsent)
        .Probe("analytics", &ConsentManager::HasAnalyticsConsent);
}

}  // namespace sdk
