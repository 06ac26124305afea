/*
 * Checks signing in and out, leaderboards, achievements and cloud saves of the Android game
 * services provider against a simulated service. The fixture adds its own local parameters,
 * launches the SDK and waits for the automatic sign-in, so a test begins signed in. Actions go
 * through the facade or the provider, and the results are read from events, stored settings, the
 * phone's screens and the service itself. A separate test without a phone renders a plain red
 * screen and looks at which rows of it the screenshot holds.
 */
#include <gmock/gmock.h>

#include "platform/desktop/headless_context.h"
#include "platform/desktop/phone/game_services.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/social/android_game_center_provider.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

using platform::desktop::SimulatedGameServices;

class GameCenter : public PhoneTest {
protected:
    // The parameters are written before the relaunch so that the SDK started after it finds them.
    // They map the tag "ach_first_race" to an id of the service and switch cloud saving on.
    void SetUp() override {
        constexpr const char* kLocal = "Quorix/AndroidParams/androidLocalParameters";
        std::string local = Resources::LoadText(kLocal).value();
        // Inserts before the first closing tag, which puts the new pairs at the end of the
        // dictionary.
        local.insert(local.find("</dict>"),
                     "<key>ach_first_race</key><string>CgkI_first</string>"
                     "<key>QX_USE_CLOUD_SAVE</key><string>true</string>");
        WriteResource(std::string(kLocal) + ".xml", local);
        Relaunch();
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        ASSERT_TRUE(RunUntil([this] { return Provider().IsSignedIn(); })) << "the automatic sign-in";
        // Subscribed after the sign-in, so screensLeft counts only the screens that the tests
        // themselves open.
        Provider().FalseBackFromBackgroundEvent.Subscribe(this, [this] { ++screensLeft; });
    }

    static AndroidGameCenterProvider& Provider() { return *Find::First<AndroidGameCenterProvider>(); }
    static SimulatedGameServices& Service() { return SimulatedGameServices::Instance(); }
    /// The service's screens with this title that have opened.
    static int Screens(std::string_view title) {
        int count = 0;
        // Goes through the phone's whole list of cards, not just the one in front, so two screens
        // with one title count as two.
        for (const desktop::Card& card : ThePhone().Cards()) count += card.title == title;
        return count;
    }
    // The two frames let the sign-out be heard before the test goes on.
    void SignOut() {
        Provider().LogOut();
        RunFrames(2);
    }

    int screensLeft = 0;
};

TEST_F(GameCenter, SigningInAndOutKeepsTheStoredSwitch) {
    EXPECT_EQ(StoredSettings::GetInt("GPGS_ENABLED"), 1);
    EXPECT_EQ(Provider().GetGameCenterPlayerName(), "Driver");
    EXPECT_EQ(Quorix::GetGameCenterID(), "g07734512");
    EXPECT_EQ(CountLogged("==== QX Game Center Player ID: g07734512"), 1) << "once the automatic sign-in is heard";
    int signOuts = 0, failures = 0;
    Provider().SignOutEvent.Subscribe(this, [&] { ++signOuts; });
    Provider().LoginInGCFailEvent.Subscribe(this, [&] { ++failures; });

    SignOut();
    SignOut();
    EXPECT_EQ(signOuts, 1) << "signing out twice";
    EXPECT_EQ(StoredSettings::GetInt("GPGS_ENABLED"), 1 - 1);
    EXPECT_EQ(Quorix::GetGameCenterID(), "");

    // With no account name the service refuses the sign-in.
    Service().accountName.clear();
    Provider().LogIn();
    ASSERT_TRUE(RunUntil([&] { return failures == 1; }));
    // The default of 1 makes a missing entry fail the check, so the 0 must really have been
    // stored.
    EXPECT_EQ(StoredSettings::GetInt("GPGS_ENABLED", 1), 0);
}

