#pragma once

#include <gmock/gmock.h>

#include "platform/core/json.h"
#include "platform/engine.h"
#include "tests/support/temp_folder.h"

namespace platform {

/// A test with a running engine, a stepped clock and an empty profile of its own. It fails on a fault that the test
/// has not taken.
class EngineTest : public testing::Test, public Referable {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    EngineTest();
    ~EngineTest() override;

    /// Runs frames of 1/60 s.
    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    /// Runs frames until a condition holds; false when it still does not after `seconds`.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10);

    /// Quits and boots again on the same profile, with `options` as they are now.
    void Relaunch();

    /// Gives the test a data folder of its own, at first like the baked one, and writes a file into it.
    /// The first call relaunches the engine.
    void WriteResource(const std::string& pathWithExtension, std::string_view text);
    /// Makes an object from a template written in JSON.
    Object& Spawn(std::string_view json);

    /// The texts of the faults caught since the last call. Those taken no longer fail the test.
    std::vector<std::string> TakeFaults();
    /// How many lines of the log contain a text.
    int CountLogged(std::string_view text) const;

    EngineOptions options;
    std::unique_ptr<Engine> engine;
    std::vector<LogEntry> log;

private:
    void Boot();

    TempFolder folder_;
    std::vector<std::string> faults_;
};

}  // namespace platform
