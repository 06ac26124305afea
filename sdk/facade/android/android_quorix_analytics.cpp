// Analytics.

#include "platform/core/text.h"
#include "sdk/ads/adapters/tapjoy_provider.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/consent_analytics/game_analytics_provider.h"
#include "sdk/facade/android/android_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/social/social_contracts.h"

namespace sdk {
namespace {

/// Whether the player lets analytics events leave for the services that collect them. Every route of this file leads
/// to a third party. Outside the EU, and while there is no consent gate, the answer is yes. An event that is dropped
/// before the player has answered is told, since the app may have meant to log it after the answer.
bool MayTrack(std::string_view event) {
    const Ref<ConsentManager> consents = ConsentManager::Instance();
    if (!consents || consents->HasConsent(ConsentType::analytics)) return true;
    if (!consents->ConsentsReady()) {
        Log::Warning("The analytics event \"{}\" is dropped: the player's consent is not known yet", event);
    }
    return false;
}

/// Whether the event may go to the game-analytics service, which loses whatever comes before its provider has started.
/// The provider is one of those that start with the configuration, a moment after the consent is known, and it never
/// starts in a run that had no configuration at all. A lost event is told.
bool MayReachGameAnalytics(std::string_view event) {
    if (!MayTrack(event)) return false;
    if (GameAnalyticsProvider::IsInitialized()) return true;
    Log::Warning("The analytics event \"{}\" is dropped: the game-analytics service has not started", event);
    return false;
}

std::string JoinParts(const StringList& parts) { return Join(parts, ":"); }

}  // namespace

void AndroidQuorix::LogEvent(Text eventName, const std::optional<StringMap>& parameters) {
    if (!MayTrack(eventName)) return;
    if (facebook_) facebook_->FacebookLogEvent(eventName, parameters);
    if (Quorix::GetRemoteParameter("DISABLE_TJ_TRACKING") == "TRUE") return;
    if (const auto tapjoy = providers_ ? providers_->Get("TJ").As<TapjoyProvider>() : nullptr) {
        tapjoy->LogEvent(eventName, parameters);  // without parameters, the event alone
    }
}

// ---- The game-analytics service, through its provider

void AndroidQuorix::LogGAEvent(const StringList& parameters) {
    if (MayReachGameAnalytics(JoinParts(parameters))) GameAnalyticsProvider::LogEvent(parameters);
}

void AndroidQuorix::LogGAEventWithValue(const StringList& parameters, float value) {
    if (MayReachGameAnalytics(JoinParts(parameters))) GameAnalyticsProvider::LogEventWithValue(parameters, value);
}

void AndroidQuorix::LogGAProgressionEvent(GAProgressionStatus status, Text progression1, Text progression2,
                                          Text progression3, std::optional<int> score) {
    if (!MayReachGameAnalytics(JoinParts({progression1, progression2, progression3}))) return;
    if (score)
        return GameAnalyticsProvider::LogProgressionEvent(status, progression1, progression2, progression3, *score);
    GameAnalyticsProvider::LogProgressionEvent(status, progression1, progression2, progression3);
}

void AndroidQuorix::LogGAResourcessEvent(GAResourceFlowType flowType, Text currency, int amount, Text itemType,
                                         Text itemId) {
    if (MayReachGameAnalytics(JoinParts({currency, itemType, itemId})))
        GameAnalyticsProvider::LogResourcessEvent(flowType, currency, static_cast<float>(amount), itemType, itemId);
}

void AndroidQuorix::LogGABusinessEvent(Text currency, int amount, Text itemType, Text itemId, Text cartType,
                                       Text receipt) {
    if (MayReachGameAnalytics(JoinParts({currency, itemType, itemId})))
        GameAnalyticsProvider::LogBusinessEvent(currency, amount, itemType, itemId, cartType, receipt);
}

void AndroidQuorix::LogGABusinessEventAndroid(Text currency, int amount, Text itemType, Text itemId, Text cartType,
                                              Text receipt, Text signature) {
    if (MayReachGameAnalytics(JoinParts({currency, itemType, itemId})))
        GameAnalyticsProvider::LogBusinessEventAndroid(currency, amount, itemType, itemId, cartType, receipt,
                                                       signature);
}

void AndroidQuorix::SetGADimension1(GADimensionDef1 value) { GameAnalyticsProvider::SetDimension1(value); }
void AndroidQuorix::SetGADimension2(GADimensionDef2 value) { GameAnalyticsProvider::SetDimension2(value); }
void AndroidQuorix::SetGADimension3(GADimensionDef3 value) { GameAnalyticsProvider::SetDimension3(value); }

}  // namespace sdk
