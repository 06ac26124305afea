#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

/// The attribution service's engine plug-in, as far as our provider calls it: one instance per API key.
class ITenjin {
public:
    virtual ~ITenjin() = default;

    virtual void Connect(const std::string& apiKey) = 0;
    virtual void OptIn(const std::string& apiKey) = 0;
    virtual void OptOut(const std::string& apiKey) = 0;
    /// `receipt` and `signature` come with purchases that the store has signed.
    virtual void Transaction(const std::string& apiKey, const std::string& productId, const std::string& currencyCode,
                             int quantity, double unitPrice, const std::optional<std::string>& receipt,
                             const std::optional<std::string>& signature) = 0;
    virtual void SendEvent(const std::string& apiKey, const std::string& name,
                           const std::optional<std::string>& value) = 0;
};

}  // namespace platform

namespace platform {

/// The install-attribution plugin. Its answers come through the listener set here, on the main thread.
class IAppsFlyer {
public:
    using Values = std::map<std::string, std::string>;

    virtual ~IAppsFlyer() = default;

    virtual void SetIsDebug(bool debug) = 0;
    virtual void SetCollectHardwareId(bool collect) = 0;
    virtual void SetDeviceTrackingDisabled(bool disabled) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    /// `callbackObject` names the engine object that hears the conversion data.
    virtual void StartTracking(const std::string& key, const std::string& callbackObject) = 0;
    virtual void TrackRichEvent(const std::string& name, const Values& values) = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual std::string SdkVersion() const = 0;
    /// The install's conversion data, a JSON object, once tracking has started.
    virtual void SetConversionDataListener(std::function<void(const std::string& json)> listener) = 0;
};

}  // namespace platform
