#pragma once

#include "game/foundation/settings/tool_settings.h"

// What the level-editing tools remember. The game reads neither.

namespace game {

struct ResourcesManagerSettings : ToolSettings {
    std::vector<std::string> compressedTextures;
};

struct SceneryManagerSettings : ToolSettings {
    bool showMain = true;
    bool showSave = true;
    bool showLoad = true;
    bool showMisc = false;
    int lastSelectedScenery = 0;
    std::string sceneryName;
};

}  // namespace game
