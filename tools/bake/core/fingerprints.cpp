/*
 * Turns files, folder listings and whole generators into hashes, so that a bake can compare them
 * with the ones it recorded. `Of` walks from a source file along the quoted includes that `Scan`
 * collects, and `Scan` asks `ImplementationsOf` for the .cpp files that belong to a header. Scans,
 * folder listings and results stay cached for the life of the object, so an edit made after a file
 * was scanned goes unseen by it.
 */
#include "tools/bake/core/fingerprints.h"

#include <algorithm>
#include <set>

#include "platform/core/files.h"

namespace tools {

namespace fs = std::filesystem;

Fingerprint FingerprintOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

Fingerprint FingerprintOfInput(const fs::path& folder, const std::string& name) {
    // A folder counts by its file names alone: adding, removing or renaming a file changes the
    // result, editing one does not. A missing folder gives the same as an empty one.
    if (name.ends_with('/')) {
        std::string listing;
        for (const std::string& file : FilesBelow(folder, name)) listing += file + '\n';
        return FingerprintOf(listing);
    }
    const std::optional<std::string> bytes = platform::ReadFile(folder / name);
    return bytes ? FingerprintOf(*bytes) : 0;
}

std::vector<std::string> FilesBelow(const fs::path& root, const std::string& folder) {
    std::vector<std::string> files;
    if (!fs::is_directory(root / folder)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with('.')) continue;
        files.push_back(entry.path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no fixed order, and the listing is hashed, so it must be sorted.
    std::ranges::sort(files);
    return files;
}

Fingerprint CodeFingerprints::Of(const std::string& sourceFile) {
    if (const auto known = results_.find(sourceFile); known != results_.end()) return known->second;

    std::set<std::string> reached{sourceFile};
    // A file is queued only when it is new to `reached`, which also ends include cycles.
    for (std::vector<std::string> pending{sourceFile}; !pending.empty();) {
        const Source& source = Scan(pending.back());
        // Popped only after the scan, whose argument refers to this element. `source` stays valid,
        // since it lives in a map node.
        pending.pop_back();
        for (const std::string& used : source.uses) {
            if (reached.insert(used).second) pending.push_back(used);
        }
    }
    // The set yields files by name, so the order of discovery does not matter. The space keeps
    // neighbouring numbers such as 1, 23 and 12, 3 apart.
    std::string all;
    for (const std::string& file : reached) all += std::to_string(Scan(file).text) + ' ';
    return results_[sourceFile] = FingerprintOf(all);
}

const CodeFingerprints::Source& CodeFingerprints::Scan(const std::string& file) {
    const auto [entry, isNew] = sources_.try_emplace(file);
    Source& source = entry->second;
    if (!isNew) return source;

    // A file that cannot be read counts as empty and leads nowhere.
    const std::string text = platform::ReadFile(repository_ / file).value_or("");
    source.text = FingerprintOf(text);
    if (file.ends_with(".h")) source.uses = ImplementationsOf(file);

    constexpr std::string_view kInclude = "#include \"";
    // Each hit moves `at` past the opening quote, so the search goes on behind it. The path is
    // taken as written, relative to the repository and not to the including file.
    for (size_t at = text.find(kInclude); at != text.npos; at = text.find(kInclude, at)) {
        at += kInclude.size();
        source.uses.push_back(text.substr(at, text.find('"', at) - at));
    }
    return source;
}

std::vector<std::string> CodeFingerprints::ImplementationsOf(const fs::path& header) {
    const std::string folder = header.parent_path().generic_string();
    const auto [siblings, isNew] = folders_.try_emplace(folder);
    if (isNew) siblings->second = FilesBelow(repository_, folder);

    const std::string stem = (header.parent_path() / header.stem()).generic_string();
    std::vector<std::string> files;
    for (const std::string& file : siblings->second) {
        // For `level.h` this takes `level.cpp` and `level_route.cpp`, but not `levels.cpp`.
        if (file == stem + ".cpp" || (file.starts_with(stem + '_') && file.ends_with(".cpp"))) files.push_back(file);
    }
    return files;
}

}  // namespace tools
