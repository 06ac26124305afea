/*
 * Tests how QXFreePointsEarning chooses among video networks and offer walls, with scripted
 * components in place of real ones. The fixture registers a network under a tag and names that tag
 * in a sequence; a test then sets the network's answers, makes a request, and raises the network's
 * own events by hand to play the end of a video or the reply of a wall. Results are read from the
 * counters in the scripted components and from the events that points_ raises in turn.
 */
#include <gmock/gmock.h>

#include "sdk/ads/provider_contracts.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/ads/qx_free_points_earning.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

/// A video network that answers availability questions from a script, one answer a question.
class ScriptedVideos : public Component, public IProvider, public IVideoAds {
public:
    // Each IsVideoAvailable call removes one answer from the front, so a test's outcome depends on
    // how many times the network is asked.
    std::deque<bool> answers;
    bool hasVideo = false;  ///< The answer once the script has run out.
    int shows = 0;
    int loads = 0;

    void Initialize(Ref<Object>, const StringList&) override {}
    QXVideoAvailability Availability() const override { return QXVideoAvailability::instant; }
    bool IsVideoAvailable() override {
        if (answers.empty()) return hasVideo;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void CacheVideo(const std::string&) override { ++loads; }
    void ShowVideoForCoin(const std::string&) override {
        ++shows;
        // Taken during the call, so an activity opened after ShowVideoForCoin returns is missing
        // from this list.
        activitiesAtShow = QXActivityTracker::Last10AdsDisplayed();
    }

    std::vector<std::string> activitiesAtShow;  ///< The activities opened so far, when the last show was asked for.
};
REGISTER(ScriptedVideos, Component) {}

/// An offer wall whose answers the test gives.
class ScriptedWall : public Component, public IProvider, public IOfferWallProvider {
public:
    int asked = 0;
    // When empty, the wall stays silent and the test raises the answer itself.
    std::optional<int> answerAtOnce;  ///< Points given while it is asked, as a wall that knows them already.

    void Initialize(Ref<Object>, const StringList&) override {}
    void ShowOfferWall() override {}
    void GetOfferWallPoints() override {
        ++asked;
        // Raised before GetOfferWallPoints returns, so the asker hears this answer while it may
        // still have other walls to ask.
        if (answerAtOnce) GetOfferWallPointsEvent.Raise(*answerAtOnce, Owner().Name());
    }
};
REGISTER(ScriptedWall, Component) {}

class VideoMediation : public EngineTest {
protected:
    VideoMediation() {
        providers_ = Object::Create("QXProvidersManager").Add<QXProvidersManager>();
        network_ = Object::Create("Videos").Add<ScriptedVideos>();
        points_ = Object::Create("QXFreePointsEarning").Add<QXFreePointsEarning>();
        providers_->Add("VU", network_);
        points_->Initialize(providers_);
        points_->AddNewProvider("VU", network_);
        points_->AddVideoAdsSequence("default", "VU");
        points_->FailWhileWathchingVideoEvent.Subscribe(this, [this] { ++failures_; });
    }

    /// Another video network, under its tag, for sequences of several.
    ScriptedVideos& AddNetwork(const std::string& tag) {
        const Ref<ScriptedVideos> network = Object::Create(tag).Add<ScriptedVideos>();
        providers_->Add(tag, network);
        points_->AddNewProvider(tag, network);
        return *network;
    }

