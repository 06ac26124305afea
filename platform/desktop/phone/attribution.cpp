// The attribution service: it keeps nothing, and the call log shows what it was told.

#include "platform/services/attribution.h"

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

const StandIn kTenjin("tenjin", [](Phone&) { Service<ITenjin>::Provide(std::make_shared<SimulatedTenjin>()); });

}  // namespace
}  // namespace platform::desktop
