#pragma once

#include "platform/engine.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// Carries the facade's design, progression, resource and business events and the three custom dimensions to the
/// game-analytics service. Every report is dropped until `Initialize` has finished.
class GameAnalyticsProvider : public Component, public IProvider {
    using Text = const std::string&;

public:
    /// `ids` holds the game key and the secret key.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    static bool IsInitialized() { return *initialized; }
    /// Parts are joined by ":", but empty ones at the start leave no separator.
    static void LogEvent(const StringList& parts);
    static void LogEventWithValue(const StringList& parts, float value);
    static void LogProgressionEvent(GAProgressionStatus status, Text progression1, Text progression2,
                                    Text progression3);
    static void LogProgressionEvent(GAProgressionStatus status, Text progression1, Text progression2, Text progression3,
                                    int score);
    static void LogResourcessEvent(GAResourceFlowType flowType, Text currency, float amount, Text itemType,
                                   Text itemId);
    static void LogBusinessEventAndroid(Text currency, int amount, Text itemType, Text itemId, Text cartType,
                                        Text receipt, Text signature);
    /// Only logs: the service takes business events of the store kind alone.
    static void LogBusinessEvent(Text currency, int amount, Text itemType, Text itemId, Text cartType, Text receipt);
    static void SetDimension1(GADimensionDef1 value);
    static void SetDimension2(GADimensionDef2 value);
    static void SetDimension3(GADimensionDef3 value);

    /// The numbers of a version such as 7.4.3b1, as 7.4.3.
    static std::string GetKalderVersion(std::string_view version);
    static std::string DesignEventId(const StringList& parts);

private:
    void ConfigureDimensions();
    void ConfigureCurrency();
    void InitializeWithGameKey(Text gameKey, Text secretKey);

    static inline RunLocal<bool> initialized;
};

}  // namespace sdk
