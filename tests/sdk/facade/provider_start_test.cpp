/*
 * Checks in which order provider rows get their turns when a start row is listed twice. The
 * fixture writes the rows and the timing, relaunches so that they are read, and waits for
 * readiness. Providers are then watched by their row tag in the manager.
 */
#include "sdk/ads/provider_contracts.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

/// A service that only needs to be started.
class QuietService : public Component, public IProvider {
public:
    void Initialize(Ref<Object>, const StringList&) override {}
};
REGISTER(QuietService, Component) {}

/// The SDK with a start row and a waiting row, two seconds apart.
class ProviderStarts : public PhoneTest {
protected:
    void SetUp() override {
        WriteResource("Quorix/common/qx_android_providers_data.txt",
                      "List<QXProvider>\nS1,Start,QuietService,on_start,utility,0,0,0\n"
                      "W1,Waiting,QuietService,on_idle,utility,0,0,0\n");
        WriteResource("Bundled/configs/config.xml",
                      "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                      "<QX_PROVIDER_INIT_FPS>1</QX_PROVIDER_INIT_FPS><QX_PROVIDER_INIT_TIME>2</QX_PROVIDER_INIT_TIME>"
                      "<QX_CONSENT_OFF>TRUE</QX_CONSENT_OFF></config>");
        Relaunch();
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
    }
    static bool IsRunning(const std::string& tag) {
        return QXProvidersManager::Instance()->GetProviders().contains(tag);
    }
};

TEST_F(ProviderStarts, AStartRowListedAgainByALaterConfigurationSpendsASlotOfItsOwn) {
    // Readiness alone does not start the row; the call to QuorixIsStarted sets it going.
    ASSERT_FALSE(IsRunning("S1"));
    QXProvidersManager::Instance()->QuorixIsStarted();
    ASSERT_TRUE(RunUntil([] { return IsRunning("S1"); }));
    // With S1 running at 0 s, its second turn falls at 2 s and W1 follows at about 4 s. W1 is
    // therefore still absent after 3 s, and appears within the next 5.
    RunSeconds(3);
    EXPECT_FALSE(IsRunning("W1")) << "the second turn of the start row comes first";
    EXPECT_TRUE(RunUntil([] { return IsRunning("W1"); }, 5));
}

}  // namespace
}  // namespace sdk
