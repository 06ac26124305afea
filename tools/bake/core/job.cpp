/*
 * Carries a generator's input and output: reads leave a fingerprint in `inputs_`, and written
 * files stay in memory in `outputs_` for the caller to collect.
 */
#include "tools/bake/core/job.h"

#include "platform/core/files.h"

namespace tools {

Job::Job(std::filesystem::path contentFolder, std::string recipeFile, std::string name)
    : contentFolder_(std::move(contentFolder)), recipeFile_(std::move(recipeFile)), name_(std::move(name)) {}

// Without a slash, `npos + 1` wraps to 0 and the whole name is returned.
std::string Job::ShortName() const { return name_.substr(name_.rfind('/') + 1); }

// Parsed on the first call and then kept. The recipe joins the inputs only through this read.
const Recipe& Job::Root() {
    if (!root_) root_ = ReadRecipe(recipeFile_);
    return *root_;
}

std::string Job::Read(const std::string& file) {
    std::optional<std::string> bytes = ReadFile(contentFolder_ / file);
    if (!bytes) Fail("cannot read \"{}\"", file);
    inputs_[file] = FingerprintOf(*bytes);
    return std::move(*bytes);
}

Recipe Job::ReadRecipe(const std::string& file) { return Recipe::Parse("content/" + file, Read(file)); }

std::vector<std::string> Job::List(const std::string& folder) {
    // The slash makes `FingerprintOfInput` hash the listing, and gives "Fonts" and "Fonts/" one
    // entry.
    const std::string name = folder.ends_with('/') ? folder : folder + '/';
    inputs_[name] = FingerprintOfInput(contentFolder_, name);
    return FilesBelow(contentFolder_, name);
}

void Job::Write(const std::string& file, std::string bytes) {
    if (!SafeJoin("data", file)) Fail("\"{}\" is no file of the data folder", file);
    if (!outputs_.emplace(file, std::move(bytes)).second) Fail("\"{}\" is written twice", file);
}

}  // namespace tools
