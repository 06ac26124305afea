/*
 * Decides whether the build's details appear on the screen, and draws them. The first component
 * loads them once, then tests them when the application is initialized and again at each refresh.
 * When the test passes, it adds the second component to its own object, and that one loads the
 * file anew for its text.
 */
#include "game/session/build_version/build_version.h"

#include "game/foundation/startup/application_initialization.h"
#include "game/sdk_agents/quorix_util.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/render/screen.h"

namespace game {

void BuildVersion::OnCreate() {
    ComponentSingleton::OnCreate();
    buildInfo_ = BuildInfoDataManager::LoadBuildInfo();
    ApplicationInitialization::WhenInitialized(this, &BuildVersion::ShowIfAllowed);
    ApplicationInitialization::Refresh->Subscribe(this, &BuildVersion::ShowIfAllowed);
}

void BuildVersion::ShowIfAllowed() {
    if (!buildInfo_) return;
    if (buildInfo_->buildType == BuildInfoType::DEVELOPMENT ||
        QuorixUtil::GetRemoteParamBool(RemoteParamName::DISPLAY_BUILD_INFO)) {
        // Several calls can lead here, and this keeps them from stacking a second label.
        Owner().GetOrAdd<BuildVersionGUI>();
    }
}

void BuildVersionGUI::OnCreate() {
    if (const auto buildData = BuildInfoDataManager::LoadBuildInfo()) buildInfoString_ = buildData->ToString();
}

void BuildVersionGUI::OnDebugGui() {
    if (buildInfoString_.empty()) return;
    // With a screen height of 1080 and a size of 20, the line starts at 1060.
    const Rect labelPlacement(0, Screen::Height() - fontSize, Screen::Width(), fontSize);
    DebugGui::Label(buildInfoString_, labelPlacement);
}

REGISTER(BuildVersion, Component) {}
REGISTER(BuildVersionGUI, Component) { FIELDS(fontSize); }

}  // namespace game
