// The stand-in for the person holding the phone, and what the phone's call log shows of the SDK's calls.

#include "examples/sdk_quickstart/quickstart.h"
#include "platform/desktop/phone/ad_network.h"
#include "platform/desktop/phone/phone.h"
#include "platform/scene/time.h"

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
            fmt::print("- The phone's call log: nothing reached {} yet, whose network starts later\n", where);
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
    return problems;
}

REGISTER(Player, Component) {}

}  // namespace quickstart
