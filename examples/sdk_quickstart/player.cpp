// The stand-in for the person holding the phone, and what the phone's call log shows of the SDK's calls.

#include "examples/sdk_quickstart/quickstart.h"
#include "platform/core/text.h"
#include "platform/desktop/phone/ad_network.h"
#include "platform/desktop/phone/phone.h"
#include "platform/scene/time.h"
#include "platform/services/device.h"

namespace quickstart {
namespace {

using desktop::Phone;
using desktop::SimulatedAdNetwork;

/// How long a person takes to read a card before pressing one of its buttons.
constexpr float kReadingSeconds = 0.5f;

/// A call by which an analytics event leaves the app.
struct Route {
    const char* service;
    const char* method;
    bool startsAtOnce;  ///< Else it is there only once its network has started, some seconds after the consent.
};
constexpr Route kAnalyticsRoutes[] = {
    {"Facebook", "LogAppEvent", true},
    {"Tapjoy", "trackEvent", false},
    {"GameAnalytics", "DesignEvent", true},
};

/// The ad networks of the development server's configuration, by the names that the phone's call log gives them, and
/// the call that starts each.
struct AdNetwork {
    const char* service;
    const char* start;
};
constexpr AdNetwork kConfiguredNetworks[] = {
    {"ironSource", "init"},        {"Vungle", "init"}, {"Tapjoy", "connect"}, {"Kalder Ads", "initialize"},
    {"AppLovin", "initializeSdk"},
};

/// The call log keeps this many calls; a full one may have lost the start of the run.
constexpr size_t kCallLogSize = 4096;

bool Mentions(const desktop::PhoneCall& call, std::string_view text) {
    return std::ranges::any_of(call.args, [text](const std::string& arg) { return arg.find(text) != arg.npos; });
}

bool HasButton(const desktop::Card& card, std::string_view label) {
    return std::ranges::find(card.buttons, label) != card.buttons.end();
}

}  // namespace

void Player::OnFrame() {
    const desktop::Card* card = Phone::Instance().Front();
    if (!card) return;
    if (card->id != lastCard_) {
        lastCard_ = card->id;
        sinceCard_ = 0;
    }
    sinceCard_ += Time::RealDelta();
    if (sinceCard_ < kReadingSeconds) return;

    std::string label;
    if (HasButton(*card, "Accept") && HasButton(*card, "Refuse")) {
        label = acceptsConsent ? "Accept" : "Refuse";
    } else if (HasButton(*card, SimulatedAdNetwork::kWatchToTheEnd)) {
        label = SimulatedAdNetwork::kWatchToTheEnd;
    } else if (HasButton(*card, SimulatedAdNetwork::kClose)) {
        label = SimulatedAdNetwork::kClose;
    } else {
        label = card->buttons.empty() ? "" : card->buttons.front();
    }
    fmt::print("  (the player presses \"{}\" on \"{}\")\n", label, card->title);
    if (label.empty() ? !Phone::Instance().Dismiss() : !Phone::Instance().Press(label)) {
        Log::Error("The player could not answer the card \"{}\"", card->title);
    }
}

std::vector<std::string> Player::CheckCallLog() const {
    std::vector<std::string> problems;
    const Phone& phone = Phone::Instance();
    for (const Route& route : kAnalyticsRoutes) {
        bool sent = false;
        for (const desktop::PhoneCall& call : phone.CallsTo(route.method, route.service)) {
            sent = sent || std::ranges::find_if(call.args, [](const std::string& arg) {
                               return arg.starts_with("quickstart");
                           }) != call.args.end();
        }
        const std::string where = fmt::format("{}.{}", route.service, route.method);
        if (sent && !acceptsConsent) {
            problems.push_back("An analytics event reached " + where + " after a refusal");
        } else if (!sent && acceptsConsent && route.startsAtOnce) {
            problems.push_back("No analytics event reached " + where);
        } else if (!sent && acceptsConsent) {
            fmt::print("- The phone's call log: nothing reached {}, whose network started after the event\n", where);
        } else {
            fmt::print("- The phone's call log: {} {}\n", sent ? "an event reached" : "nothing reached", where);
        }
    }

    // Every ad network that was told of the player's consent was told the answer.
    int told = 0;
    for (const desktop::PhoneCall& call : phone.CallsTo("consent")) {
        if (call.args.empty()) continue;
        ++told;
        if ((call.args.front() == "granted") != acceptsConsent) {
            problems.push_back(fmt::format("The ad network {} was told \"{}\"", call.service, call.args.front()));
        }
    }
    if (told == 0) problems.push_back("No ad network was told of the player's consent");
    fmt::print("- The phone's call log: {} ad network calls were given the player's \"{}\"\n", told,
               acceptsConsent ? "granted" : "refused");

    if (phone.Calls().size() >= kCallLogSize) problems.push_back("The call log is full: the start of the run is lost");
    CheckNetworksToldFirst(problems);
    CheckAdvertisingId(problems);
    return problems;
}

void Player::CheckNetworksToldFirst(std::vector<std::string>& problems) const {
    const std::string answer = acceptsConsent ? "granted" : "refused";
    for (const AdNetwork& network : kConfiguredNetworks) {
        std::vector<desktop::PhoneCall> calls;
        std::ranges::copy_if(Phone::Instance().Calls(), std::back_inserter(calls),
                             [&](const desktop::PhoneCall& call) { return call.service == network.service; });
        const bool started =
            std::ranges::any_of(calls, [&](const desktop::PhoneCall& call) { return call.method == network.start; });
        if (calls.empty() && !acceptsConsent) {
            // A network that needs the consent to start is never called after a refusal.
            fmt::print("- The phone's call log: nothing reached {}\n", network.service);
            continue;
        }
        if (!started && acceptsConsent)
            problems.push_back(fmt::format("The ad network {} never started", network.service));
        if (calls.empty()) continue;
        const desktop::PhoneCall& first = calls.front();
        if (first.method != "consent" || first.args != std::vector{answer}) {
            problems.push_back(fmt::format("The ad network {} heard {} before the player's \"{}\"", network.service,
                                           first.method, answer));
        } else {
            fmt::print("- The phone's call log: {} heard \"{}\" before anything else{}\n", network.service, answer,
                       started ? ", and then started" : "");
        }
    }
}

void Player::CheckAdvertisingId(std::vector<std::string>& problems) const {
    const std::string& id = platform::Device::Facts().advertisingId;
    const bool mayLeave = acceptsConsent && !limitsAdTracking;
    std::vector<std::string> reached;
    for (const desktop::PhoneCall& call : Phone::Instance().Calls()) {
        const std::string where = call.service + "." + call.method;
        if (Mentions(call, id) && std::ranges::find(reached, where) == reached.end()) reached.push_back(where);
    }
    if (!mayLeave) {
        for (const std::string& where : reached) problems.push_back("The advertising id reached " + where);
        if (reached.empty()) fmt::print("- The phone's call log: the advertising id reached no call\n");
    } else {
        // Where it may, the customer hub's session start carries it.
        const bool inSession = std::ranges::any_of(Phone::Instance().CallsTo("Send", "Exponea"), [&](const auto& call) {
            return call.args.size() > 1 && call.args[1] == "session_start" && Mentions(call, id);
        });
        if (!inSession) problems.push_back("The customer hub's session start lacks the advertising id");
        fmt::print("- The phone's call log: the advertising id reached {}\n", Join(reached, ", "));
    }

    // Both attribution trackers hold back the device's ids: the second by its device tracking switch, set before it
    // starts tracking.
    bool disabled = false, checked = false;
    for (const desktop::PhoneCall& call : Phone::Instance().Calls()) {
        if (call.service != "AppsFlyer") continue;
        if (call.method == "SetDeviceTrackingDisabled") disabled = call.args == std::vector<std::string>{"True"};
        if (call.method != "StartTracking" || checked) continue;
        checked = true;
        if (disabled == mayLeave)
            problems.push_back(
                fmt::format("AppsFlyer started tracking with device tracking {}", disabled ? "off" : "on"));
    }
    const std::vector<desktop::PhoneCall> tenjin = Phone::Instance().CallsTo("Connect", "Tenjin");
    const std::vector<desktop::PhoneCall> optedOut = Phone::Instance().CallsTo("OptOut", "Tenjin");
    if (!acceptsConsent && !tenjin.empty() && optedOut.empty())
        problems.push_back("Tenjin connected without being opted out");
    // The id reaches the tracking server in the ad tracker's requests, which the development server's log shows.
    fmt::print("- The phone's advertising id is {}\n", id);
}

REGISTER(Player, Component) {}

}  // namespace quickstart
