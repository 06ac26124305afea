/*
 * Checks that events from the ad layer, the house ads and the editor's dialogs reach the game
 * through the Quorix events, in the right order and number. Most tests raise an event at its
 * source, or click a drawn widget, and look at what a subscriber heard. Where there is no event to
 * hear, they count log lines. The fixtures set the editor option before Relaunch, then start the
 * SDK and look up its objects once it is ready.
 */
#include "platform/debug_gui/debug_gui.h"
#include "platform/input/input_feed.h"
#include "platform/render/screen.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/qx_banners_mechanism.h"
#include "sdk/ads/qx_free_points_earning.h"
#include "sdk/ads/yarvo_ads_provider.h"
#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/crosspromo/qx_ios_application_info.h"
#include "sdk/facade/editor/editor_quorix.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

/// The editor's house banner at the bottom of the screen, with the SDK ready.
class BannerRelays : public PhoneTest {
protected:
    // Each test begins with the banner on screen. The configuration and the editor option come
    // before Relaunch because the new launch reads them, and the mechanism is looked up only after
    // readiness.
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
    // One entry is added for each event, so the expected single true says both that the reward was
    // passed on once and that the banner was already back by then.
    std::vector<bool> bannerAtReward;
    Quorix::VideoWatchedWithSuccessEvent->Subscribe(this,
                                                    [&](int) { bannerAtReward.push_back(banners->IsBannerShowed()); });
    Find::First<QXFreePointsEarning>()->VideoWatchedWithSuccessEvent.Raise(25);
    EXPECT_THAT(bannerAtReward, testing::ElementsAre(true));
}

