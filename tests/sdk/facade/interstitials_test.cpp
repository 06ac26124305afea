/*
 * Plays interstitials through the facade against networks that never finish an ad by themselves,
 * and compares the exact order of what followed. Start writes the network table and the settings,
 * relaunches and waits for the networks; Show makes one request; Then ends or fails the ad on
 * screen. Networks and game events write into the same story, so a missing, extra or misplaced
 * step breaks the comparison. Only one ad can be up at a time, so a test has to finish one before
 * it can expect another.
 */
#include "sdk/ads/provider_contracts.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

/// What the networks did, as "N1 shows", "N2 closes" and so on.
RunLocal<std::vector<std::string>> story;
/// The networks that have no ad to give.
RunLocal<std::set<std::string, std::less<>>> empty;

/// An ad network whose ads stay on screen until the test ends them.
class TestNetwork : public Component,
                    public IProvider,
                    public IAdsProvider,
                    public IKillShowedAd,
                    public ICachedInterstitial {
public:
    void Initialize(Ref<Object>, const StringList&) override {}
    bool IsAdShowed() const override { return showing_; }
    bool ShowAd(const std::string&) override {
        // A network without an ad refuses and writes nothing, so an entry that was passed over
        // shows up in the story only by its absence.
        if (empty->contains(Tag())) return false;
        story->push_back(Tag() + " shows");
        // Assigns and returns at once: the ad counts as on screen from here until End or Fail.
        return showing_ = true;
    }
    bool ShowMoreGames(const std::string& variant) override { return ShowAd(variant); }
    // Records the order to close but leaves the ad marked as showing. A test can therefore still
    // call End or Fail after a block and see which event reaches the game.
    void KillShowedAd() override { story->push_back(Tag() + " closes"); }
    void CacheInterstitial(const std::string&) override {
        // Written before the outcome is known, so failed attempts are counted too; the ban test
        // depends on that.
        story->push_back(Tag() + " caches");
        cached_ = !empty->contains(Tag());
    }
    // Showing an ad doesn't reset this; only the next caching request changes it.
    bool IsInterstitialCached() override { return cached_; }

    // Does nothing unless an ad is up, so a stray call can't produce a second "end". The flag is
    // cleared before the event goes out, so a handler that asks at once finds the network free.
    // The void() gives both branches the same type.
    void End() { std::exchange(showing_, false) ? EndOfAdEvent.Raise() : void(); }
    void Fail() { std::exchange(showing_, false) ? AdFailEvent.Raise() : void(); }

private:
    // Has to match the first column of the network table, because the story and the set of
    // networks without ads both go by this text.
    virtual std::string Tag() const = 0;
    bool showing_ = false;
    bool cached_ = false;
};

class FirstNetwork : public TestNetwork {
    std::string Tag() const override { return "N1"; }
};
class SecondNetwork : public TestNetwork {
    std::string Tag() const override { return "N2"; }
};
/// The two networks that stand in for a failed ad when there is no save sequence.
class RMNetwork : public TestNetwork {
    std::string Tag() const override { return "RM"; }
};
class CBNetwork : public TestNetwork {
    std::string Tag() const override { return "CB"; }
};
REGISTER(FirstNetwork, Component) {}
REGISTER(SecondNetwork, Component) {}
REGISTER(RMNetwork, Component) {}
REGISTER(CBNetwork, Component) {}

// In each row the first column is the tag that sequences refer to and the third the registered
// class.
constexpr const char* kTwoNetworks = "N1,One,FirstNetwork,on_start,ad,0,0,0\nN2,Two,SecondNetwork,on_start,ad,0,0,0\n";

