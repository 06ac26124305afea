/*
 * Drives the Facebook part of the SDK against a simulated network SDK and a local development
 * server, and checks what the game hears of it. Start serves a configuration, relaunches the
 * phone, hooks up the events and waits for the provider; the helpers then press buttons on the
 * simulated screens. Outcomes gather as words in one list, so a test can check their order and
 * their number. The calls recorded by the phone show what actually reached the network SDK. A test
 * has to call Start before it touches the provider.
 */
#include "platform/desktop/phone/facebook.h"

#include <gmock/gmock.h>

#include "platform/core/digest.h"
#include "platform/core/files.h"
#include "platform/render/texture.h"
#include "sdk/consent_analytics/apps_flyer_provider.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/service_settings.h"
#include "sdk/social/facebook_provider.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

using platform::desktop::SimulatedFacebook;

// The button label carries the name of the simulated account, the same name the graph requests
// below answer with.
constexpr const char* kContinue = "Continue as Kalder Driver";

/// The provider that the platform manager starts, on the phone's social network SDK, with the development server's
/// screenshot upload.
class Facebook : public PhoneTest {
protected:
    // The options belong to the base class and so exist before the server, which is built from
    // their data folder. Setting the address here has it in place before Start relaunches.
    Facebook() : server(options.dataFolder) { options.server = server.Url(); }

    /// `prepare` runs on the fresh phone before the SDK starts.
    void Start(const std::string& parameters = "", const std::function<void()>& prepare = {}) {
        // The fallback still holds a closing tag. Without one, find would give npos and the insert
        // below would throw.
        std::string config =
            ReadFile(options.dataFolder / "DevServer/configs/config.xml").value_or("<config></config>");
        // The extra parameters land just before the closing tag: an empty document given <A>1</A>
        // becomes <config><A>1</A></config>. Empty parameters leave the text as it was.
        config.insert(config.find("</config>"), parameters);
        server.Serve("/configs/config.xml", config);
        Relaunch();
        if (prepare) prepare();
        // Subscribed before StartQuorix, so that events raised while the SDK starts are counted
        // too. A second Start in the same test subscribes again after its relaunch, and the
        // counters still go up by one per start.
        FacebookProvider::FacebookIsReady->Subscribe(this, [this] { ++readies; });
        Quorix::FacebookIsInitializedEvent->Subscribe(this, [this] { ++initialised; });
        // Each outcome adds one word to the shared list. A test can thus see a wrong order, a
        // double event or an event of the wrong kind in a single comparison.
        Quorix::FacebookLoginCompletedWithResultEvent->Subscribe(this,
                                                                 [this](const auto&) { events.push_back("login"); });
        Quorix::FacebookLoginFailEvent->Subscribe(this, [this] { events.push_back("login failed"); });
        Quorix::FacebookShareCompletedEvent->Subscribe(this, [this] { events.push_back("shared"); });
        Quorix::FacebookShareFailEvent->Subscribe(this, [this] { events.push_back("share failed"); });
        Quorix::FacebookInviteCompletedEvent->Subscribe(this, [this] { events.push_back("invited"); });
        Quorix::FacebookInviteFailEvent->Subscribe(this, [this] { events.push_back("invite failed"); });
        Quorix::FacebookAppRequestFailEvent->Subscribe(this, [this] { events.push_back("request failed"); });
        Quorix::StartQuorix();
        // A failed ASSERT returns from Start only, and the calling test runs on with its next
        // line.
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        ASSERT_TRUE(RunUntil([] { return Find::First<FacebookProvider>() != nullptr; }));
        // This event belongs to the provider object, unlike the shared ones above, so it can be
        // subscribed to only once the provider has been found.
        Provider().FalseBackFromBackgroundEvent.Subscribe(this, [this] { ++screensLeft; });
        RunSeconds(1);
    }

