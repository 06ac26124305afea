// A first program on the SDK, run on the simulated phone. Start build/devserver --country DE, then give its address
// (http://127.0.0.1:8080) as --server. docs/sdk.md walks through it.

#include <cstdlib>

#include <CLI/CLI.hpp>

#include "examples/sdk_quickstart/quickstart.h"
#include "platform/core/files.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/phone/phone.h"
#include "platform/services/device.h"
#include "sdk/facade/server_address.h"

namespace {

using namespace platform;

constexpr int kExitFailed = 1, kExitBadOption = 2;
/// Made-up seconds of one frame: the program runs as fast as it can, on a clock of its own.
constexpr double kFrameSeconds = 1.0 / 60;
/// Made-up seconds after which the program gives up on a step that never ends.
constexpr double kGiveUpSeconds = 300;

/// A new empty folder for the stored settings, removed at the end. Every run is a first start: the privacy window is
/// asked each time, and the maker's own ad that the development server's configuration opens from the second start on
/// does not come first.
class FreshProfile {
public:
    FreshProfile() {
        std::string name = std::filesystem::temp_directory_path() / "sdk-quickstart-XXXXXX";
        if (!mkdtemp(name.data())) Fail("cannot make {}", name);
        path_ = name;
    }
    FreshProfile(const FreshProfile&) = delete;
    ~FreshProfile() { RemoveFolder(path_); }
    const Path& GetPath() const { return path_; }

private:
    Path path_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string server, consent = "accept", calls;
    bool verbose = false, limitAdTracking = false;
    CLI::App line("A first integration of the SDK, on the simulated phone.", "sdk_quickstart");
    line.add_option("--server", server, "Point the SDK's server addresses here")
        ->type_name("URL")
        ->check(sdk::CheckServerAddress);
    line.add_option("--consent", consent, "What the player answers in the privacy window")
        ->check(CLI::IsMember({"accept", "refuse"}));
    line.add_flag("--limit-ad-tracking", limitAdTracking, "Switch on the phone's limit-ad-tracking setting");
    line.add_flag("--verbose", verbose, "Print the engine's and the SDK's log");
    line.add_option("--calls", calls, "Write the phone's call log to this file at the end");
    try {
        line.parse(argc, argv);
    } catch (const CLI::Success& answered) {
        return line.exit(answered);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "sdk_quickstart: {}\n", error.what());
        return kExitBadOption;
    }

    // Warnings and errors, such as a server that cannot be reached; everything when asked.
    Log::SetEchoLevel(verbose ? LogLevel::Info : LogLevel::Warning);
    try {
        const FreshProfile fresh;
        EngineOptions options = desktop::LiveOptions("kalder-sdk-quickstart");
        options.profileFolder = fresh.GetPath();
        options.server = server;
        options.steppedClock = true;

        desktop::DesktopDevice device(options, std::nullopt);
        const Ref<quickstart::Quickstart> app = Object::Create("Quickstart").Add<quickstart::Quickstart>();
        quickstart::Player& player = Object::Create("Player").Add<quickstart::Player>();
        player.acceptsConsent = consent == "accept";
        player.limitsAdTracking = limitAdTracking;
        // The phone's own setting, which the SDK reads once the player has answered.
        Device::Facts().adTrackingEnabled = !limitAdTracking;
        for (double ran = 0; !Engine::IsQuitRequested(); ran += kFrameSeconds) {
            if (ran > kGiveUpSeconds) {
                fmt::print(stderr, "sdk_quickstart: gave up waiting for {}\n", app->Step());
                return kExitFailed;
            }
            device.Step(kFrameSeconds);
        }

        std::vector<std::string> problems = app->Problems();
        if (!calls.empty()) {
            if (const FileResult written = WriteFileAtomically(calls, desktop::Phone::Instance().CallLogText());
                !written)
                problems.push_back(written.error);
        }
        std::ranges::copy(player.CheckCallLog(), std::back_inserter(problems));
        for (const std::string& problem : problems) fmt::print(stderr, "sdk_quickstart: {}\n", problem);
        return problems.empty() ? 0 : kExitFailed;
    } catch (const std::exception& error) {
        fmt::print(stderr, "sdk_quickstart: {}\n", error.what());
        return kExitFailed;
    }
}