/// The SDK with two networks and a configuration of its own.
class Interstitials : public PhoneTest {
protected:
    /// Waits until the networks of `running` have started.
    void Start(const std::string& settings, const StringList& running = {"N1", "N2"},
               const std::string& networks = kTwoNetworks) {
        WriteInterstitialStart(networks, settings);
        Relaunch();
        Quorix::StartQuorix();
        // Subscribed after StartQuorix on every Start, since the SDK was relaunched just before.
        Quorix::EndOfAdEvent->Subscribe(this, [] { story->push_back("end"); });
        Quorix::AdFailEvent->Subscribe(this, [] { story->push_back("fail"); });
        // Waits only for the networks named in `running`. A test that excludes a network must
        // leave it out of that list, or the wait could never succeed.
        ASSERT_TRUE(RunUntil([&] {
            const Ref<QXProvidersManager> providers = QXProvidersManager::Instance();
            return providers && std::ranges::all_of(running, [&](const std::string& tag) {
                       return providers->GetProviders().contains(tag);
                   });
        }));
        // Drops whatever the networks did while starting, so a test begins with an empty story.
        story->clear();
    }
    // The network must have started already, as the result of Find is dereferenced unchecked. It
    // is looked up on each call, so no reference outlives a relaunch.
    static TestNetwork& Network(const std::string& tag) {
        return *QXProvidersManager::Instance()->GetProviders().Find(tag)->As<TestNetwork>();
    }
    /// One request, and what followed it in the next frames.
    std::vector<std::string> Show(const std::string& variant = "") {
        story->clear();
        // An empty string here means a request without a variant. A test that wants the variant
        // whose name is empty has to call ShowAdWithVariant itself.
        variant.empty() ? Quorix::ShowAdIfPossible() : Quorix::ShowAdWithVariant(variant);
        RunFrames(2);
        // Returns a copy, which a later clear of the story can't change.
        return *story;
    }
    // Takes End or Fail as a member pointer and returns what followed, whether an event for the
    // game or another network stepping in.
    std::vector<std::string> Then(void (TestNetwork::*outcome)(), const std::string& tag) {
        story->clear();
        (Network(tag).*outcome)();
        RunFrames(2);
        return *story;
    }
};

using testing::ElementsAre;

TEST_F(Interstitials, TheSequenceIsWalkedInTurnAndAnEmptyEntryCountsAsAnAd) {
    Start("<AD_SEQUENCE>N1;Empty;N2</AD_SEQUENCE><AD_VARIANT_FINISH>N2</AD_VARIANT_FINISH>");
    EXPECT_THAT(Show(), ElementsAre("N1 shows"));
    // The refused request doesn't use up an entry: the next one still gets "Empty", the second in
    // the sequence.
    EXPECT_THAT(Show(), ElementsAre("fail")) << "one ad at a time";
    EXPECT_THAT(Then(&TestNetwork::End, "N1"), ElementsAre("end"));
    EXPECT_THAT(Show(), ElementsAre("end")) << "the empty entry ends at once";
    EXPECT_THAT(Show(), ElementsAre("N2 shows"));
    Then(&TestNetwork::End, "N2");
    EXPECT_THAT(Show(), ElementsAre("N1 shows"));
    Then(&TestNetwork::End, "N1");
    EXPECT_THAT(Show("finish"), ElementsAre("N2 shows")) << "the facade upper-cases a variant";
    Then(&TestNetwork::End, "N2");
    // The standard sequence last gave its first entry, so "Empty" is next and ends at once. The
    // FINISH variant shown in between has not moved that position.
    EXPECT_THAT(Show("nameless"), ElementsAre("end")) << "an unknown variant walks the standard sequence";
}

TEST_F(Interstitials, TheLastAdHasNoNameUntilTheFirstShowAndAnUnknownVariantIsNamedInTheLog) {
    Start("<AD_SEQUENCE>N1</AD_SEQUENCE>");
    // There is an object for the last ad even before anything was shown; only its name is empty.
    EXPECT_EQ(PlatformQuorix::LastAd()->Name(), "");
    KVLogger::EnableDebug();
    EXPECT_THAT(Show("nameless"), ElementsAre("N1 shows"));
    EXPECT_EQ(PlatformQuorix::LastAd()->Name(), "N1");
    // The configuration has made the table of variants, though it holds none.
    EXPECT_EQ(CountLogged("There is no sequence on server with this name NAMELESS"), 1);
    EXPECT_EQ(CountLogged("There is no collections with sequnces"), 0);
}

TEST_F(Interstitials, TheMenuVariantOfTheEnumerationReachesItsSequenceInCapitals) {
    Start("<AD_SEQUENCE>N1</AD_SEQUENCE><AD_VARIANT_MAIN_MENU>N2</AD_VARIANT_MAIN_MENU>");
    // Show takes text only, so the overload for the enumeration is called directly. Start has just
    // cleared the story.
    Quorix::ShowAdWithVariant(AdVariant::main_menu);
    RunFrames(2);
    EXPECT_THAT(*story, ElementsAre("N2 shows"));
}

