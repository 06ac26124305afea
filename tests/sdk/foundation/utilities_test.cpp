/*
 * Exercises the SDK's small helpers: table parsing, text and byte conversion, fonts, rounding,
 * stored dates, waits, folders, long-lived managers and calls from other threads. Most checks feed
 * an edge case and compare the exact result, as callers rely on the fallback values as much as on
 * the good ones. The tests of waits, managers and threads need engine frames to be run between the
 * action and the check. Log lines and collected faults are part of the result where a helper
 * reports a problem instead of throwing.
 */
#include <thread>

#include "platform/core/files.h"
#include "platform/render/screen.h"
#include "platform/sprites/font.h"
#include "platform/storage/stored_settings.h"
#include "sdk/foundation/abstract_manager.h"
#include "sdk/foundation/inert_bindings.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_plugin_activity.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/foundation/small_types.h"
#include "sdk/foundation/string_utils.h"
#include "sdk/foundation/tarvik/core.h"
#include "sdk/foundation/tarvik/data.h"
#include "sdk/foundation/tarvik/native_proxy_utility.h"
#include "sdk/foundation/tarvik/text_utility.h"
#include "sdk/foundation/yarvo_extension.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

using UtilitiesTest = EngineTest;

TEST_F(UtilitiesTest, TableReadersFallBackInsteadOfFailing) {
    const StringTable table{{"flag", " TRUE "},
                            {"number", " -2.5e1 "},
                            {"comma", "2,5"},
                            {"name", "all"},
                            {"7", "7"},
                            {"list", "warnings, Important"},
                            {"undefined", "IMPORTANT,ALL"}};
    bool flag = false;
    EXPECT_TRUE(StringUtils::TryParseBool(table, "flag", flag) && flag);
    // A failed read also overwrites the output: flag was true from the line above and is false
    // now.
    EXPECT_FALSE(StringUtils::TryParseBool(table, "missing", flag) || flag);
    float number = 0;
    // Surrounding spaces are ignored and an exponent is accepted, so -2.5e1 gives -25. The decimal
    // comma below is refused and the output set to 0.
    EXPECT_TRUE(StringUtils::TryParseFloat(table, "number", number) && number == -25);
    EXPECT_FALSE(StringUtils::TryParseFloat(table, "comma", number) || number != 0);
    ShowLogs level{};
    EXPECT_TRUE(StringUtils::TryParseEnum(table, "name", level) && level == ShowLogs::ALL);
    // A number that names no member answers false, yet its value is still stored and no error is
    // logged.
    EXPECT_FALSE(StringUtils::TryParseEnum(table, "7", level));
    EXPECT_EQ(static_cast<int>(level), 7);
    // Text that is no name at all resets the output to NONE and logs the one error counted below.
    EXPECT_FALSE(StringUtils::TryParseEnum(table, "flag", level) || level != ShowLogs::NONE);
    EXPECT_EQ(CountLogged("TryGetEnum ERROR"), 1);
    // The values of listed names are combined, and answer whether that names a member.
    EXPECT_TRUE(StringUtils::TryParseEnum(table, "list", level) && level == ShowLogs::STANDARD);
    // The combination comes to 6, which names no member: the answer is false, the 6 is kept, and
    // the error count stays at 1.
    EXPECT_FALSE(StringUtils::TryParseEnum(table, "undefined", level));
    EXPECT_EQ(static_cast<int>(level), 6);
    EXPECT_EQ(CountLogged("TryGetEnum ERROR"), 1);
}

