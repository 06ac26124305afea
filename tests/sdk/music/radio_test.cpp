/*
 * Runs the radio frame by frame against a development server and judges it by the events it
 * raises, the requests the server received and the audio sources that sound. A test usually sets
 * up the server's answers, calls Start to relaunch and log in, acts through the player, and then
 * waits for a story such as "AssA". The server belongs to the fixture, so its settings and
 * recorded requests outlast a relaunch within a test. Requests can also be watched as they leave,
 * with their frame and its phase. The tests at the end need no server and check how ad documents,
 * link texts and clock texts are read.
 */
#include <ranges>

#include "platform/core/text.h"
#include "sdk/facade/quorix.h"
#include "sdk/music/sonvara_player.h"
#include "sdk/music/v_ad_playback.h"
#include "sdk/music/v_analytics.h"
#include "sdk/music/v_music_playback.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_playable_ad.h"
#include "sdk/music/v_player.h"
#include "sdk/music/v_player_controller.h"
#include "sdk/music/v_player_crosspromo.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk::music {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using tools::Trouble;

/// The real radio against the development server. `story` has a letter for each ad, song, promoted song and error.
class Radio : public PhoneTest {
protected:
    // The server must exist before its address can go into the options, and the address must be
    // there before Start relaunches with them.
    Radio() : server(options.dataFolder) { options.server = server.Url(); }

    // May be called several times in one test. Each call begins a new launch and an empty story,
    // but requests from earlier launches stay on the server, so tests that count them first note
    // how many there were. The text in error is not cleared either.
    void Start(std::string promotedSong = "http://cdn.invalid/music/promo.mp3") {
        Relaunch();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        // The promotion settings apply to the playlist titled "Night", which is the second one,
        // and make a promoted song due after two songs there. Tests that stay on the first
        // playlist therefore hear no 'P'.
        Quorix::RefreshConfig(StringMap{{"ACTUAL_VERSION_ON_APPSTORE", "1.0.0"},
                                        {"Sonvara_AvailableLocalizations", "DE;US"},
                                        {"SONVARA_CP_RADIOS", "Night"},
                                        {"SONVARA_CP_FREQUENCY", "2"}});
        *QXCrossPromoMusicDataCollection::musicData = {{.songUrl = promotedSong, .title = "Ours"}};
        // Consent has to be given before Initialize, which makes no player without it.
        VPlayerProvider& provider = Object::Create("Radio").Add<VPlayerProvider>();
        provider.SetConsent(true);
        provider.Initialize(nullptr, {"app-id"});

        story.clear();
        // Letters are added in the order in which the events are raised. A promoted song is told
        // from the radio's own by its title alone, the "Ours" set above, so a radio song of that
        // title would be written as 'P'.
        Player().AdStartedEvent.Subscribe(this, [this] { story += 'A'; });
        Player().ErrorEvent.Subscribe(this, [this](const std::string& message) { story += 'E', error = message; });
        Player().PlaybackStartedEvent.Subscribe(
            this, [this](const std::string& song, const std::string&) { story += song == "Ours" ? 'P' : 's'; });
        // Stays in force for the rest of the test, so any frame that ends with two audio sources
        // playing fails it, whatever the test itself is about.
        Engine::On(Phase::FrameEnd).Subscribe(this, [] { EXPECT_LE(Sounding(), 1); });
        // Leaves time for the login and its answers; tests read the player's settings and
        // playlists right after Start.
        RunFrames(10);
    }

    static VPlayer& Player() { return VPlayer::Instance(); }
    static int Sounding() {
        return std::ranges::count_if(Find::All<AudioSource>(), [](const auto& each) { return each->IsPlaying(); });
    }
    // Waits until the story is as long as the wanted one, then compares the whole of it. An
    // unexpected event therefore fails at once instead of being waited out: with "As" wanted, "AE"
    // ends the wait and gives false. The story counts from Start, so each later call repeats what
    // was heard before.
    bool Hear(std::string_view wanted) {
        return RunUntil([&] { return story.size() >= wanted.size(); }, 90) && story == wanted;
    }

    // Gives the last part of the ad tracking addresses the server was asked for, such as "start"
    // for "/heard/start"; the prefix has 7 characters. The two frames let requests already sent
    // arrive first.
    StringList Tracked() {
        RunFrames(2);
        StringList events;
        for (const auto& request : server.Requests("/heard/")) events.push_back(request.path.substr(7));
        return events;
    }

    tools::DevServer server;
    // The error text is that of the latest error, so a test with several failures can check the
    // last one here.
    std::string story, error;
};

// The comparison is exact in case. "DE;US" starts the radio and "us;DE" does not, so the device's
// country is "US" and the small letters of "us" do not match it.
TEST_F(Radio, StartsOnceWithConsentAnIdAndTheDevicesExactCountry) {
    struct Case {
        const char* countries;
        bool consent;
        StringList ids;
        bool starts;
    };
    const Case cases[] = {{"DE;US", true, {"app-id"}, true},
                          {"us;DE", true, {"app-id"}, false},
                          {"", true, {"app-id"}, false},
                          {"DE;US", false, {"app-id"}, false},
                          {"DE;US", true, {}, false}};
    for (const Case& c : cases) {
        Relaunch();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        Quorix::RefreshConfig(StringMap{{"Sonvara_AvailableLocalizations", c.countries}});
        // The second provider of a launch stays disabled even with consent, and no second player
        // appears. Relaunching for each case makes its first provider the first again.
        for (int twice = 0; twice < 2; ++twice) {
            VPlayerProvider& provider = Object::Create("Radio").Add<VPlayerProvider>();
            provider.SetConsent(c.consent);
            provider.Initialize(nullptr, c.ids);
            // Being enabled depends on consent and on being first, not on the country or the ids.
            // With "us;DE" or without an id the provider is enabled, yet no player is created.
            EXPECT_EQ(provider.isProviderEnable, c.consent && twice == 0) << c.countries;
        }
        RunFrames(2);
        EXPECT_EQ(Find::All<SonvaraPlayer>().size(), c.starts ? 1u : 0u) << c.countries << c.consent;
        EXPECT_EQ(Player().Available(), c.starts) << c.countries << c.consent;
    }
}