// "x.y" is no version, so that entry is dropped and N1 runs, while the entry after it still
// excludes N2.
TEST_F(Interstitials, AnExclusionWithAnUnreadableVersionIsSkippedAndTheOthersHold) {
    Start(
        "<QX_EXCLUDE_PROVIDER_WITH_QX_VERSION>N1-x.y;N2-99.0</QX_EXCLUDE_PROVIDER_WITH_QX_VERSION>"
        "<AD_SEQUENCE>N2;N1</AD_SEQUENCE>",
        {"N1"});
    EXPECT_TRUE(Quorix::IsQuorixReady());
    // Leaves time for N2 to turn up if the exclusion failed to hold it.
    RunSeconds(2);
    // Two outcomes are accepted: the network was never added, or it was added but disabled.
    const auto* excluded = QXProvidersManager::Instance()->GetProviders().Find("N2");
    EXPECT_TRUE(!excluded || !(*excluded)->isProviderEnable) << "the SDK is older than 99.0";
    // N2 comes first in the sequence, so N1 showing means that the excluded network was passed
    // over.
    EXPECT_THAT(Show(), ElementsAre("N1 shows"));
}

// A plain entry excludes below its number, one with ">" excludes from its number upwards. Although
// the key speaks of iOS, 27 is what gets compared: N1 stays and N2 goes. Comparing 8.1 with 20
// would give the opposite for both.
TEST_F(Interstitials, OperatingSystemExclusionsCompareTheApiLevel) {
    // The simulated phone runs Android 8.1.0, API level 27.
    Start(
        "<QX_EXCLUDE_PROVIDER_WITH_IOS_VERSION>N1-20.0;>N2-20.0</QX_EXCLUDE_PROVIDER_WITH_IOS_VERSION>"
        "<AD_SEQUENCE>N2;N1</AD_SEQUENCE>",
        {"N1"});
    RunSeconds(2);
    const auto& providers = QXProvidersManager::Instance()->GetProviders();
    EXPECT_TRUE((*providers.Find("N1"))->isProviderEnable) << "API level 27 is above 20";
    const auto* excluded = providers.Find("N2");
    EXPECT_TRUE(!excluded || !(*excluded)->isProviderEnable) << "API level 27 is 20 or above";
    EXPECT_THAT(Show(), ElementsAre("N1 shows"));
}

// A variant's name is what remains after the first eleven characters, the length of "AD_VARIANT_",
// and before "___US". "AD_VARIANT_FINISH___US" gives FINISH, "AD_VARIANTS_EXTRA" gives _EXTRA. The
// standard sequence holds only N1, so N2 on screen proves that a variant was found.
TEST_F(Interstitials, TheCountrysVariantWinsAndAKeyThatHoldsThePrefixElsewhereIsCutByPosition) {
    const std::string country = "US";  // where the simulated phone is
    Start(
        fmt::format("<AD_VARIANT____{0}>N2</AD_VARIANT____{0}><MY_AD_VARIANT_START>N2</MY_AD_VARIANT_START>"
                    "<AD_VARIANT_FINISH___{0}>N2</AD_VARIANT_FINISH___{0}><AD_VARIANT_FINISH>N1</AD_VARIANT_FINISH>"
                    "<AD_VARIANTS_EXTRA>N2</AD_VARIANTS_EXTRA><AD_SEQUENCE>N1</AD_SEQUENCE>",
                    country));
    EXPECT_THAT(Show("finish"), ElementsAre("N2 shows"));
    Then(&TestNetwork::End, "N2");
    EXPECT_THAT(Show("start"), ElementsAre("N1 shows")) << "no variant START, so the standard sequence";
    Then(&TestNetwork::End, "N1");
    EXPECT_THAT(Show("nt_start"), ElementsAre("N2 shows")) << "MY_AD_VARIANT_START less eleven characters";
    Then(&TestNetwork::End, "N2");
    story->clear();
    // Called directly, because Show would turn the empty name into a request without a variant.
    // The story is therefore cleared by hand above.
    Quorix::ShowAdWithVariant("");
    RunFrames(2);
    EXPECT_THAT(*story, ElementsAre("N2 shows")) << "a key of the prefix and the country alone names the empty variant";
    Then(&TestNetwork::End, "N2");
    EXPECT_THAT(Show("_extra"), ElementsAre("N2 shows")) << "the prefix's last underscore may be missing";
}

