#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The game-analytics service's engine plug-in, as far as our provider calls it. Progression statuses and resource
/// flows are the service's own numbers.
class IGameAnalytics {
public:
    using Names = std::vector<std::string>;

    virtual ~IGameAnalytics() = default;

    /// `number` is 1, 2 or 3.
    virtual void SetAvailableCustomDimensions(int number, const Names& values) = 0;
    virtual void SetAvailableResourceCurrencies(const Names& currencies) = 0;
    virtual void SetAvailableResourceItemTypes(const Names& itemTypes) = 0;
    virtual void SetVerboseLog(bool on) = 0;
    virtual void ConfigureVersions(const std::string& sdkVersion, const std::string& engineVersion,
                                   const std::string& build) = 0;
    virtual void Initialize(const std::string& gameKey, const std::string& secretKey) = 0;
    /// Tells the plug-in's engine component that `Initialize` was called by the app, not left to it.
    virtual void MarkInitializeCalled() = 0;

    virtual void DesignEvent(const std::string& eventId, std::optional<float> value) = 0;
    virtual void ProgressionEvent(int status, const std::string& progression1, const std::string& progression2,
                                  const std::string& progression3, std::optional<int> score) = 0;
    virtual void ResourceEvent(int flowType, const std::string& currency, float amount, const std::string& itemType,
                               const std::string& itemId) = 0;
    virtual void BusinessEventGooglePlay(const std::string& currency, int amount, const std::string& itemType,
                                         const std::string& itemId, const std::string& cartType,
                                         const std::string& receipt, const std::string& signature) = 0;
    virtual void SetCustomDimension(int number, const std::string& value) = 0;
};

}  // namespace platform
