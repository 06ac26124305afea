#pragma once

#include "platform/engine.h"

namespace game {

/// Where the game writes its files.
struct IOUtils {
    static constexpr std::string_view directorySeparator = "/";

    /// The profile folder, ending in the separator. Asked once a run.
    static std::string DataPath();

    /// Makes a folder, and those that lead to it, unless it is there. A failure is logged.
    static void CreateDirectory(std::string_view directory);
    static void CreateDirectoryInDataPath(std::string_view directory) { CreateDirectory(DataPath().append(directory)); }

    /// A path in the form that the system takes, which is the form that the game writes.
    static std::string FixPaths(std::string directory) { return directory; }
};

}  // namespace game
