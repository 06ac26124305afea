/*
 * Launches the SDK with its shipped configuration, offline, and against a server that can stall,
 * fail or garble its answers, then checks how it becomes ready and which parameters it ends up
 * with. ReadinessTest counts the ready events, ServedReadiness adds the server, and
 * LoadingCrossPromo holds back one more download. Documents and troubles are set before the launch
 * that should meet them. Relaunch begins a new launch over the data stored by the one before,
 * which is how the tests see what was cached.
 */
#include "platform/core/files.h"
#include "platform/render/camera.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

using tools::Trouble;

// The SDK appends this path to options.server, so the same text serves for setting up the server
// and for counting its requests.
constexpr const char* kConfigPath = "/configs/config.xml";

/// Counts the ready events of one launch.
class ReadinessTest : public PhoneTest {
protected:
    // The handler is in place before StartQuorix, so even an event raised during the start itself
    // would be counted. The counter goes back to 0 because some tests start several launches.
    void Start() {
        readyCount = 0;
        Quorix::QuorixIsReadyEvent->Subscribe(this, [this] { ++readyCount; });
        Quorix::StartQuorix();
    }
    /// Runs until ready, and then a little longer, so that a second ready event would be seen.
    int FramesUntilReady(double seconds = 30) {
        const int start = Time::FrameCount();
        // A time-out gives -1, which is why callers check for at least 0 before they use the
        // number.
        if (!RunUntil([this] { return readyCount > 0; }, seconds)) return -1;
        // Taken before the extra two seconds, so those frames do not count towards the result.
        const int frames = Time::FrameCount() - start;
        RunSeconds(2);
        return frames;
    }

    int readyCount = 0;
};

TEST_F(ReadinessTest, TheShippedConfigurationIsReadInOneFrame) {
    Start();
    // Starting does not make the SDK ready on the spot; that takes the frame that follows.
    EXPECT_FALSE(Quorix::IsQuorixReady());
    RunFrames(1);
    EXPECT_EQ(readyCount, 1);
    EXPECT_TRUE(Quorix::IsConfigDownloaded());
    EXPECT_FALSE(Quorix::IsInReview());
    EXPECT_TRUE(Quorix::IsFunctionalityEnable(QXFunctionality::videos));
    EXPECT_FALSE(Quorix::IsFunctionalityEnable(QXFunctionality::banners));
}

TEST_F(ReadinessTest, AtReadinessTheOverlayCameraIsOffWhileNothingHoldsIt) {
    Camera& overlay = Object::Create("YarvoCamera").Add<Camera>();
    overlay.Owner().KeepAcrossScenes();
    Start();
    // Switched on after Start, so it has to be the step to readiness that switches it off.
    overlay.SetEnabled(true);  // as a scene may leave it
    RunFrames(1);
    ASSERT_EQ(readyCount, 1);
    EXPECT_FALSE(overlay.IsEnabled());
}

TEST_F(ReadinessTest, OfflineTheSdkIsReadyWithinFiveFrames) {
    // Set before Start, so that the launch finds no network from its first frame.
    Device::Facts().reachability = Reachability::NotReachable;
    Start();
    const int frames = FramesUntilReady();
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(readyCount, 1);
    // Ready and downloaded are separate answers: without a network the first is reached and the
    // second stays false.
    EXPECT_FALSE(Quorix::IsConfigDownloaded());
}

TEST_F(ReadinessTest, AServerThatCannotBeReachedIsNamedInTheWarning) {
    // Options take effect with the next Relaunch, so the address has to be set first.
    options.server = "http://127.0.0.1:1";  // where nothing listens
    Relaunch();
    Start();
    ASSERT_GE(FramesUntilReady(), 0);
    EXPECT_FALSE(Quorix::IsConfigDownloaded());
    EXPECT_GE(CountLogged("url: http://127.0.0.1:1/configs/config.xml"), 1);
    EXPECT_EQ(CountLogged(".invalid/configs/config.xml"), 0);
}

/// The SDK against the development server.
class ServedReadiness : public ReadinessTest {
protected:
    // The options belong to the base class and so exist before the server is built. Its address is
    // known only once it has been built, hence the Relaunch here to make the SDK use it.
    ServedReadiness() : server(options.dataFolder) {
        options.server = server.Url();
        Relaunch();
    }

    tools::DevServer server;
};