// For the icons both spellings are accepted, but ENABLE_INTERACTIVE_ICONS decides when both are
// given, whichever value it holds.
TEST_F(Interstitials, ASwitchTakesOnlyTrueOrFalseInAnyCaseAndTheTableKeyForTheIconsWins) {
    Start("<AD_SEQUENCE>N1</AD_SEQUENCE>");
    using enum QXFunctionality;
    // The order of the rows matters, as all run on one SDK. "yes" and " TRUE " with its spaces are
    // not recognised, and each leaves the value set by the row before: first true, then false.
    const struct {
        StringMap config;
        QXFunctionality functionality;
        bool on;
    } cases[] = {
        {{{"ENABLE_BANNERS", "true"}}, banners, true},
        {{{"ENABLE_BANNERS", "yes"}}, banners, true},
        {{{"ENABLE_BANNERS", "False"}}, banners, false},
        {{{"ENABLE_BANNERS", " TRUE "}}, banners, false},
        {{{"ENABLE_ICONS", "TRUE"}}, interactive_icons, true},
        {{{"ENABLE_ICONS", "FALSE"}, {"ENABLE_INTERACTIVE_ICONS", "TRUE"}}, interactive_icons, true},
        {{{"ENABLE_INTERACTIVE_ICONS", "FALSE"}, {"ENABLE_ICONS", "TRUE"}}, interactive_icons, false},
    };
    for (const auto& [config, functionality, on] : cases) {
        SCOPED_TRACE(testing::PrintToString(config.begin()->second));
        Quorix::RefreshConfig(config);
        RunFrames(1);
        EXPECT_EQ(Quorix::IsFunctionalityEnable(functionality), on);
    }
}

// The move to the next entry happens within one request. When every entry refuses, the game hears
// a single "fail" and the walk doesn't go round again.
TEST_F(Interstitials, ANetworkWithoutAnAdPassesToTheNextEntry) {
    Start("<AD_SEQUENCE>N1;N2</AD_SEQUENCE>");
    *empty = {"N1"};
    EXPECT_THAT(Show(), ElementsAre("N2 shows"));
    Then(&TestNetwork::End, "N2");
    *empty = {"N1", "N2"};
    EXPECT_THAT(Show(), ElementsAre("fail"));
    empty->clear();
}

TEST_F(Interstitials, TheSpacingBetweenAdsAndABlockHoldThemBack) {
    Start("<AD_SEQUENCE>N1</AD_SEQUENCE><DELAY_BETWEEN_ADS>30</DELAY_BETWEEN_ADS>");
    EXPECT_THAT(Show(), ElementsAre("N1 shows"));
    Then(&TestNetwork::End, "N1");
    EXPECT_THAT(Show(), ElementsAre("fail"));
    // One second more than the configured 30, so the spacing is over and the next refusal can only
    // come from the block.
    RunSeconds(31);
    Quorix::BlockAllAds();
    EXPECT_THAT(Show(), ElementsAre("fail"));
    Quorix::UnlockAllAds();
    // Shows right after a refused request, so a refusal doesn't start the spacing again.
    EXPECT_THAT(Show(), ElementsAre("N1 shows"));
    Then(&TestNetwork::End, "N1");
    // The last ad ended only moments ago, so without the reset this request would be refused as
    // before.
    Quorix::ResetAdsDelay();
    EXPECT_THAT(Show(), ElementsAre("N1 shows"));
}

TEST_F(Interstitials, AMalformedDelayBetweenAdsKeepsTheShippedOneWithAWarning) {
    // A word, a negative number, one too large for the usual integer types, and "nan", which the
    // standard conversions to floating point accept and which makes ordered comparisons false.
    for (const char* delay : {"twenty", "-5", "99999999999999999999", "nan"}) {
        SCOPED_TRACE(delay);
        // The warnings are counted per round, so those of the round before have to go.
        log.clear();
        Start(fmt::format("<AD_SEQUENCE>N1</AD_SEQUENCE><DELAY_BETWEEN_ADS>{}</DELAY_BETWEEN_ADS>", delay));
        EXPECT_EQ(RemoteConfig::Instance().DelayBetweenAds, RemoteConfig::kShippedDelayBetweenAds);
        int warnings = 0;
        for (const LogEntry& entry : log) {
            // Each matching entry adds 1, as the condition is a bool added to an int.
            warnings += entry.level == LogLevel::Warning && entry.text.find("DELAY_BETWEEN_ADS") != std::string::npos;
        }
        EXPECT_EQ(warnings, 1);
        // The first ad shows, and the next one waits for the shipped delay.
        EXPECT_THAT(Show(), ElementsAre("N1 shows"));
        Then(&TestNetwork::End, "N1");
        EXPECT_THAT(Show(), ElementsAre("fail"));
        // The half second puts the request clearly past the limit. The ad it brings is left up, as
        // the next round's Start relaunches the SDK.
        RunSeconds(RemoteConfig::kShippedDelayBetweenAds + 0.5);
        EXPECT_THAT(Show(), ElementsAre("N1 shows"));
    }
}