// The server's default ad frequency is 2, so the pre-roll is followed by two songs, a mid-roll,
// two songs and the next mid-roll: "AssAssA".
TEST_F(Radio, PlaysAPreRollThenSongsWithAMidRollAfterEveryTwo) {
    Start();
    ASSERT_TRUE(Player().Available());
    VPlayerController& controller = *SonvaraPlayer::Instance()->Controller();
    StringList statuses;
    controller.controllerAdStartedEvent.Subscribe(this, [&] { statuses.push_back(controller.State().StatusText); });
    Player().Play();
    ASSERT_TRUE(Hear("As")) << story;
    // The ad is reported before the status tells of it.
    EXPECT_THAT(statuses, ElementsAre("Loading..."));
    // Requests of one frame may overtake each other.
    StringList events = Tracked();
    // Hearing the first song means that the ad is over, so its events are complete by now. Sorting
    // positions 0 to 1 and 5 to 7 leaves the three at positions 2 to 4 to be checked in the order
    // of their arrival.
    ASSERT_EQ(events.size(), 8u);
    std::sort(events.begin(), events.begin() + 2);
    std::sort(events.begin() + 5, events.end());
    EXPECT_THAT(events, ElementsAre("creativeView", "start", "firstQuartile", "midpoint", "thirdQuartile", "complete",
                                    "impression", "wrapperImpression"));
    // The country in the ad request is not the one matched against the configured list: that list
    // holds DE and US, and the request says PL.
    EXPECT_THAT(server.Requests("/music/wrapper").at(0).target,
                HasSubstr("&country=PL&postalcode=00-001&agent-os=android&gdpr=0"));

    EXPECT_TRUE(Hear("AssAssA")) << story;
    EXPECT_THAT(server.Requests("/api/v3/analytics/songs").at(0).body, HasSubstr(R"("genre_id":1,"state":1)"));
}

TEST_F(Radio, StartsAPreloadedSongInTheFrameInWhichTheLastOneEnds) {
    // A frequency of 0 turns off the mid-rolls but not the pre-roll, so the story still begins
    // with 'A'.
    server.Set("adFrequency", "0");
    Start();
    VPlayerController& controller = *SonvaraPlayer::Instance()->Controller();
    std::string events;
    std::vector<int> frames;
    const auto note = [&](char event) {
        events += event;
        frames.push_back(Time::FrameCount());
    };
    controller.controllerLoadingStartEvent.Subscribe(this, [&] { note('L'); });
    controller.controllerPlaybackStoppedEvent.Subscribe(this, [&] { note('T'); });
    controller.controllerPlaybackStartedEvent.Subscribe(this,
                                                        [&](const std::string&, const std::string&) { note('S'); });
    Player().Play();
    ASSERT_TRUE(Hear("Ass")) << story;
    // The second song starts without an 'L' before it, because its clip was loaded while the first
    // one played. Positions 3 and 4 are the stop of the first song and the start of the second;
    // equal frame numbers mean that there is no silent frame between them.
    EXPECT_EQ(events, "TLSTS");
    EXPECT_EQ(frames.at(3), frames.at(4));
}

TEST_F(Radio, ASongIsLoadingBeforeItsSourceIsAskedForAndAClipPreloadedForAnotherIsNotPlayed) {
    server.Set("adFrequency", "0");
    Start();
    Player().Play();
    ASSERT_TRUE(Hear("As")) << story;
    VMusicPlayback& playback = *Find::First<VMusicPlayback>();
    // The test needs a clip waiting for the playlist's next song. Without one, any song would have
    // to be fetched and the check below would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return playback.HasBufferedAudioClip(); }));
    StringList order;
    playback.OnPlaybackLoading.Subscribe(this, [&] { order.push_back("loading"); });
    // Keeps the last part of the address, which is the song's id. If the waiting clip were played
    // for the wrong song, no request would be made and "elsewhere" would be missing from the
    // order.
    VNetwork::Sending->Subscribe(this, [&](const std::string&, const std::string& url) {
        if (Contains(url, "/musics/")) order.push_back(url.substr(url.rfind('/') + 1));
    });
    playback.Play(Song{.id = "elsewhere", .title = "Elsewhere", .playlist = 1});
    EXPECT_THAT(order, ElementsAre("loading", "elsewhere"));
}

TEST_F(Radio, SkipsPausesAndRemembersThePlaylist) {
    server.Set("adFrequency", "0");
    Start();
    Player().Play();
    ASSERT_TRUE(Hear("A"));
    // Next during an ad skips the ad: the first song follows and "skip" is among the tracked
    // events.
    Player().Next();
    ASSERT_TRUE(Hear("As"));
    EXPECT_THAT(Tracked(), testing::Contains("skip"));

    RunSeconds(1);
    Player().Pause();
    RunSeconds(10);
    EXPECT_EQ(Sounding(), 0);
    Player().Play();
    // The song was paused after one second and left for ten. A position near 1 shows that it
    // neither ran on in silence nor began again.
    EXPECT_NEAR(SonvaraPlayer::Instance()->Owner().Get<AudioSource>()->PlaybackTime(), 1, 0.1);
    ASSERT_TRUE(Hear("Ass")) << "a resumed song is reported started again";

    // A stopped song is not resumed: the next one starts.
    Player().Stop();
    EXPECT_EQ(SonvaraPlayer::Instance()->Controller()->State().StatusText, "Sonvara music streaming");
    EXPECT_EQ(Sounding(), 0);
    Player().Play();
    EXPECT_TRUE(Hear("Asss")) << story;

    // Start relaunches the app, so the playlist found afterwards must have been stored by
    // ChangePlaylist and not merely kept by the player.
    Player().ChangePlaylist(Player().Playlists().at(1));
    Start();
    EXPECT_EQ(Player().CurrentPlaylist()->title, "Night");
}

