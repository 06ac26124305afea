#include "platform/services/local_notifications.h"
#include "platform/services/service.h"
#include "sdk/facade/notification_with_quotes.h"
#include "sdk/facade/quorix.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

class Notifications : public PhoneTest {
protected:
    void SetUp() override {
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
    }
    static std::vector<LocalNotification> OnTheDevice() { return Service<ILocalNotifications>::Get().Scheduled(); }
};

TEST_F(Notifications, ABurstIsScheduledOnceWithDistinctIdsAfterPauseAndQuit) {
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

    Engine::SetPaused(true);
    RunFrames(1);
    engine->Shutdown();
    const std::vector<LocalNotification> scheduled = OnTheDevice();
    ASSERT_EQ(scheduled.size(), 3u);
    std::set<int> ids;
    for (const LocalNotification& each : scheduled) {
        EXPECT_GE(each.id, 0);
        ids.insert(each.id);
    }
    EXPECT_EQ(ids.size(), 3u);
}

TEST(NotificationDays, RangesAndListsOfDayNames) {
    using enum DayOfWeek;
    using Days = std::vector<DayOfWeek>;
    EXPECT_EQ(NotificationWithQuotes::SetDays("mon-fri"), (Days{Monday, Tuesday, Wednesday, Thursday, Friday}));
    EXPECT_EQ(NotificationWithQuotes::SetDays("sat-sun"), (Days{Saturday, Sunday}));
    EXPECT_EQ(NotificationWithQuotes::SetDays("mon-sun").back(), Sunday);
    EXPECT_EQ(NotificationWithQuotes::SetDays("mon;;fri;xyz;mon"), (Days{Monday, Friday, Monday}));
    EXPECT_EQ(NotificationWithQuotes::SetDays("Mon"), Days{}) << "names are lower case";
}

}  // namespace
}  // namespace sdk