    // Dereferences without a check, so it is for use after Start has waited for the provider.
    static FacebookProvider& Provider() { return *Find::First<FacebookProvider>(); }
    static SimulatedFacebook& Sdk() { return SimulatedFacebook::Instance(); }
    static size_t CallsTo(std::string_view method) { return ThePhone().CallsTo(method, "Facebook").size(); }
    // Gives the arguments of the newest recorded call as a copy. At least one such call must have
    // been made, since back() on an empty list is undefined.
    static std::vector<std::string> LastCall(std::string_view method) {
        return ThePhone().CallsTo(method, "Facebook").back().args;
    }
    /// Waits for one of the SDK's screens and presses a button of it.
    void Press(std::string_view title, std::string_view button) {
        // Front may be null while no screen is open, hence the test before its title is read. The
        // wait also covers screens that open only after a login or an upload.
        ASSERT_TRUE(RunUntil([title] { return ThePhone().Front() && ThePhone().Front()->title == title; }))
            << "no screen " << title;
        ASSERT_TRUE(ThePhone().Press(button));
        // Gives the answer time to travel back to the provider, so callers can check the events
        // right after Press.
        RunSeconds(1);
    }
    // Logs in through the real screen and then empties the event list, so that the test's own
    // outcomes start from nothing. The count of screens left is not reset.
    void LogIn() {
        Quorix::FacebookLogin();
        Press("Log in with Facebook", kContinue);
        events.clear();
    }

    tools::DevServer server;
    int readies = 0, initialised = 0, screensLeft = 0;
    std::vector<std::string> events;
};

// The ready events mean that a start has finished, not that it succeeded: both arrive once while
// IsFacebookInitialized stays false. Only the second Start, without the failure switch, ends
// initialised.
TEST_F(Facebook, TheReadyEventsFollowEveryStartAlsoOneThatFailed) {
    Start("", [] { Sdk().failsStart = true; });
    EXPECT_FALSE(Quorix::IsFacebookInitialized());
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(initialised, 1);
    // A share on an uninitialised provider first starts the SDK again. That start fails as well,
    // which brings the second ready event and ends the share with a failure, and the provider is
    // back to waiting.
    Quorix::FacebookShare("Lap", "https://kalder.example", "", "My lap");
    RunSeconds(1);
    EXPECT_THAT(events, testing::ElementsAre("share failed")) << "the start is tried again and fails the share";
    EXPECT_EQ(Provider().Action(), FacebookAction::waiting);
    EXPECT_EQ(readies, 2) << "the second start, failed too";

    // The counters are fixture members and outlive the relaunch, so they are zeroed to count the
    // next start alone.
    readies = initialised = 0;
    Start();
    EXPECT_TRUE(Quorix::IsFacebookInitialized());
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(LastCall("Init")[0], "simulated-facebook-app") << "the app id of the local parameters";
}

TEST_F(Facebook, ALoginAsksOnceAndKeepsItsResultAndABusyProviderRefusesIt) {
    Start();
    EXPECT_FALSE(Quorix::IsFacebookLoggedIn());
    EXPECT_EQ(Quorix::FacebookUserId(), "");
    // Nobody is logged in yet, so the share opens the login screen first. While that is pending,
    // the explicit login is turned down at once, and its failure does not disturb the share.
    Quorix::FacebookShare("Lap", "https://kalder.example", "", "My lap");
    Quorix::FacebookLogin();
    EXPECT_THAT(events, testing::ElementsAre("login failed")) << "the share's login is under way";
    Press("Log in with Facebook", kContinue);
    Press("Lap", "Post");
    // No "login" appears in the list: a login made on behalf of a share is not announced as one.
    EXPECT_THAT(events, testing::ElementsAre("login failed", "shared")) << "the share went on";
    EXPECT_EQ(screensLeft, 2) << "neither screen is a return from the background";

    // The login screen opens once more although the share has already logged in. It is the result
    // of this explicit login that the later call gets back.
    LogIn();
    // The permissions travel as one joined string, so the call has a single argument, not three.
    EXPECT_THAT(LastCall("LogInWithReadPermissions"),
                testing::ElementsAre("user_friends, publish_actions, user_photos"));
    EXPECT_TRUE(Quorix::IsFacebookLoggedIn());
    EXPECT_EQ(Quorix::FacebookUserId(), "10215550001");
    EXPECT_EQ(Quorix::FacebookAccessToken(), "simulated-token-10215550001");
    Quorix::FacebookLogin();
    EXPECT_THAT(events, testing::ElementsAre("login")) << "the stored result, at once";
    // One login came from the share and one from LogIn; the third request was answered from the
    // stored result without reaching the SDK.
    EXPECT_EQ(CallsTo("LogInWithReadPermissions"), 2u);
}

