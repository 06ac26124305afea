/*
 * Keeps the data path per run, filling it when still empty, and makes folders, where a failure
 * reaches the log and not the caller.
 */
#include "game/foundation/utils/io_utils.h"

#include "platform/core/files.h"

namespace game {

std::string IOUtils::DataPath() {
    static RunLocal<std::string> dataPath;
    if (dataPath->empty()) *dataPath = Engine::Options().profileFolder.string().append(directorySeparator);
    return *dataPath;
}

void IOUtils::CreateDirectory(std::string_view directory) {
    if (const FileResult made = MakeFolders(directory); !made) Log::Error(made.error);
}

}  // namespace game