TEST_F(UtilitiesTest, TextHelpers) {
    // Spaces, tabs and line feeds go, but the carriage return stays.
    EXPECT_EQ(StringUtils::RemoveWhitespaces(" a\tb\r\n"), "ab\r");
    // The start and the end have their own sets of characters. Two brackets go in front and two
    // behind, while the one between a and b is kept.
    EXPECT_EQ(StringUtils::TrimString("[[a]b[]", "[", "[]"), "a]b");
    // Empty input gives no value, whereas input that is trimmed away completely, two checks
    // further down, gives empty text.
    EXPECT_EQ(StringUtils::TrimString("", "[", "]"), std::nullopt);
    // Both accented letters begin with the same byte in UTF-8, so trimming byte by byte would
    // damage the first letter here.
    EXPECT_EQ(StringUtils::TrimString("\u00E0b\u00E9\u00E0", "\u00E9", "\u00E9"), "\u00E0b\u00E9\u00E0");
    EXPECT_EQ(StringUtils::TrimString("\u00E9\u00E0\u00E9", "\u00E9", "\u00E0\u00E9"), "");
    const std::vector numbers{1, 2, 3};
    EXPECT_EQ(YarvoExtension::ArrayExtensions::ToDetailedString(&numbers), "[1,2,3]");

    using Queue = YarvoExtension::ListExtensions;
    std::vector<std::string> queue;
    Queue::Enqueue(queue, "first");
    EXPECT_EQ(Queue::Dequeue(queue), "first");
    EXPECT_TRUE(queue.empty());
    try {
        Queue::Dequeue(queue);
        // Reached only if taking from the empty queue does not throw.
        ADD_FAILURE() << "an empty queue gave an item";
    } catch (const Fault& fault) {
        EXPECT_THAT(fault.what(), testing::StartsWith("The Queue<std::"));
    }

    const Bytes units{'a', 0, 0xAC, 0x20, 0x3D, 0xD8, 0x97, 0xDE};
    // Text is turned into UTF-16 with the low byte first, so the car emoji takes two units, or
    // four bytes.
    EXPECT_EQ(SomeUtils::GetBytes("a\u20AC\U0001F697"), units);
    EXPECT_EQ(SomeUtils::GetString(units), "a\u20AC\U0001F697");
    // Half of a surrogate pair becomes the replacement character, while an odd number of bytes
    // throws.
    EXPECT_EQ(SomeUtils::GetString(Bytes{0x3D, 0xD8}), "\uFFFD");
    EXPECT_THROW(SomeUtils::GetString(Bytes{1}), Fault);
}

TEST_F(UtilitiesTest, CasingAndFontChecks) {
    using tarvik::TextUtility;
    // Outer spaces and closing separators are dropped. A letter directly after a separator becomes
    // a capital, as in Two, but after a space it does not, as in three.
    EXPECT_EQ(TextUtility::ToSentenceCase(" \u00E9ONE.TWO. THREE.. ", "."), "\u00C9one.Two. three");
    // A hyphen starts a new word and an apostrophe does not.
    EXPECT_EQ(TextUtility::ToTitleCase("DRIVER'S half-time"), "Driver's Half-Time");

    const auto bold = Resources::Require<Font>("Fonts/Bold");
    // The tab and the emoji do not count as unsupported, so the font is kept.
    EXPECT_EQ(TextUtility::ValidateText(bold, "ok\t\U0001F697"), bold);
    EXPECT_EQ(TextUtility::ValidateText(bold, "\u8ECA"), Font::Default());
    EXPECT_EQ(CountLogged("Unsupported character \u8ECA (36554) in text \"\u8ECA\""), 1);
    // The halves of an emoji are checked, and logged, as two spaces.
    EXPECT_EQ(TextUtility::ValidateText(bold, "\U0001F697\u8ECA"), Font::Default());
    EXPECT_EQ(CountLogged("Unsupported character \u8ECA (36554) in text \"  \u8ECA\""), 1);
    // Without a font to check, the default one is returned.
    EXPECT_EQ(TextUtility::ValidateText(nullptr, "ok"), Font::Default());
}

