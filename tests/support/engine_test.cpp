#include "tests/support/engine_test.h"

#include <algorithm>

#include "platform/core/files.h"
#include "platform/storage/stored_settings.h"

namespace platform {

EngineTest::EngineTest() {
    // Test programs lie in build/tests, and the baked data in build/data.
    options.dataFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
    options.profileFolder = folder_ / "profile";
    options.seed = 1;
    options.startUtc = DateTime::FromParts(2026, 3, 2, 12);
    options.steppedClock = true;
    MakeFolders(options.profileFolder);
    Boot();
}

EngineTest::~EngineTest() {
    engine.reset();
    for (const std::string& fault : faults_) ADD_FAILURE() << "Unexpected fault: " << fault;
}

void EngineTest::Boot() {
    engine = std::make_unique<Engine>(options);
    Engine::Logged->Subscribe(this, [this](const LogEntry& entry) {
        log.push_back(entry);
        if (entry.level == LogLevel::Fault) faults_.push_back(entry.text);
    });
}

void EngineTest::Relaunch() {
    engine.reset();
    Boot();
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine->RunFrame(kFrameSeconds);
}

void EngineTest::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    for (double spent = 0; !condition(); spent += kFrameSeconds) {
        if (spent >= seconds) return false;
        RunFrames();
    }
    return true;
}

void EngineTest::WriteResource(const std::string& pathWithExtension, std::string_view text) {
    if (const Path own = folder_ / "data"; options.dataFolder != own) {
        // Links, which writing then replaces: the baked files themselves are never touched.
        for (const Path& file : ListFilesRecursively(options.dataFolder)) {
            const Path link = own / file.lexically_relative(options.dataFolder);
            MakeFolders(link.parent_path());
            std::filesystem::create_symlink(file, link);
        }
        options.dataFolder = own;
        Relaunch();
    }
    RemoveFile(options.dataFolder / pathWithExtension);
    if (const FileResult result = WriteFileAtomically(options.dataFolder / pathWithExtension, text); !result) {
        Fail("{}", result.error);
    }
}

Object& EngineTest::Spawn(std::string_view json) { return Templates::FromJson(Json::Parse(json)).Clone(); }

std::vector<std::string> EngineTest::TakeFaults() { return std::exchange(faults_, {}); }

int EngineTest::CountLogged(std::string_view text) const {
    return std::ranges::count_if(log, [&](const LogEntry& entry) { return entry.text.find(text) != text.npos; });
}

}  // namespace platform
