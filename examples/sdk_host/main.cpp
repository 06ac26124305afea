// The SDK without the game: one page for each service. Run build/devserver, and give its address as --server.

#include <CLI/CLI.hpp>

#include "examples/sdk_host/page.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/files.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/phone/phone.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "sdk/debug/counters.h"
#include "sdk/facade/server_address.h"

namespace example {
namespace {

/// Pixels between the pages and the edges of the window, or the testers' counters.
constexpr float kMargin = 24;

/// Where the pages may draw: the window less its margins, and less the bands at its top and bottom that the testers'
/// counters take while they are shown (the server's configuration shows the frame rate at the top right).
Rect FreeArea() {
    float top = kMargin, bottom = Screen::Size().y - kMargin;
    for (const Ref<Counter>& counter : Find::All<Counter>()) {
        if (!counter->IsShown()) continue;
        const Rect box = counter->BackgroundRect();
        if (box.y < Screen::Size().y / 2) {
            top = Max(top, box.YMax() + kMargin);
        } else {
            bottom = Min(bottom, box.y - kMargin);
        }
    }
    return {kMargin, top, Screen::Size().x - 2 * kMargin, Max(bottom - top, 0.0f)};
}

/// Starts the SDK, and shows the pages once it is ready.
class Host : public Component {
    void OnCreate() override {
        Owner().Add<AudioListener>();
        Owner().Add<Camera>().clearMode = ClearMode::SolidColor;
        for (const Type* type : std::vector(Registry::All())) {
            if (type->create && type->IsA(TypeOf<Page>())) Owner().Add(*type);
        }
        Show(Owner().Get<Page>());
        // The ready event comes once: subscribe before starting.
        Quorix::QuorixIsReadyEvent->Subscribe(this, [this] { ready_ = true; });
        Quorix::StartQuorix();
    }

    void OnDebugGui() override {
        Rect area = FreeArea();
        area.x += shown_->LeftEdge();
        area.width -= shown_->LeftEdge();
        DebugGui::Area(area, [this] {
            if (!ready_) return DebugGui::Label("The SDK is starting...");
            DebugGui::Row([this] {
                for (const Ref<Page>& page : Owner().GetAll<Page>()) {
                    if (DebugGui::Button(page->Title())) Show(page);
                }
            });
            DebugGui::Space(kMargin);
            shown_->Draw();
        });
    }

    void Show(const Ref<Page>& page) {
        if (shown_) shown_->SetShown(false);
        shown_ = page;
        shown_->SetShown(true);
    }

    Ref<Page> shown_;
    bool ready_ = false;
};

}  // namespace

REGISTER(Page, Component) {}

}  // namespace example

int main(int argc, char** argv) {
    using namespace platform;
    constexpr int kExitBadOption = 2;  // as the game's
    std::string server, profile, calls;
    bool verbose = false;
    CLI::App line("Tries the SDK's services without the game.");
    line.add_option("--server", server, "Point the SDK's server addresses here")
        ->type_name("URL")
        ->check(sdk::CheckServerAddress);
    line.add_option("--profile", profile, "Keep stored settings here")->type_name("DIR");
    line.add_flag("--verbose", verbose, "Print the engine's and the SDK's log");
    line.add_option("--calls", calls, "Write the phone's call log to this file at the end");
    try {
        line.parse(argc, argv);
    } catch (const CLI::Success& answered) {
        return line.exit(answered);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "sdk_host: {}\n", error.what());
        return kExitBadOption;
    }
    // Warnings and errors, such as a server that cannot be reached; everything when asked.
    Log::SetEchoLevel(verbose ? LogLevel::Info : LogLevel::Warning);

    try {
        EngineOptions options = desktop::LiveOptions("kalder-sdk-host");
        options.server = server;
        if (!profile.empty()) options.profileFolder = profile;
        desktop::DesktopDevice device(options, desktop::WindowSettings{.title = "SDK host"});
        Object::Create("Host").Add<example::Host>();
        device.Run();
        if (!calls.empty()) {
            if (const FileResult written = WriteFileAtomically(calls, desktop::Phone::Instance().CallLogText());
                !written)
                Fail("{}", written.error);
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "sdk_host: {}\n", error.what());
        return 1;
    }
}
