#include "platform/core/files.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/rtf_tool.h"
#include "sdk/foundation/tarvik/core.h"
#include "sdk/foundation/tarvik/filtered_logger.h"
#include "sdk/foundation/time_mesurement.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

using tarvik::Severity;
using testing::ElementsAre;
using testing::StartsWith;

class LoggingTest : public EngineTest {
protected:
    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        for (const LogEntry& entry : std::exchange(log, {})) lines.push_back(entry.text);
        return lines;
    }
};

TEST_F(LoggingTest, TheSwitchAndTheLevelDecideWhatIsWritten) {
    const auto countLines = [this] {
        KVLogger::Warning("warning");
        KVLogger::Info("high", LogPriority::High);
        KVLogger::Info("plain");
        KVLogger::Info("low", LogPriority::Low);
        KVLogger::StackTrace("three lines");
        return Count(TakeLines());
    };
    for (const ShowLogs level : EnumValues<ShowLogs>()) {
        KVLogger::SetLogsToShow(level);
        EXPECT_EQ(countLines(), 3 + static_cast<int>(level));
    }
    KVLogger::DisableDebug();
    EXPECT_EQ(countLines(), 0);

    EXPECT_EQ(EnumConverter::QXLogLevelToShowLogs("LOW"), ShowLogs::ALL);
    EXPECT_EQ(EnumConverter::QXLogLevelToShowLogs("low"), ShowLogs::STANDARD);
    EXPECT_EQ(EnumConverter::QXLogLevelToShowLogs("HIGHEST"), ShowLogs::IMPORTANT);
}

TEST_F(LoggingTest, ACallerIsNamedWhileItLives) {
    Component* caller = &Object::Create("Host").Add<tarvik::ComponentHostService>();
    KVLogger::Warning("{braces}", caller);
    caller->DestroyComponentNow();
    KVLogger::Info("gone", caller);
    EXPECT_THAT(TakeLines(), ElementsAre("WARN : sdk.tarvik.ComponentHostService : {braces}", "INFO : gone"));
}

struct FilterConfig : tarvik::DefaultOutputConfig {
    std::vector<tarvik::CategoryConfig> Categories() const override { return categories; }
    int TypeFilter() const override { return filter; }

    std::vector<tarvik::CategoryConfig> categories;
    int filter = tarvik::kEverySeverity;
};

struct Shop {
    static void Buy(uint32_t priority) { tarvik::Log::InfoFormat(priority, "buy {0}", priority); }
    static void BuyBack() { tarvik::Log::Info("buy back"); }
};

TEST_F(LoggingTest, TheFrameworkLoggerFiltersBySeverityAndByTheMostSpecificCategory) {
    const auto config = std::make_shared<FilterConfig>();
    config->filter = tarvik::CategoryConfig::EvaluateSeverityFilter({false, true, false});
    tarvik::Log::AddConfig(config);
    tarvik::Log::AddConfig(config);
    tarvik::Log::Info([]() -> std::string { Fail("a refused message was built"); });
    EXPECT_THAT(TakeLines(), ElementsAre("You are trying to load already loaded config."));

    config->filter = tarvik::kEverySeverity;
    config->categories = {{.category = "sdk", .logTypeFilter = 0}, {.category = "sdk.Shop.Buy", .minimumPriority = 2}};
    tarvik::Log::SetAutogenerateCategories(true);
    Shop::Buy(1);
    Shop::Buy(2);
    Shop::BuyBack();
    EXPECT_THAT(TakeLines(), ElementsAre("buy 2"));

    tarvik::Log::RemoveConfig(config);
    tarvik::Log::ErrorFormat(Object::Create("Car"), "{1} of {0}", "five", 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(std::tie(log[0].level, log[0].text, log[0].trace), std::tuple(LogLevel::Error, "2 of five", "Car"));
}

TEST_F(LoggingTest, TimingsFollowTheEnginesClock) {
    TimeMesurement::Log("start");
    tarvik::Performance::StartExecution("load");
    TakeLines();
    engine->RunFrame(3661.5);
    TimeMesurement::Log("end");
    tarvik::Performance::StartExecution("load");
    tarvik::Performance::EndExecution("load");
    tarvik::Performance::EndExecution("load");
    EXPECT_THAT(TakeLines(), ElementsAre("INFO : TIME :: 1:1:1.5 | end", "INFO : PERIOD TIME :: 3661.5 | end",
                                         "The key load already is measured. ignoring",
                                         StartsWith("Execution of load ended. Measured time: 3661.5. Approx: 2196"),
                                         "The key load already not being currently measured. ignoring"));
}

TEST_F(LoggingTest, NoLogTextCanBreakTheRichTextExport) {
    const ConsoleMessage entries[] = {{"{a} \\par http://www", "", LogType::Log},
                                      {"careful", "", LogType::Warning},
                                      {"bad", "}\\x", LogType::Exception}};
    RTFTool::SaveLogToRTF(options.profileFolder, "1/2.rtf", entries, "{subject", "first\\");
    EXPECT_EQ(ReadFile(options.profileFolder / "1-2.rtf"), R"({\rtf1
{\colortbl;\red255\green255\blue255;\red255\green140\blue0;\red255\green0\blue0;}

\b \{subject\b0 \
\b first\\\b0 \
\cf0 [0] \{a\} \\par htpt://wuwu\
\b \cf2 [1] careful\b0 \
\b \cf3 [2] bad\b0 \
\}\\x\
})");
    EXPECT_THROW(RTFTool::SaveLogToRTF(options.profileFolder / "1-2.rtf", "x", {}, "", ""), Fault);
}

}  // namespace
}  // namespace sdk
