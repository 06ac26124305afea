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

}  // namespace
}  // namespace sdk
