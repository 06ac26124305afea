#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/services/device.h"
#include "platform/services/java.h"
#include "sdk/facade/quorix.h"
#include "sdk/social/android_twitter_provider.h"
#include "sdk/social/twitter_manager.h"
#include "tests/support/phone_test.h"
#include "tests/support/temp_folder.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

constexpr const char* kManager = "com.korvane.social.twitter.TwitterManager";

/// The provider of the provider table's Twitter row, on the phone's social plugin.
class Twitter : public PhoneTest {
protected:
    Twitter() : server(options.dataFolder) {
        server.Serve("/cover.png", "PNGBYTES");
        Relaunch();
    }
    void SetUp() override {
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        ASSERT_TRUE(RunUntil([] { return Find::First<AndroidTwitterProvider>() != nullptr; }, 60));
        RunFrames(3);
    }

    static AndroidTwitterProvider& Provider() { return *Find::First<AndroidTwitterProvider>(); }
    static void RefuseLogins(bool refuse) { JavaClass(kManager).SetStatic("refusesLogin", refuse); }
    static std::vector<std::string> Posted() {
        std::vector<std::string> texts;
        for (const auto& call : ThePhone().CallsTo("postStatusUpdateWithAuthCheck", "Twitter"))
            texts.push_back(call.args[0]);
        return texts;
    }
    static size_t Shares() { return ThePhone().CallsTo("share", "ShareIntent").size(); }
    /// Waits for the confirmation popup and presses one of its buttons.
    void Answer(std::string_view button) {
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Twitter"; }));
        ASSERT_TRUE(ThePhone().Press(button));
        RunFrames(3);
    }

    tools::DevServer server;
};

TEST_F(Twitter, APostWhileLoggedOutLogsInFirstAndASentOneEndsInTheSuccessPopup) {
    EXPECT_FALSE(Provider().CanUserTweet());
    RefuseLogins(true);
    Provider().Tweet("first lap");
    RunSeconds(1);
    EXPECT_FALSE(ThePhone().Front() && ThePhone().Front()->title == "Twitter") << "no popup before a login";

    RefuseLogins(false);
    Provider().Tweet("best lap");
    Answer("Send");
    EXPECT_TRUE(Provider().CanUserTweet());
    EXPECT_THAT(Posted(), testing::ElementsAre("best lap")) << "no picture and no app: the text alone";
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Success!"; }));
    EXPECT_EQ(ThePhone().Front()->text, "Tweet posted");
}

TEST_F(Twitter, ASecondPostBeforeTheAnswerSendsOnceAndACancelledPictureIsNotPostedLater) {
    Device::Facts().installedApps.push_back("com.twitter.android");
    Provider().Tweet("login");
    Answer("Cancel");
    TempFolder folder;
    const Path picture = folder / "shot.png";
    ASSERT_TRUE(WriteFileAtomically(picture, std::string_view("PNG")));

    Provider().Tweet("first", picture.string());
    Provider().Tweet("second", picture.string());
    Answer("Send");
    EXPECT_EQ(Shares(), 1u) << "one Send, one share";
    EXPECT_EQ(ThePhone().CallsTo("share", "ShareIntent")[0].args[1], "second");
    ASSERT_TRUE(ThePhone().Press(desktop::kBackToGame)) << "the Twitter app's share screen";
    RunFrames(3);
    Answer("Send");
    EXPECT_EQ(Shares(), 1u) << "the older popup is no longer heard";
    EXPECT_TRUE(Posted().empty()) << "the cleared status is not posted as well";

    Provider().Tweet("with picture", picture.string());
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Twitter"; }));
    ASSERT_TRUE(ThePhone().Dismiss());
    RunFrames(3);
    Provider().Tweet("text only");
    Answer("Send");
    EXPECT_EQ(Shares(), 1u) << "the cancelled post's picture stays out";
    EXPECT_THAT(Posted(), testing::ElementsAre("text only"));
}

TEST_F(Twitter, ATextPostCarriesNoPictureOfAnEarlierPostWhoseLoginWasRefused) {
    Device::Facts().installedApps.push_back("com.twitter.android");
    TempFolder folder;
    const Path picture = folder / "shot.png";
    ASSERT_TRUE(WriteFileAtomically(picture, std::string_view("PNG")));
    RefuseLogins(true);
    Provider().Tweet("with picture", picture.string());
    RunSeconds(1);

    RefuseLogins(false);
    Provider().Tweet("text only");
    Answer("Send");
    EXPECT_EQ(Shares(), 0u) << "the picture belonged to the post that never got past its login";
    EXPECT_THAT(Posted(), testing::ElementsAre("text only"));
}

TEST_F(Twitter, APictureAddressIsDownloadedAndAFailedDownloadStillReachesThePopup) {
    Device::Facts().installedApps.push_back("com.twitter.android");
    Provider().Tweet("login");
    Answer("Cancel");

    Provider().TweetWithUrlGraphic("with cover", server.Url() + "/cover.png", "https://kalder.example");
    Answer("Send");
    ASSERT_EQ(Shares(), 1u);
    EXPECT_THAT(ThePhone().CallsTo("share", "ShareIntent")[0].args,
                testing::ElementsAre("Twitter", "with cover", "twi", "picture"));

    Provider().TweetWithUrlGraphic("no cover", server.Url() + "/missing.png", "");
    Answer("Send");
    EXPECT_EQ(Shares(), 1u);
    EXPECT_THAT(Posted(), testing::ElementsAre("no cover"));
}

TEST_F(Twitter, TheBridgesMessagesReachTheManagersEventsByName) {
    TwitterManager::noop();
    TwitterManager::noop();
    EXPECT_EQ(Find::All<TwitterManager>(Include::Inactive).size(), 1u);
    std::vector<bool> sheets;
    std::string request, login;
    TwitterManager::tweetSheetCompletedEvent->Subscribe(this, [&](bool sent) { sheets.push_back(sent); });
    TwitterManager::requestDidFinishEvent->Subscribe(this, [&](const Json& json) { request = json.Dump(); });
    TwitterManager::loginSucceededEvent->Subscribe(this, [&](const std::string& name) { login = name; });
    for (const char* answer : {"1", "0", "yes"})
        ThePhone().PostMessage("TwitterManager", "tweetSheetCompleted", answer);
    ThePhone().PostMessage("TwitterManager", "requestSucceeded", R"([{"id":7}])");
    ThePhone().PostMessage("TwitterManager", "loginSucceeded", "kalder_driver");
    ThePhone().PostMessage("TwitterManager", "TwitterShareSuccess", "ignored");
    RunFrames(3);
    EXPECT_THAT(sheets, testing::ElementsAre(true, false, false));
    EXPECT_EQ(request, R"([{"id":7}])");
    EXPECT_EQ(login, "kalder_driver");
}

}  // namespace
}  // namespace sdk