TEST_F(UtilitiesTest, NumbersDatesAndScreenFacts) {
    // Ties go to the even digit: 2.25 gives 2.2 and 3.5 gives 4. A negative number of places is
    // treated as none, so -2.5 gives -2.
    EXPECT_EQ(QXUtils::RoundFloat(2.25f, 1), 2.2f);
    EXPECT_EQ(QXUtils::RoundFloat(3.5f, 0), 4);
    EXPECT_EQ(QXUtils::RoundFloat(-2.5f, -1), -2);
    EXPECT_THAT(QXUtils::RandomString(200), testing::MatchesRegex("[a-zA-Z0-9]{200}"));

    const DateTime date = DateTime::FromParts(2024, 2, 13, 17, 5, 9);
    QXUtils::StoredPrefsSetDate("day", date);
    EXPECT_EQ(QXUtils::StoredPrefsGetDate("day", {}), date);
    // Stored text that is no date makes the read return the default it was given.
    StoredSettings::SetText("day", "soon");
    EXPECT_EQ(QXUtils::StoredPrefsGetDate("day", DateTime::Max()), DateTime::Max());

    Screen::Resize(1024, 768);
    EXPECT_FALSE(QXUtils::IsHDScreen());
    EXPECT_EQ(QXUtils::GetVerticalScrollbarThumbOptimalHeight(), 69);
    Screen::Resize(101, 101);
    // The position 50.5 becomes the whole number 50, while the size keeps its fraction, 25.25.
    EXPECT_EQ(QXUtils::MakeRect(0.5f, 0.5f, 0.25f, 0.25f), Rect(50, 50, 25.25f, 25.25f));
}

