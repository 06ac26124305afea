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
};

}  // namespace platform
