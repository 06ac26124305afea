#include "platform/input/input_feed.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "sdk/ads/yarvo_ads_provider.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

/// Two house providers over the one banner, as the editor makes them for two networks.
class HouseBanners : public platform::EngineTest {
protected:
    static YarvoAdsProvider& MakeProvider(const std::string& tag) {
        YarvoAdsProvider& provider = Object::Create(tag + "Provider").Add<YarvoAdsProvider>();
        provider.Initialize(nullptr, {});
        return provider;
    }
    /// Presses and releases the pointer over a part of the banner.
    void Tap(std::string_view part) {
        YarvoBanner& banner = *YarvoBanner::Instance();
        const Camera& camera = *banner.Owner().GetInChildren<Camera>();
        const Vector3 at = camera.WorldToScreenPoint(banner.Owner().FindDescendant(part)->Position());
        InputFeed::MoveMouse({at.x, at.y});
        InputFeed::SetKey(Key::MouseLeft, true);
        RunFrames(2);
        InputFeed::SetKey(Key::MouseLeft, false);
        RunFrames(1);
    }
};

TEST_F(HouseBanners, OnlyTheProviderThatShowedTheFullScreenBannerReportsItsEnd) {
    YarvoAdsProvider& rm = MakeProvider("RM");
    YarvoAdsProvider& cb = MakeProvider("CB");
    ASSERT_TRUE(YarvoBanner::Instance());
    EXPECT_EQ(rm.ProviderName, YarvoBanner::InterestitialProvider::RM);
    int rmEnds = 0, cbEnds = 0;
    rm.EndOfAdEvent.Subscribe(this, [&] { ++rmEnds; });
    cb.EndOfAdEvent.Subscribe(this, [&] { ++cbEnds; });

    ASSERT_TRUE(rm.ShowAd("DEFAULT"));
    RunFrames(1);
    EXPECT_TRUE(YarvoBanner::Instance()->IsFullScreenShown());
    EXPECT_TRUE(rm.IsAdShowed());
    Tap("YarvoCloseButton");
    EXPECT_FALSE(YarvoBanner::Instance()->IsFullScreenShown());
    // Its camera would stand in front of the other overlays' touches.
    EXPECT_FALSE(YarvoBanner::Instance()->Owner().GetInChildren<Camera>()->IsEnabled());
    EXPECT_EQ(rmEnds, 1);
    EXPECT_EQ(cbEnds, 0);

    // A tap on the banner itself closes it too; a held pointer counts once.
    ASSERT_TRUE(cb.ShowAd("DEFAULT"));
    RunFrames(1);
    Tap("Title");
    EXPECT_FALSE(YarvoBanner::Instance()->IsFullScreenShown());
    EXPECT_EQ(rmEnds, 1);
    EXPECT_EQ(cbEnds, 1);
}

TEST_F(HouseBanners, TheSmallBannerTakesThePlaceOfItsPositionAndHidesAfterTheFullScreenBanner) {
    YarvoAdsProvider& ym = MakeProvider("YM");
    YarvoBanner& banner = *YarvoBanner::Instance();
    const Object& anchor = *banner.Owner().FindDescendant("YarvoSmallBannerTopLeftPoint");
    banner.actWidth = 768;
    banner.actHeight = 1024;
    // No local configuration: portrait, and the default device type has the wide banner.
    struct Case {
        BannerPosition position;
        float top;
    };
    for (const Case& c : {Case{BannerPosition::bottom_center, 934}, Case{BannerPosition::up_center, 0}}) {
        ASSERT_TRUE(ym.ShowBanner(c.position));
        EXPECT_TRUE(banner.IsSmallBannerShown());
        EXPECT_FLOAT_EQ(anchor.LocalPosition().x, 20.0f / 768);
        EXPECT_FLOAT_EQ(anchor.LocalPosition().y, -c.top / 1024);
        EXPECT_FLOAT_EQ(anchor.LocalScale().x, 728.0f / 768);
        EXPECT_FLOAT_EQ(anchor.LocalScale().y, 90.0f / 1024);
    }
    int hides = 0;
    ym.BannerHideEvent.Subscribe(this, [&] { ++hides; });
    ym.ShowAd("DEFAULT");
    EXPECT_FALSE(banner.IsSmallBannerShown()) << "never both at once";
    EXPECT_TRUE(ym.HideBanner());
    EXPECT_FALSE(banner.IsFullScreenShown());
    EXPECT_EQ(hides, 1);
}

TEST_F(HouseBanners, TheScreenSizeDecidesTheDeviceType) {
    using enum YarvoBanner::DeviceType;
    struct Case {
        int width, height;
        YarvoBanner::DeviceType type;
    };
    for (const Case& c : {Case{480, 320, IPHONE3GS}, Case{640, 960, IPHONE4}, Case{1024, 768, IPAD2},
                          Case{1536, 2048, IPAD3}, Case{1920, 1080, IPAD2}}) {
        Screen::Resize(c.width, c.height);
        Object& object = Object::Create("Banner");
        EXPECT_EQ(object.Add<YarvoBanner>().actDeviceType, c.type) << c.width << "x" << c.height;
        object.DestroyNow();
    }
}

}  // namespace
}  // namespace sdk
