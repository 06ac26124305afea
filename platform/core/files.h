#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/simple_values.h"

namespace platform {

using Path = std::filesystem::path;

/// How a change to the disk went. True when it worked.
struct FileResult {
    std::string error;  ///< Names the path and the reason; empty after success.

    explicit operator bool() const { return error.empty(); }
};

bool FileExists(const Path& path);
bool FolderExists(const Path& path);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const Path& path);
std::optional<Bytes> ReadBytes(const Path& path);

/// Replaces a file by writing beside it and renaming, so a reader sees all of the old content or all of the new. Makes
/// the folders that lead to it.
[[nodiscard]] FileResult WriteFileAtomically(const Path& path, std::string_view content);
[[nodiscard]] FileResult WriteFileAtomically(const Path& path, ByteView content);

FileResult MakeFolders(const Path& folder);
/// Removing what is not there succeeds.
FileResult RemoveFile(const Path& path);
/// Removes a folder with everything in it.
FileResult RemoveFolder(const Path& folder);

/// The files directly in a folder, sorted; only those with `extension` (".json") when it is given. A missing folder
/// has none.
std::vector<Path> ListFiles(const Path& folder, std::string_view extension = {});
/// As `ListFiles`, through all the folders inside too.
std::vector<Path> ListFilesRecursively(const Path& folder, std::string_view extension = {});
std::vector<Path> ListFolders(const Path& folder);

/// The path of `untrustedRelative` inside `folder`. Nothing when that name is absolute, has a ".." step or a zero
/// character, or names the folder itself.
std::optional<Path> SafeJoin(const Path& folder, std::string_view untrustedRelative);

}  // namespace platform