TEST_F(Facebook, ASharePostsThroughTheFeedDialogAndEveryOtherAnswerFailsIt) {
    Start();
    Quorix::FacebookShare("Lap", "https://kalder.example/lap", "", "My lap");
    Press("Log in with Facebook", kContinue);
    EXPECT_TRUE(events.empty()) << "the share goes on by itself after the login";
    Press("Lap", "Post");
    // The order is user id, link, title, text and picture. A share without a picture still passes
    // an empty last argument.
    EXPECT_THAT(LastCall("FeedShare"),
                testing::ElementsAre("10215550001", "https://kalder.example/lap", "Lap", "My lap", ""));
    EXPECT_THAT(events, testing::ElementsAre("shared"));
    EXPECT_EQ(screensLeft, 2);

    events.clear();
    // With the login done, the dialog is requested within the call itself, so its arguments can be
    // read without running a frame.
    Quorix::FacebookShare("Lap", "https://kalder.example/lap", "https://kalder.example/lap.png", "My lap");
    EXPECT_EQ(LastCall("FeedShare")[4], "https://kalder.example/lap.png");
    Press("Lap", "Cancel");
    // From here on the SDK answers a pressed "Post" with an error, so the button alone does not
    // make a share succeed.
    Sdk().feedError = "The post could not be stored";
    Quorix::FacebookShare("Lap", "https://kalder.example/lap", "", "My lap");
    Press("Lap", "Post");
    const size_t dialogs = CallsTo("FeedShare");
    Quorix::FacebookShare("Lap", "kalder lap", "", "My lap");
    EXPECT_EQ(CallsTo("FeedShare"), dialogs) << "no dialog for a link that is no address";
    // One failure each for the cancelled dialog, the error from the SDK and the malformed link.
    // The last one is reported without any screen.
    EXPECT_THAT(events, testing::ElementsAre("share failed", "share failed", "share failed"));
    EXPECT_EQ(Provider().Action(), FacebookAction::waiting);
}

// The picture is uploaded first, and the address in the server's answer becomes the picture of an
// ordinary feed share. The dialog therefore opens only once the upload has been answered.
TEST_F(Facebook, APictureShareUploadsASignedJpegAndSharesTheAddressItGets) {
    Start();
    LogIn();
    Provider().FacebookShareWithTexture("Garage", "https://kalder.example", std::make_shared<Texture>(64, 32),
                                        "My car");
    Press("Garage", "Post");
    EXPECT_THAT(events, testing::ElementsAre("shared"));
    const std::vector<tools::ServerRequest> uploads = server.Requests("/screenshot/screenshot.php");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].fields.GetOr("r"), "0");
    // The signature is the MD5 of the signing text followed by the value sent as "r", here "0".
    // Changing one without the other breaks the match.
    EXPECT_EQ(uploads[0].fields.GetOr("auth"), Md5Hex(ServiceSetting("shareUploadSigningText") + "0"));
    // A JPEG stream starts with the bytes FF D8, so this checks the encoding without decoding the
    // picture.
    EXPECT_TRUE(uploads[0].fields.GetOr("image").starts_with("\xFF\xD8")) << "a JPEG";
    EXPECT_EQ(LastCall("FeedShare")[4], server.Url() + "/screenshot/shots/1.jpg") << "trimmed of its blanks";

    events.clear();
    server.Misbehave("/screenshot", tools::Trouble::Fail);
    Provider().FacebookShareWithTexture("Garage", "https://kalder.example", std::make_shared<Texture>(8, 8), "");
    ASSERT_TRUE(RunUntil([this] { return !events.empty(); }));
    EXPECT_THAT(events, testing::ElementsAre("share failed"));
    // Still the one dialog of the first share: when the upload fails, the share ends there and
    // does not go out without its picture.
    EXPECT_EQ(CallsTo("FeedShare"), 1u);
}

