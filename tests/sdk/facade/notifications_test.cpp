/*
 * Checks what the phone's notification service holds while the app is away, and how lists of day
 * names are read. The fixture starts the SDK and waits until it is ready. The tests then pause and
 * resume the engine, running a frame after each switch so that it can take effect. Results are
 * read back from the ILocalNotifications service, not from anything the SDK remembers. The day
 * name test needs no phone and calls the parser directly.
 */
#include "platform/services/local_notifications.h"
#include "platform/services/service.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/notification_with_quotes.h"
#include "sdk/facade/quorix.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

class Notifications : public PhoneTest {
protected:
    // A failed assertion here keeps the test body from running, so the tests may take readiness
    // for granted.
    void SetUp() override {
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
    }
    static std::vector<LocalNotification> OnTheDevice() { return Service<ILocalNotifications>::Get().Scheduled(); }
};

TEST_F(Notifications, ABurstIsScheduledOnceWithDistinctIdsAfterPauseAndQuit) {
    // The three calls follow one another with almost the same fire time, so ids made from the time
    // alone could collide.
    for (const char* message : {"Your car is washed", "A new race is open", "Come back for the bonus"}) {
        Quorix::ScheduleGameNotification(message, Calendar::Now() + TimeSpan::FromHours(2));
    }
    EXPECT_THAT(OnTheDevice(), testing::IsEmpty()) << "only while the app is away";

    Engine::SetPaused(true);
    RunFrames(1);
    ASSERT_EQ(OnTheDevice().size(), 3u);
    Engine::SetPaused(false);
    RunFrames(1);
    EXPECT_THAT(OnTheDevice(), testing::IsEmpty());

    // The second pause must hand over the same three messages again: they survive the resume, and
    // neither it nor the shutdown adds a second set, which would make six.
    Engine::SetPaused(true);
    RunFrames(1);
    engine->Shutdown();
    const std::vector<LocalNotification> scheduled = OnTheDevice();
    ASSERT_EQ(scheduled.size(), 3u);
    // A set drops duplicates, so its size equals the number of messages only if no two ids match.
    std::set<int> ids;
    for (const LocalNotification& each : scheduled) {
        EXPECT_GE(each.id, 0);
        ids.insert(each.id);
    }
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(Notifications, AReminderTooFarAwayToScheduleIsNotStoredAndTheOthersStillFireHoursAfterThePause) {
    // Fire dates count in hours: 2 becomes 2 * 3600 * 1000 = 7,200,000 ms, while 1e12 is more than
    // a hundred million years. The file is written before Relaunch so that the new launch reads
    // it.
    WriteResource("Bundled/configs/config.xml",
                  "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                  "<QX_CONSENT_OFF>TRUE</QX_CONSENT_OFF><QX_LOCAL_NOTIFICATIONS_COUNT>2</QX_LOCAL_NOTIFICATIONS_COUNT>"
                  "<QX_LOCAL_NOTIFICATION_BODY_1>Far</QX_LOCAL_NOTIFICATION_BODY_1>"
                  "<QX_LOCAL_NOTIFICATION_FIREDATE_1>1e12</QX_LOCAL_NOTIFICATION_FIREDATE_1>"
                  "<QX_LOCAL_NOTIFICATION_BODY_2>Near</QX_LOCAL_NOTIFICATION_BODY_2>"
                  "<QX_LOCAL_NOTIFICATION_FIREDATE_2>2</QX_LOCAL_NOTIFICATION_FIREDATE_2></config>");
    Relaunch();
    Quorix::StartQuorix();
    ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
    EXPECT_FALSE(StoredSettings::Has("QX_LOCAL_NOTIFICATION_FIREDATE_1"));
    EXPECT_EQ(StoredSettings::GetFloat("QX_LOCAL_NOTIFICATION_FIREDATE_2"), 2);
    Engine::SetPaused(true);
    RunFrames(1);
    const std::vector<LocalNotification> scheduled = OnTheDevice();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].title, "Near");
    EXPECT_EQ(scheduled[0].delayMs, 2 * 3600 * 1000);
    // Dropping the far reminder has to happen quietly, without a reported fault.
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST(NotificationDays, RangesAndListsOfDayNames) {
    using enum DayOfWeek;
    using Days = std::vector<DayOfWeek>;
    // A range includes both of its ends, and the week runs from Monday to Sunday.
    EXPECT_EQ(NotificationWithQuotes::SetDays("mon-fri"), (Days{Monday, Tuesday, Wednesday, Thursday, Friday}));
    EXPECT_EQ(NotificationWithQuotes::SetDays("sat-sun"), (Days{Saturday, Sunday}));
    EXPECT_EQ(NotificationWithQuotes::SetDays("mon-sun").back(), Sunday);
    // Of the five pieces, the empty one and the unknown "xyz" are skipped. Order and repeats are
    // kept, so Monday comes twice.
    EXPECT_EQ(NotificationWithQuotes::SetDays("mon;;fri;xyz;mon"), (Days{Monday, Friday, Monday}));
    EXPECT_EQ(NotificationWithQuotes::SetDays("Mon"), Days{}) << "names are lower case";
}

}  // namespace
}  // namespace sdk
