/*
 * Runs the bake from the command line and then checks the data it produced. The check is skipped
 * when nothing was baked or removed and a file beside the data shows that this build of the
 * program has already passed it. Errors of both steps are printed together and decide the exit
 * code.
 */
#include "platform/core/files.h"
#include "tools/bake/core/bakery.h"
#include "tools/bake/core/data_check.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

/// Checks the data unless this very program has passed these very files before.
std::vector<std::string> CheckIfChanged(const fs::path& data, bool hasChanged) {
    // Lies beside the data folder, not in it: "out/data" gives "out/data.checked".
    const fs::path passFile = data.string() + ".checked";
    // The time at which the running executable was written stands for its version, so a rebuilt
    // program checks again.
    const std::string program = std::to_string(fs::last_write_time("/proc/self/exe").time_since_epoch().count());
    if (!hasChanged && platform::ReadFile(passFile) == program) return {};

    // Removed before the check, so that a run which fails or breaks off leaves no old pass behind.
    platform::RemoveFile(passFile);
    std::vector<std::string> errors = CheckData(data);
    if (!errors.empty()) return errors;
    if (const platform::FileResult saved = platform::WriteFileAtomically(passFile, program); !saved)
        return {saved.error};
    return {};
}

int Run(const fs::path& repository, const fs::path& data, const std::vector<std::string>& only) {
    BakeResult result = Bake({repository, repository / "content", data, only});
    const bool hasChanged = !result.baked.empty() || !result.removed.empty();
    if (hasChanged) fmt::print("bake: {} baked, {} removed\n", result.baked.size(), result.removed.size());

    // A part of the content may name what the rest holds; the whole bake checks the same files.
    if (only.empty()) {
        for (std::string& error : CheckIfChanged(data, hasChanged)) result.errors.push_back(std::move(error));
    }
    for (const std::string& error : result.errors) fmt::print(stderr, "{}\n", error);
    return result.errors.empty() ? 0 : 1;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) try {
    if (argc < 3) {
        fmt::print(stderr, "usage: bake REPOSITORY DATA_FOLDER [CONTENT_FILE_OR_FOLDER]...\n");
        return 2;
    }
    // An empty third list means the whole content. Exit codes are 0 for success, 1 for errors and
    // 2 for wrong usage.
    return tools::Run(std::filesystem::absolute(argv[1]), argv[2], {argv + 3, argv + argc});
} catch (const std::exception& error) {
    fmt::print(stderr, "bake: {}\n", error.what());
    return 1;
}
