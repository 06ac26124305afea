/*
 * Runs requests through the empty provider and counts its events on both sides of a single frame:
 * calls return their result at once, while the end and hide events arrive only with that frame. A
 * second test, which needs no engine, parses one string of app and scheme pairs.
 */
#include "sdk/ads/empty_ad_provider.h"

#include "sdk/ads/app_discovery.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

using EmptyProvider = platform::EngineTest;

TEST_F(EmptyProvider, EachRequestEndsWithTheFrameItCameIn) {
    EmptyAdProvider& empty = Object::Create("EmptyAdProvider").Add<EmptyAdProvider>();
    empty.Initialize({});
    int ends = 0, hides = 0, failures = 0;
    empty.EndOfAdEvent.Subscribe(this, [&] { ++ends; });
    empty.BannerHideEvent.Subscribe(this, [&] { ++hides; });
    empty.AdFailEvent.Subscribe(this, [&] { ++failures; });
    empty.BannerIsNotShownEvent.Subscribe(this, [&] { ++failures; });

    EXPECT_TRUE(empty.ShowAd("DEFAULT"));
    EXPECT_TRUE(empty.ShowAd("save"));
    EXPECT_FALSE(empty.ShowMoreGames("DEFAULT"));
    EXPECT_TRUE(empty.IsInterstitialCached());
    EXPECT_EQ(ends, 0);
    RunFrames(1);
    // One end for each accepted ShowAd; the refused ShowMoreGames adds none.
    EXPECT_EQ(ends, 2);

    EXPECT_TRUE(empty.ShowBanner(BannerPosition::up_left, Vector2{320, 50}, true));
    EXPECT_TRUE(empty.IsBannerShowed());
    EXPECT_TRUE(empty.HideBanner());
    EXPECT_FALSE(empty.IsBannerShowed());
    EXPECT_EQ(hides, 0);
    RunFrames(1);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(failures, 0);
}

TEST(SchemeTable, OnlyPairsCountAndTheFirstOfAnAppWins) {
    const auto schemes = WhitelistMechanism::ReadSchemeTable(
        "com.a.one,one://\ncom.a.two,two://,extra\ncom.a.three\n\ncom.a.one,again://\r\ncom.a.four,four://\r\n,,");
    EXPECT_EQ(schemes.GetOr("com.a.one"), "one://");
    EXPECT_EQ(schemes.GetOr("com.a.four"), "four://") << "no carriage return in a scheme";
    EXPECT_FALSE(schemes.contains("com.a.two"));
    EXPECT_FALSE(schemes.contains("com.a.three"));
    EXPECT_EQ(schemes.size(), 2u);
}

}  // namespace
}  // namespace sdk