TEST_F(Interstitials, ANetworkThatKeepsFailingToCacheIsBannedForAWhile) {
    Start("<AD_SEQUENCE>N1</AD_SEQUENCE><QX_INTERSTITIAL_BAN_TIME>15</QX_INTERSTITIAL_BAN_TIME>");
    *empty = {"N1"};
    // Counts the requests that reached the network, not the calls made. No frame runs in between,
    // so they must arrive within the call.
    const auto cacheRequests = [this](int count) {
        story->clear();
        for (int i = 0; i < count; ++i) Quorix::CacheAdWithVariant("STANDARD");
        return std::ranges::count(*story, "N1 caches");
    };
    const auto asked = cacheRequests(10);
    EXPECT_GE(asked, 1);
    // Fewer than ten means that the ban began during the loop. The exact number of failures it
    // takes is left open.
    EXPECT_LT(asked, 10);
    EXPECT_EQ(cacheRequests(5), 0) << "banned";
    // Just past the configured 15 seconds. The network gets an ad again before the next request,
    // so that caching can succeed.
    RunSeconds(16);
    empty->clear();
    EXPECT_EQ(cacheRequests(1), 1) << "the ban has run out";
    EXPECT_TRUE(Quorix::IsAdCached("STANDARD"));

    story->clear();
    Quorix::ShowCachedAdWithVariant("STANDARD");
    EXPECT_THAT(*story, ElementsAre("N1 shows"));
}

TEST_F(Interstitials, AFailedAdFallsBackToTheSaveSequenceWhichThenOwnsTheScreen) {
    Start("<AD_SEQUENCE>N1</AD_SEQUENCE><SAVE_ADS_SEQUENCE>N2</SAVE_ADS_SEQUENCE>");
    EXPECT_THAT(Show(), ElementsAre("N1 shows"));
    // The game hears no "fail" here, as the replacement takes over the request.
    EXPECT_THAT(Then(&TestNetwork::Fail, "N1"), ElementsAre("N2 shows"));
    story->clear();
    Quorix::BlockAllAds();
    // Only the network now on screen is told to close, not N1, which began the request. It happens
    // within the call, without a frame.
    EXPECT_THAT(*story, ElementsAre("N2 closes"));
    Quorix::UnlockAllAds();
    EXPECT_THAT(Then(&TestNetwork::End, "N2"), ElementsAre("end"));
}

TEST_F(Interstitials, TheSaveNetworksAlternateTwiceAndTheOneOnScreenIsTheOneABlockCloses) {
    // Each is in a sequence, so that it starts.
    Start("<AD_SEQUENCE>RM</AD_SEQUENCE><AD_VARIANT_OTHER>CB</AD_VARIANT_OTHER>", {"RM", "CB"},
          "RM,One,RMNetwork,on_start,ad,0,0,0\nCB,Two,CBNetwork,on_start,ad,0,0,0\n");
    EXPECT_THAT(Show(), ElementsAre("RM shows"));
    EXPECT_THAT(Then(&TestNetwork::Fail, "RM"), ElementsAre("CB shows"));
    EXPECT_THAT(Then(&TestNetwork::Fail, "CB"), ElementsAre("RM shows"));
    story->clear();
    Quorix::BlockAllAds();
    EXPECT_THAT(*story, ElementsAre("RM closes"));
    Quorix::UnlockAllAds();
    // The chain is RM, CB, RM: two replacements after the first ad, so a third failure goes to the
    // game. Fail still works after the block, because closing left the ad marked as showing.
    EXPECT_THAT(Then(&TestNetwork::Fail, "RM"), ElementsAre("fail")) << "two fallbacks at most";
}

TEST_F(Interstitials, WithoutASaveSequenceTheTwoSaveNetworksAlternateAndAMissingOneIsAFailure) {
    Start("<AD_SEQUENCE>N1</AD_SEQUENCE>");
    EXPECT_THAT(Show(), ElementsAre("N1 shows"));
    // Neither "RM" nor "CB" runs here, so the game hears of the failure.
    EXPECT_THAT(Then(&TestNetwork::Fail, "N1"), ElementsAre("fail"));
    // A failure with no replacement leaves nothing on screen, so the next request is served.
    EXPECT_THAT(Show(), ElementsAre("N1 shows"));
}

}  // namespace
}  // namespace sdk