TEST_F(GameCenter, EachScreenAskedForWhileSignedOutWaitsForTheNextSuccessfulSignIn) {
    SignOut();
    // Forgets the automatic sign-in, so that the count below holds only the two requests.
    ThePhone().ForgetCalls();
    Quorix::ShowLeaderboards(LeaderboardTimeScope::week);
    Quorix::ShowLeaderboards(LeaderboardTimeScope::week);
    EXPECT_EQ(ThePhone().CallsTo("Authenticate", "Game services").size(), 2u) << "a sign-in per request";
    ASSERT_TRUE(RunUntil([] { return Screens("Leaderboards") > 0; }));
    // The wait above ends with the first screen; this second gives the other one time to open
    // before the exact count.
    RunSeconds(1);
    EXPECT_EQ(Screens("Leaderboards"), 2) << "one screen per request";
    EXPECT_EQ(screensLeft, 2);
    // Closes the open screens so that the next part starts with none in front. The limit of four
    // keeps the loop finite even if something stays open.
    for (int i = 0; i < 4 && ThePhone().Front(); ++i) {
        ThePhone().Answer(ThePhone().Front()->id, 0);
        RunFrames(2);
    }
    RunSeconds(2);

    // A failed sign-in leaves the request waiting: the next success, from anywhere, opens the screen.
    SignOut();
    Service().accountName.clear();
    Quorix::ShowAchievements();
    RunSeconds(1);
    EXPECT_EQ(Screens("Achievements"), 0);
    Service().accountName = "Driver";
    // This sign-in asks for no screen itself, so the one that opens belongs to the earlier request
    // that failed to sign in.
    Provider().LogIn();
    RunSeconds(1);
    EXPECT_TRUE(Provider().IsSignedIn());
    EXPECT_EQ(Screens("Achievements"), 1);
}

TEST_F(GameCenter, AnUnmappedTagOpensNothingAndScoresGoToTheMappedId) {
    // Switched on before the requests, whose INFO lines are looked for in the log below.
    KVLogger::EnableDebug();
    Quorix::ShowLeaderboard("leaderboard_Nowhere");
    Provider().ReportAchievement("ach_nowhere", 5);
    RunSeconds(1);
    EXPECT_EQ(screensLeft, 0);
    EXPECT_TRUE(ThePhone().Cards().empty() || ThePhone().Front() == nullptr);
    for (const char* kind : {"leaderboard=leaderboard_Nowhere", "achievement=ach_nowhere"}) {
        const std::string line = std::string("INFO : Quorix dont have ") + kind +
                                 " in file with local parameters, please add this tag to local parameters file";
        EXPECT_EQ(std::ranges::count(log, line, &LogEntry::text), 1) << kind;
    }

    Quorix::ReportScore(120, "leaderboard_Normal");
    // The lower score comes second on purpose: the best must stay 120, not become the latest. The
    // score is read under the mapped id, not under the tag.
    Quorix::ReportScore(90, "leaderboard_Normal");
    RunSeconds(1);
    EXPECT_EQ(Service().BestScore("CgkI_normal"), 120);
    Quorix::ShowLeaderboard("leaderboard_Normal");
    // The screen is titled by the leaderboard's name, not by its id.
    ASSERT_TRUE(RunUntil([] { return Screens("Total score: NORMAL") == 1; }));
    EXPECT_THAT(ThePhone().Front()->text, testing::HasSubstr("Driver: 120"));
}

TEST_F(GameCenter, APercentUnlocksAtAHundredAndOtherwiseAddsWholeSteps) {
    // Parts of a percent are cut off, not rounded: 0.5 adds 0 steps and 99.9 adds 99, while 100
    // unlocks. The cases share one achievement that is not reset, so their rising order matters.
    const std::pair<float, double> cases[] = {{0.5f, 0}, {99.9f, 99}, {100, 100}};
    for (const auto& [percent, progress] : cases) {
        Provider().ReportAchievement("ach_first_race", percent);
        RunSeconds(1);
        EXPECT_EQ(Service().Progress("CgkI_first"), progress) << percent;
    }
}

TEST_F(GameCenter, ASignOutInsideTheServiceScreenIsNoticedAfterTheReturn) {
    int signOuts = 0;
    Provider().SignOutEvent.Subscribe(this, [&] { ++signOuts; });
    Quorix::ShowAchievements();
    ASSERT_TRUE(RunUntil([] { return Screens("Achievements") == 1; }));
    ThePhone().Answer(ThePhone().Front()->id, 1);  // "Sign out"
    // The sign-out happened on the service's side, so the provider needs time after the return to
    // find out. It then ends in the same state as a LogOut: one event and a stored 0.
    RunSeconds(2);
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(StoredSettings::GetInt("GPGS_ENABLED", 1), 0);
}

