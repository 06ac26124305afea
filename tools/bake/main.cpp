#include <fmt/format.h>

#include "tools/bake/core/bakery.h"

int main(int argc, char** argv) try {
    if (argc != 3) {
        fmt::print(stderr, "usage: bake REPOSITORY DATA_FOLDER\n");
        return 2;
    }
    const std::filesystem::path repository = std::filesystem::absolute(argv[1]);
    const tools::BakeResult result = tools::Bake({repository, repository / "content", argv[2]});

    for (const std::string& error : result.errors) fmt::print(stderr, "{}\n", error);
    if (!result.baked.empty() || !result.removed.empty()) {
        fmt::print("bake: {} baked, {} removed\n", result.baked.size(), result.removed.size());
    }
    return result.errors.empty() ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "bake: {}\n", error.what());
    return 1;
}