// Runs once with a promoted song that can be loaded and once with one that cannot. In the second
// case the skip has to fall through to an ordinary song, giving "Asss" instead of "AssP", with no
// error in the story.
TEST_F(Radio, APromotedSongComesOnSkipWhenDueAndGivesWayToTheRadio) {
    server.Set("adFrequency", "0");
    for (const bool arrives : {true, false}) {
        arrives ? Start() : Start("http://cdn.invalid/missing.mp3");
        // Changing the playlist also starts playback, so no call of Play is needed before the ad
        // and the two songs that make the promotion due.
        Player().ChangePlaylist(Player().Playlists().at(1));
        ASSERT_TRUE(Hear("Ass"));
        Player().Next();
        ASSERT_TRUE(Hear(arrives ? "AssP" : "Asss")) << story;
        if (arrives) {
            // Who hears of the resume still sees the song paused.
            VPlayerCrosspromo& crosspromo = *Find::All<VPlayerCrosspromo>().at(0);
            std::optional<bool> pausedWhenResumed;
            crosspromo.CpPlaybackResumedEvent.Subscribe(this, [&] { pausedWhenResumed = crosspromo.Paused(); });
            Player().Pause();
            Player().Play();
            EXPECT_EQ(pausedWhenResumed, true);
            EXPECT_FALSE(crosspromo.Paused());
        }
        // After Pause alone, Play would resume the promoted song. The Stop in between ends it, so
        // Play must go on with a song of the radio.
        Player().Pause();
        Player().Stop();
        Player().Play();
        EXPECT_TRUE(Hear(arrives ? "AssPs" : "Assss")) << story;
    }
}

TEST_F(Radio, APauseAndPlayWhileTheNextSongLoadsBringsBackNoEarlierSong) {
    server.Set("adFrequency", "0");
    Start();
    Player().Play();
    ASSERT_TRUE(Hear("A"));
    Player().Next();
    ASSERT_TRUE(Hear("As"));
    RunSeconds(1);
    // Stalling the server would not hold up a song whose clip is already loaded, so the buffer is
    // cleared as well. Next then has to wait for an answer that does not come, and the pause and
    // play fall into that wait.
    server.Misbehave("/api/v2/genres", Trouble::Stall);
    SonvaraPlayer::Instance()->Owner().Get<VMusicPlayback>()->ClearBuffer();
    Player().Next();
    RunFrames(5);
    Player().Pause();
    Player().Play();
    RunFrames(5);
    // Silence and an unchanged story together show that the earlier song was neither resumed nor
    // reported as started again.
    EXPECT_EQ(Sounding(), 0);
    EXPECT_EQ(story, "As");
}

TEST_F(Radio, ADuePromotedSongDoesNotCutIntoAnAd) {
    Start();
    Player().ChangePlaylist(Player().Playlists().at(1));
    ASSERT_TRUE(Hear("AssA")) << "the second song makes the promotion due, and a mid-roll follows it";
    // Skips the mid-roll while the promotion is due. The radio's own song must follow, so the
    // story goes on with 's' and not with 'P'.
    Player().Next();
    // Two sounds never play at once: the fixture checks it at every frame's end.
    RunFrames(2);
    EXPECT_TRUE(Hear("AssAs")) << story;
}

TEST_F(Radio, PlayDuringAPromotedSongHandsOverToTheRadio) {
    server.Set("adFrequency", "0");
    Start();
    Player().ChangePlaylist(Player().Playlists().at(1));
    ASSERT_TRUE(Hear("Ass"));
    VPlayerCrosspromo& crosspromo = *Find::All<VPlayerCrosspromo>().at(0);
    // Empty until the start is reported, so the check below also fails if the event does not come
    // at all.
    std::optional<bool> readyWhenStarted;
    crosspromo.CpPlaybackStartedEvent.Subscribe(
        this, [&](const std::string&, const std::string&) { readyWhenStarted = crosspromo.NextSongReady(); });
    Player().Next();
    ASSERT_TRUE(Hear("AssP")) << story;
    EXPECT_EQ(readyWhenStarted, true) << "the song leaves the queue only after its start is told";
    // Two songs never sound at once: the fixture checks it at every frame's end.
    Player().Play();
    EXPECT_TRUE(Hear("AssPs")) << story;
    EXPECT_FALSE(Find::All<VPlayerCrosspromo>().at(0)->Playing());
}

// A failed login is repeated by the next Play. The first part makes the catalogue fail during
// Start, the second changes the token on the server so that the one the player holds no longer
// serves for a song.
TEST_F(Radio, LogsInAgainAfterAFailedCatalogueAndAfterAnExpiredToken) {
    server.Misbehave("/api/v3/catalog", Trouble::Fail);
    Start();
    EXPECT_FALSE(Player().Available());
    server.Misbehave("/api/v3/catalog", Trouble::None);
    Player().Play();
    RunFrames(10);
    // The ad still plays with the old token, but the song after it fails, which gives "AE". The
    // next Play then brings a new login, and the one after that starts the song without another
    // pre-roll.
    server.Set("musicToken", "second");
    Player().Play();
    ASSERT_TRUE(Hear("AE")) << story;

    Player().Play();
    RunFrames(10);
    Player().Play();
    ASSERT_TRUE(Hear("AEs")) << story;
    RunFrames(2);
    Player().Next();
    RunFrames(2);
    // The latest song report has to carry the new token, which shows that the second login
    // replaced the old one for later requests too.
    EXPECT_EQ(server.Requests("/api/v3/analytics/songs").back().headers.GetOr("client-token"), "second");
}

// Listeners of the catalogue event still see the settings of the login before: 2 while the event
// is raised, 7 once the login has finished. Code that needs the new settings cannot read them from
// within this event.
TEST_F(Radio, ReadsTheSettingsOfALoginAfterItsCatalogueIsReported) {
    Start();
    SonvaraPlayer& player = *SonvaraPlayer::Instance();
    ASSERT_EQ(player.settings.adFrequency, 2);
    std::optional<int> heardWith;
    player.Controller()->controllerCatalogueReadyEvent.Subscribe(this,
                                                                 [&] { heardWith = player.settings.adFrequency; });
    server.Set("adFrequency", "7");
    player.RetryLogin();
    RunFrames(5);
    EXPECT_EQ(heardWith, 2);
    EXPECT_EQ(player.settings.adFrequency, 7);
}

