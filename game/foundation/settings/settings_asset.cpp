#include "game/foundation/settings/settings_asset.h"

namespace game {

std::string SettingsAsset::PathOf(std::string_view fileName, std::string_view subdirectory) {
    return fmt::format("{}{}{}", SettingsDirectory, subdirectory, fileName);
}

std::shared_ptr<void> SettingsAsset::LoadIfOfType(const Type& type, const std::string& path) {
    try {
        return Resources::Load(type, path);
    } catch (const Fault& fault) {
        // The fields there are not this class's: the caller goes on as without settings.
        Log::Error("The settings {} are not {}: {}", path, type.shortName, fault.what());
        return nullptr;
    }
}

REGISTER(SettingsAsset, Asset) { FIELDS(fileName, fileSubdirectory); }

}  // namespace game