TEST_F(GameCenter, EachSaveWritesItsOwnDataAndCoverAndEachAnswerMatchesTheService) {
    int saved = 0, deleted = 0, deleteFailed = 0, checkFailed = 0;
    Bytes loaded;
    Provider().SaveCloudSuccessEvent.Subscribe(this, [&] { ++saved; });
    Provider().DeleteCloudSuccessEvent.Subscribe(this, [&] { ++deleted; });
    Provider().DeleteCloudFailEvent.Subscribe(this, [&] { ++deleteFailed; });
    Provider().CheckCloudFailEvent.Subscribe(this, [&] { ++checkFailed; });
    Provider().LoadCloudSuccessEvent.Subscribe(this, [&](const Bytes& data) { loaded = data; });

    // The two saves are requested without a wait between them. The second has no cover, and must
    // end up with neither the cover nor the data of the first.
    Quorix::SaveGame("first", Bytes{1, 2}, Bytes{0x89, 'P'});
    Quorix::SaveGame("second", Bytes{3});
    ASSERT_TRUE(RunUntil([&] { return saved == 2; }));
    EXPECT_EQ(Service().SavedData("first"), Bytes({1, 2}));
    EXPECT_EQ(Service().SavedData("second"), Bytes({3}));
    EXPECT_EQ(Service().Cover("first"), Bytes({0x89, 'P'}));
    EXPECT_TRUE(Service().Cover("second").empty());

    Provider().LoadGameData("first");
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }));
    EXPECT_EQ(loaded, Bytes({1, 2}));

    Service().deleteFails = true;
    Provider().DeleteSaveGame("first");
    ASSERT_TRUE(RunUntil([&] { return deleteFailed == 1; }));
    // A refused deletion raises the fail event alone; the save is deleted by the retry below.
    EXPECT_EQ(deleted, 0);
    Service().deleteFails = false;
    Provider().DeleteSaveGame("first");
    ASSERT_TRUE(RunUntil([&] { return deleted == 1; }));
    EXPECT_FALSE(Service().SavedData("first"));

    // Checking for saves while signed out is answered with the fail event, not with silence.
    SignOut();
    Provider().CheckCloudSaves();
    ASSERT_TRUE(RunUntil([&] { return checkFailed == 1; }));
}

using Screenshot = EngineTest;

TEST_F(Screenshot, TakesTheScreensBottomRowsByHowManyPicturesWideItIs) {
    desktop::HeadlessContext context;
    Graphics::Instance().Attach(Surface::Offscreen);
    // The camera clears to plain red and nothing else is spawned, so a red pixel in the picture
    // came from the screen.
    Spawn(R"({"position": [0, 0, -10], "components": {
        "Camera": {"orthographic": true, "clearMode": "SolidColor", "backgroundColor": "#ff0000"}}})");
    // Rows copied: the screen's width in whole pictures, times 700, within the picture and the screen.
    const std::pair<int, int> cases[] = {{2048, 400}, {1000, 400}};
    // A width of 2048 holds two whole pictures of 1024, giving 1400 rows, which the picture limits
    // to 700 and the screen to 400. A width of 1000 holds none, so no row is copied. The picture
    // itself measures 1024 by 700 both times.
    for (const auto& [width, height] : cases) {
        Screen::Resize(width, height);
        // Draws at the new size before the screen is read.
        RunFrames(2);
        const TexturePtr picture = AndroidGameCenterProvider::getScreenshot();
        ASSERT_EQ(picture->Width(), 1024);
        ASSERT_EQ(picture->Height(), 700);
        const bool wide = width >= 1024;
        EXPECT_EQ(picture->Pixel(10, 10) == Color32(255, 0, 0, 255), wide) << width;
        // Row 399 is the last one copied in the wide case, while row 401, checked next, is still
        // white.
        EXPECT_EQ(picture->Pixel(10, height - 1) == Color32(255, 0, 0, 255), wide) << width;
        EXPECT_EQ(picture->Pixel(10, height + 1), Color32(255, 255, 255, 255)) << "above the screen's rows";
    }
    // Detached while the context, a local of this test, still exists.
    Graphics::Instance().Detach();
}

}  // namespace
}  // namespace sdk
