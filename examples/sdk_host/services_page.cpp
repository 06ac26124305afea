/*
 * Draws a page of buttons that call the game services and shows their latest outcome in one line
 * of text. The buttons mostly start a request and use no return value: the answer comes back as an
 * event, whose handler, subscribed in OnCreate, overwrites news_, and Draw prints that text under
 * the rows. Sign-in, login, registration and storage state are not kept here but asked again on
 * each Draw. The score lives in the page itself and feeds the leaderboard, the saved game and the
 * shared posts.
 */
#include <fmt/format.h>

#include "examples/sdk_host/page.h"
#include "sdk/social/android_game_center_provider.h"
#include "sdk/social/android_twitter_provider.h"
#include "sdk/social/facebook_provider.h"
#include "sdk/social/native_data_storage.h"
#include "sdk/social/push_notifications.h"
#include "sdk/social/twitter_manager.h"

namespace example {

/// Signing in to the game services, the leaderboards, the achievements, a saved game, reward codes and pushes.
class ServicesPage : public Page {
public:
    std::string Title() const override { return "Game services"; }

    // Subscribing belongs here and not in Draw, which runs again and again and would add another
    // set of handlers each time. The handlers capture this, so they may run only while the page
    // exists.
    void OnCreate() override {
        // The push library sends its messages to this object by name.
        pushes_ = Object::Create("PushListener", Owner()).Add<PushNotificationsAmazon>();
        // The middle argument is ignored. A push with the text "Hello" and the type "promo" reads
        // "Push (promo): Hello".
        PushNotificationsAmazon::ReceivePushWithParamsEvent->Subscribe(
            this, [this](const std::string& text, const std::string&, const std::string& type) {
                news_ = fmt::format("Push ({}): {}", type, text);
            });
        Quorix::LoginInGCSuccessfullEvent->Subscribe(this, [this] { news_ = "Signed in"; });
        Quorix::LoginInGCFailEvent->Subscribe(this, [this] { news_ = "The sign-in failed"; });
        Quorix::SaveCloudSuccessEvent->Subscribe(this, [this] { news_ = "Saved"; });
        Quorix::SaveCloudFailEvent->Subscribe(this, [this] { news_ = "The save failed"; });
        // The bytes become characters one for one, the reverse of what the Save button does. The
        // text is only shown: score_ keeps its value.
        Quorix::LoadCloudSuccessEvent->Subscribe(
            this, [this](const Bytes& data) { news_ = "Loaded: " + std::string(data.begin(), data.end()); });
        Quorix::LoadCloudFailEvent->Subscribe(this, [this] { news_ = "The load failed"; });
        // The event gives the reward before the count, and the text turns them round: "coins" and
        // 5 read "Reward: 5 coins".
        Quorix::GetRewardSuccessEvent->Subscribe(this, [this](const std::string& reward, int count) {
            news_ = fmt::format("Reward: {} {}", count, reward);
        });
        Quorix::FailToGetRewardEvent->Subscribe(this, [this](const std::string& code) { news_ = "Refused: " + code; });
        // Login takes two steps. The text is set before the request, so that an answer raised
        // within the call itself would still replace it with the name and id.
        Quorix::FacebookLoginCompletedWithResultEvent->Subscribe(this, [this](const FacebookLoginResult&) {
            news_ = "Logged in to Facebook";
            // Who logged in comes with the login-info answer.
            if (const Ref<FacebookProvider> facebook = Find::First<FacebookProvider>()) facebook->GetFBLoginInfo();
        });
        Quorix::FacebookLoginCompletedEvent->Subscribe(
            this, [this](const QXFacebookInfo& info) { news_ = fmt::format("Facebook: {} ({})", info.name, info.id); });
        Quorix::FacebookLoginFailEvent->Subscribe(this, [this] { news_ = "The Facebook login failed"; });
        Quorix::FacebookShareCompletedEvent->Subscribe(this, [this] { news_ = "Shared on Facebook"; });
        Quorix::FacebookShareFailEvent->Subscribe(this, [this] { news_ = "The share failed"; });
        Quorix::FacebookInviteCompletedEvent->Subscribe(this, [this] { news_ = "Friends invited"; });
        Quorix::FacebookInviteFailEvent->Subscribe(this, [this] { news_ = "The invite failed"; });
        TwitterManager::noop();
        TwitterManager::tweetSheetCompletedEvent->Subscribe(
            this, [this](bool sent) { news_ = sent ? "Tweet sheet sent" : "Tweet sheet closed"; });
    }

