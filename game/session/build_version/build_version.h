#pragma once

#include "game/foundation/startup/component_singleton.h"
#include "game/session/build_version/build_info.h"

namespace game {

/// Puts the build's details on the screen in a development build, or when the remote configuration asks for them.
class BuildVersion : public ComponentSingleton<BuildVersion> {
public:
    /// Makes the component, which does the rest.
    static void Init() { Instance(); }

    /// Null when the build has no readable file.
    const std::shared_ptr<BuildInfoDefinition>& BuildInfo() const { return buildInfo_; }

private:
    void OnCreate() override;
    void ShowIfAllowed();

    std::shared_ptr<BuildInfoDefinition> buildInfo_;
};

/// Draws the build's details along the bottom of the screen.
class BuildVersionGUI : public Component {
public:
    int fontSize = 20;  ///< The height of the line in pixels.

private:
    void OnCreate() override;
    void OnDebugGui() override;

    std::string buildInfoString_;
};

}  // namespace game
