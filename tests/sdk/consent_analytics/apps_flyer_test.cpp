/*
 * Checks what the AppsFlyer provider reports, and how often, by reading the calls recorded on the
 * simulated phone. Events logged before a provider exists wait, and Make starts the tracking that
 * lets them out. From then on the static reporting methods send rich events, and some of them also
 * raise events inside the app. Events() reads and clears the record, so tests also call it just to
 * drop what the preparation sent. Reports that may go out only once are checked by asking twice.
 */
#include <gmock/gmock.h>

#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/apps_flyer_provider.h"
#include "sdk/facade/android/android_sharing_provider.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/social/facebook_provider.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

using testing::ElementsAre;

/// The provider alone, with the event service switched off, so that tracking starts with it.
class AppsFlyerTest : public PhoneTest {
protected:
    void SetUp() override {
        constexpr const char* kLocal = "Quorix/AndroidParams/androidLocalParameters";
        std::string local = Resources::LoadText(kLocal).value();
        // The search for the value starts at the key, so the TRUE that belongs to
        // EXPONEA_TURNED_ON is replaced and not the first one in the document.
        local.replace(local.find("<string>TRUE</string>", local.find("EXPONEA_TURNED_ON")), 22,
                      "<string>FALSE</string>");
        WriteResource(std::string(kLocal) + ".xml", local);
        // The resource is changed first and the app relaunched after, so that the new run reads
        // the edited parameter.
        Relaunch();
    }

    AppsFlyerProvider& Make(bool consent = true) {
        AppsFlyerProvider& provider = Object::Create("AppsFlyer").Add<AppsFlyerProvider>();
        // Consent is set before Initialize, because tracking starts there and has to know the
        // answer already.
        provider.SetConsent(consent);
        provider.Initialize(nullptr, {"com.korvane.kalderdrive", "dev-key"});
        return provider;
    }
    /// The rich events since the last look, as "name key=value…".
    static std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const desktop::PhoneCall& call : ThePhone().CallsTo("TrackRichEvent", "AppsFlyer")) {
            events.push_back(Join(call.args, " "));
        }
        // Forgets the calls to every service, not just the events returned, so read any other call
        // a test needs before calling this.
        ThePhone().ForgetCalls();
        return events;
    }
    static void FirstStartDaysAgo(double days) {
        // Moves the stored date instead of the clock: 2.5 days puts the first start 216000 seconds
        // back.
        QXUtils::StoredPrefsSetDate("QX_FirstStartDate", platform::Calendar::Now().AddSeconds(-days * 86400));
    }
};

TEST_F(AppsFlyerTest, EventsBeforeTrackingWaitInOrderAndReturnsAreReportedOncePerBucket) {
    // With no provider yet, LogEvent keeps the event for later. A plain string is sent under
    // af_value, while a map keeps its own keys.
    AppsFlyerProvider::LogEvent("first", "1");
    AppsFlyerProvider::LogEvent("second", std::optional(AppsFlyerProvider::Values{{"k", "v"}}));
    EXPECT_FALSE(AppsFlyerProvider::TryTrackEventOncePerUser("early")) << "dropped before tracking";
    Make();
    EXPECT_EQ(StoredSettings::GetInt("QXAF_FirstStart"), 1);
    EXPECT_THAT(Events(), ElementsAre("first af_value=1", "second k=v")) << "no return on the first start";

    struct Case {
        double days;
        std::vector<std::string> events;
    };
    // The order of the cases matters: 2.6 days is silent only because 2.5 has already used up the
    // bucket for days 2 to 3. Day 5 opens the next bucket, and 800 days yields no event.
    for (const Case& c : {Case{2.5, {"QX_AF_user_return_day_2_3"}}, Case{2.6, {}},
                          Case{5, {"QX_AF_user_return_day_4_7"}}, Case{800, {}}}) {
        FirstStartDaysAgo(c.days);
        AppsFlyerProvider::StartTrackLaunch();
        EXPECT_EQ(Events(), c.events) << c.days << " days";
    }
}