TEST_F(BannerRelays, TheFirstHouseAdTakesTheBannerDownUnlessItIsAVideo) {
    const Ref<ICrossPromo> crossPromo = ICrossPromo::Find();
    ASSERT_TRUE(crossPromo);
    // A try made before this point would be put off until the house ads have started, and the
    // check right after the event would come too early.
    ASSERT_TRUE(RunUntil([&] { return crossPromo->IsAfterInitialization(); }));
    for (const auto& [isVideo, bannerStays] : {std::pair{"TRUE", true}, std::pair{"FALSE", false}}) {
        SCOPED_TRACE(isVideo);
        StoredSettings::SetText("QX_CP_START_IS_VIDEO", isVideo);
        // After the video round the banner is still up, so it is only shown again if it has gone.
        if (!banners->IsBannerShowed()) Quorix::ShowBanner();
        ASSERT_TRUE(RunUntil([this] { return banners->IsBannerShowed(); }));
        RemoteConfig::Instance().TryShowFirstCPEvent.Raise();
        // No frame runs between the event and this check, so the banner has to react within the
        // event itself.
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
    // The log may already hold such lines, so only the difference counts.
    const int before = CountLogged("QXCrossPromoMechanism InitFirstAd");
    RemoteConfig::Instance().TryShowFirstCPEvent.Raise();
    RemoteConfig::Instance().TryShowFirstCPEvent.Raise();
    ASSERT_TRUE(RunUntil([&] { return crossPromo->IsAfterInitialization(); }));
    RunFrames(2);
    // The two early tries are neither lost nor merged: each leads to a start of its own.
    EXPECT_EQ(CountLogged("QXCrossPromoMechanism InitFirstAd") - before, 2);
}

using EditorPlatform = PhoneTest;

TEST_F(EditorPlatform, BothThePauseAndTheResumeRunTheReturnAndEveryHouseBannerEndReachesTheGame) {
    options.editor = true;
    Relaunch();
    Quorix::StartQuorix();
    ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
    int returns = 0;
    Quorix::BackFromBackgroundEvent->Subscribe(this, [&] { ++returns; });
    Engine::SetPaused(true);
    RunFrames(1);
    // In the editor the pause already counts as a return, and the resume below adds the second.
    EXPECT_EQ(returns, 1);
    Engine::SetPaused(false);
    RunFrames(1);
    EXPECT_EQ(returns, 2);

    int ends = 0;
    Quorix::EndOfAdEvent->Subscribe(this, [&] { ++ends; });
    // Inactive objects are included, so the provider is found whether or not it is switched on at
    // the moment.
    const Ref<Object> network = Find::Named("RMProvider", Include::Inactive);
    ASSERT_TRUE(network);
    network->Get<YarvoAdsProvider>()->OnEndOfAd();  // a banner that the mediation did not put up
    RunFrames(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(FirstHouseAd, TheHandlerForTheInstalledAppsTriesTheFirstHouseAdOnceAndLetsGo) {
    Quorix::StartQuorix();
    const Ref<ICrossPromo> crossPromo = ICrossPromo::Find();
    ASSERT_TRUE(crossPromo);
    ASSERT_TRUE(RunUntil([&] { return crossPromo->IsAfterInitialization(); }));
    // Gives tries left over from the launch time to finish before the log lines are counted.
    RunFrames(2);
    KVLogger::EnableDebug();
    const int before = CountLogged("QXCrossPromoMechanism InitFirstAd");
    const Ref<PlatformQuorix> manager = PlatformQuorix::Instance();
    ASSERT_TRUE(manager);
    QXIOSApplicationInfo::RegisteredAppsUpdatedEvent->Subscribe(
        manager.Get(), &PlatformQuorix::ShowFirstCrossPromoWhenApplicationInfoIsReady);
    QXIOSApplicationInfo::RegisteredAppsUpdatedEvent->Raise();
    // The handler unsubscribes itself when it first runs, so this second event finds nobody and
    // the count stays at 1.
    QXIOSApplicationInfo::RegisteredAppsUpdatedEvent->Raise();
    EXPECT_EQ(CountLogged("QXCrossPromoMechanism InitFirstAd") - before, 1);
}

/// The editor's own dialogs, drawn in the middle half of the screen.
class EditorDialogs : public PhoneTest {
protected:
    void SetUp() override {
        options.editor = true;
        Relaunch();
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        editor = Find::First<EditorQuorix>();
        ASSERT_TRUE(editor);
    }
    void Click(std::string_view widget) {
        RunFrames(2);
        // Two frames have just run, so a dialog opened right before the click has been drawn. A
        // widget that is not there makes value() throw and fails the test.
        const Vector2 center = DebugGui::FindWidget(widget).value().Center();
        // Widgets measure y from the top and the mouse from the bottom: on a screen 1000 high, a
        // centre at 300 is reached at 700.
        InputFeed::MoveMouse({center.x, Screen::Size().y - center.y});
        RunFrames(2);
        // Press and release fall in different frames, so that the interface sees the button go
        // down and then up.
        InputFeed::SetKey(Key::MouseLeft, true);
        RunFrames();
        InputFeed::SetKey(Key::MouseLeft, false);
        RunFrames(2);
    }

    Ref<EditorQuorix> editor;
};

TEST_F(EditorDialogs, ThreeButtonsShareTheRowAndThePressedOneIsHeard) {
    std::vector<std::string> heard;
    Quorix::PopupButtonClickEvent->Subscribe(this, [&](const std::string& button) { heard.push_back(button); });
    editor->ShowNativePopup("Garage", "Paint the car?", {"Red", "Blue", "Keep"});
    RunFrames(2);
    const float w = Screen::Size().x;
    const float h = Screen::Size().y;
    const char* buttons[] = {"Red", "Blue", "Keep"};
    // The row starts at 0.3 of the width and is 0.4 wide. Three buttons get about 0.133 each and
    // start at 0.3, 0.433 and 0.567.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(buttons[i]);
        const Rect place = DebugGui::FindWidget(buttons[i]).value();
        EXPECT_NEAR(place.x, (0.4f / 3 * i + 0.3f) * w, 1);
        EXPECT_NEAR(place.y, 0.5f * h, 1);
        EXPECT_NEAR(place.width, 0.4f / 3 * w, 1);
        EXPECT_NEAR(place.height, 0.1f * h, 1);
    }
    Click("Blue");
    EXPECT_THAT(heard, testing::ElementsAre("Blue"));
    // One press closes the popup, so the other buttons have gone too.
    EXPECT_FALSE(DebugGui::FindWidget("Red"));
}

TEST_F(EditorDialogs, APromptOfTwoFieldsAnswersBothEditedTextsAndCancelAnswersNone) {
    std::vector<std::string> heard;
    Quorix::PromptWithTwoFieldFinishedEvent->Subscribe(
        this, [&](const std::string& first, const std::string& second) { heard.push_back(first + "|" + second); });
    Quorix::PromptCancelledEvent->Subscribe(this, [&] { heard.push_back("cancelled"); });
    editor->ShowNativePrompt("Driver", "Your name", {"Kai", "Lund"});
    RunFrames(2);
    const float w = Screen::Size().x;
    EXPECT_NEAR(DebugGui::FindWidget("OK").value().x, 0.3f * w, 1);
    EXPECT_NEAR(DebugGui::FindWidget("CANCEL").value().x, 0.52f * w, 1);
    // A field is found by the text it holds. The click puts the cursor into the second one, and
    // typing "berg" turns "Lund" into "Lundberg" while "Kai" stays as it was.
    Click("Lund");
    InputFeed::Type("berg");
    Click("OK");
    editor->ShowNativePrompt("Driver", "Your name", {"Kai"});
    Click("CANCEL");
    // The cancelled prompt adds only its own entry, with no texts from its field.
    EXPECT_THAT(heard, testing::ElementsAre("Kai|Lundberg", "cancelled"));
}

}  // namespace
}  // namespace sdk
