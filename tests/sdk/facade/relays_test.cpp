#include "platform/storage/stored_settings.h"
#include "sdk/ads/qx_banners_mechanism.h"
#include "sdk/ads/qx_free_points_earning.h"
#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

/// The editor's house banner at the bottom of the screen, with the SDK ready.
class BannerRelays : public PhoneTest {
protected:
    void SetUp() override {
        WriteResource("Bundled/configs/config.xml",
                      "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                      "<QX_CONSENT_OFF>TRUE</QX_CONSENT_OFF><ENABLE_BANNERS>TRUE</ENABLE_BANNERS>"
                      "<BANNER_SEQUENCE>YM</BANNER_SEQUENCE></config>");
        options.editor = true;
        Relaunch();
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        banners = Find::First<QXBannersMechanism>();
        ASSERT_TRUE(banners);
        Quorix::ShowBanner();
        ASSERT_TRUE(RunUntil([this] { return banners->IsBannerShowed(); }));
    }

    Ref<QXBannersMechanism> banners;
};

TEST_F(BannerRelays, TheBannerIsBackBeforeTheGameHearsOfTheReward) {
    banners->HideBannerIfShowed();  // As a rewarded video does when it starts.
    ASSERT_FALSE(banners->IsBannerShowed());
    std::vector<bool> bannerAtReward;
    Quorix::VideoWatchedWithSuccessEvent->Subscribe(this,
                                                    [&](int) { bannerAtReward.push_back(banners->IsBannerShowed()); });
    Find::First<QXFreePointsEarning>()->VideoWatchedWithSuccessEvent.Raise(25);
    EXPECT_THAT(bannerAtReward, testing::ElementsAre(true));
}

TEST_F(BannerRelays, TheFirstHouseAdTakesTheBannerDownUnlessItIsAVideo) {
    const Ref<ICrossPromo> crossPromo = ICrossPromo::Find();
    ASSERT_TRUE(crossPromo);
    ASSERT_TRUE(RunUntil([&] { return crossPromo->IsAfterInitialization(); }));
    for (const auto& [isVideo, bannerStays] : {std::pair{"TRUE", true}, std::pair{"FALSE", false}}) {
        SCOPED_TRACE(isVideo);
        StoredSettings::SetText("QX_CP_START_IS_VIDEO", isVideo);
        if (!banners->IsBannerShowed()) Quorix::ShowBanner();
        ASSERT_TRUE(RunUntil([this] { return banners->IsBannerShowed(); }));
        RemoteConfig::Instance().TryShowFirstCPEvent.Raise();
        EXPECT_EQ(banners->IsBannerShowed(), bannerStays);
    }
}

using FirstHouseAd = PhoneTest;

TEST_F(FirstHouseAd, EachTryBeforeTheHouseAdsHaveStartedAsksOnceTheyHave) {
    Quorix::StartQuorix();
    const Ref<ICrossPromo> crossPromo = ICrossPromo::Find();
    ASSERT_TRUE(crossPromo);
    ASSERT_FALSE(crossPromo->IsAfterInitialization());
    KVLogger::EnableDebug();
    const int before = CountLogged("QXCrossPromoMechanism InitFirstAd");
    RemoteConfig::Instance().TryShowFirstCPEvent.Raise();
    RemoteConfig::Instance().TryShowFirstCPEvent.Raise();
    ASSERT_TRUE(RunUntil([&] { return crossPromo->IsAfterInitialization(); }));
    RunFrames(2);
    EXPECT_EQ(CountLogged("QXCrossPromoMechanism InitFirstAd") - before, 2);
}

}  // namespace
}  // namespace sdk
