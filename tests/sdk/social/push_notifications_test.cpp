#include "sdk/social/push_notifications.h"

#include <gmock/gmock.h>

#include "platform/storage/stored_settings.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

using Push = std::tuple<std::string, std::string, std::string>;

class Pushes : public PhoneTest {
protected:
    PushNotificationsAmazon& Start() {
        PushNotificationsAmazon& bridge = Object::Create("PushListener").Add<PushNotificationsAmazon>();
        PushNotificationsAmazon::ReceivePushWithParamsEvent->Subscribe(
            this, [this](const std::string& text, const std::string& data, const std::string& type) {
                received.emplace_back(text, data, type);
            });
        RunFrames(3);
        return bridge;
    }

    std::vector<Push> received;
};

TEST_F(Pushes, AFirstStartRegistersAndAFailedRegistrationKeepsTheNextStartFromIt) {
    std::string token;
    PushNotificationsAmazon::OnRegisteredForPushNotificationsEvent->Subscribe(
        this, [&](const std::string& value) { token = value; });
    PushNotificationsAmazon& bridge = Start();
    EXPECT_TRUE(bridge.IsRegistered());
    EXPECT_EQ(token, "simulated-push-token");
    EXPECT_EQ(StoredSettings::GetInt("QX_REGISTER_FOR_PUSH_NOTIFICATIONS"), 1);
    EXPECT_EQ(CountLogged("REGISTERED FOR PUSH NOTIFICATIONS! "), 2) << "an SDK line and an engine line";
    EXPECT_EQ(CountLogged("simulated-push-token"), 0) << "the device's address for pushes stays out of the log";

    bridge.onFailedToRegisteredForPushNotifications("no network");
    Relaunch();
    Start();
    EXPECT_FALSE(ThePhone().CallsTo("registerForPushNotifications", "Pushes").size());
}

TEST_F(Pushes, APushGivesItsTitleTheMarkedPiecesInOrderAndItsType) {
    Start();
    ThePhone().PostMessage("PushListener", "onStartPushNotificationsReceived",
                           R"({"title":"Race tonight","O":"x\\y","type":"t1","P":"p1","C":"c1", "end":1})");
    ThePhone().PostMessage("PushListener", "onPushNotificationsReceived", R"({"title":"","t":"yamp","P":"p"})");
    ThePhone().PostMessage("PushListener", "onPushNotificationsReceived",
                           R"({"title":"Clan","t":"yamp","type":"last"})");
    RunFrames(3);
    EXPECT_THAT(received,
                testing::ElementsAre(Push{"Race tonight", R"("P":"p1","C":"c1","O":"xy","type":"t1")", "PW_START"},
                                     Push{"Clan", "", "YAMP_NORMAL"}));
    EXPECT_EQ(ThePhone().CallsTo("clearLocalNotifications", "Pushes").size(), 3u)
        << "also after a push without a title";
}

TEST_F(Pushes, TheLibrarysSettingsAndLocalNotificationsReachIt) {
    PushNotificationsAmazon& bridge = Start();
    bridge.scheduleLocalNotification("Your car is repaired", 3600);
    bridge.scheduleLocalNotification("Race tonight", 60, R"({"race":"7"})");
    bridge.sendLocation(48.2, 16.37);
    bridge.setEnableLED(true);
    const auto scheduled = ThePhone().CallsTo("scheduleLocalNotification", "Pushes");
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_THAT(scheduled[0].args, testing::ElementsAre("Your car is repaired", "3600", ""));
    EXPECT_THAT(scheduled[1].args, testing::ElementsAre("Race tonight", "60", R"({"race":"7"})"));
    EXPECT_THAT(ThePhone().CallsTo("sendLocation", "Pushes")[0].args, testing::ElementsAre("48.2", "16.37"));
    EXPECT_THAT(ThePhone().CallsTo("setEnableLED", "Pushes")[0].args, testing::ElementsAre("True"));
}

/// The iOS bridge, made by its provider, hearing the native side's messages.
TEST_F(Pushes, TheIosBridgeReadsTheAlertAndTheUserInfoAndItsProviderPassesThemOn) {
    IOSPushProvider& provider = Object::Create("IOSPushProvider").Add<IOSPushProvider>();
    provider.Initialize(nullptr, {});
    std::vector<std::string> locals;
    provider.ReceivePushWithParamsEvent.Subscribe(
        this, [this](const std::string& text, const std::string& data, const std::string& type) {
            received.emplace_back(text, data, type);
        });
    provider.ReceivedLocalNotifEvent.Subscribe(
        this, [&](const std::string& state, const std::optional<ValueMap>& info) {
            locals.push_back(state + (info ? fmt::format(" {}", info->size()) : " none"));
        });
    ThePhone().PostMessage("PushNotificationsIOS", "onStartPushNotificationsReceived",
                           R"({"aps":{"alert":"Race tonight"},"u":{"P":"p1"},"t":"yamp"})");
    ThePhone().PostMessage("PushNotificationsIOS", "onPushNotificationsReceived", R"({"aps":{"alert":""}})");
    ThePhone().PostMessage("PushNotificationsIOS", "onPushNotificationsReceived", R"({"aps":{"alert":"Clan"}})");
    for (const char* info : {"", R"({"race":"7","lap":2})", "[1,2]", "not json"})
        ThePhone().PostMessage("PushNotificationsIOS", "onPauseLocalNotificationsReceived", info);
    RunFrames(3);
    EXPECT_THAT(received,
                testing::ElementsAre(Push{"Race tonight", R"("P":"p1")", "YAMP_START"}, Push{"Clan", "", "PW_NORMAL"}));
    EXPECT_THAT(locals, testing::ElementsAre("BACKGROUND 0", "BACKGROUND 2", "BACKGROUND none", "BACKGROUND none"));
}

}  // namespace
}  // namespace sdk
