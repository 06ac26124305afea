/*
 * Registers, by member name, the fields that the two tool-settings types keep.
 */
#include "game/session/levels/editing_settings.h"

namespace game {

REGISTER(ResourcesManagerSettings, ToolSettings) { FIELDS(compressedTextures); }
REGISTER(SceneryManagerSettings, ToolSettings) {
    FIELDS(showMain, showSave, showLoad, showMisc, lastSelectedScenery, sceneryName);
}

}  // namespace game