TEST_F(ServedReadiness, AStalledOrBrokenServerStillEndsInOneReadyEvent) {
    struct Case {
        Trouble trouble;
        double atLeastSeconds;  ///< A stalled download waits for the loader's time-out.
    };
    for (const Case& each :
         {Case{Trouble::Stall, 9.5}, Case{Trouble::Garbage, 0}, Case{Trouble::Fail, 0}, Case{Trouble::Truncate, 0}}) {
        SCOPED_TRACE(static_cast<int>(each.trouble));
        server.Misbehave(kConfigPath, each.trouble);
        Relaunch();
        const double start = Time::RealNow();
        Start();
        const int frames = FramesUntilReady();
        ASSERT_GE(frames, 0);
        // Frames are turned into seconds, with 0.05 s of slack. The stalled case thus needs at
        // least 9.45 s, while the others have no real lower limit.
        EXPECT_GE(frames * kFrameSeconds + 0.05, each.atLeastSeconds);
        // The upper limit goes by the real clock and covers the two seconds that FramesUntilReady
        // runs on after the event.
        EXPECT_LT(Time::RealNow() - start, 15 + 2);
        EXPECT_EQ(readyCount, 1);
        EXPECT_TRUE(Quorix::IsQuorixReady());
        EXPECT_FALSE(Quorix::IsConfigDownloaded());
    }
    server.Misbehave(kConfigPath, Trouble::None);
    // Four launches must have sent at least one request each. This shows that the server was
    // really asked, and leaves room for repeated tries.
    EXPECT_GE(server.Requests(kConfigPath).size(), 4u);
}

/// The SDK whose cross-promotion waits for its configuration until the test lets the server answer.
class LoadingCrossPromo : public ServedReadiness {
protected:
    static constexpr const char* kCrossPromoPath = "/cp.json";

    // The stall and the stored address must both be in place before Start, or the download would
    // not be held. IsQuorixReady already turns true here, while the ready event is still to come.
    // The assertion ends only this helper, not the test that called it.
    void StartHeld() {
        server.Misbehave(kCrossPromoPath, Trouble::Stall);
        StoredSettings::SetText("QX_CP_CONF", server.Url() + kCrossPromoPath);
        Start();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        KVLogger::EnableDebug();
        KVLogger::SetLogsToShow(ShowLogs::ALL);
    }
    void Release() { server.Misbehave(kCrossPromoPath, Trouble::None); }
};

TEST_F(LoadingCrossPromo, TheReadyEventWaitsForItAndSaysSoWhenItComes) {
    StartHeld();
    RunSeconds(1);
    // The SDK calls itself ready by now, but the event is held back until the cross-promotion has
    // its configuration.
    EXPECT_EQ(readyCount, 0);
    EXPECT_EQ(CountLogged("WaitBeforeCPInit - end"), 0);
    Release();
    ASSERT_GE(FramesUntilReady(), 0);
    EXPECT_EQ(readyCount, 1);
    EXPECT_EQ(CountLogged("WaitBeforeCPInit - end"), 1);
}

TEST_F(LoadingCrossPromo, EachReturnFromTheBackgroundThatIsDueAsksForItsAdOnceItHasLoaded) {
    StartHeld();
    int requests = 0;
    Quorix::InterstitialWillShowEvent->Subscribe(this, [&] { ++requests; });
    // Each round is one absence of 31 s. The calendar moves while the engine is paused, so the
    // time counts as spent in the background.
    for (int i = 0; i < 2; ++i) {
        Engine::SetPaused(true);
        RunFrames(1);
        Calendar::Shift(TimeSpan::FromSeconds(31));  // longer away than the background ad needs
        Engine::SetPaused(false);
        RunFrames(2);
    }
    RunSeconds(2);
    EXPECT_EQ(requests, 0) << "the cross-promotion is still loading";
    Release();
    ASSERT_TRUE(RunUntil([&] { return readyCount > 0; }));
    RunSeconds(2);
    // The two returns are not merged into one: each had its own request waiting, and both come
    // after the release.
    EXPECT_EQ(requests, 2);
}

