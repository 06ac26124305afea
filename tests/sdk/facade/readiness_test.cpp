#include "sdk/facade/quorix.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

using ReadinessTest = PhoneTest;

TEST_F(ReadinessTest, TheShippedConfigurationIsReadInOneFrame) {
    int readyCount = 0;
    Quorix::QuorixIsReadyEvent->Subscribe(this, [&] { ++readyCount; });
    Quorix::StartQuorix();
    EXPECT_FALSE(Quorix::IsQuorixReady());
    RunFrames(1);
    EXPECT_EQ(readyCount, 1);
    EXPECT_TRUE(Quorix::IsConfigDownloaded());
    EXPECT_FALSE(Quorix::IsInReview());
    EXPECT_TRUE(Quorix::IsFunctionalityEnable(QXFunctionality::videos));
    EXPECT_FALSE(Quorix::IsFunctionalityEnable(QXFunctionality::banners));
}

}  // namespace
}  // namespace sdk
