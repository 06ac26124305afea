// A program of one's own on the SDK: it starts the SDK on the simulated phone, learns the player's consent, shows an
// interstitial and a rewarded video, logs analytics events, reads remote values and writes the phone's call log.
// It builds against the installed SDK package, outside the source tree; docs/sdk.md tells how.

#include <cstdlib>

#include <CLI/CLI.hpp>

#include "platform/core/files.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/phone/ad_network.h"
#include "platform/desktop/phone/phone.h"
#include "platform/scene/time.h"
#include "platform/services/device.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/facade/server_address.h"
#include "sdk/foundation/kv_logger.h"

namespace outside {

using namespace platform;
using namespace sdk;

/// Real seconds that a step waits for the SDK's answer before it counts as failed.
constexpr float kPatience = 30;

/// Starts the SDK and walks through its main services, printing a line for each.
class Tour : public Component {
public:
    bool debugLog = false;  ///< Turns the SDK's debug switch on once it has started.

    /// The steps that went wrong, in order.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void OnCreate() override {
        // Subscribe first: the ready event is raised once, and whoever subscribes later must ask IsQuorixReady().
        Quorix::QuorixIsReadyEvent->Subscribe(this, &Tour::HandleReady);
        Quorix::InterstitialAvailableEvent->Subscribe(this, [this](const std::string&) { cached_ = true; });
        Quorix::EndOfAdEvent->Subscribe(this, [this] { adEnded_ = true; });
        Quorix::AdFailEvent->Subscribe(this, [this] { adFailed_ = true; });
        Quorix::VideoWatchedWithSuccessEvent->Subscribe(this, [this](int points) { videoPoints_ = points; });
        Quorix::FailWhileWathchingVideoEvent->Subscribe(this, [this] { videoFailed_ = true; });
        Quorix::StartQuorix();
        // The consent manager is made by the start: it is absent before.
        ConsentManager::Instance()->ConsentsReadyEvent.Subscribe(this, &Tour::HandleConsents);
    }

    void HandleConsents() {
        const Ref<ConsentManager> consents = ConsentManager::Instance();
        fmt::print("- The player's answer: analytics {}, ads {}\n",
                   consents->HasConsent(ConsentType::analytics) ? "allowed" : "refused",
                   consents->HasConsent(ConsentType::advertisements) ? "allowed" : "refused");
    }

    void HandleReady() {
        // The local configuration sets the debug switch at the start; from here on the program's choice holds.
        if (debugLog) KVLogger::EnableDebug();
        Report(Quorix::IsConfigDownloaded(), "The SDK is ready");
        StartRoutine(Walk());
    }

    Routine Walk() {
        const Ref<ConsentManager> consents = ConsentManager::Instance();
        while (!consents->ConsentsReady()) co_await NextFrame();
        Report(consents->HasConsent(ConsentType::advertisements), "The player allowed ads");

        for (const float until = Time::RealNow() + kPatience; !cached_ && Time::RealNow() < until;) {
            Quorix::CacheAdWithVariant("STANDARD");
            co_await RealSeconds(1);
        }
        Quorix::ShowCachedAdWithVariant("STANDARD");
        while (!adEnded_ && !adFailed_) co_await NextFrame();
        Report(adEnded_, "An interstitial was shown");

        Quorix::CacheVideo("default");
        for (const float until = Time::RealNow() + kPatience;
             !Quorix::IsAnyVideoAdAvaileable("default", false) && Time::RealNow() < until;) {
            co_await NextFrame();
        }
        Quorix::ShowVideoForCoin("default");
        while (!videoPoints_ && !videoFailed_) co_await NextFrame();
        Report(videoPoints_.has_value(), "A rewarded video was watched");

        Quorix::LogEvent("outside_level_done", StringMap{{"level", "1"}});
        Quorix::LogGAEvent({"outside", "level", "done"});
        Report(true, "Analytics events logged");

        const std::string delay = Quorix::GetRemoteParameter("DELAY_BETWEEN_ADS");
        Report(!delay.empty(), fmt::format("The remote DELAY_BETWEEN_ADS is \"{}\"", delay));
        Engine::RequestQuit();
    }

    void Report(bool ok, const std::string& line) {
        fmt::print("{} {}\n", ok ? "-" : "!", line);
        if (!ok) problems_.push_back(line);
    }