TEST_F(ServedReadiness, ACampaignKeepsItsParametersAfterAnOfflineRelaunch) {
    // The main document names spring.xml, which is fetched from the same folder. SPRING_ONLY
    // stands in both documents, SPRING_BONUS only in the campaign and DELAY_BETWEEN_ADS only in
    // the main one, so the three keys cover each way of merging.
    server.Serve(kConfigPath,
                 "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                 "<QX_PROVIDER_INIT_FPS>1</QX_PROVIDER_INIT_FPS><ENABLE_VIDEO>TRUE</ENABLE_VIDEO>"
                 "<VIDEO_VARIANT_default>;SS;</VIDEO_VARIANT_default>"
                 "<ADS_CAMPAIGN>spring.xml</ADS_CAMPAIGN><DELAY_BETWEEN_ADS>30</DELAY_BETWEEN_ADS>"
                 "<SPRING_ONLY>main</SPRING_ONLY></config>");
    server.Serve("/configs/spring.xml",
                 "<config><SPRING_ONLY>campaign</SPRING_ONLY><SPRING_BONUS>7</SPRING_BONUS></config>");
    Start();
    ASSERT_GE(FramesUntilReady(), 0);
    EXPECT_EQ(server.Requests("/configs/spring.xml").size(), 1u);
    // A copy of the values as served, to compare with the offline launch below.
    const StringMap served = {{"SPRING_ONLY", Quorix::GetRemoteParameter("SPRING_ONLY")},
                              {"SPRING_BONUS", Quorix::GetRemoteParameter("SPRING_BONUS")},
                              {"DELAY_BETWEEN_ADS", Quorix::GetRemoteParameter("DELAY_BETWEEN_ADS")}};
    // On a shared key the main document wins over its campaign.
    EXPECT_EQ(served.GetOr("SPRING_ONLY"), "main");
    EXPECT_EQ(served.GetOr("SPRING_BONUS"), "7");
    EXPECT_EQ(readyCount, 1);

    Relaunch();
    Device::Facts().reachability = Reachability::NotReachable;
    Start();
    const int frames = FramesUntilReady();
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(readyCount, 1);
    // Without a network these values can only come from what the first launch stored, the
    // campaign's share included.
    for (const auto& [key, value] : served) EXPECT_EQ(Quorix::GetRemoteParameter(key), value) << key;
}

TEST_F(ServedReadiness, AFailedCampaignLeavesNothingBehindForTheNextRefresh) {
    // The value tells one version of the document from the next, and the campaign text goes in
    // just before the closing tag.
    const auto serve = [&](std::string_view value, std::string_view campaign) {
        server.Serve(kConfigPath, fmt::format("<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                                              "<MAIN_ONLY>{}</MAIN_ONLY>{}</config>",
                                              value, campaign));
    };
    serve("first", "<ADS_CAMPAIGN>broken.xml</ADS_CAMPAIGN>");
    server.Misbehave("/configs/broken.xml", Trouble::Fail);
    Start();
    ASSERT_GE(FramesUntilReady(), 0);

    serve("second", "");
    Calendar::Shift(TimeSpan::FromMinutes(11));  // past the least time between two refreshes
    Engine::SetPaused(true);
    RunFrames(1);
    Engine::SetPaused(false);
    // The refresh comes with the return from the pause. The new value arrives only if the campaign
    // that failed earlier does not get in the way.
    EXPECT_TRUE(RunUntil([] { return Quorix::GetRemoteParameter("MAIN_ONLY") == "second"; }));
    EXPECT_TRUE(Quorix::IsConfigDownloaded());
    // A later refresh must not raise the ready event again.
    EXPECT_EQ(readyCount, 1);
}