TEST_F(AppsFlyerTest, TheTenthVideoIsAMilestoneAndTheEleventhOnlyACount) {
    Make();
    std::vector<std::pair<int, QXAdType>> milestones;
    AppsFlyerProvider::AdsWachedEvent->Subscribe(
        this, [&](int count, QXAdType type) { milestones.emplace_back(count, type); });
    // Nine views bring the count just short of the milestone, and the Events() call below drops
    // their reports.
    for (int i = 0; i < 9; ++i) AppsFlyerProvider::TrackWatchedAds(QXAdType::video);
    Events();
    AppsFlyerProvider::TrackWatchedAds(QXAdType::video);
    AppsFlyerProvider::TrackWatchedAds(QXAdType::video);
    // A different ad type: it adds neither a rich event nor a milestone, and it leaves the video
    // count alone.
    AppsFlyerProvider::TrackWatchedAds(QXAdType::interactive_icon);
    EXPECT_THAT(Events(),
                ElementsAre("af_number_of_video af_video_ads=10", "QX_AF_af_number_of_video_ads10 af_video_ads=10",
                            "af_number_of_video af_video_ads=11"));
    EXPECT_THAT(milestones, ElementsAre(std::pair{10, QXAdType::video}));
}

TEST_F(AppsFlyerTest, APurchaseReportsThePayingUserAndTheFastPaymentDayOnce) {
    Make();
    // 30 hours are 1.25 days, which counts as the second day and gives the suffix _2 below. The
    // 30.0 keeps the division from being cut to 1.
    FirstStartDaysAgo(30.0 / 24);
    Events();
    AppsFlyerProvider::TrackPurchaseEvent("gems", "1.99", 1, "EUR");
    AppsFlyerProvider::TrackPurchaseEvent("gems", "1.99", 1, "EUR");
    const std::vector<std::string> events = Events();
    // Two purchases give four events: each reports itself, and only the first adds the paying user
    // and the fast payment. The size is asserted because the lines below index into the list.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_THAT(events[0], testing::HasSubstr("af_purchase af_content_id=gems"));
    EXPECT_EQ(events[1], "QX_AF_paying_user");
    EXPECT_EQ(events[2], "QX_AF_user_fast_payment_2");
    EXPECT_THAT(events[3], testing::StartsWith("af_purchase"));
}

TEST_F(AppsFlyerTest, AnAccountConnectionSaysWhetherThePlayerIsLoggedInToTheSocialNetwork) {
    FacebookProvider& facebook = Object::Create("FacebookProvider").Add<FacebookProvider>();
    facebook.Initialize(nullptr, {"simulated-facebook-app"});
    ASSERT_TRUE(RunUntil(&FacebookProvider::IsInitialized));
    Make();
    int connected = 0;
    AppsFlyerProvider::FBAccountConnectedEvent->Subscribe(this, [&](bool) { ++connected; });
    Events();
    AppsFlyerProvider::TrackFacebookAccountConnect();
    EXPECT_THAT(Events(), ElementsAre("af_fb_connected af_fb=False"));
    // The report goes out either way, with af_fb=False here, but the in-app event is raised only
    // for a player who is logged in.
    EXPECT_EQ(connected, 0);

    facebook.FacebookLogin();
    // Login goes through a card on the simulated phone. Front() can be null until the card opens,
    // hence the check before its title is read.
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Log in with Facebook"; }));
    ASSERT_TRUE(ThePhone().Press("Continue as Kalder Driver"));
    ASSERT_TRUE(RunUntil([&] { return facebook.IsFacebookLoggedIn(); }));
    Events();
    AppsFlyerProvider::TrackFacebookAccountConnect();
    EXPECT_THAT(Events(), ElementsAre("af_fb_connected af_fb=True"));
    EXPECT_EQ(connected, 1);
}

