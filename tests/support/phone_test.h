#pragma once

#include "platform/desktop/phone/phone.h"
#include "platform/services/device.h"
#include "tests/support/engine_test.h"

namespace platform {

/// An `EngineTest` on the simulated phone.
class PhoneTest : public EngineTest {
public:
    PhoneTest() { desktop::InstallPhone(); }

    /// Also installs the phone again. The device's facts are back at their defaults.
    void Relaunch() {
        EngineTest::Relaunch();
        desktop::InstallPhone();
    }

    static desktop::Phone& ThePhone() { return desktop::Phone::Instance(); }

    /// The device's bundled configuration for a start with interstitials on and no consent asked, the provider
    /// table's lines and the test's own settings added.
    void WriteInterstitialStart(const std::string& providerLines, const std::string& settings) {
        WriteResource("Quorix/common/qx_android_providers_data.txt", "List<QXProvider>\n" + providerLines);
        WriteResource("Bundled/configs/config.xml",
                      "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                      "<QX_PROVIDER_INIT_FPS>1</QX_PROVIDER_INIT_FPS><QX_PROVIDER_INIT_TIME>0</QX_PROVIDER_INIT_TIME>"
                      "<QX_CONSENT_OFF>TRUE</QX_CONSENT_OFF><ENABLE_INTERESTITIALS>TRUE</ENABLE_INTERESTITIALS>"
                      "<QX_SAVE_CP>FALSE</QX_SAVE_CP>" +
                          settings + "</config>");
    }
};

}  // namespace platform
