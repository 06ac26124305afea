/*
 * Works out once per run, and corrects as answers arrive, whether the user counts as being in the
 * EU. Initialize reads the network code and the device region, starts the IP look-up as a routine
 * and makes a first decision from what is known. Each finished look-up passes through
 * FinishLookUp, which stores the country, decides again and tells the listeners. The static
 * getters all go through Instance, so the first of them may start the SDK.
 */
#include "sdk/consent_analytics/qx_localization_manager.h"

#include <algorithm>

#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {
namespace {

constexpr std::string_view euCountries[] = {"AT", "BE", "BG", "HR", "CH", "CY", "CZ", "DK", "EE", "FI", "FR", "DE",
                                            "EL", "GR", "HU", "IE", "IS", "IT", "LI", "LV", "LT", "LU", "MT", "NL",
                                            "NO", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "UK", "GB", "GF", "GP",
                                            "MQ", "YT", "MF", "RE", "GI", "AX", "MC", "SM", "VA", "AD"};
// Compared as whole text, so the network code must be just these three digits. A longer code would
// match none and, not being empty, would still settle the answer as outside the EU.
constexpr std::string_view kEuNetworks[] = {"202", "204", "206", "208", "212", "213", "214", "216", "219", "222",
                                            "225", "226", "228", "230", "231", "232", "234", "238", "240", "242",
                                            "244", "246", "247", "248", "260", "262", "266", "268", "270", "272",
                                            "274", "278", "280", "284", "292", "293", "295", "308", "647"};
constexpr std::string_view kInternationalNetwork = "901";

constexpr float kDefaultTimeout = 5;
/// Real seconds before the first look-up and before each repeat of one that gave no country.
constexpr float kLookUpDelays[] = {0, 0, 0, 120, 180};

RunLocal<Ref<QXLocalizationManager>> instance;

// A failed request, a body that is not JSON and an answer without a textual country all end as
// `unknown`, which makes LookUpCountry try again.
std::string CountryIn(const WebRequest& request) {
    const Json answer = Json::TryParse(request.Text()).value_or(Json());
    if (!request.Succeeded() || !answer["country"].IsText()) return std::string(QXLocalizationManager::unknown);
    KVLogger::Info("ConsentManager :: GetTrackingLocalization :: " + answer["country"].AsText());
    return answer["country"].AsText();
}

}  // namespace

std::span<const std::string_view> QXLocalizationManager::EuCountries() { return euCountries; }

QXLocalizationManager& QXLocalizationManager::Instance() {
    // Starting the SDK makes the manager, so that comes first.
    if (!*instance) Quorix::StartQuorix();
    // Still empty if the start made no manager. The new object is kept across scenes so that its
    // state and its running look-up outlive a scene change.
    if (!*instance) {
        Object& object = Object::Create("QXLocalizationManager");
        object.KeepAcrossScenes();
        object.Add<QXLocalizationManager>().Initialize();
    }
    return **instance;
}

// The network code and region are read before the routine starts, because FinishLookUp decides
// from them.
void QXLocalizationManager::Initialize() {
    *instance = this;
    mccCode_ = QXNativeUtils::GetMCC();
    deviceRegion_ = Quorix::GetDeviceLocalization();
    StartRoutine(LookUpCountry());
    isInEU_ = Decide();
}

bool QXLocalizationManager::NetworkDecides() const { return !mccCode_.empty() && mccCode_ != kInternationalNetwork; }

// A deciding network overrules the IP: with network 262 the answer is true whatever the look-up
// says. Before any look-up has ended countryByIp_ is empty, not `unknown`, so the region is not
// used yet and the answer is false.
bool QXLocalizationManager::Decide() const {
    if (NetworkDecides()) return std::ranges::count(kEuNetworks, mccCode_) > 0;
    return std::ranges::count(euCountries, countryByIp_ == unknown ? deviceRegion_ : countryByIp_) > 0;
}

Routine QXLocalizationManager::LookUpCountry() {
    // At most five requests: three in a row, a fourth after 120 seconds and a fifth after another
    // 180.
    for (const float delay : kLookUpDelays) {
        if (delay > 0) co_await RealSeconds(delay);
        const float timeout = TryParseFloat(Quorix::GetParameter("QX_LOCALIZATION_TIMEOUT")).value_or(kDefaultTimeout);
        const auto request = WebRequest::Get(ServiceSetting("trackingServer") + "/geo/me", timeout);
        co_await request;
        // A timeout ends the whole series with the device region as the country; only a look-up
        // that gave `unknown` is repeated.
        if (timeout > 0 && request->TimedOut()) {
            KVLogger::Info("QXLocalizationManager timeout fired: " + ToText(timeout));
            co_return FinishLookUp(deviceRegion_);
        }
        FinishLookUp(CountryIn(*request));
        if (countryByIp_ != unknown) co_return;
    }
}

// Also runs for a look-up without a country, so the manager becomes ready after the first attempt,
// and a later one can still change the answer. The event comes last, so listeners read the new
// values.
void QXLocalizationManager::FinishLookUp(std::string country) {
    KVLogger::Info("QXLocalizationManager localization from ip is ready");
    countryByIp_ = std::move(country);
    isInEU_ = Decide();
    isReady_ = true;
    LocalizationManagerReadyEvent->Raise();
}

REGISTER(QXLocalizationManager, Component) {}

}  // namespace sdk
