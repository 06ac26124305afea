#include "sdk/debug/console.h"

#include <gmock/gmock.h>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/debug_gui/debug_gui.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

using testing::ElementsAre;

class ConsoleTest : public PhoneTest {
protected:
    void SetUp() override {
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        KVLogger::EnableDebug();
        if (!Console::Instance()) Object::Create("KVSDKConsole").Add<Console>();
        RunFrames(2);
        console().ClearConsole();
    }
    static Console& console() { return *Console::Instance(); }
    void Write(std::initializer_list<const char*> lines) {
        for (const char* line : lines) Log::Info(line);
        RunFrames(1);
    }
};

TEST_F(ConsoleTest, CollapseHidesOnlyARepeatOfTheWholeMessage) {
    Write({"a", "b", "b", "c"});
    ASSERT_EQ(console().Labels().size(), 4u);
    console().SetCollapse(true);
    const std::vector<std::string> labels = console().Labels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_THAT(labels[0], testing::EndsWith("] a"));
    EXPECT_THAT(labels[1], testing::EndsWith("] b"));
    EXPECT_THAT(labels[2], testing::EndsWith("] c"));

    // The window draws every label it is given: two short labels read alike past their index, yet are not repeats.
    console().ShowConsole();
    RunFrames(2);
    for (const char* label : {"[0] a", "[1] b", "[3] c"}) EXPECT_TRUE(DebugGui::FindWidget(label)) << label;
}

TEST_F(ConsoleTest, KeepsTheLast800MessagesAndSplitsLongOnes) {
    Log::Warning(std::string(Console::labelCapacityLimit + 10, 'x'));
    RunFrames(1);
    ASSERT_EQ(console().Messages().size(), 2u);
    EXPECT_EQ(console().Messages()[1].message, std::string(10, 'x'));
    EXPECT_EQ(console().Messages()[1].type, LogType::Warning);
    EXPECT_THAT(console().Labels()[0], testing::StartsWith("<color=yellow>[0] "));

    for (int i = 0; i < 900; ++i) Log::Info(fmt::format("line {}", i));
    RunFrames(1);
    EXPECT_EQ(console().Messages().size(), 800u);
    EXPECT_EQ(console().Labels().size(), static_cast<size_t>(console().MessagesToDisplay()));
    EXPECT_THAT(console().Labels().back(), testing::EndsWith("line 899"));
}

TEST_F(ConsoleTest, ALongLineIsCutBetweenCharacters) {
    std::string line;
    for (int i = 0; i <= Console::labelCapacityLimit; ++i) line += "\u00e9";
    Log::Info(line);
    RunFrames(1);
    ASSERT_EQ(console().Messages().size(), 2u);
    EXPECT_EQ(DecodeUtf8(console().Messages()[0].message).size(), size_t(Console::labelCapacityLimit));
    EXPECT_EQ(console().Messages()[1].message, "\u00e9");
}

TEST_F(ConsoleTest, SearchFindsLinesInTurnAndWrapsAround) {
    Write({"engine started", "wheel ONE", "brake", "wheel two"});
    EXPECT_EQ(console().FindNext(""), -1);
    EXPECT_EQ(console().FindNext("Wheel"), 1);
    EXPECT_EQ(console().FindNext("Wheel"), 3);
    EXPECT_EQ(console().FindNext("Wheel"), 1) << "wrapped";
    EXPECT_EQ(console().FindPrevious("wheel"), 3) << "wrapped back";
    EXPECT_EQ(console().FindNext("gearbox"), -1);
}

TEST_F(ConsoleTest, TheLogIsMailedAfterThePopupsSendWithLinksDefused) {
    Write({"fetched http://cdn.example/config & more"});
    console().SendLogToMail();
    EXPECT_FALSE(console().IsShown());
    RunFrames(2);
    ASSERT_NE(ThePhone().Front(), nullptr);
    EXPECT_EQ(ThePhone().Front()->title, "Send Logs");
    ThePhone().Answer(ThePhone().Front()->id, 1);
    ASSERT_TRUE(RunUntil([] { return !ThePhone().CallsTo("OpenUrl").empty(); }));
    const std::string url = ThePhone().CallsTo("OpenUrl").back().args[0];
    EXPECT_THAT(url, testing::StartsWith("mailto:sdk-testers@korvane.invalid?subject=KVSDK+v.2.107.1+Debug+Log+of+"));
    const std::string body = UrlUnescape(url.substr(url.find("&body=") + 6));
    EXPECT_THAT(body, testing::HasSubstr("] fetched htpt://cdn.example/config & more\n"));
    EXPECT_TRUE(console().IsShown());
}

}  // namespace
}  // namespace sdk
