// The attribution services: they keep nothing, and the call log shows what they were told.

#include "platform/services/attribution.h"

#include <utility>

#include <fmt/format.h>

#include "platform/desktop/phone/phone.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

constexpr const char* kService = "Tenjin";

class SimulatedTenjin final : public ITenjin {
    void Connect(const std::string& apiKey) override { Phone::Instance().Record(kService, "Connect", {apiKey}); }
    void OptIn(const std::string& apiKey) override { Phone::Instance().Record(kService, "OptIn", {apiKey}); }
    void OptOut(const std::string& apiKey) override { Phone::Instance().Record(kService, "OptOut", {apiKey}); }

    void Transaction(const std::string& apiKey, const std::string& productId, const std::string& currencyCode,
                     int quantity, double unitPrice, const std::optional<std::string>& receipt,
                     const std::optional<std::string>& signature) override {
        Phone::Instance().Record(kService, "Transaction",
                                 {apiKey, productId, currencyCode, std::to_string(quantity),
                                  fmt::format("{}", unitPrice), receipt.value_or(""), signature.value_or("")});
    }

    void SendEvent(const std::string& apiKey, const std::string& name,
                   const std::optional<std::string>& value) override {
        std::vector<std::string> args{apiKey, name};
        if (value) args.push_back(*value);
        Phone::Instance().Record(kService, "SendEvent", std::move(args));
    }
};

/// The install-attribution plugin. This install came without a campaign, which its conversion data tells once tracking
/// starts.
class SimulatedAppsFlyer final : public IAppsFlyer {
public:
    void SetIsDebug(bool debug) override { Record("SetIsDebug", {debug ? "True" : "False"}); }
    void SetCollectHardwareId(bool collect) override { Record("SetCollectHardwareId", {collect ? "True" : "False"}); }
    void SetDeviceTrackingDisabled(bool disabled) override {
        disabled_ = disabled;
        Record("SetDeviceTrackingDisabled", {disabled ? "True" : "False"});
    }
    void SetAppId(const std::string& appId) override { Record("SetAppId", {appId}); }
    void StartTracking(const std::string& key, const std::string& callbackObject) override {
        Record("StartTracking", {key, callbackObject});
        if (std::exchange(started_, true) || !listener_) return;
        Phone::Instance().Post(
            [listener = listener_] { listener(R"({"af_status":"Organic","media_source":"organic"})"); }, 0.5f);
    }
    /// Without device tracking the plugin sends nothing.
    void TrackRichEvent(const std::string& name, const Values& values) override {
        if (disabled_) return;
        std::vector<std::string> args{name};
        for (const auto& [key, value] : values) args.push_back(key + "=" + value);
        Record("TrackRichEvent", std::move(args));
    }
    void SetCustomerUserId(const std::string& userId) override { Record("SetCustomerUserId", {userId}); }
    std::string SdkVersion() const override { return "4.8.18"; }
    void SetConversionDataListener(std::function<void(const std::string&)> listener) override {
        listener_ = std::move(listener);
    }

private:
    static void Record(std::string_view method, std::vector<std::string> args) {
        Phone::Instance().Record("AppsFlyer", method, std::move(args));
    }

    bool started_ = false;
    bool disabled_ = false;
    std::function<void(const std::string&)> listener_;
};

const StandIn kAppsFlyer("appsflyer",
                         [](Phone&) { Service<IAppsFlyer>::Provide(std::make_shared<SimulatedAppsFlyer>()); });
const StandIn kTenjin("tenjin", [](Phone&) { Service<ITenjin>::Provide(std::make_shared<SimulatedTenjin>()); });

}  // namespace
}  // namespace platform::desktop