    // A button is drawn and tested by the same call, so its action runs in the middle of drawing,
    // and the labels above it already show the state from before the press.
    void Draw() override {
        const bool signedIn = Quorix::GameCenterIsSignedIn();
        DebugGui::Label(signedIn ? "Signed in as " + Quorix::GetGameCenterPlayerName() : "Signed out");
        DebugGui::Row([&] {
            if (DebugGui::Button("Sign in")) Quorix::GameCenterLogIn();
            if (DebugGui::Button("Sign out")) Quorix::GameCenterLogOut();
        });
        DebugGui::Row([&] {
            // The addition comes first and the new total is passed on: the first press reports
            // 100, the second 200.
            if (DebugGui::Button("Report 100")) Quorix::ReportScore(score_ += 100, kLeaderboard);
            if (DebugGui::Button("Leaderboards")) Quorix::ShowLeaderboards(LeaderboardTimeScope::all);
            if (DebugGui::Button("Achievements")) Quorix::ShowAchievements();
        });
        DebugGui::Row([&] {
            if (DebugGui::Button("Save")) {
                const std::string text = fmt::format("score {}", score_);
                // The characters go in without a terminating zero: "score 200" is saved as nine
                // bytes.
                Quorix::SaveGame(kSaveName, Bytes(text.begin(), text.end()));
            }
            if (DebugGui::Button("Load")) Quorix::LoadGameData(kSaveName);
            if (DebugGui::Button("Redeem a code")) Quorix::GetRewardForCode("example-player");
        });
        DebugGui::Row([&] {
            DebugGui::Label(Quorix::IsFacebookLoggedIn() ? "Facebook: logged in" : "Facebook: logged out");
            if (DebugGui::Button("Log in")) Quorix::FacebookLogin();
            if (DebugGui::Button("Share the score")) {
                Quorix::FacebookShare("Kalder Drive", kGameLink, "", fmt::format("My score: {}", score_));
            }
            // The picture is uploaded to the maker's screenshot server first, and its address is shared.
            if (DebugGui::Button("Share the screen")) {
                // The provider is looked up at each press. Without one the press does nothing and
                // news_ stays as it was.
                if (const Ref<FacebookProvider> facebook = Find::First<FacebookProvider>()) {
                    facebook->FacebookShareWithTexture("Kalder Drive", kGameLink,
                                                       AndroidGameCenterProvider::getScreenshot(), "My garage");
                }
            }
            if (DebugGui::Button("Invite"))
                Quorix::FacebookInvite("Race me", "Beat my lap in Kalder Drive ", kGameLink);
            if (DebugGui::Button("Like")) Quorix::FacebookLike(QXFBSite::korvane);
        });
        // The provider table's Twitter row starts the Twitter provider; a post asks the player to confirm it first.
        if (const Ref<AndroidTwitterProvider> twitter = Find::First<AndroidTwitterProvider>()) {
            // The row exists only while a provider is found, and since the search is repeated on
            // each draw, it can appear later.
            DebugGui::Row([&] {
                DebugGui::Label(twitter->CanUserTweet() ? "Twitter: logged in" : "Twitter: logged out");
                if (DebugGui::Button("Tweet the score")) twitter->Tweet(fmt::format("My score: {}", score_));
            });
        }
        DebugGui::Row([&] {
            DebugGui::Label(pushes_ && pushes_->IsRegistered() ? "Registered for pushes" : "Not registered for pushes");
            if (DebugGui::Button("Register")) pushes_->registerForPushNotifications();
            if (DebugGui::Button("Unregister")) pushes_->unregisterForPushNotifications();
        });
        DebugGui::Row([&] {
            // The store follows the sign-in: the device copy while signed out, the cloud saved game once Ready.
            DebugGui::Label(fmt::format("Stored laps: {} ({})", NativeDataStorage::GetInt("laps"),
                                        StateName(NativeDataStorage::State())));
            // The new count is stored without a call to Synchronize, which has a button of its
            // own.
            if (DebugGui::Button("Add a lap")) NativeDataStorage::SetInt("laps", NativeDataStorage::GetInt("laps") + 1);
            if (DebugGui::Button("Synchronize")) NativeDataStorage::Synchronize();
        });
        // Drawn last, so that a message set during a press in this same pass is already visible.
        DebugGui::Label(news_);
    }

private:
    // The state's number is the index into the table, so it must lie between 0 and 5.
    static const char* StateName(SystemState state) {
        // The order must match the values of SystemState: 0 gives "unavailable" and 5 gives
        // "ready". A new state needs its text at the same position.
        constexpr const char* kNames[] = {"unavailable", "starting",     "listing saves",
                                          "downloading", "offline mode", "ready"};
        return kNames[static_cast<int>(state)];
    }

    static constexpr const char* kLeaderboard = "leaderboard_Normal";
    // Save and Load must share this name, or Load would ask for a different game from the one
    // saved.
    static constexpr const char* kSaveName = "example";
    static constexpr const char* kGameLink = "https://kalder.example/drive";

    Ref<PushNotificationsAmazon> pushes_;
    // Starts at 0 with each new page and grows only through the report button, so a post shared
    // before that says "My score: 0".
    int score_ = 0;
    // Holds one message, so a later event replaces an earlier one whichever service it came from.
    // Empty until the first event.
    std::string news_;
};

REGISTER(ServicesPage, Page) {}

}  // namespace example
