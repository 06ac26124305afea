// The game-analytics service: it keeps nothing, and the call log shows what it was told.

#include "platform/services/game_analytics.h"

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/desktop/phone/phone.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

// Turns each analytics call into one entry in the phone's call log and does nothing else. The
// class holds no state and gives no answers, so calls may come in any order and as often as the
// game likes. A call's values are first flattened to strings, then pass through Record, which adds
// the service name. The object registered at the end is reached through the IGameAnalytics
// interface.
constexpr const char* kService = "GameAnalytics";

void Record(std::string_view method, std::vector<std::string> args = {}) {
    Phone::Instance().Record(kService, method, std::move(args));
}

// An absent value becomes an empty string rather than a number, so the log can tell "no value"
// from zero: 2.5 gives "2.5", nothing gives "".
std::string OrNone(std::optional<float> value) { return value ? fmt::format("{}", *value) : ""; }

// The overrides are private here, so they can be called only through IGameAnalytics, whose pointer
// the service holds.
class SimulatedGameAnalytics final : public IGameAnalytics {
    void SetAvailableCustomDimensions(int number, const Names& values) override {
        // The list is folded into one argument, so the entry has two arguments however many values
        // there are: gold and gems become "gold;gems".
        Record("SetAvailableCustomDimensions", {std::to_string(number), Join(values, ";")});
    }
    void SetAvailableResourceCurrencies(const Names& currencies) override {
        Record("SetAvailableResourceCurrencies", {Join(currencies, ";")});
    }
    void SetAvailableResourceItemTypes(const Names& itemTypes) override {
        Record("SetAvailableResourceItemTypes", {Join(itemTypes, ";")});
    }
    void SetVerboseLog(bool on) override { Record("SetVerboseLog", {on ? "True" : "False"}); }
    void ConfigureVersions(const std::string& sdkVersion, const std::string& engineVersion,
                           const std::string& build) override {
        Record("ConfigureVersions", {sdkVersion, engineVersion, build});
    }
    void Initialize(const std::string& gameKey, const std::string&) override {
        Record("Initialize", {gameKey});  // The secret key stays out of the log.
    }
    void MarkInitializeCalled() override { Record("MarkInitializeCalled"); }
    void DesignEvent(const std::string& eventId, std::optional<float> value) override {
        Record("DesignEvent", {eventId, OrNone(value)});
    }
    void ProgressionEvent(int status, const std::string& progression1, const std::string& progression2,
                          const std::string& progression3, std::optional<int> score) override {
        // The entry has five arguments even without a score, whose place is then an empty string,
        // so the positions stay the same for whoever reads the log.
        Record("ProgressionEvent",
               {std::to_string(status), progression1, progression2, progression3, score ? std::to_string(*score) : ""});
    }
    void ResourceEvent(int flowType, const std::string& currency, float amount, const std::string& itemType,
                       const std::string& itemId) override {
        Record("ResourceEvent", {std::to_string(flowType), currency, fmt::format("{}", amount), itemType, itemId});
    }
    void BusinessEventGooglePlay(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType, const std::string&,
                                 const std::string&) override {
        // The last two parameters are unnamed and left out of the entry, which ends with the cart
        // type.
        Record("BusinessEventGooglePlay", {currency, std::to_string(amount), itemType, itemId, cartType});
    }
    void SetCustomDimension(int number, const std::string& value) override {
        Record("SetCustomDimension", {std::to_string(number), value});
    }
};

const StandIn kGameAnalytics("game analytics", [](Phone&) {
    Service<IGameAnalytics>::Provide(std::make_shared<SimulatedGameAnalytics>());
});

}  // namespace
}  // namespace platform::desktop
