// The SDK without the game: one page for each service. Run build/devserver, and give its address as --server.

#include <CLI/CLI.hpp>

#include "examples/sdk_host/page.h"
#include "platform/audio/audio_listener.h"
#include "platform/desktop/desktop_device.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace example {
namespace {

/// Starts the SDK, and shows the pages once it is ready.
class Host : public Component {
    void OnCreate() override {
        Owner().Add<AudioListener>();
        Owner().Add<Camera>().clearMode = ClearMode::SolidColor;
        for (const Type* type : std::vector(Registry::All())) {
            if (type->create && type->IsA(TypeOf<Page>())) Owner().Add(*type);
        }
        Show(Owner().Get<Page>());
        Quorix::StartQuorix();
    }

    void OnDebugGui() override {
        constexpr float kMargin = 24;
        const float left = kMargin + shown_->LeftEdge();
        DebugGui::Area({left, kMargin, Screen::Size().x - left - kMargin, Screen::Size().y - 2 * kMargin}, [this] {
            if (!Quorix::IsQuorixReady()) return DebugGui::Label("The SDK is starting...");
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
};

}  // namespace

REGISTER(Page, Component) {}

}  // namespace example

int main(int argc, char** argv) {
    using namespace platform;
    std::string server, profile;
    CLI::App line("Tries the SDK's services without the game.");
    line.add_option("--server", server, "Point the SDK's server addresses here")->type_name("URL");
    line.add_option("--profile", profile, "Keep stored settings here")->type_name("DIR");
    CLI11_PARSE(line, argc, argv);

    try {
        EngineOptions options = desktop::LiveOptions("kalder-sdk-host");
        options.server = server;
        if (!profile.empty()) options.profileFolder = profile;
        desktop::DesktopDevice device(options, desktop::WindowSettings{});
        Object::Create("Host").Add<example::Host>();
        device.Run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "sdk_host: {}\n", error.what());
        return 1;
    }
}
