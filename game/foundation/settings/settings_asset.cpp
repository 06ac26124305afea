#include "game/foundation/settings/settings_asset.h"

namespace game {

std::string SettingsAsset::PathOf(std::string_view fileName, std::string_view subdirectory) {
    return fmt::format("{}{}{}", SettingsDirectory, subdirectory, fileName);
}

REGISTER(SettingsAsset, Asset) {}

}  // namespace game
