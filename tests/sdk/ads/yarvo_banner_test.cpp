/*
 * Drives the shared house banner both through the ad providers that use it and directly through
 * its own members. A provider is made first wherever a test needs YarvoBanner::Instance(), because
 * the tests dereference that pointer. Requests then go in through a provider, through simulated
 * pointer input or straight to the banner, and the outcome is read from its flags, event counts,
 * scene transforms and logged lines. One banner serves several providers, so what one of them
 * shows is visible through the same object to the others. Input and fades advance only while
 * RunFrames or RunSeconds runs.
 */
#include "platform/input/input_feed.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/sprites/sprite.h"
#include "sdk/ads/yarvo_ads_provider.h"
#include "sdk/ads/yarvo_banner_gui.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

/// Two house providers over the one banner, as the editor makes them for two networks.
class HouseBanners : public platform::EngineTest {
protected:
    // The tag is all that tells two providers apart here: an object named "RMProvider" comes out
    // with ProviderName RM, which the first test checks.
    static YarvoAdsProvider& MakeProvider(const std::string& tag) {
        YarvoAdsProvider& provider = Object::Create(tag + "Provider").Add<YarvoAdsProvider>();
        provider.Initialize(nullptr, {});
        return provider;
    }
    /// Presses and releases the pointer over a part of the banner.
    void Tap(std::string_view part) {
        // The banner, its camera and the named part are dereferenced unchecked, so a provider must
        // have been made before and the part must exist under the banner.
        YarvoBanner& banner = *YarvoBanner::Instance();
        const Camera& camera = *banner.Owner().GetInChildren<Camera>();
        // Going through the banner's own camera puts the pointer where the part is drawn, whatever
        // the screen size.
        const Vector3 at = camera.WorldToScreenPoint(banner.Owner().FindDescendant(part)->Position());
        InputFeed::MoveMouse({at.x, at.y});
        InputFeed::SetKey(Key::MouseLeft, true);
        // The button stays down for two frames, so a banner that counted frames instead of presses
        // would report two ends. The release gets a frame of its own, so that the next tap starts
        // with the button up.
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
    // Both providers listen to the same banner, yet only the one whose ShowAd opened it may count:
    // 1 for rm, 0 for cb.
    EXPECT_EQ(rmEnds, 1);
    EXPECT_EQ(cbEnds, 0);

    // A tap on the banner itself closes it too; a held pointer counts once.
    ASSERT_TRUE(cb.ShowAd("DEFAULT"));
    RunFrames(1);
    Tap("Title");
    EXPECT_FALSE(YarvoBanner::Instance()->IsFullScreenShown());
    EXPECT_EQ(rmEnds, 1);
    // The second round reverses the roles. An rmEnds of 2 here would mean that rm still held its
    // claim from the earlier show.
    EXPECT_EQ(cbEnds, 1);
}

TEST_F(HouseBanners, TheSmallBannerTakesThePlaceOfItsPositionAndHidesAfterTheFullScreenBanner) {
    YarvoAdsProvider& ym = MakeProvider("YM");
    YarvoBanner& banner = *YarvoBanner::Instance();
    const Object& anchor = *banner.Owner().FindDescendant("YarvoSmallBannerTopLeftPoint");
    // Setting the size on the banner itself makes the expected fractions independent of the test's
    // real screen.
    banner.actWidth = 768;
    banner.actHeight = 1024;
    // No local configuration: portrait, and the default device type has the wide banner.
    struct Case {
        BannerPosition position;
        float top;
    };
    // At the bottom the top edge is 1024 - 90 = 934, so y is -934/1024, about -0.912: offsets are
    // fractions of the screen and run negative downwards. The left edge of 20 centres the banner,
    // as (768 - 728) / 2 = 20.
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
    // ShowAd has already taken the small banner away, yet HideBanner still answers true, and the
    // two calls together raise the hide event just once.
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
    // Both orientations are covered. 1920x1080 expects the same type as 1024x768, so IPAD2 is also
    // the answer for a size other than its own.
    for (const Case& c : {Case{480, 320, IPHONE3GS}, Case{640, 960, IPHONE4}, Case{1024, 768, IPAD2},
                          Case{1536, 2048, IPAD3}, Case{1920, 1080, IPAD2}}) {
        // The resize comes before the banner is added, because the type is read straight after Add
        // with no frame in between.
        Screen::Resize(c.width, c.height);
        Object& object = Object::Create("Banner");
        EXPECT_EQ(object.Add<YarvoBanner>().actDeviceType, c.type) << c.width << "x" << c.height;
        // Destroyed at once, so the next case does not start beside the banner of this one.
        object.DestroyNow();
    }
}

TEST_F(HouseBanners, TheTestSequenceShowsTheFullScreenBannerForItsLinksAndStartsAgainAfterItsLastStep) {
    MakeProvider("YM");
    YarvoBanner& banner = *YarvoBanner::Instance();
    // Each character becomes one step: a digit gives its value and anything else gives -1, as the
    // "a" does here.
    EXPECT_EQ(YarvoBanner::SeqReader("12a9"), (std::vector<int>{1, 2, -1, 9}));
    banner.mainMenuSeqString = banner.moreScreenSeqString = YarvoBannerGUI::kTestSequence;
    banner.backgroundSeqString = "";
    // Has to follow the assignments above, since SeqAction walks the parsed lists and not the
    // strings.
    banner.UpdateSequences();
    const auto shows = [&](YarvoBanner::SEQ_TYPE kind) {
        // Closing first makes the answer belong to this step alone; a banner left open by the step
        // before would also read as shown.
        banner.CloseButtonClicked();
        banner.SeqAction(kind);
        return banner.IsFullScreenShown();
    };
    const std::string sequence = YarvoBannerGUI::kTestSequence;
    // The bound is <= on purpose: the last pass has i equal to the length, wraps to step 0 and so
    // proves the restart. Both kinds are asked in every pass and must keep separate positions to
    // stay in step.
    for (size_t i = 0; i <= sequence.size(); ++i) {
        const char step = sequence[i % sequence.size()];
        const bool link = step == '1' || step == '4';
        EXPECT_EQ(shows(YarvoBanner::SEQ_TYPE::MAIN_MENU), link) << "step " << i;
        // On the more-games screen a link only logs; the full-screen banner is still shown for 1.
        EXPECT_EQ(shows(YarvoBanner::SEQ_TYPE::MORE_SCREEN), step == '1') << "step " << i;
    }
    // These counts add up both screens and the wrapped step, so they depend on the contents of
    // kTestSequence.
    EXPECT_EQ(CountLogged("!!!\tRevMob fullScreen"), 4);
    EXPECT_EQ(CountLogged("!!!\tRevMob popUp"), 4);
    EXPECT_EQ(CountLogged("Yarvo ShowPopUp"), 4);
    EXPECT_EQ(CountLogged("!!!\tRevMob AdLink"), 8);
    EXPECT_FALSE(shows(YarvoBanner::SEQ_TYPE::BACKGROUND)) << "an empty sequence does nothing";

    // Written straight into the parsed list, past the string. 7 falls to the default branch, which
    // logs its own line and still shows the banner.
    banner.mainMenuSeq = {7};
    EXPECT_TRUE(shows(YarvoBanner::SEQ_TYPE::MAIN_MENU));
    EXPECT_EQ(CountLogged("!!!\tDefault: RevMob AdLink"), 1);
}

TEST_F(HouseBanners, TheSmallBannerOfTheDeviceTableSitsAtTheBottomOfItsScreen) {
    MakeProvider("YM");
    YarvoBanner& banner = *YarvoBanner::Instance();
    const Object& anchor = *banner.Owner().FindDescendant("YarvoSmallBannerTopLeftPoint");
    using enum YarvoBanner::DeviceType;
    struct Case {
        YarvoBanner::DeviceType type;
        bool landscape;
        float left, top, width, height;
    };
    for (const Case& c : {Case{IPAD3, true, 20, 350, 728, 90}, Case{IPAD2, false, 20, 934, 728, 90},
                          Case{IPHONE4, true, 80, 270, 320, 50}, Case{IPHONE3GS, false, 0, 430, 320, 50}}) {
        banner.actDeviceType = c.type;
        banner.landscapeOrientation = c.landscape;
        // Runs after the type and orientation are set and before actWidth and actHeight are read
        // as divisors below. The banner of the case before is still up, so ShowSmallBanner must
        // also move one that is already shown.
        banner.SetScreenSize();
        banner.ShowSmallBanner();
        EXPECT_TRUE(banner.IsSmallBannerShown());
        EXPECT_FLOAT_EQ(anchor.LocalPosition().x, c.left / banner.actWidth);
        EXPECT_FLOAT_EQ(anchor.LocalPosition().y, -c.top / banner.actHeight);
        EXPECT_FLOAT_EQ(anchor.LocalScale().x, c.width / banner.actWidth);
        EXPECT_FLOAT_EQ(anchor.LocalScale().y, c.height / banner.actHeight);
    }
}

TEST_F(HouseBanners, TheLightsDimToNearlyHalfAndComeBackToClear) {
    MakeProvider("YM");
    YarvoBanner& banner = *YarvoBanner::Instance();
    const Sprite& lights = *banner.Owner().FindDescendant("Lights")->Get<Sprite>();
    banner.LightsOff();
    RunSeconds(2);
    EXPECT_GE(lights.color.a, 0.4f);
    EXPECT_LT(lights.color.a, 0.47f);
    EXPECT_EQ(lights.color.r, 0);
    const float dimmed = lights.color.a;
    RunSeconds(1);
    // Exact equality is meant: once the fade has stopped, nothing may write the alpha again.
    EXPECT_EQ(lights.color.a, dimmed) << "the fade stops once it is dim enough";
    banner.LightsOn();
    RunSeconds(2);
    // Also exact, so the fade back has to land on zero and not merely come close.
    EXPECT_EQ(lights.color.a, 0);
}

TEST_F(HouseBanners, TheButtonsStackDownTheLeftEdgeAndGrowOnALargeScreen) {
    Screen::Resize(800, 600);
    // The step from button to button is the height plus 10: 5 + 1 * 50 = 55 here, and 5 + 4 * 90 =
    // 365 for the doubled size below. The larger buttons appear although the screen height drops
    // from 600 to 540, so height alone does not choose them.
    EXPECT_EQ(YarvoBannerGUI::ButtonRect(1), Rect(5, 55, 160, 40));
    Screen::Resize(960, 540);
    EXPECT_EQ(YarvoBannerGUI::ButtonRect(4), Rect(5, 365, 320, 80));
}

TEST_F(HouseBanners, AClickOnTheHouseBannerIsReportedAsYM) {
    YarvoAdsProvider& rm = MakeProvider("RM");
    std::string clicked;
    rm.ClickOnBannerEvent.Subscribe(this, [&](const std::string& provider) { clicked = provider; });
    rm.OnClickOnBanner();
    // The provider was made as RM, but the click event carries the fixed name YM.
    EXPECT_EQ(clicked, "YM");
}

}  // namespace
}  // namespace sdk
