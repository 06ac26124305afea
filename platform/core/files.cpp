/*
 * Reads, writes, removes and lists files, reporting file system errors as values: reads give
 * nothing, changes give a `FileResult` made by `Outcome`, and listings just end early. A write
 * fills a draft beside its target and then renames it over the target, so the old content stays
 * until the new is complete.
 */
#include "platform/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include <fmt/format.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

FileResult Outcome(std::string_view action, const Path& path, std::error_code error) {
    return {error ? fmt::format("cannot {} {}: {}", action, path.string(), error.message()) : ""};
}

template <class Buffer>
std::optional<Buffer> ReadAll(const Path& path) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    const File file(error ? nullptr : std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    Buffer content(size, 0);
    // An empty file skips the read, because `fread` of zero bytes returns 0 and would look like a
    // failure. A file that shrank since its size was taken gives nothing.
    if (size > 0 && std::fread(content.data(), size, 1, file.get()) != 1) return std::nullopt;
    return content;
}

std::error_code WriteAll(const Path& path, ByteView content) {
    File file(std::fopen(path.c_str(), "wb"));
    // Closing counts as part of writing, since buffered bytes may fail only then. `release` keeps
    // the deleter from closing the file a second time.
    const bool written = file && (content.empty() || std::fwrite(content.data(), content.size(), 1, file.get()) == 1) &&
                         std::fclose(file.release()) == 0;
    return written ? std::error_code() : std::error_code(errno, std::generic_category());
}

template <class Iterator>
std::vector<Path> List(const Path& folder, fs::file_type type, std::string_view extension) {
    std::vector<Path> paths;
    std::error_code error, ignored;
    // An error while opening or stepping ends the walk and keeps the paths found so far, so a
    // missing folder gives an empty list. Links are followed when the type is checked.
    for (Iterator it(folder, error); !error && it != Iterator(); it.increment(error)) {
        if (it->status(ignored).type() == type && it->path().native().ends_with(extension)) paths.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

bool FileExists(const Path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool FolderExists(const Path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::optional<std::string> ReadFile(const Path& path) { return ReadAll<std::string>(path); }
std::optional<Bytes> ReadBytes(const Path& path) { return ReadAll<Bytes>(path); }

FileResult WriteFileAtomically(const Path& path, std::string_view content) {
    return WriteFileAtomically(path, AsBytes(content));
}

FileResult WriteFileAtomically(const Path& path, ByteView content) {
    if (path.has_parent_path()) {
        if (FileResult made = MakeFolders(path.parent_path()); !made) return made;
    }
    // Named for the thread, so that two writers of one file never share a draft.
    const Path draft = fmt::format("{}.{}.draft", path.string(), gettid());
    std::error_code error = WriteAll(draft, content);
    // The draft lies in the target's own folder, so the rename replaces the target in one step.
    if (!error) fs::rename(draft, path, error);
    // The result of this removal is dropped, so that the caller hears of the error that stopped
    // the write.
    if (error) RemoveFile(draft);
    return Outcome("write", path, error);
}

FileResult MakeFolders(const Path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return Outcome("make", folder, error);
}

// A file that is already absent counts as removed, not as an error.
FileResult RemoveFile(const Path& path) {
    std::error_code error;
    fs::remove(path, error);
    return Outcome("remove", path, error);
}

FileResult RemoveFolder(const Path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    return Outcome("remove", folder, error);
}

std::vector<Path> ListFiles(const Path& folder, std::string_view extension) {
    return List<fs::directory_iterator>(folder, fs::file_type::regular, extension);
}

std::vector<Path> ListFilesRecursively(const Path& folder, std::string_view extension) {
    return List<fs::recursive_directory_iterator>(folder, fs::file_type::regular, extension);
}

std::vector<Path> ListFolders(const Path& folder) {
    return List<fs::directory_iterator>(folder, fs::file_type::directory, {});
}

std::optional<Path> SafeJoin(const Path& folder, std::string_view untrustedRelative) {
    const Path relative(untrustedRelative);
    // Joining an absolute path would discard `folder`, and a zero byte would end the name early in
    // C calls.
    if (relative.is_absolute() || untrustedRelative.find('\0') != std::string_view::npos) return std::nullopt;
    // Must come before the tidying, which would fold "a/../b" into "b" and hide the step. Whole
    // steps are compared, so a name like "a..b" passes.
    if (std::ranges::any_of(relative, [](const Path& step) { return step == ".."; })) return std::nullopt;
    const Path tidy = relative.lexically_normal();
    // What is left here would name `folder` itself rather than something in it.
    if (tidy.empty() || tidy == ".") return std::nullopt;
    return folder / tidy;
}

}  // namespace platform
