/*
 * Checks the icon row in two ways. The geometry tests call static functions with plain numbers and
 * need no engine, while the last test puts the component on an object and follows one show and
 * hide through its return values, its icons and its hide event.
 */
#include "sdk/ads/interactive_icons_provider.h"

#include <gmock/gmock.h>

#include "tests/support/engine_test.h"

namespace sdk {
namespace {

using Place = InteractiveIconsProvider::Place;

std::vector<int> Xs(const std::vector<Place>& row) {
    std::vector<int> xs;
    for (const Place& place : row) xs.push_back(place.x);
    return xs;
}

TEST(InteractiveIconsRow, PlacesFollowTheScreensShorterSideAndTheBannersPosition) {
    struct Case {
        BannerPosition position;
        int width, height;
        std::vector<int> xs;
        int y;
    };
    // At 1080x1920 icon centres are 188 apart and the edge margin is half of that, 94. So
    // bottom_left starts at 94, bottom_right ends at 1080 - 94 = 986, and the up row lies at 1920
    // - 94 = 1826. Both up positions are centred on the width, whatever their side.
    const Case cases[] = {
        {BannerPosition::bottom_center, 1080, 1920, {164, 352, 540, 728, 916}, 94},
        {BannerPosition::bottom_left, 1080, 1920, {94, 282, 470, 658, 846}, 94},
        {BannerPosition::bottom_right, 1080, 1920, {234, 422, 610, 798, 986}, 94},
        {BannerPosition::up_right, 1080, 1920, {164, 352, 540, 728, 916}, 1826},
        {BannerPosition::up_left, 1920, 1080, {584, 772, 960, 1148, 1336}, 986},
        {BannerPosition::bottom_center, 800, 480, {212, 306, 400, 494, 588}, 47},
    };
    for (const Case& c : cases) {
        const std::vector<Place> row = InteractiveIconsProvider::RowFor(c.position, c.width, c.height);
        EXPECT_EQ(Xs(row), c.xs) << c.width << "x" << c.height << " " << static_cast<int>(c.position);
        for (const Place& place : row) EXPECT_EQ(place.y, c.y);
    }
    EXPECT_EQ(InteractiveIconsProvider::RowFor(BannerPosition::bottom_left, 1500, 1000).size(), 10u);
    EXPECT_EQ(InteractiveIconsProvider::RowFor(BannerPosition::bottom_left, 1501, 900).size(), 4u);
    EXPECT_EQ(InteractiveIconsProvider::GeometryFor(1501, 900).iconSize, 180);
}

using InteractiveIconsProviderTest = EngineTest;

TEST_F(InteractiveIconsProviderTest, OnlyAShownRowIsReleasedAndItsHideIsRaisedInsideTheCall) {
    auto& provider = Object::Create("II").Add<InteractiveIconsProvider>();
    int hidden = 0;
    provider.BannerHideEvent.Subscribe(&provider, [&] { ++hidden; });
    EXPECT_TRUE(provider.HideBanner());
    EXPECT_EQ(hidden, 0) << "nothing was shown";
    // Both calls must return false for this to pass, so the short circuit never skips the second
    // one.
    EXPECT_FALSE(provider.ShowAd("") || provider.ShowMoreGames(""));
    EXPECT_TRUE(provider.ShowBanner(BannerPosition::bottom_center));
    EXPECT_TRUE(provider.IsBannerShowed());
    EXPECT_FALSE(provider.Icons().empty());
    EXPECT_TRUE(provider.HideBanner());
    // No frame is run after HideBanner, so an event put off to the next frame would still count 0
    // here.
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(provider.IsBannerShowed());
    EXPECT_TRUE(provider.Icons().empty());
}

}  // namespace
}  // namespace sdk
