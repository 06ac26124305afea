#include "game/foundation/utils/io_utils.h"

#include "platform/core/files.h"

namespace game {

std::string IOUtils::DataPath() { return Engine::Options().profileFolder.string().append(directorySeparator); }

void IOUtils::CreateDirectory(std::string_view directory) {
    if (const FileResult made = MakeFolders(directory); !made) Log::Error(made.error);
}

}  // namespace game