    Ref<QXProvidersManager> providers_;
    Ref<ScriptedVideos> network_;
    Ref<QXFreePointsEarning> points_;
    int failures_ = 0;
};

TEST_F(VideoMediation, AVideoIsShownOnlyWhenItIsStillThereWhenAskedAgainJustBeforeTheShow) {
    const struct {
        std::deque<bool> answers;
        int shows;
        int failures;
    } cases[] = {{{true, true}, 1, 0}, {{true, false}, 0, 1}, {{false}, 0, 1}};
    // With {true, false} the first question finds a video and the second does not, so nothing is
    // shown and one failure is raised. With {false} the first answer already ends the request.
    for (const auto& c : cases) {
        network_->answers = c.answers;
        network_->shows = failures_ = 0;
        points_->ShowVideoForCoin("default", std::nullopt);
        EXPECT_EQ(network_->shows, c.shows) << c.answers.size();
        EXPECT_EQ(failures_, c.failures) << c.answers.size();
        // Finishes the video that was shown, so the next case does not begin with one still on
        // display.
        if (c.shows) network_->VideoWatchedWithSuccessEvent.Raise(1);
    }
}

TEST_F(VideoMediation, TheShowActivityOpensOnceTheNetworkHasBeenAskedToShow) {
    ASSERT_TRUE(QXActivityTracker::Instance());
    network_->hasVideo = true;
    points_->ShowVideoForCoin("default", std::nullopt);
    ASSERT_EQ(network_->shows, 1);
    // The list is empty during the network's call and holds one entry afterwards, which fixes the
    // order of the two steps.
    EXPECT_THAT(network_->activitiesAtShow, testing::IsEmpty());
    ASSERT_EQ(QXActivityTracker::Last10AdsDisplayed().size(), 1u);
    EXPECT_THAT(QXActivityTracker::Last10AdsDisplayed()[0], testing::HasSubstr("VU"));
}

TEST_F(VideoMediation, AFailedVideoIsTriedOnceOnAnotherNetworkButNeverOnTheOneThatFailed) {
    ScriptedVideos& empty = AddNetwork("FB");
    ScriptedVideos& full = AddNetwork("SS");
    full.hasVideo = true;
    points_->AddVideoAdsSequence("default", "FB;SS");
    std::vector<std::string> shown;
    points_->VideoWillShowEvent.Subscribe(this, [&](const std::string& tag) { shown.push_back(tag); });
    points_->ShowVideoForCoin("coins", std::nullopt);
    EXPECT_EQ(shown, std::vector<std::string>{"SS"}) << "the variant has no sequence of its own: the default";
    EXPECT_TRUE(points_->IsDisplayed());
    // SS still reports a video, so only its exclusion after failing keeps it from being shown
    // again. FB has none, and the retry therefore ends in a single failure.
    full.FailWhileWathchingVideoEvent.Raise();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(empty.shows + full.shows, 1);
    EXPECT_EQ(failures_, 1);
    EXPECT_FALSE(points_->IsDisplayed());
}

TEST_F(VideoMediation, AForeverEntryAtTheHeadIsOfferedFirstEveryTime) {
    ScriptedVideos& first = AddNetwork("FB");
    ScriptedVideos& second = AddNetwork("SS");
    first.hasVideo = second.hasVideo = true;
    points_->AddVideoAdsSequence("default", "FB*;SS");
    for (int i = 0; i < 3; ++i) {
        points_->ShowVideoForCoin("default", std::nullopt);
        // Each round is completed before the next request. SS has a video too, so moving on to the
        // next entry after a show would give it a turn within three rounds.
        first.VideoWatchedWithSuccessEvent.Raise(1);
    }
    EXPECT_EQ(first.shows, 3);
    EXPECT_EQ(second.shows, 0);
}

TEST_F(VideoMediation, WithoutTheSkipSwitchAHouseVideoIsOfferedAfterANetworkThatHadNone) {
    ScriptedVideos& empty = AddNetwork("FB");
    ScriptedVideos& house = AddNetwork("AA");
    house.hasVideo = true;
    points_->AddVideoAdsSequence("default", "FB;AA");
    // Asked twice, so that a first pass which changed the outcome of the next would be noticed.
    for (int round = 0; round < 2; ++round) EXPECT_TRUE(points_->IsAnyVideoAdAvailable("default", false)) << round;
    EXPECT_EQ(empty.shows, 0);
}

TEST_F(VideoMediation, AnAvailabilityPassLoadsWhereNoVideoIsOnlyWhenAskedTo) {
    ScriptedVideos& empty = AddNetwork("FB");
    ScriptedVideos& full = AddNetwork("SS");
    full.hasVideo = true;
    points_->AddVideoAdsSequence("default", "FB;SS");
    EXPECT_TRUE(points_->IsAnyVideoAdAvailable("default", false));
    EXPECT_EQ(empty.loads + full.loads, 0);
    EXPECT_TRUE(points_->IsAnyVideoAdAvailable("default", true));
    EXPECT_EQ(empty.loads, 1);
    EXPECT_EQ(full.loads, 0) << "it has its video";
    // SS still has its video and stays registered; without a sequence that names it, it is not
    // found.
    points_->ClearVideoAdsSequences();
    EXPECT_FALSE(points_->IsAnyVideoAdAvailable("default", true));
}

TEST_F(VideoMediation, OfferWallPointsAreTotalledOnceEveryAskedWallHasAnswered) {
    std::vector<Ref<ScriptedWall>> walls;
    for (const char* tag : {"W1", "W2"}) {
        // The object is named after the tag because the scripted wall reports its points under its
        // owner's name.
        walls.push_back(Object::Create(tag).Add<ScriptedWall>());
        points_->AddNewProvider(tag, walls.back());
    }
    points_->AddOfferWallsSequence("default", "W1;W2");
    std::vector<std::string> heard;
    points_->GetOfferWallPointsEvent.Subscribe(
        this, [&](int points, const std::string& tag) { heard.push_back(fmt::format("{} {}", tag, points)); });
    points_->GetAllOfferWallPointsEvent.Subscribe(this,
                                                  [&](int total) { heard.push_back(fmt::format("all {}", total)); });
    points_->FailToGetOfferWallPointsEvent.Subscribe(this, [&] { heard.push_back("none"); });
    points_->FailWhileShowingOfferWallEvent.Subscribe(this, [&] { heard.push_back("no wall"); });

    points_->GetOfferWallPoints("default");
    EXPECT_EQ(walls[0]->asked + walls[1]->asked, 2);
    walls[0]->GetOfferWallPointsEvent.Raise(10, "W1");
    EXPECT_EQ(heard, std::vector<std::string>{"W1 10"});
    // A failure counts as an answer but adds no points, so the total is 10 and comes only now that
    // both walls have replied.
    walls[1]->FailToGetOfferWallPointsEvent.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"W1 10", "all 10"}));

    // Walls that answer while they are asked are totalled once, after the last of them.
    heard.clear();
    // W1 answers 4 before W2 has replied. A total made as soon as no asked wall was pending would
    // give "all 4" first; the expected list has only 4 + 5 = 9, at the end.
    walls[0]->answerAtOnce = 4;
    walls[1]->answerAtOnce = 5;
    points_->GetOfferWallPoints("default");
    EXPECT_EQ(heard, (std::vector<std::string>{"W1 4", "W2 5", "all 9"}));

    heard.clear();
    // Unlike the "coins" video request, "shop" does not fall back to "default", so each of the two
    // calls raises its own failure event.
    points_->GetOfferWallPoints("shop");
    points_->ShowOfferWall("shop");
    EXPECT_EQ(heard, (std::vector<std::string>{"none", "no wall"})) << "walls have no default sequence";
}

}  // namespace
}  // namespace sdk
