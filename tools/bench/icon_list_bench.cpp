// What reading a downloaded icon list costs the main thread, with the picture cache it registers every row in.

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "platform/core/files.h"
#include "platform/engine.h"
#include "sdk/crosspromo/qx_interactive_icons_manager.h"
#include "sdk/crosspromo/qx_new_resource_manager.h"

namespace sdk {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;

/// Rows of icons with titles and ratings, ten apps to a priority, each version one newer than `version`.
std::string IconList(int rows, int version) {
    std::string list;
    for (int i = 0; i < rows; ++i) {
        list += fmt::format(
            "com.maker.app{0},http://pictures.invalid/{0}.png,http://pictures.invalid/{0}@2.png,{1},{2},"
            "App {0},A game,4.5,\n",
            i, version, i / 10);
    }
    return list;
}

/// A list read into a fresh cache, then the same list with newer pictures, which registers every row again.
void IconListOf(benchmark::State& state) {
    std::string profile = (std::filesystem::temp_directory_path() / "kalder-bench-XXXXXX").string();
    if (!mkdtemp(profile.data())) return state.SkipWithError("no temporary folder");
    {
        Engine engine({.dataFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data",
                       .profileFolder = profile});
        const int rows = static_cast<int>(state.range(0));
        const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
        int version = 0;
        for (auto _ : state) manager->ParseIconsList(IconList(rows, ++version), false);
        engine.RunFrame(kFrameSeconds);
        state.counters["entries"] = QXNewResourceManager::Instance()->EntryCount();
    }
    RemoveFolder(profile);
}
BENCHMARK(IconListOf)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sdk
