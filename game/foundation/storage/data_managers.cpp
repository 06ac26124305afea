/*
 * Keeps documents as Base64 text in the remote preferences, each with a last good copy under a
 * second key, and also offers plain files for them. Saving writes both entries, so a document that
 * later proves damaged can be replaced by its copy. ReportDamage does that and notes the damage,
 * which TakeDamages hands over.
 */
#include "game/foundation/storage/data_managers.h"

#include <set>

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

std::string LastGoodKeyOf(std::string_view path) { return fmt::format("{}{}", DocsDataManager::lastGoodFolder, path); }

/// The damaged documents of this run. Each is told once, however often it is read.
struct Damages {
    // Emptied by TakeDamages, while found keeps its paths, so a damage already handed over does
    // not come back.
    std::vector<DocsDataManager::Damage> untold;
    std::set<std::string, std::less<>> found;
};

RunLocal<Damages> damages;

}  // namespace

std::optional<Bytes> DocsDataManager::ReadDataPrefs(std::string_view path) {
    const std::string text = RemotePrefsAgent::GetString(path);
    // Both a missing entry and text that is not Base64 give no document; ReadOrReport tells the
    // two apart in the log.
    return text.empty() ? std::nullopt : TryFromBase64(text);
}

void DocsDataManager::SaveDataPrefs(ByteView serialized, std::string_view path) {
    const std::string text = ToBase64(serialized);
    RemotePrefsAgent::SetString(path, text);
    // Both entries are set before the single Save, so they are flushed together.
    RemotePrefsAgent::SetString(LastGoodKeyOf(path), text);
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
    // The read has failed already. The raw text shows whether nothing is stored or the stored text
    // cannot be decoded.
    if (RemotePrefsAgent::GetString(path).empty()) {
        Log::Info("{}{}", loadingError, path);
    } else {
        Log::Info("Cannot read the document: the text of {} is not Base64", path);
    }
    return std::nullopt;
}

std::vector<DocsDataManager::Damage> DocsDataManager::TakeDamages() { return std::exchange(damages->untold, {}); }

bool DocsDataManager::IsStored(std::string_view path) { return !RemotePrefsAgent::GetString(path).empty(); }

std::optional<Bytes> DocsDataManager::ReadLastGood(std::string_view path) {
    const std::string text = RemotePrefsAgent::GetString(LastGoodKeyOf(path));
    return text.empty() ? std::nullopt : TryFromBase64(text);
}

void DocsDataManager::KeepLastGood(std::string_view path) {
    // Reaches the disk with the next flush.
    RemotePrefsAgent::SetString(LastGoodKeyOf(path), RemotePrefsAgent::GetString(path));
}

void DocsDataManager::ReportDamage(std::string_view path, bool restored) {
    if (restored) {
        // Puts the copy back as the main entry, so the next read finds it.
        RemotePrefsAgent::SetString(path, RemotePrefsAgent::GetString(LastGoodKeyOf(path)));
        RemotePrefsAgent::Save();
        Log::Error("The document {} is damaged and was replaced by its last good copy.", path);
    }
    // emplace reports false for a path already known, so the first report decides what restored
    // says.
    if (damages->found.emplace(path).second) damages->untold.push_back({std::string(path), restored});
}

}  // namespace game