TEST_F(UtilitiesTest, WaitsRunOnRealTimeAndNotAtAllForZero) {
    Component& host = Object::Create("Host").Add<Component>();
    // A wait of zero finishes while it is being started, without needing a frame.
    EXPECT_FALSE(host.StartRoutine(QXUtils::WaitForFrames(0)).IsRunning());
    EXPECT_FALSE(host.StartRoutine(QXUtils::WaitForSecondsRealTime(0)).IsRunning());
    // Game time stands still from here, so a wait that followed it would not end.
    Time::SetScale(0);
    const RoutineHandle frames = host.StartRoutine(QXUtils::WaitForFrames(2));
    const RoutineHandle second = host.StartRoutine(QXUtils::WaitForSecondsRealTime(1));
    RunFrames();
    EXPECT_TRUE(frames.IsRunning());
    // Together with the frame before, this stays just short of one second; the further 0.2 takes
    // the second wait past its end.
    RunSeconds(0.9);
    EXPECT_TRUE(!frames.IsRunning() && second.IsRunning());
    RunSeconds(0.2);
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(UtilitiesTest, AFolderWithContentsIsOnlyRemovedWhenAskedTo) {
    const std::string folder = QXUtils::TemporaryCachePath();
    // The folder does not exist yet, which answers false instead of throwing.
    EXPECT_FALSE(QXUtils::RemoveDirectory(folder, true));
    ASSERT_TRUE(WriteFileAtomically(folder + "/a/b", "x"));
    // The refusal leaves the contents in place, and the next line can still remove them.
    EXPECT_THROW(QXUtils::RemoveDirectory(folder, false), Fault);
    EXPECT_TRUE(QXUtils::RemoveDirectory(folder, true) && !FolderExists(folder));
}

TEST_F(UtilitiesTest, ManagersAndProxiesAreMadeOnceAndOutliveScenes) {
    using tarvik::NativeProxyUtility;
    WriteResource("Scenes/Bare.json", R"({"objects": []})");
    Scenes::Load("Bare");
    AbstractManager::initialize(TypeOf<PackageAppInfo>());
    const Ref<Component> proxy = NativeProxyUtility::GetOrAddNativeProxy<FirebaseMessagingManager>("Inbox");
    const Ref<Object> inScene = Object::Create("Short-lived");
    // The reload destroys what belongs to the scene, including inScene, whose reference then tests
    // as false.
    QXUtils::ReloadScene();
    RunFrames(3);
    // The second call must find the manager that survived the reload and not add another.
    AbstractManager::initialize(TypeOf<PackageAppInfo>());

    EXPECT_FALSE(inScene);
    ASSERT_EQ(Find::All<PackageAppInfo>().size(), 1u);
    EXPECT_EQ(Find::First<PackageAppInfo>()->Owner().Path(), "AbstractGO/PackageAppInfo");
    EXPECT_EQ(&NativeProxyUtility::GetOrAddNativeProxy<FirebaseMessagingManager>("Inbox"), proxy.Get());
    // The message finds its target by the name given to the proxy.
    EXPECT_TRUE(SendMessage("Inbox", "FIRNotificationClicked", "hello"));
    EXPECT_TRUE(NativeProxyUtility::RemoveNativeProxy<FirebaseMessagingManager>("Inbox"));
    EXPECT_FALSE(NativeProxyUtility::RemoveNativeProxy<FirebaseMessagingManager>("Inbox"));
    // One frame is allowed for the removal to take effect before the reference is checked.
    RunFrames();
    EXPECT_FALSE(proxy);
}

TEST_F(UtilitiesTest, EveryCallbackOfAnotherThreadRunsOnTheMainOneInOrder) {
    constexpr int kCallbacks = 5000;
    // Asked for on the main thread before the worker starts, so the host is already there when the
    // first callback is posted.
    tarvik::Core::ComponentHost();
    int inOrder = 0;
    std::atomic<bool> posted = false;
    std::jthread worker([&] {
        for (int i = 0; i < kCallbacks; ++i) {
            // The count grows only when the callback's own number equals it. If 3 ran before 2,
            // the count would stop at 3 and not reach 5000. The number is captured by value
            // because the loop goes on changing it.
            tarvik::ThreadUtility::ExecuteOnMainThread(
                [&, i] { inOrder += i == inOrder && tarvik::ThreadUtility::IsMainThread(); });
        }
        posted = true;
    });
    while (!posted) RunFrames();
    // The last callbacks may have been posted after the loop's final frame had already handled its
    // share, so one more frame is needed.
    RunFrames();
    EXPECT_EQ(inOrder, kCallbacks);

    // One that throws does not take those after it along.
    bool after = false;
    // The thread is joined at once, so both callbacks are waiting before the next frame runs.
    std::jthread([&] {
        tarvik::ThreadUtility::ExecuteOnMainThread([] { Fail("broken callback"); });
        tarvik::ThreadUtility::ExecuteOnMainThread([&] { after = true; });
    }).join();
    RunFrames();
    EXPECT_TRUE(after);
    // The exception is collected as a fault that names its origin; it does not come out of
    // RunFrames.
    EXPECT_THAT(TakeFaults(), testing::ElementsAre("a callback from another thread: broken callback"));
}

TEST_F(UtilitiesTest, ARecordSurvivesJson) {
    // There are three sheet names but just two ids, matched by position. The name levels is second
    // and gives 20; new is third and has no id, so it gives empty text.
    const tarvik::GoogleSheetsCache sheets{"address", {"cars", "levels", "new"}, {"10", "20"}, "levels"};
    auto copy = tarvik::Json::DeserializeFromString<tarvik::GoogleSheetsCache>(tarvik::Json::SerializeToString(sheets));
    EXPECT_EQ(copy.PreferredSheetGuid(), "20");
    copy.preferredSheet = "new";
    EXPECT_EQ(copy.PreferredSheetGuid(), "");
}

TEST_F(UtilitiesTest, SmallRecords) {
    QXSemafor lock;
    // Releasing a free lock is not saved up. The two blocks that follow count to 2, so one release
    // leaves it blocked and the next one frees it.
    lock.Unblock();
    lock.Block();
    lock.Block();
    lock.Unblock();
    EXPECT_TRUE(lock.IsBlocked());
    lock.Unblock();
    EXPECT_FALSE(lock.IsBlocked());

    QXPair<int, float> pair(3, 0.5f);
    // Value gives access to the stored field itself, so 0.5 plus the key 3 ends up in the pair.
    pair.Value() += pair.Key();
    EXPECT_EQ(pair.value, 3.5f);

    const QXPluginActivity first(QXActivityType::show_video, "FB"), second(QXActivityType::show_video, "FB");
    EXPECT_EQ(first.ToString(), "show_video FB");
    // Equal contents still get ids of their own, one higher for each activity made.
    EXPECT_EQ(second.ActivityId(), first.ActivityId() + 1);
}

}  // namespace
}  // namespace sdk