TEST_F(Facebook, AnInviteGoesOutInBatchesOfFiftyTakenFromTheCallersListAndEndsOnce) {
    Start();
    // Attribution has to be up before the invite, because its recorded event is checked further
    // down.
    ASSERT_TRUE(RunUntil(&AppsFlyerProvider::IsInitialized));
    LogIn();
    KVLogger::EnableDebug();
    KVLogger::SetLogsToShow(ShowLogs::WARNINGS);
    const auto friends = std::make_shared<StringList>();
    // 51 ids are one more than a batch holds, so id0 to id49 go out first and id50 is left for a
    // second request.
    for (int i = 0; i < 51; ++i) friends->push_back(fmt::format("id{}", i));
    // The 60 characters are cut to 50 before they become the screen's title, which is why the
    // presses below look for 50.
    const std::string subject(60, 's');
    Quorix::FacebookInvite(subject, "Race me! ", "https://kalder.example/race", friends);
    EXPECT_THAT(*friends, testing::ElementsAre("id50")) << "the first batch leaves the caller's list";
    Press(std::string(50, 's'), "Send");
    std::vector<std::string> first = ThePhone().CallsTo("AppRequest", "Facebook")[0].args;
    // Message and link are joined with nothing between them; the space comes from the end of the
    // message.
    EXPECT_EQ(first[0], "Race me! https://kalder.example/race");
    EXPECT_EQ(std::ranges::count(first[1], ','), 49) << "50 recipients";
    // The outcome is announced after the last batch, so a sent first batch alone stays silent.
    EXPECT_TRUE(events.empty());
    Press(std::string(50, 's'), "Send");
    EXPECT_EQ(LastCall("AppRequest")[1], "id50");
    EXPECT_THAT(events, testing::ElementsAre("invited"));
    EXPECT_TRUE(friends->empty());
    EXPECT_EQ(std::ranges::count(log, "FacebookProvider::FBInvite INVITE USER::id50", &LogEntry::text), 1)
        << "straight to the engine's log while debugging";
    const auto attributed = ThePhone().CallsTo("TrackRichEvent", "AppsFlyer");
    EXPECT_TRUE(std::ranges::any_of(attributed, [](const auto& call) { return call.args[0] == "af_fb_invite"; }))
        << "attribution follows the provider's invites";

    // A cancelled batch ends the invite; the ids not yet sent stay in the caller's list.
    for (int i = 0; i < 120; ++i) friends->push_back(fmt::format("id{}", i));
    // The list now holds id0 to id119. Sending the first batch and cancelling the second uses up
    // id0 to id99, because a batch leaves the list when it is requested, not when it is sent. That
    // leaves 20 ids, from id100 on.
    Quorix::FacebookInvite("Race", "Race me!", "", friends);
    Press("Race", "Send");
    Press("Race", "Cancel");
    EXPECT_THAT(events, testing::ElementsAre("invited", "invite failed"));
    ASSERT_EQ(friends->size(), 20u);
    EXPECT_EQ(friends->front(), "id100");
}

TEST_F(Facebook, AnAppRequestHandlerHearsTheAnswerBeforeTheFailEvent) {
    Start();
    LogIn();
    Quorix::FacebookAppRequest(
        "Lend me a car", {}, "car=7", "Garage", {"id3"}, 2, [this](const std::string& error, const Any& answer) {
            // TryAs gives null when the answer is no map, so the handler records "?" in that case.
            // The bare word "cancelled" also proves that the error text was empty.
            const ValueMap* members = answer.TryAs<ValueMap>();
            events.push_back(error + (members && members->Find("cancelled") ? "cancelled" : "?"));
        });
    Press("Garage", "Cancel");
    EXPECT_THAT(events, testing::ElementsAre("cancelled", "request failed"));
    // The recorded call holds the message, an empty recipient list, the title and the data.
    // Neither "id3" nor the 2 shows up in it.
    EXPECT_THAT(LastCall("AppRequest"), testing::ElementsAre("Lend me a car", "", "Garage", "car=7"));
}