TEST_F(ServedReadiness, AFailedCampaignIsForgottenOnlyOnceItsFailureIsHeard) {
    server.Serve(kConfigPath,
                 "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                 "<ADS_CAMPAIGN>broken.xml</ADS_CAMPAIGN></config>");
    server.Misbehave("/configs/broken.xml", Trouble::Fail);
    std::vector<std::string> heardWhileFailing;
    Quorix::StartQuorix();
    // The handler reads the stored campaign at the very moment of the failure event. It must still
    // find the address there, so the SDK has to raise the event first and clear the key
    // afterwards.
    RemoteConfig::Instance().RefreshConfigFailEvent.Subscribe(
        this, [&] { heardWhileFailing.push_back(StoredSettings::GetText(StoredPrefsKeys::QXLoadedCampaign)); });
    ASSERT_TRUE(RunUntil([&] { return !heardWhileFailing.empty(); }));
    // Exactly one entry is expected, so the failure is also announced only once.
    EXPECT_THAT(heardWhileFailing, testing::ElementsAre(testing::EndsWith("/configs/broken.xml")));
    EXPECT_FALSE(StoredSettings::Has(StoredPrefsKeys::QXLoadedCampaign));
}

TEST_F(ServedReadiness, TheStartOfTheMainLoadIsLoggedWithItsTimeAlone) {
    Start();
    ASSERT_GE(FramesUntilReady(), 0);
    KVLogger::EnableDebug();
    // Drops the lines of the launch itself, so that only the two calls below are counted.
    log.clear();
    RemoteConfig::Instance().StartLoadingConfigXml();
    RemoteConfig::Instance().StartLoadingConfigXml(server.Url() + kConfigPath);
    std::vector<std::string> lines;
    for (const LogEntry& entry : log) {
        if (entry.text.find("StartLoadingConfigXml at ") != std::string::npos) lines.push_back(entry.text);
    }
    ASSERT_EQ(lines.size(), 2u);
    // The search is for ": http" and not for a bare colon, since the time in the line may contain
    // colons.
    EXPECT_THAT(lines[0], testing::Not(testing::HasSubstr(": http")));
    EXPECT_THAT(lines[1], testing::EndsWith(": " + server.Url() + kConfigPath));
}

TEST_F(ServedReadiness, ACampaignThatNamesItselfEndsTheChain) {
    server.Serve(kConfigPath,
                 "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                 "<ADS_CAMPAIGN>loop.xml</ADS_CAMPAIGN></config>");
    server.Serve("/configs/loop.xml", "<config><ADS_CAMPAIGN>loop.xml</ADS_CAMPAIGN><LOOPED>1</LOOPED></config>");
    Start();
    ASSERT_GE(FramesUntilReady(), 0);
    EXPECT_EQ(readyCount, 1);
    // The main document leads to loop.xml, which names itself. The chain stops there, after one
    // request, and the parameters of loop.xml still count.
    EXPECT_EQ(server.Requests("/configs/loop.xml").size(), 1u);
    EXPECT_EQ(Quorix::GetRemoteParameter("LOOPED"), "1");
}

TEST_F(ServedReadiness, AnUnreadableAnswerKeepsTheLastGoodCopy) {
    server.Serve(kConfigPath,
                 "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                 "<KEPT>first</KEPT></config>");
    Start();
    ASSERT_GE(FramesUntilReady(), 0);
    ASSERT_EQ(Quorix::GetRemoteParameter("KEPT"), "first");

    // Only the very first launch got a good answer. If one of the bad ones were written over the
    // stored copy, this round or the next would no longer find "first".
    for (const Trouble trouble : {Trouble::Garbage, Trouble::Truncate, Trouble::Fail}) {
        server.Misbehave(kConfigPath, trouble);
        Relaunch();
        Start();
        ASSERT_GE(FramesUntilReady(), 0);
        EXPECT_FALSE(Quorix::IsConfigDownloaded());
        EXPECT_EQ(Quorix::GetRemoteParameter("KEPT"), "first") << static_cast<int>(trouble);
    }
}

TEST_F(ServedReadiness, AFileInTheWayOfTheCacheLosesOnlyTheCopy) {
    const auto serve = [&](std::string_view value) {
        server.Serve(kConfigPath, fmt::format("<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                                              "<SERVED>{}</SERVED></config>",
                                              value));
    };
    serve("first");
    Start();
    ASSERT_GE(FramesUntilReady(), 0);
    const Path data = QXUtils::PersistentDataPath();
    Path folder;
    // The folder is found through the cached file itself, so the test does not depend on the
    // cache's layout.
    for (const Path& file : ListFilesRecursively(data)) {
        if (file.filename() == "config.xml") folder = file.parent_path();
    }
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(RemoveFolder(folder));
    // A plain file now has the folder's name, so the folder cannot be created again and the copy
    // cannot be written.
    ASSERT_TRUE(WriteFileAtomically(folder, "in the way"));

    serve("second");
    Relaunch();
    Start();
    ASSERT_GE(FramesUntilReady(), 0);
    EXPECT_TRUE(Quorix::IsConfigDownloaded());
    // The value is new, so it must come from the server and not from an older copy.
    EXPECT_EQ(Quorix::GetRemoteParameter("SERVED"), "second");
    EXPECT_EQ(CountLogged("filewith this name exists!"), 1);
}

TEST_F(ServedReadiness, ADocumentNameFromTheServerStaysInsideTheCache) {
    server.Serve(kConfigPath,
                 "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                 "<ADS_CAMPAIGN>../../../escape.xml</ADS_CAMPAIGN></config>");
    // With its dots resolved, the campaign's address leads to the server's root, so an answer is
    // provided there.
    server.Route("/escape.xml", [](const tools::ServerRequest&) {
        return tools::ServerReply{"<config><ESCAPED>1</ESCAPED></config>"};
    });
    Start();
    ASSERT_GE(FramesUntilReady(), 0);
    EXPECT_EQ(readyCount, 1);
    const Path data = QXUtils::PersistentDataPath();
    for (const Path& file : ListFilesRecursively(data)) {
        // Other kinds of files may lie elsewhere in the data folder; each XML file has to be below
        // QXXmls.
        if (file.extension() != ".xml") continue;
        EXPECT_TRUE(file.string().starts_with((data / "QXXmls").string())) << file;
    }
}

}  // namespace
}  // namespace sdk