    std::vector<std::string> problems_;
    bool cached_ = false, adEnded_ = false, adFailed_ = false, videoFailed_ = false;
    std::optional<int> videoPoints_;
};

/// The person holding the simulated phone: accepts the privacy window, closes interstitials, watches videos to their
/// end and presses the first button of any other card, through the phone's test interface, which only the simulated
/// phone has.
class Player : public Component {
    void OnFrame() override {
        desktop::Phone& phone = desktop::Phone::Instance();
        const desktop::Card* card = phone.Front();
        if (!card) return;
        if (card->buttons.empty()) {
            phone.Dismiss();
            return;
        }
        // On a card that it does not know, such as the phone's own consent notice in the region's language, the first
        // button, which accepts. Dismissed, the notice would only come back.
        std::string label = card->buttons.front();
        for (const char* known :
             {"Accept", desktop::SimulatedAdNetwork::kWatchToTheEnd, desktop::SimulatedAdNetwork::kClose}) {
            if (std::ranges::find(card->buttons, known) == card->buttons.end()) continue;
            label = known;
            break;
        }
        fmt::print("  (the player presses \"{}\" on \"{}\")\n", label, card->title);
        phone.Press(label);
    }
};

/// Runs the tour on a new profile until the program quits; whether every step went well.
bool Run(const Path& profile, const std::string& server, const std::string& calls, bool debugLog,
         bool limitAdTracking) {
    // Live options: the data folder, today's date and a fresh seed. The profile is new on each run, so that the
    // privacy window is asked; the clock is stepped, so that the program runs as fast as it can.
    EngineOptions options = desktop::LiveOptions("sdk-outside");
    options.profileFolder = profile;
    options.server = server;
    options.steppedClock = true;
    desktop::DesktopDevice device(options, std::nullopt);

    // A phone in Germany. Whether the SDK asks for consent follows the server's geolocation.
    DeviceFacts& phone = Device::Facts();
    phone.countryCode3 = "DEU";
    phone.adTrackingEnabled = !limitAdTracking;

    Object::Create("Player").Add<outside::Player>();
    // Settings are written before the component's first hook, which starts the SDK.
    const Ref<outside::Tour> tour =
        Object::Create("Tour").Add<outside::Tour>([&](outside::Tour& created) { created.debugLog = debugLog; });

    constexpr double kFrameSeconds = 1.0 / 60, kGiveUpSeconds = 300;
    for (double ran = 0; !Engine::IsQuitRequested() && ran < kGiveUpSeconds; ran += kFrameSeconds) {
        device.Step(kFrameSeconds);
    }
    // Every call that left the app, with its arguments: the whole truth of what the SDK sent.
    if (!calls.empty()) {
        if (const FileResult written = WriteFileAtomically(calls, desktop::Phone::Instance().CallLogText()); !written)
            Fail("{}", written.error);
    }
    return Engine::IsQuitRequested() && tour->Problems().empty();
}

REGISTER(Tour, Component) {}
REGISTER(Player, Component) {}

}  // namespace outside

int main(int argc, char** argv) {
    using namespace platform;
    std::string server, calls;
    bool debugLog = false, limitAdTracking = false;
    CLI::App line("The SDK in a program of one's own, on the simulated phone.", "sdk_outside");
    line.add_option("--server", server, "Point the SDK's server addresses here")
        ->type_name("URL")
        ->check(sdk::CheckServerAddress);
    line.add_option("--calls", calls, "Write the phone's call log to this file at the end");
    line.add_flag("--debug", debugLog, "Turn the SDK's debug log on, and print the log");
    line.add_flag("--limit-ad-tracking", limitAdTracking, "The phone's user has limited ad tracking");
    CLI11_PARSE(line, argc, argv);

    Log::SetEchoLevel(debugLog ? LogLevel::Info : LogLevel::Warning);
    try {
        std::string profile = std::filesystem::temp_directory_path() / "sdk-outside-XXXXXX";
        if (!mkdtemp(profile.data())) Fail("cannot make {}", profile);
        const bool ok = outside::Run(profile, server, calls, debugLog, limitAdTracking);
        RemoveFolder(profile);
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "sdk_outside: {}\n", error.what());
        return 1;
    }
}
