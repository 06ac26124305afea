#include "game/foundation/storage/data_managers.h"

#include "game/foundation/utils/io_utils.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "platform/core/files.h"

namespace game {
namespace {

Path FileOf(std::string_view path) {
    return DocsDataManager::GetFullDirectory(path).append(DocsDataManager::fileExtension);
}

void Report(const FileResult& result) {
    if (!result) Log::Error(result.error);
}

}  // namespace

std::optional<Bytes> DocsDataManager::ReadDataPrefs(std::string_view path) {
    const std::string text = RemotePrefsAgent::GetString(path);
    return text.empty() ? std::nullopt : TryFromBase64(text);
}

void DocsDataManager::SaveDataPrefs(ByteView serialized, std::string_view path) {
    RemotePrefsAgent::SetString(path, ToBase64(serialized));
    RemotePrefsAgent::Save();
}

std::optional<Bytes> DocsDataManager::ReadDataFile(std::string_view path) { return ReadBytes(FileOf(path)); }
void DocsDataManager::ClearOldDataFile(std::string_view path) { Report(RemoveFile(FileOf(path))); }

void DocsDataManager::SaveDataFile(ByteView serialized, std::string_view path) {
    Report(WriteFileAtomically(FileOf(path), serialized));
}

std::string DocsDataManager::GetFullDirectory(std::string_view relative) {
    return IOUtils::DataPath().append(relative);
}

std::optional<Bytes> DocsDataManager::ReadOrReport(std::string_view path) {
    std::optional<Bytes> document = ReadData(path);
    if (document) return document;
    if (RemotePrefsAgent::GetString(path).empty()) {
        Log::Info("{}{}", loadingError, path);
    } else {
        Log::Info("Cannot read the document: the text of {} is not Base64", path);
    }
    return std::nullopt;
}

}  // namespace game