TEST_F(AppsFlyerTest, ConsentSwitchesDeviceTrackingAndConversionDataReachesListeners) {
    std::vector<std::string> conversion;
    // Subscribed before the provider is made, so that conversion data cannot arrive ahead of the
    // listener.
    AppsFlyerProvider::ReceivedConversionDataEvent->Subscribe(
        this, [&](const std::string& status, const std::string& source, const std::string& campaign) {
            conversion = {status, source, campaign};
        });
    AppsFlyerProvider& provider = Make(false);
    // The argument is the inverse of the consent: no consent means that tracking is disabled,
    // hence "True".
    EXPECT_EQ(ThePhone().CallsTo("SetDeviceTrackingDisabled", "AppsFlyer").back().args[0], "True");
    AppsFlyerProvider::LogEvent("level_won", "3");
    EXPECT_THAT(Events(), testing::IsEmpty()) << "nothing leaves without consent";
    provider.ChangeConsent(true);
    EXPECT_EQ(ThePhone().CallsTo("SetDeviceTrackingDisabled", "AppsFlyer").back().args[0], "False");
    ASSERT_TRUE(RunUntil(&AppsFlyerProvider::DidReciveConversionData));
    // "no key campaign" is what a listener gets when the data has no campaign. Before any data has
    // come, a lookup answers "NO DATA" instead.
    EXPECT_THAT(conversion, ElementsAre("Organic", "organic", "no key campaign"));
    EXPECT_EQ(AppsFlyerProvider::GetValueFromRecivedConversionData("media_source"), "organic");
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

TEST_F(AppsFlyerTest, TheSmallReportsCarryTheirValuesAndTheOnceOnesStayOnce) {
    EXPECT_EQ(AppsFlyerProvider::GetValueFromRecivedConversionData("campaign"), "NO DATA");
    // Asked too early, this must neither be sent later nor use up its single report: the rating
    // event still appears after Make.
    AppsFlyerProvider::TrackRate();
    Make();
    Events();
    std::vector<int> levels;
    AppsFlyerProvider::LevelReachedEvent->Subscribe(this, [&](int level) { levels.push_back(level); });
    // Level 5 is in the list, so it adds a report that is sent once and raises LevelReachedEvent
    // once, while the plain af_level_reached repeats. Level 6 is not listed and gives the plain
    // event alone.
    const std::vector<int> tracked{5};
    for (int i = 0; i < 2; ++i) {
        AppsFlyerProvider::TrackLevelReached(5, &tracked);
        AppsFlyerProvider::TrackTutorial(true, "intro");
        AppsFlyerProvider::TrackRate();
    }
    AppsFlyerProvider::TrackLevelReached(6, &tracked);
    AppsFlyerProvider::TrackShowIapInGame();
    AppsFlyerProvider::TrackJoinToClan("Drifters");
    AppsFlyerProvider::TrackSubscriptionEvent("vip", "4.99", "EUR", true);
    const std::string appId = Quorix::GetLocalParameter("appId");
    EXPECT_THAT(Events(), ElementsAre("af_level_reached af_level=5", "QX_AF_af_level_5reached af_level=5",
                                      "QX_AF_af_tutorial_completion af_content_id=intro af_success=True",
                                      "QX_AF_af_rate af_content_id=" + appId +
                                          " af_content_type=app af_max_rating_value=5 af_rating_value=5",
                                      "af_level_reached af_level=5", "af_level_reached af_level=6",
                                      "af_show_iap_view af_show_iap=true", "af_clan_join af_join=Drifters",
                                      "af_subscribe af_content_id=vip af_currency=EUR af_revenue=4.99 renewal=true"));
    EXPECT_THAT(levels, ElementsAre(5));
}

TEST_F(AppsFlyerTest, ASharePanelIsReportedOncePerInstallWhateverItsForm) {
    Make();
    Events();
    AndroidSharingProvider& sharing = Object::Create("Sharing").Add<AndroidSharingProvider>();
    sharing.OpenSharePanel(StringList{"Beat ", "my lap"}, "Kalder");
    EXPECT_THAT(Events(), ElementsAre(testing::StartsWith("QX_AF_af_share af_description=Sharing app")));
    // The other overload takes one string instead of a list, but shares the same once-only mark,
    // so nothing more is sent.
    sharing.OpenSharePanel("Beat my lap", nullptr, "Kalder");
    EXPECT_THAT(Events(), testing::IsEmpty());
}

}  // namespace
}  // namespace sdk
