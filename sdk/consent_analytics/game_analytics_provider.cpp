/*
 * Sends game events to the platform's game-analytics service through static methods, so callers
 * need no instance. Initialize declares the dimension values, currencies and item types, then
 * passes on the versions and the two keys, and last sets the shared `initialized` flag. The
 * reporting methods first ask MayReport, which reads that flag, so a report made too early is
 * dropped and not queued. Dimension values go out as enum names, progression statuses and resource
 * flows as integers.
 */
#include "sdk/consent_analytics/game_analytics_provider.h"

#include <regex>

#include "platform/core/text.h"
#include "platform/services/device.h"
#include "platform/services/game_analytics.h"
#include "platform/services/service.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"

namespace sdk {
namespace {

constexpr const char* kEngineName = "Kalder";

platform::IGameAnalytics& Service() { return platform::Service<platform::IGameAnalytics>::Get(); }

// Uses the same EnumName as the SetDimension methods, so a declared value and a sent one are
// spelled alike. Renaming an enum member changes the text that the service receives.
template <class E>
StringList MemberNames(std::initializer_list<E> members) {
    StringList names;
    for (const E member : members) names.push_back(EnumName(member));
    return names;
}

/// Logs the line when debug is on, and tells whether the report may go to the service.
bool MayReport(std::string_view line) {
    // Checked before the logging, so a dropped report leaves no line in the log either.
    if (!GameAnalyticsProvider::IsInitialized()) return false;
    if (KVLogger::DEBUG()) KVLogger::Info(line);
    return true;
}

}  // namespace

void GameAnalyticsProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    if (parent) Owner().SetParent(parent);
    if (KVLogger::DEBUG()) KVLogger::Info("START GAMEANALYTICS INITIALIZE");
    Object::Create("GameAnalytics", parent);
    // Dimensions and currencies have to be declared before the service is started with its keys,
    // so these two calls stay ahead of InitializeWithGameKey.
    ConfigureDimensions();
    ConfigureCurrency();
    // The size checks keep a short list from being read past its end; a missing key goes on as
    // empty text.
    InitializeWithGameKey(ids.size() > 0 ? ids[0] : "", ids.size() > 1 ? ids[1] : "");
    *initialized = true;
}

void GameAnalyticsProvider::ConfigureDimensions() {
    if (KVLogger::DEBUG()) KVLogger::Info("GameAnalyticsProvider.ConfigureDimensions");
    using enum GADimensionDef1;
    // These lists are written by hand: a new enum member has to be added here as well, or
    // SetDimension1 to SetDimension3 could send a value that was never declared.
    Service().SetAvailableCustomDimensions(
        1, MemberNames({MusicSettings_On, MusicSettings_Off, AB_level_test_100818, AB_level_test_100817}));
    Service().SetAvailableCustomDimensions(2, MemberNames({GADimensionDef2::test2}));
    Service().SetAvailableCustomDimensions(3, MemberNames({GADimensionDef3::test3}));
}

void GameAnalyticsProvider::ConfigureCurrency() {
    // One parameter holds the whole list, cut at semicolons: "gold;gems" declares the two
    // currencies gold and gems.
    Service().SetAvailableResourceCurrencies(Split(Quorix::GetLocalParameter("GA_currencyTypes"), ';'));
    Service().SetAvailableResourceItemTypes(Split(Quorix::GetLocalParameter("GA_itemTypes"), ';'));
}

void GameAnalyticsProvider::InitializeWithGameKey(Text gameKey, Text secretKey) {
    if (KVLogger::DEBUG()) Service().SetVerboseLog(true);
    // The prefix keeps its trailing space: engine version 7.4.3b1 gives "kalder " as the first
    // argument and "kalder 7.4.3" as the second.
    const std::string prefix = ToLower(kEngineName) + ' ';
    Service().ConfigureVersions(prefix, prefix + GetKalderVersion(Device::Facts().engineVersion),
                                QXNativeUtils::GetAppVersionString());
    Service().Initialize(gameKey, secretKey);
    // Else the service warns that it was never started by hand.
    Service().MarkInitializeCalled();
}