TEST_F(Radio, FetchesTheConsentStringOnceWhereConsentLawApplies) {
    // Creates the player directly, without a provider, so that the consent string can be handed to
    // SetGDPR. Each call is a new launch, and whatever it finds beyond its argument comes from
    // storage or from the service.
    const auto startInEu = [&](const char* given) {
        Relaunch();
        SonvaraPlayer& player = Object::Create("VPlayer").Add<SonvaraPlayer>();
        player.sonvaraApplicationID = "app-id";
        player.SetGDPR(true, false, given);
        RunFrames(5);
        return player.settings.gdprConsentString;
    };
    const auto asked = [&] { return server.Requests("/api/v3/consent").size(); };
    const auto posted = [&](const char* path) {
        const std::vector<tools::ServerRequest> requests = server.Requests(path);
        return requests.empty() ? std::string() : requests.back().body;
    };

    // An error page is no consent string.
    server.Misbehave("/api/v3/consent", Trouble::Fail);
    EXPECT_EQ(startInEu(""), "");
    EXPECT_EQ(posted("/api/v3/analytics/general"),
              R"({"applicationID":"app-id","info":"Couldn't fetch consent string."})");
    server.Misbehave("/api/v3/consent", Trouble::None);

    EXPECT_EQ(startInEu(""), "devserver-consent");
    EXPECT_THAT(posted("/api/v3/analytics/consent"), HasSubstr(R"("consent":"devserver-consent")"));
    // Counted after the successful fetch. Neither the launch that uses the stored string nor the
    // one given its own may raise this number, and a given string wins over the stored one.
    const size_t before = asked();
    EXPECT_EQ(startInEu(""), "devserver-consent") << "the stored one";
    EXPECT_EQ(startInEu("given"), "given");
    EXPECT_EQ(asked(), before);
}

// The reports carry the total so far, not the time since the last one. With an interval of 2, five
// seconds of listening give the durations 2 and 4.
TEST_F(Radio, ReportsTheListeningTimeAfterEachInterval) {
    // An interval of 0 keeps the default of three minutes, rather than a report in every frame.
    const std::pair<const char*, const char*> cases[] = {{"0", ""}, {"2", R"({"duration":2}{"duration":4})"}};
    for (const auto& [interval, reports] : cases) {
        server.Set("sessionSeconds", interval);
        // The second case must not count what the first launch posted, as the server keeps the
        // requests of both.
        const size_t before = server.Requests("/api/v3/analytics/sessions").size();
        Start();
        Player().Play();
        RunSeconds(5);
        RunFrames(2);
        std::string posted;
        for (const auto& request : server.Requests("/api/v3/analytics/sessions") | std::views::drop(before))
            posted += request.body;
        EXPECT_EQ(posted, reports) << "every " << interval << " s";
    }
}

TEST_F(Radio, ABadAdEndsInTheFirstSong) {
    const auto wrapperTo = [](const char* url) {
        return fmt::format("<VAST><Ad><Wrapper><VASTAdTagURI>{}</VASTAdTagURI></Wrapper></Ad></VAST>", url);
    };
    const std::pair<std::string, const char*> documents[] = {
        {"<html>Sorry</html>", "Response text is null or error"},
        {"<VAST><Ad>", "Could not parse VAST"},
        {"<VAST/>", "No ads in VAST or parsing failed"},
        {wrapperTo("http://ads.invalid/music/wrapper.xml"), "Infinite loop in wrappers"},
        {wrapperTo(("file://" + (options.dataFolder / "DevServer/music/inline.xml").string()).c_str()),
         "Response text is null or error"},
        {"<VAST><Ad><InLine/></Ad></VAST>", "Ad URL is empty"},
    };
    for (const auto& [document, message] : documents) {
        server.Serve("/music/wrapper.xml", document);
        Start();
        Player().Play();
        // The broken ad is reported once and is not followed by an 'A'; the first song then starts
        // without another call of Play.
        EXPECT_TRUE(Hear("Es")) << story << " for " << document;
        EXPECT_EQ(error, message);
    }
}

/// The radio's requests as they leave, each with the frame it left in and whether that frame had been drawn.
struct Traffic : Referable {
    struct Sent {
        std::string what;
        int frame;
        bool atFrameEnd;
        // Lets a matcher compare whole records: address, frame and phase together.
        bool operator==(const Sent&) const = default;
    };

    // A frame's input phase clears the mark and its draw phase sets it, so a request that leaves
    // between the two is recorded as false and one that leaves after drawing as true.
    Traffic() {
        Engine::On(Phase::Input).Subscribe(this, [this] { drawn = false; });
        Engine::On(Phase::Draw).Subscribe(this, [this] { drawn = true; });
        VNetwork::Sending->Subscribe(this, [this](const std::string& method, const std::string& url) {
            sent.push_back({method + " " + url, Time::FrameCount(), drawn});
        });
    }
    /// What was sent to addresses that contain one of the texts, less the query.
    std::vector<Sent> To(std::initializer_list<std::string_view> texts, int firstFrame = 0) const {
        // Works on copies, so the record itself keeps full addresses and absolute frames. The
        // texts are looked for before the query is cut off and may thus match within it. Frames
        // count from firstFrame: a request of frame 101 is given as 1 if firstFrame is 100.
        std::vector<Sent> found;
        for (Sent each : sent) {
            if (std::ranges::none_of(texts, [&](std::string_view text) { return Contains(each.what, text); })) continue;
            each.what = each.what.substr(0, each.what.find('?'));
            each.frame -= firstFrame;
            found.push_back(each);
        }
        return found;
    }

    std::vector<Sent> sent;
    bool drawn = false;
};

TEST_F(Radio, PostsEachAdRequestAfterItsDocumentIsAskedFor) {
    Start();
    // Created after Start, so that the requests of the login are not in the record.
    const Traffic traffic;
    Player().Play();
    ASSERT_TRUE(Hear("A"));
    StringList order;
    for (const Traffic::Sent& each : traffic.To({"/music/wrapper", "/music/inline", "/analytics/ads"}))
        order.push_back(each.what);
    const std::string posted = "POST " + VNetwork::ServiceUrl("/api/v3/analytics/ads");
    // The wrapper and the document it leads to are two separate requests, and each is followed by
    // its own post. A post before its document's GET would break this order.
    EXPECT_THAT(order, ElementsAre("GET http://ads.invalid/music/wrapper.xml", posted,
                                   "GET http://ads.invalid/music/inline.xml", posted));
}

TEST_F(Radio, ReportsEachWrapperOfABrokenChainAtTheEndOfAFrameOfItsOwn) {
    const auto wrapperTo = [](int error, const char* next) {
        return fmt::format(
            "<VAST><Ad><Wrapper><VASTAdTagURI>http://ads.invalid/music/{}</VASTAdTagURI>"
            "<Error>http://ads.invalid/heard/error{}</Error></Wrapper></Ad></VAST>",
            next, error);
    };
    // Three wrappers lead on to one another and the last to a document without ads. Each has an
    // error address with its own number, so the requests show which wrapper is being reported.
    server.Serve("/music/wrapper.xml", wrapperTo(1, "second.xml"));
    server.Serve("/music/second.xml", wrapperTo(2, "third.xml"));
    server.Serve("/music/third.xml", wrapperTo(3, "empty.xml"));
    server.Serve("/music/empty.xml", "<VAST/>");
    Start();
    const Traffic traffic;
    // Holds the frame of the first failure with this message; -1 means none yet, and later ones do
    // not overwrite it. The frames expected below are counted from it.
    int failedIn = -1;
    SonvaraPlayer::Instance()->Owner().Get<VAdHandler>()->OnAdError.Subscribe(
        this, [&](const std::string& message, bool) {
            if (failedIn < 0 && message.starts_with("Could not find ads where previous wrapper"))
                failedIn = Time::FrameCount();
        });
    Player().Play();
    ASSERT_TRUE(Hear("Es")) << story;
    EXPECT_EQ(error, "Could not find ads where previous wrapper redirected");
    // The first goes out with the failure, each of the others once the frame before it has been drawn.
    using Sent = Traffic::Sent;
    EXPECT_THAT(traffic.To({"/heard/error"}, failedIn),
                ElementsAre(Sent{"GET http://ads.invalid/heard/error1", 0, false},
                            Sent{"GET http://ads.invalid/heard/error2", 0, true},
                            Sent{"GET http://ads.invalid/heard/error3", 1, true}));
}

TEST_F(Radio, AsksForTheErrorAddressOfADocumentAfterReportingItsFailure) {
    server.Serve("/music/wrapper.xml",
                 "<VAST><Error>http://ads.invalid/heard/vastError</Error><Ad><InLine/></Ad></VAST>");
    Start();
    const Traffic traffic;
    std::vector<std::string> heard;
    // Writes the retryable flag after the message. The failure is told twice, first as retryable
    // while another try is made and then as final, and the document's own error address is asked
    // for after both.
    SonvaraPlayer::Instance()->Owner().Get<VAdHandler>()->OnAdError.Subscribe(
        this,
        [&](const std::string& message, bool retryable) { heard.push_back(fmt::format("{} {}", message, retryable)); });
    VNetwork::Sending->Subscribe(this, [&](const std::string&, const std::string& url) {
        if (Contains(url, "vastError")) heard.push_back("asked");
    });
    Player().Play();
    ASSERT_TRUE(Hear("Es")) << story;
    EXPECT_THAT(heard, ElementsAre("VAST error retrying: True true", "VAST error false", "asked"));
}

TEST_F(Radio, SendsTheCallersHeadersAndTellsTheProgressJustBeforeSending) {
    Start();
    StringList order;
    std::string reply = "none";
    VNetwork::Sending->Subscribe(this, [&](const std::string&, const std::string& url) {
        if (Contains(url, "/heard/headers")) order.push_back("sent");
    });
    // The reply starts as "none", so finding it empty shows that the callback ran and was given an
    // empty text.
    const VNetwork::Callback hear = [&](const std::string& text) { reply = text; };
    const VNetwork::ProgressCallback progress = [&](float done) { order.push_back(fmt::format("progress {}", done)); };
    // The caller's header is added to the content type sent by default and does not replace it.
    // The server's record lists header names in small letters, hence the spelling in the lookups
    // below.
    VNetwork::Get("http://ads.invalid/heard/headers", hear, {{"X-Listener", "l1"}}, progress);
    RunFrames(2);
    EXPECT_THAT(order, ElementsAre("progress 0", "sent"));
    EXPECT_EQ(reply, "");
    const tools::ServerRequest request = server.Requests("/heard/headers").at(0);
    EXPECT_EQ(request.headers.GetOr("x-listener"), "l1");
    EXPECT_EQ(request.headers.GetOr("content-type"), "application/json");
}

TEST_F(Radio, OffersTheLastInLineAdOfADocument) {
    const auto inLine = [](const char* title) {
        return fmt::format(
            "<InLine><AdTitle>{}</AdTitle><Impression>http://ads.invalid/heard/i</Impression>"
            "<Creatives><Creative><Linear><Duration>00:00:01</Duration><MediaFiles>"
            "<MediaFile>http://ads.invalid/music/ad.mp3</MediaFile></MediaFiles></Linear></Creative>"
            "</Creatives></InLine>",
            title);
    };
    // Both ads stand in the same Ad element and differ in their titles alone, so the title shows
    // which one was chosen.
    server.Serve("/music/wrapper.xml",
                 fmt::format("<VAST><Ad id=\"x\">{}{}</Ad></VAST>", inLine("first"), inLine("second")));
    Start();
    std::string offered;
    SonvaraPlayer::Instance()->Owner().Get<VAdHandler>()->OnAdReady.Subscribe(
        this, [&](const std::shared_ptr<VPlayableAd>& ad) { offered = ad->adTitle; });
    Player().Play();
    ASSERT_TRUE(Hear("A")) << story;
    EXPECT_EQ(offered, "second");
}

TEST_F(Radio, PostsEachListeningRecordWithItsFieldsInOrder) {
    // Without a place for the device, the records say so.
    server.Misbehave("/music/where", Trouble::Fail);
    server.Set("sessionSeconds", "45");
    Start();
    // The login has already posted to these addresses, so the records checked below start after
    // this many.
    const size_t before = server.Requests("/api/v3/analytics").size();
    const Song song{.id = "17", .playlist = 3};
    // The flag tells whether the song has stopped: false is posted as state 1 and true as state 0.
    VAnalytics::SendSongState(song, false);
    VAnalytics::SendSongState(song, true);
    // The record holds the id as a number. An id that is no number, like a missing song in the
    // call after it, is not posted, which is why the expected list has two song records for four
    // calls.
    VAnalytics::SendSongState(Song{.id = "seventeen", .playlist = 3}, false);
    VAnalytics::SendSongState(std::nullopt, true);
    // The argument counts intervals, not seconds: 3 intervals of the 45 seconds set above make the
    // expected 135.
    VAnalytics::SendSessionDuration(3);
    // The flag selects the type of the ad: true is posted as "midroll" and false as "preroll".
    VAnalytics::AdRequested("TargetSpot", true);
    VAnalytics::AdRequested("AdsWizz", false);
    VAnalytics::AdError("TargetSpot", "VAST error");
    VAnalytics::AdCompleted("AdsWizz");
    VAnalytics::SaveConsent("cs");
    // A network whose section lists no addresses says so in the log and to the service.
    SonvaraPlayer::Instance()->GetAdManager().CreateAdNetworks(Json::Parse(R"({"adswizz": {}})"),
                                                               SonvaraPlayer::Instance()->settings);
    EXPECT_EQ(CountLogged("Couldn't get AdsWizz ad urls: "), 1);
    RunFrames(2);

    StringList posted;
    for (const auto& request : server.Requests("/api/v3/analytics") | std::views::drop(before))
        posted.push_back(request.path.substr(std::string_view("/api/v3/analytics/").size()) + " " + request.body);
    const std::string id = SonvaraPlayer::Instance()->settings.advertisingID;
    // Requests of one frame may overtake each other.
    EXPECT_THAT(
        posted,
        testing::UnorderedElementsAre(
            R"(songs/playback {"song_id":17,"genre_id":3,"state":1})",
            R"(songs/playback {"song_id":17,"genre_id":3,"state":0})", R"(sessions {"duration":135})",
            R"(ads {"tag":"ad_requested","applicationID":"app-id","provider":"TargetSpot","country":"unspecified","type":"midroll"})",
            R"(ads {"tag":"ad_requested","applicationID":"app-id","provider":"AdsWizz","country":"unspecified","type":"preroll"})",
            R"(ads {"tag":"ad_error","provider":"TargetSpot","reason":"VAST error"})",
            R"(ads {"tag":"ad_completed","provider":"AdsWizz","country":"unspecified"})",
            R"(consent {"ip":"unspecified","clientId":")" + id + R"(","consent":"cs"})",
            R"(general {"applicationID":"app-id","info":"Error parsing AdsWizz ad url"})"));
}

TEST_F(Radio, AMidRollThatNoNetworkCanServeLeavesTheNextSongItsButtons) {
    server.Set("adFrequency", "1");
    Start();
    SonvaraPlayer& player = *SonvaraPlayer::Instance();
    // The section lists an address for a pre-roll alone. The pre-roll plays, and the mid-roll due
    // after the first song ends in an error instead.
    player.GetAdManager().CreateAdNetworks(
        Json::Parse(
            R"({"instreamatic": {"urls": [{"type": "preroll", "url": "http://ads.invalid/music/inline.xml"}]}})"),
        player.settings);
    Player().Play();
    // The error must not stop the radio: the next song follows it directly, and the controller may
    // not stay in the state of an ad, where the song's buttons could not be used.
    ASSERT_TRUE(Hear("AsEs")) << story;
    EXPECT_EQ(error, "No ad providers");
    RunFrames(1);
    EXPECT_TRUE(player.Controller()->IsInteractable());
    EXPECT_FALSE(player.Controller()->IsInAd());
}

TEST_F(Radio, FollowsFiveWrappersToAnAdThatKeepsThemInOrder) {
    // Documents w1 to w5 form a chain: the first is served at the address the radio asks for, each
    // names the next, and the fifth leads to the ad. Five steps are still followed and must not be
    // taken for a loop.
    for (int i = 1; i <= 5; ++i) {
        server.Serve(i == 1 ? "/music/wrapper.xml" : fmt::format("/music/w{}.xml", i),
                     fmt::format("<VAST><Ad><Wrapper><AdSystem>w{}</AdSystem><VASTAdTagURI>http://ads.invalid/music/"
                                 "{}</VASTAdTagURI></Wrapper></Ad></VAST>",
                                 i, i == 5 ? "inline.xml" : fmt::format("w{}.xml", i + 1)));
    }
    Start();
    StringList chain;
    SonvaraPlayer::Instance()->Owner().Get<VAdHandler>()->OnAdReady.Subscribe(
        this, [&](const std::shared_ptr<VPlayableAd>& ad) {
            for (const VWrapper& wrapper : ad->wrappers) chain.push_back(wrapper.adSystem);
        });
    Player().Play();
    ASSERT_TRUE(Hear("A")) << story << error;
    // The wrappers are kept from the outermost to the innermost, the order in which they were
    // followed.
    EXPECT_THAT(chain, ElementsAre("w1", "w2", "w3", "w4", "w5"));
}

TEST_F(Radio, RetriesAFailedWrapperChainWithTheNextNetworksOwnAddress) {
    // The usual ad is read from disk and served at another address, because the document at its
    // normal address is replaced by an empty one to break the first network's chain.
    const std::string inLine = *ReadFile(options.dataFolder / "DevServer/music/inline.xml");
    server.Serve("/music/own.xml", inLine);
    server.Serve("/music/inline.xml", "<VAST/>");
    Start();
    SonvaraPlayer& player = *SonvaraPlayer::Instance();
    player.GetAdManager().CreateAdNetworks(
        Json::Parse(R"({"instreamatic": {"urls": [{"type": "preroll", "url": "http://ads.invalid/music/own.xml"}]}})"),
        player.settings);
    const Traffic traffic;
    Player().Play();
    ASSERT_TRUE(Hear("A")) << story << error;
    StringList asked;
    for (const Traffic::Sent& each : traffic.To({"/music/", "/heard/wrapperError"})) asked.push_back(each.what);
    // The moment of the error request is not part of this check. It has to be present, and is then
    // taken out so that the order of the other requests can be compared.
    EXPECT_THAT(asked, testing::IsSupersetOf({"GET http://ads.invalid/heard/wrapperError"}));
    asked.erase(std::remove(asked.begin(), asked.end(), "GET http://ads.invalid/heard/wrapperError"), asked.end());
    // The pattern "/music/" also matches what is fetched once the ad is found, so just the first
    // three are compared: the broken chain, then the address of the next network.
    EXPECT_THAT(std::vector(asked.begin(), asked.begin() + 3),
                ElementsAre("GET http://ads.invalid/music/wrapper.xml", "GET http://ads.invalid/music/inline.xml",
                            "GET http://ads.invalid/music/own.xml"));
}

TEST_F(Radio, ABadSongEndsInTheErrorState) {
    // The stalled answer comes last because error keeps the latest text, and the check after the
    // loop expects that of a timeout.
    for (const Trouble trouble : {Trouble::Fail, Trouble::Garbage, Trouble::Stall}) {
        server.Misbehave("/music/song", trouble);
        Start();
        Player().Play();
        EXPECT_TRUE(Hear("AE")) << story;
        EXPECT_TRUE(SonvaraPlayer::Instance()->Controller()->State().IsError);
    }
    EXPECT_EQ(error, "Timed out");
}

TEST_F(Radio, AStoppedAdFallsSilentAndIsNotReportedAsEnded) {
    Start();
    Player().Play();
    ASSERT_TRUE(Hear("A"));
    // Stops the ad's playback directly and not through the player. Nothing takes over afterwards:
    // no song starts and no error is raised, so the story stays at "A".
    SonvaraPlayer::Instance()->Owner().Get<VAdPlayback>()->Stop();
    RunSeconds(2);
    EXPECT_EQ(Sounding(), 0);
    EXPECT_EQ(story, "A");
    EXPECT_THAT(Tracked(), testing::Not(testing::Contains("complete")));
}

TEST_F(Radio, AnAdThatWasSkippedBeforeItStartedIsNotReported) {
    // With its clip held back, the ad has been chosen but has not started when Next is called.
    server.Misbehave("/music/ad.mp3", Trouble::Stall);
    Start();
    Player().Play();
    RunFrames(10);
    Player().Next();
    server.Misbehave("/music/ad.mp3", Trouble::None);
    EXPECT_TRUE(Hear("ss")) << story;
    // Once the clip can be loaded again, the skipped ad must not start late. There is no 'A' in
    // the story, and no tracking address was asked for, not even that of a skip.
    EXPECT_THAT(Tracked(), testing::IsEmpty());
}

TEST_F(Radio, RegainingFocusLeavesAnAdThatStartedMeanwhilePlaying) {
    server.Misbehave("/music/ad.mp3", Trouble::Stall);
    Start();
    Player().Play();
    RunFrames(10);
    // Focus is lost while the clip is still loading, so there is no sound to pause at that moment.
    // The ad starts later, without focus, and regaining it must neither pause nor silence what
    // then plays.
    Engine::SetFocused(false);
    RunFrames(1);
    server.Misbehave("/music/ad.mp3", Trouble::None);
    ASSERT_TRUE(Hear("A"));
    Engine::SetFocused(true);
    RunFrames(2);
    EXPECT_EQ(Sounding(), 1);
    EXPECT_THAT(Tracked(), testing::Not(testing::Contains("pause")));
}

TEST_F(Radio, OpensTheAdsPageTheSongsOrTheServicesByWhatPlays) {
    Start();
    VPlayerController& controller = *SonvaraPlayer::Instance()->Controller();
    // Gives the address of the latest OpenUrl call and forgets the calls, so the next check cannot
    // find an old one. An empty text means that nothing was opened.
    const auto opened = [&] {
        std::string url;
        for (const desktop::PhoneCall& call : ThePhone().Calls()) {
            if (call.method == "OpenUrl") url = call.args.back();
        }
        ThePhone().ForgetCalls();
        return url;
    };
    Player().Play();
    ASSERT_TRUE(Hear("A"));
    RunFrames(2);
    controller.OpenURL();
    EXPECT_EQ(opened(), "https://advertiser.invalid/");
    // Opening the advertiser's page pauses the ad, and the Play below resumes it, so the story
    // gets no second 'A' before the song.
    EXPECT_THAT(Tracked(), testing::IsSupersetOf({"click", "pause"}));

    Player().Play();
    ASSERT_TRUE(Hear("As"));
    controller.OpenURL();
    EXPECT_EQ(opened(), "https://sonvara.invalid/artist");
    Player().Stop();
    controller.OpenURL();
    EXPECT_EQ(opened(), "https://sonvara.invalid");
}

TEST_F(Radio, CredentialsGoToTheServiceAlone) {
    // The service answers with a redirect to another host. The request to the service has to carry
    // the credentials, the one that follows the redirect must not.
    server.Route("/api/moved", [](const tools::ServerRequest&) {
        return tools::ServerReply{.status = 302, .location = "http://other.invalid/heard/moved"};
    });
    Start();
    // Joined to the service's address, a text that begins with a dot lengthens the host name into
    // that of another host. It starts with the same letters but must get no credentials.
    VNetwork::Post(VNetwork::ServiceUrl(".attacker.invalid/heard/alike"), "{}");
    VNetwork::Post(VNetwork::ServiceUrl("/api/moved"), "{}");
    // Before a login has given a token, the service hears none.
    const std::string token = std::exchange(SonvaraPlayer::Instance()->settings.sessionToken, "");
    VNetwork::Post(VNetwork::ServiceUrl("/api/v3/analytics/untokened"), "{}");
    // The token is back before the requests are answered, yet the post above goes out without it:
    // its headers are settled when Post is called. The header is left out altogether, not sent
    // empty, while the application's id is still sent.
    SonvaraPlayer::Instance()->settings.sessionToken = token;
    RunFrames(2);
    const tools::ServerRequest untokened = server.Requests("/api/v3/analytics/untokened").at(0);
    EXPECT_FALSE(untokened.headers.contains("client-token"));
    EXPECT_EQ(untokened.headers.GetOr("authorization"), "app-id");
    EXPECT_THAT(Tracked(), ElementsAre("alike", "moved"));
    EXPECT_EQ(server.Requests("/api/moved").at(0).headers.GetOr("client-token"), "first");
    for (const auto& request : server.Requests("/heard/")) {
        EXPECT_FALSE(request.headers.contains("authorization") || request.headers.contains("client-token"))
            << request.path;
    }
}

TEST(PlayableAd, TakesItsTimesFromTheFirstCreativeAndABannerOnlyForAPreRoll) {
    // The document mixes usable entries with ones to pass over. The mp4 file comes before the mp3,
    // which has blanks around its address; one companion has the wrong shape and one a height that
    // is no number, so the banner must be the 300 by 250 one.
    const XmlParser parser(R"(<VAST version="3.0"><Ad id="a"><InLine>
        <AdSystem version="2">Net</AdSystem><Impression>http://ads.invalid/i</Impression>
        <Creatives>
          <Creative id="c1"><Linear skipoffset="00:00:05"><Duration>00:00:20</Duration>
            <MediaFiles><MediaFile>http://ads.invalid/a.mp4</MediaFile><MediaFile>
              http://ads.invalid/a.mp3
            </MediaFile></MediaFiles></Linear></Creative>
          <Creative><CompanionAds>
            <Companion width="320" height="50"><StaticResource>http://ads.invalid/wide.png</StaticResource></Companion>
            <Companion width="300" height="x"><StaticResource>http://ads.invalid/odd.png</StaticResource></Companion>
            <Companion width="300" height="250"><StaticResource>http://ads.invalid/box.png</StaticResource></Companion>
          </CompanionAds></Creative>
          <Creative><NonLinearAds/></Creative>
        </Creatives>
        <Extensions><Extension type="linkTxt">Visit us</Extension></Extensions>
      </InLine></Ad></VAST>)");
    ASSERT_TRUE(parser.GetVAST());
    const InLine& inLine = parser.GetVAST()->Ads.at(0).InLines.at(0);

    VPlayableAd ad = VPlayableAd::ParseInline(inLine, false);
    // The link text and the event times are worked out by these two calls from what ParseInline
    // has read, so they come before the checks.
    ad.SetLinkText();
    ad.UpdateEventTimeValues();
    EXPECT_EQ(ad.adSystemVersion, "2");
    EXPECT_EQ(ad.GetMediaUrl(), "http://ads.invalid/a.mp3");
    EXPECT_EQ(ad.GetBannerImageUrl(), "http://ads.invalid/box.png");
    EXPECT_EQ(ad.creatives.at(2).type, "NonLinear");
    EXPECT_EQ(ad.LinkText, "Visit us");
    EXPECT_TRUE(ad.Skippable);
    // With a duration of 20 seconds the quarters fall at 5, 10 and 15. The skip time is also 5,
    // but comes from the skipoffset of the first creative.
    EXPECT_EQ(std::tuple(ad.TotalDuration, ad.SkipTime, ad.FirstQuartile, ad.Midpoint, ad.ThirdQuartile),
              std::tuple(20.f, 5.f, 5.f, 10.f, 15.f));

    // The flag marks a mid-roll, for which the same companions give no banner.
    EXPECT_EQ(VPlayableAd::ParseInline(inLine, true).GetBannerImageUrl(), "");
    // A document that is cut off, or that has VAST merely as text within another element, gives no
    // result.
    EXPECT_FALSE(XmlParser("<VAST><Ad>").GetVAST());
    EXPECT_FALSE(XmlParser("<html>VAST</html>").GetVAST());
}

// Letters are counted, not bytes. "Ünï" takes five bytes in UTF-8 but has three letters and gives
// way to the default text; one letter more and the text is shown.
TEST(PlayableAd, ShowsALinkTextOfMoreThanThreeLetters) {
    const std::pair<const char*, const char*> cases[] = {{"Hey", "Advertisement"},
                                                         {"Visit us", "Visit us"},
                                                         {"\u00dcn\u00ef", "Advertisement"},
                                                         {"\u00dcn\u00efk", "\u00dcn\u00efk"}};
    for (const auto& [text, shown] : cases) {
        VPlayableAd ad;
        ad.extensions.Set("linkTxt", text);
        ad.SetLinkText();
        EXPECT_EQ(ad.LinkText, shown) << text;
    }
    VPlayableAd plain;
    plain.SetLinkText();
    EXPECT_EQ(plain.LinkText, "Advertisement");
}

// The creative's own offset comes before the extension's time: with 5 and 10 seconds given, 5 is
// used. A share is taken of the 30 seconds of the ad, so "50%" gives 15. An offset that is present
// but empty leaves the time to the extension, and "0%" still makes the ad skippable, at once.
TEST(PlayableAd, MayBeSkippedAfterItsOffsetOrElseAfterItsExtensionsTime) {
    struct Case {
        std::optional<std::string> skipOffset;
        std::optional<std::string> extension;
        bool skippable;
        float skipTime;
    };
    const Case cases[] = {{std::nullopt, std::nullopt, false, 0},
                          {"50%", std::nullopt, true, 15},
                          {"100%", std::nullopt, true, 30},
                          {"0%", std::nullopt, true, 0},
                          {std::nullopt, "00:00:10", true, 10},
                          {"00:00:05", "00:00:10", true, 5},
                          {"", "00:00:10", true, 10}};
    for (const Case& c : cases) {
        VPlayableAd ad;
        // The offset's text and its presence are stored apart, because an empty offset and a
        // missing one both leave the text empty.
        ad.creatives.push_back({.type = "Linear",
                                .duration = "00:00:30",
                                .skipOffset = c.skipOffset.value_or(""),
                                .skippable = c.skipOffset.has_value()});
        if (c.extension) ad.extensions.Set("skipTime", *c.extension);
        ad.UpdateEventTimeValues();
        EXPECT_EQ(std::pair(ad.Skippable, ad.SkipTime), std::pair(c.skippable, c.skipTime))
            << c.skipOffset.value_or("none") << " " << c.extension.value_or("none");
    }
}

// Shares are taken of the total of 20 passed below, so "50%" is 10; "01:02:03" is 3600 + 120 + 3 =
// 3723. One unreadable part makes the whole time 0: "01:00:x" does not count as an hour.
TEST(AdTimes, AreClockTextsSecondsOrShares) {
    const std::pair<const char*, float> cases[] = {
        {"00:00:15.500", 15.5f}, {"01:02:03", 3723}, {"30", 30}, {"50%", 10}, {"01:00:x", 0}, {"", 0}};
    for (const auto& [text, seconds] : cases) EXPECT_FLOAT_EQ(ParseTimeFromString(text, 20), seconds) << text;
}

}  // namespace
}  // namespace sdk::music
