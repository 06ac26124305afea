#pragma once

#include "platform/core/files.h"
#include "platform/engine.h"

namespace game {

enum class BuildInfoType { NONE, DEVELOPMENT, RELEASE };

/// What a build says about itself.
struct BuildInfoDefinition {
    static constexpr std::string_view defaultDateFormat = "yyyy/MM/dd HH:mm";

    BuildInfoType buildType = BuildInfoType::NONE;
    DateTime buildDate = Calendar::Now();
    int buildCount = 1;
    std::string buildVersion = "1.0";

    std::string ToString() const;
};

/// Reads and writes the XML file that holds it, in the game's data.
class BuildInfoDataManager {
public:
    static constexpr std::string_view dataFolder = "BuildVersion";
    static constexpr std::string_view fileName = "BuildVersion.xml";

    /// Null when the file is missing or cannot be read.
    static std::shared_ptr<BuildInfoDefinition> LoadBuildInfo();
    /// For build tools. A failure is logged.
    static void SaveBuildInfo(const BuildInfoDefinition& buildInfo);

private:
    static Path FileDirectory() { return Engine::Options().dataFolder / dataFolder; }
};

}  // namespace game
