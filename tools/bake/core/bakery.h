#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct BakeFolders {
    std::filesystem::path repository;  ///< Holds the generators' sources.
    std::filesystem::path content;
    std::filesystem::path data;  ///< What was baked from what is kept beside it, in `<data>.manifest`.
    /// Content files and folders, relative to `content`, to bake alone; empty for all of it.
    std::vector<std::string> only;
};

struct BakeResult {
    std::vector<std::string> baked;    ///< The content files that were copied or run, and did not fail.
    std::vector<std::string> removed;  ///< The data files that nothing makes any more.
    std::vector<std::string> errors;   ///< One line each, starting with the content file.
};

/// Brings the data folder up to date with the content folder, doing only what changed. A bad file does not stop the
/// others, and is tried again by the next bake.
BakeResult Bake(const BakeFolders& folders);

}  // namespace tools