std::string GameAnalyticsProvider::GetKalderVersion(std::string_view version) {
    // Static, so the costly building of the expression happens once and not on each call.
    static const std::regex kNonDigits("[^0-9]+");
    std::string result;
    for (const std::string& piece : Split(version, '.')) {
        std::string number;
        if (TryParseInt(piece)) {
            number = piece;
        } else {
            // The index -1 yields the text between matches, so the first item is what stands
            // before the first non-digit. For 3b1 that is 3, and the 1 after the letter is
            // dropped; for b1 it is empty, and the piece is skipped.
            const std::string first = *std::sregex_token_iterator(piece.begin(), piece.end(), kNonDigits, -1);
            if (!TryParseInt(first)) continue;
            number = first;
        }
        // The dot is added only once there is a number before it, so a skipped first piece leaves
        // no leading dot.
        result += result.empty() ? number : "." + number;
    }
    return result;
}

// The separator depends on the text built so far, not on the position: "", "shop", "open" gives
// "shop:open", while "shop", "", "open" gives "shop::open".
std::string GameAnalyticsProvider::DesignEventId(const StringList& parts) {
    std::string id;
    for (const std::string& part : parts) {
        if (!id.empty()) id += ':';
        id += part;
    }
    return id;
}

// ---- Reports

void GameAnalyticsProvider::LogEvent(const StringList& parts) {
    // No value is passed as nullopt, which stays distinct from a reported value of 0.
    if (MayReport("GAMEANALYTICS LogEvent")) Service().DesignEvent(DesignEventId(parts), std::nullopt);
}

void GameAnalyticsProvider::LogEventWithValue(const StringList& parts, float value) {
    if (MayReport("GAMEANALYTICS LogEvent with value")) Service().DesignEvent(DesignEventId(parts), value);
}

void GameAnalyticsProvider::LogProgressionEvent(GAProgressionStatus status, Text progression1, Text progression2,
                                                Text progression3) {
    if (!MayReport("GAMEANALYTICS LOG PROGRESSION EVENT")) return;
    // The service takes the status as an integer, so the numeric values of the enum are part of
    // what is sent and must not be reordered freely.
    Service().ProgressionEvent(static_cast<int>(status), progression1, progression2, progression3, std::nullopt);
}

void GameAnalyticsProvider::LogProgressionEvent(GAProgressionStatus status, Text progression1, Text progression2,
                                                Text progression3, int score) {
    if (!MayReport("GAMEANALYTICS LOG PROGRESSION EVENT WITH VALUE")) return;
    Service().ProgressionEvent(static_cast<int>(status), progression1, progression2, progression3, score);
}

void GameAnalyticsProvider::LogResourcessEvent(GAResourceFlowType flowType, Text currency, float amount, Text itemType,
                                               Text itemId) {
    if (!MayReport("GAMEANALYTICS LOG RESOURCESS EVENT")) return;
    Service().ResourceEvent(static_cast<int>(flowType), currency, amount, itemType, itemId);
}

void GameAnalyticsProvider::LogBusinessEventAndroid(Text currency, int amount, Text itemType, Text itemId,
                                                    Text cartType, Text receipt, Text signature) {
    if (!MayReport("GAMEANALYTICS LOG BUSINESS EVENT")) return;
    Service().BusinessEventGooglePlay(currency, amount, itemType, itemId, cartType, receipt, signature);
}

// The parameters are unnamed because none is read. The gate is kept, so before Initialize this
// logs nothing.
void GameAnalyticsProvider::LogBusinessEvent(Text, int, Text, Text, Text, Text) {
    if (!MayReport("GAMEANALYTICS LOG BUSINESS EVENT")) return;
    if (KVLogger::DEBUG()) KVLogger::Info("Method LogGABusinessEvent IS NOT IMPLEMENTED ON THIS PLATFORM");
}

// The slot number here must be the one under which ConfigureDimensions declared the names of the
// same enum.
void GameAnalyticsProvider::SetDimension1(GADimensionDef1 value) {
    if (MayReport("GAMEANALYTICS SET DIMENSION 1")) Service().SetCustomDimension(1, EnumName(value));
}

void GameAnalyticsProvider::SetDimension2(GADimensionDef2 value) {
    if (MayReport("GAMEANALYTICS SET DIMENSION 2")) Service().SetCustomDimension(2, EnumName(value));
}

void GameAnalyticsProvider::SetDimension3(GADimensionDef3 value) {
    if (MayReport("GAMEANALYTICS SET DIMENSION 3")) Service().SetCustomDimension(3, EnumName(value));
}

REGISTER(GameAnalyticsProvider, Component) {}

}  // namespace sdk