TEST_F(Facebook, GraphRequestsReachTheSdkOneAtATimeInTheirOrder) {
    Start();
    LogIn();
    std::vector<std::string> answers;
    const auto hear = [&](const std::string& error, const Any& answer) {
        const ValueMap* members = answer.TryAs<ValueMap>();
        const Any* name = members ? members->Find("name") : nullptr;
        // The error text is cut to nine characters, which is exactly the length of {"error": and
        // enough to show that the raw answer is passed on.
        answers.push_back(error.empty() ? name->ToText() : "error " + error.substr(0, 9));
    };
    // Calls made before this point are counted first, so the check below sees only the requests of
    // this test.
    const size_t before = CallsTo("Api");
    Quorix::FacebookGraphRequest("me?fields=name", HTTPMethod::GET, hear);
    Quorix::FacebookGraphRequest("me/scores", HTTPMethod::POST, ValueMap{{"score", 1200}, {"lap", "best"}}, hear);
    EXPECT_EQ(CallsTo("Api"), before + 1) << "the second waits for the first's answer";
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_THAT(answers, testing::ElementsAre("Kalder Driver", R"(error {"error":)")) << "the raw answer, no object";
    // The fields come out ordered by key, "lap" before "score", although the request lists them
    // the other way round. The number is passed as text.
    EXPECT_THAT(LastCall("Api"), testing::ElementsAre("me/scores", "POST", "lap=best", "score=1200"));

    std::string name;
    Quorix::FacebookUserNameDownloaded->Subscribe(this, [&](const std::string& text) { name = text; });
    Quorix::GetFacebookUserName();
    ASSERT_TRUE(RunUntil([&] { return !name.empty(); }));
    EXPECT_EQ(name, "Kalder Driver");
}

TEST_F(Facebook, TheLikePageAndAppEventsFollowTheRemoteParameters) {
    Start("<QX_FB_LIKE_SAFARI>false</QX_FB_LIKE_SAFARI>");
    // Gives the last address opened, or an empty text when there was none, so that "nothing
    // opened" can be compared like any other result.
    const auto opened = [] {
        const auto calls = ThePhone().CallsTo("OpenUrl", "Device");
        return calls.empty() ? std::string() : calls.back().args[0];
    };
    Quorix::FacebookLike();
    EXPECT_EQ(opened(), "") << "no page set";
    // The parameter was served as lower-case "false", which does not match, so the suffix stays
    // on.
    Quorix::FacebookLike("https://kalder.example/page");
    EXPECT_EQ(opened(), "https://kalder.example/page?ref=0") << "only FALSE drops the suffix";
    Quorix::FacebookLike(QXFBSite::korvane);
    EXPECT_EQ(opened(), ServiceSetting("makerFacebookPage") + "?ref=0");

    FacebookProvider::LogLevelEvent(3);
    FacebookProvider::LogCompletedTutorialEvent("garage", true);
    FacebookProvider::FacebookLogPurchase(1.99, "EUR", "coins_100");
    // The tutorial event is the newest one, after the level event. Its parameters arrive as
    // key=value texts, with true written as 1.
    EXPECT_THAT(LastCall("LogAppEvent"),
                testing::ElementsAre("fb_mobile_tutorial_completion", "", "fb_content_id=garage", "fb_success=1"));
    EXPECT_EQ(CallsTo("LogPurchase"), 0u) << "purchases are off unless the parameter is TRUE";

    // A second start with other parameters: the same purchase call that was dropped above now
    // reaches the SDK.
    Start("<QX_FB_PAYMENT_EVENT_ON>TRUE</QX_FB_PAYMENT_EVENT_ON>");
    FacebookProvider::FacebookLogPurchase(1.99, "EUR", "coins_100");
    EXPECT_THAT(LastCall("LogPurchase"), testing::ElementsAre("1.99", "EUR", "purchaseId=coins_100"));
}

}  // namespace
}  // namespace sdk
