#include "platform/core/digest.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/crosspromo/qx_ios_application_info.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

/// The registry of the maker's installed apps, against the development server, with the player's consent.
class InstalledApps : public PhoneTest {
protected:
    InstalledApps() : server(options.dataFolder) {
        options.server = server.Url();
        Relaunch();
    }

    /// A new run of the app: the SDK is started, and then the registry.
    QXIOSApplicationInfo& Launch(const std::string& serverUrl, bool adTracking = true) {
        Relaunch();
        Device::Facts().adTrackingEnabled = adTracking;
        Quorix::StartQuorix();
        EXPECT_TRUE(RunUntil([] {
            const Ref<ConsentManager> consents = ConsentManager::Instance();
            return Quorix::IsQuorixReady() && consents && consents->ConsentsReady();
        }));
        EXPECT_TRUE(ConsentManager::Instance()->HasAnalyticsConsent());
        KVLogger::EnableDebug();
        updates = 0;
        QXIOSApplicationInfo::RegisteredAppsUpdatedEvent->Subscribe(this, [this] { ++updates; });
        QXIOSApplicationInfo& registry = Object::Create("QXIOSApplicationInfo").Add<QXIOSApplicationInfo>();
        registry.Initialize(nullptr, serverUrl);
        return registry;
    }
    size_t Sent(std::string_view path) const { return server.Requests(path).size(); }

    tools::DevServer server;
    int updates = 0;
};

TEST_F(InstalledApps, TheFirstRunRegistersAndLaterRunsReadAndEveryReadEndsTheWait) {
    Launch(server.Url());
    const std::string own = Quorix::GetLocalParameter("appId");
    ASSERT_TRUE(RunUntil([&] { return Sent("/cpdev/register") == 1; }));
    RunSeconds(1);
    EXPECT_EQ(Sent("/cpdev/read"), 0u) << "registering reads nothing";
    EXPECT_FALSE(QXIOSApplicationInfo::RegisteredAppsUpdated());
    EXPECT_TRUE(QXIOSApplicationInfo::IsInitialized());
    EXPECT_TRUE(QXIOSApplicationInfo::AppIsInstalled(own));

    server.Set("installedApps", "com.korvane.rally");
    Launch(server.Url());
    EXPECT_EQ(Sent("/cpdev/register"), 1u);
    ASSERT_TRUE(RunUntil([&] { return updates == 1; }));
    EXPECT_TRUE(QXIOSApplicationInfo::RegisteredAppsUpdated());
    EXPECT_TRUE(QXIOSApplicationInfo::AppIsInstalled("com.korvane.rally"));
    EXPECT_TRUE(QXIOSApplicationInfo::AppIsInstalled(own));
    EXPECT_FALSE(QXIOSApplicationInfo::AppIsInstalled("com.korvane.derby"));
    EXPECT_GE(CountLogged(")))RESPONSE IS: "), 1);

    // A refusal keeps what was known, and still ends the wait.
    server.Serve("/cpdev/read", R"({"Ss": false})");
    QXIOSApplicationInfo::UpdateRegisteredApps();
    EXPECT_FALSE(QXIOSApplicationInfo::RegisteredAppsUpdated());
    ASSERT_TRUE(RunUntil([&] { return updates == 2; }));
    EXPECT_TRUE(QXIOSApplicationInfo::RegisteredAppsUpdated());
    EXPECT_TRUE(QXIOSApplicationInfo::AppIsInstalled("com.korvane.rally"));
}

// The device id is a digest of the advertising id, which is that id in another form: with limit-ad-tracking on it
// stays on the phone.
TEST_F(InstalledApps, TheDeviceIdIsMadeOfTheAdvertisingIdOnlyWhileThePhoneAllowsAdTracking) {
    const std::string digest = platform::Md5Hex(Device::Facts().advertisingId);
    for (const bool tracking : {false, true}) {
        SCOPED_TRACE(tracking ? "ad tracking allowed" : "ad tracking limited");
        StoredSettings::RemoveAll();
        const size_t before = Sent("/cpdev/register");
        Launch(server.Url(), tracking);
        ASSERT_TRUE(RunUntil([&] { return Sent("/cpdev/register") == before + 1; }));
        EXPECT_EQ(server.Requests("/cpdev/register").back().fields["D"], tracking ? digest : "NO_CONSENT");
    }
}

TEST_F(InstalledApps, WithoutAServerNothingIsSentAndTheWaitEndsWithoutTheEvent) {
    StoredSettings::SetInt(QXIOSApplicationInfo::wasRegisteredPref, 1);
    Launch("");
    RunSeconds(1);
    EXPECT_EQ(Sent("/cpdev/"), 0u);
    EXPECT_TRUE(QXIOSApplicationInfo::RegisteredAppsUpdated());
    EXPECT_EQ(updates, 0);
    EXPECT_GE(CountLogged("Set 'app_info_server' in plist to be able to detect installed apps"), 1);
}

}  // namespace
}  // namespace sdk
