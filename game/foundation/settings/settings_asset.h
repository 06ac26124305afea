#pragma once

#include "platform/engine.h"

namespace game {

/// Base of the tuning data that ships as JSON under content/Configuration. It is read, never written.
class SettingsAsset : public Asset {
public:
    static constexpr std::string_view SettingsDirectory = "Configuration/";

    /// The folder of the settings files in the authoring project, for tools that write them. The game never reads it.
    static std::string DirectoryPath() { return fmt::format("Assets/Resources/{}", SettingsDirectory); }

    // Where a file says it lies, for whoever edits it. Loading goes by the names that the caller gives.
    std::string fileName;
    std::string fileSubdirectory;

    /// The asset, or null when there is none or when what is there was written for another class (one line in the
    /// log). Nothing is put between `subdirectory` and `fileName`.
    template <class T>
    static std::shared_ptr<T> LoadSettingsResource(std::string_view fileName, std::string_view subdirectory) {
        return std::static_pointer_cast<T>(LoadIfOfType(TypeOf<T>(), PathOf(fileName, subdirectory)));
    }

    /// For settings that the game cannot do without: a missing asset is a fault.
    template <class T>
    static std::shared_ptr<T> RequireSettingsResource(std::string_view fileName, std::string_view subdirectory) {
        return Resources::Require<T>(PathOf(fileName, subdirectory));
    }

private:
    static std::shared_ptr<void> LoadIfOfType(const Type& type, const std::string& path);
    static std::string PathOf(std::string_view fileName, std::string_view subdirectory);
};

}  // namespace game
