/*
 * Runs ad adapters against a simulated ad network on a simulated phone and checks how a show, a
 * load, a banner or a consent change ends. The parameterised suites read a table whose rows state
 * where one network departs from the common behaviour; the suites after them cover what a table
 * cannot express. A test starts an adapter, subscribes counters to its events, scripts the network
 * to fill or fail, runs frames so that the answers arrive, and presses the buttons of the ad on
 * screen. Counters have to be subscribed before the show and the script set before the load it is
 * meant for. The phone's call log, the network's scripts and the remote configuration are shared
 * state, so loops inside one test clear or overwrite what the round before left.
 */
#include <set>

#include "platform/debug_gui/debug_gui.h"
#include "platform/desktop/phone/ad_network.h"
#include "platform/input/input_feed.h"
#include "platform/render/screen.h"
#include "sdk/ads/adapters/amazon_ads_provider.h"
#include "sdk/ads/adapters/android_admob_provider.h"
#include "sdk/ads/adapters/android_applovin_provider.h"
#include "sdk/ads/adapters/android_leadbolt_provider.h"
#include "sdk/ads/adapters/android_mdotm_provider.h"
#include "sdk/ads/adapters/android_vungle_provider.h"
#include "sdk/ads/adapters/editor_popup_with_icon.h"
#include "sdk/ads/adapters/fan_provider.h"
#include "sdk/ads/adapters/house_page_providers.h"
#include "sdk/ads/adapters/ios_applovin_provider.h"
#include "sdk/ads/adapters/ios_tag_providers.h"
#include "sdk/ads/adapters/kalder_ads_provider.h"
#include "sdk/ads/adapters/mopub_provider.h"
#include "sdk/ads/adapters/supersonic_provider.h"
#include "sdk/ads/adapters/tapjoy_provider.h"
#include "sdk/ads/adapters/tapligh_provider.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

using platform::desktop::SimulatedAdNetwork;
using Kind = SimulatedAdNetwork::Kind;

/// Counts the outcomes of one adapter and notes whether any came inside the call that caused it.
struct Outcomes : Referable {
    // The first three close a video, the next two an interstitial, and clicks close nothing. The
    // handlers made in `Watch` hold references to these very members, so the object must stay
    // where it is once it watches a provider: a copy would keep its own numbers and see no further
    // events.
    int success = 0, cancel = 0, failure = 0, endOfAd = 0, adFail = 0, clicks = 0;
    std::vector<std::string> reports;
    // `AdaptersTest::Call` raises this flag for the length of a show call. A handler that runs
    // meanwhile sets `raisedInCall`, which is never cleared again, so one early event is still
    // visible at the end of the test, whatever came after it.
    bool inCall = false;
    bool raisedInCall = false;

    // Asks the provider for each interface and subscribes where it has it, so the same counters
    // serve adapters without videos or without interstitials: their numbers just stay at zero.
    // Events raised before this call are not counted.
    void Watch(Ref<IProvider> provider) {
        // Makes a handler that takes any arguments, because the events differ in theirs: success
        // carries the reward, others carry a name or nothing. The reward is dropped, so an event
        // counts as one however much it pays. Capturing the parameter by reference binds to the
        // member it refers to, so the handler stays valid after this lambda has returned.
        const auto count = [this](int& counter) {
            return [this, &counter](auto&&...) { ++counter, raisedInCall |= inCall; };
        };
        if (auto videos = provider.As<IVideoAds>()) {
            videos->VideoWatchedWithSuccessEvent.Subscribe(this, count(success));
            videos->VideoWatchingCaneceledEvent.Subscribe(this, count(cancel));
            videos->FailWhileWathchingVideoEvent.Subscribe(this, count(failure));
        }
        if (auto ads = provider.As<IAdsProvider>()) {
            ads->EndOfAdEvent.Subscribe(this, count(endOfAd));
            ads->AdFailEvent.Subscribe(this, count(adFail));
        }
        if (auto tracking = provider.As<IVideoTracking>()) {
            tracking->VideoClickEvent.Subscribe(this, count(clicks));
            // The texts for videos differ from those for interstitials below. `Contains` compares
            // whole entries, so a "video no fill" does not satisfy a check for "no fill", and a
            // failed video load cannot pass for a failed interstitial load.
            tracking->VideoCachedFailEvent.Subscribe(
                this, [this](const std::string&) { reports.push_back("video no fill"); });
            tracking->VideoDisplayEvent.Subscribe(this,
                                                  [this](const std::string&) { reports.push_back("video display"); });
        }
        if (auto tracking = provider.As<IInterstitialTracking>()) {
            tracking->InterstitialDisplayEvent.Subscribe(this,
                                                         [this](const std::string&) { reports.push_back("display"); });
            tracking->InterstitialCachedFailEvent.Subscribe(
                this, [this](const std::string&) { reports.push_back("no fill"); });
        }
    }
    // Sums the ways a video can close. Comparing it with 1 catches what a single counter misses: a
    // success followed by a cancel leaves `success` at 1 but gives 2 here.
    int Closings() const { return success + cancel + failure; }
};

/// One network's adapter as the mediators meet it, and what the simulated network calls it.
struct AdapterCase {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores and wants no duplicates.
    std::string name;
    // The key under which the simulated network keeps its script and consent, and the service name
    // in the phone's call log. It may contain spaces, as in "Audience Network", and so cannot
    // double as `name`.
    std::string network;
    /// Makes and initialises the adapter on an object of the given name.
    std::function<Ref<IProvider>()> start;
    // Compared with whether the adapter really has `IConsent`, so a wrong flag fails the consent
    // test in both directions. The same holds for `hasInterstitials` and `IAdsProvider`.
    bool takesConsent = false;
    /// Whether, once the network is running, it hears only withdrawals of the consent and no later grant.
    bool hearsOnlyWithdrawals = false;
    bool hasInterstitials = true;
    // Decides whether `VideoAdapters` keeps the row. Adapters without it never reach the video
    // tests, which use `IVideoAds` without checking that it is there.
    bool hasVideos = true;
    /// The network's failure to play ends in this outcome.
    int Outcomes::*failedShow = &Outcomes::failure;
    /// How long a player watches before answering: some networks count a video cut short as failed.
    float watchSeconds = 0;
    /// A video skipped or left for the advertiser ends in this outcome.
    int Outcomes::*unfinishedShow = &Outcomes::cancel;
    /// Whether it reports failed video loads, clicks on videos and shown interstitials.
    bool reportsVideoLoads = true;
    // False leaves out the check for the report; it does not demand that the report is missing.
    // `reportsVideoLoads` and `reportsDisplays` work the same way.
    bool reportsInterstitialLoads = true;
    /// Whether a failed interstitial load counts as a failed ad even where the show was refused.
    bool failsOnLoadError = false;
    // Stricter than the other report flags: the video test compares the click counter with it, so
    // false means that a visit to the advertiser must count no click at all.
    bool reportsClicks = true;
    bool reportsDisplays = true;
    /// Whether `IsAdShowed` tells of the interstitial on screen, and whether it ends with it or tells that one has been
    /// shown in the run.
    bool tellsAdShowed = true;
    // Read after the ad is closed. With false, as for AdMob, `IsAdShowed` is expected to stay true
    // from then on. With `tellsAdShowed` false and this left true, as for Amazon, it is expected
    // to be false both during the ad and after it.
    bool adShowedEnds = true;
};

// Serves the table-driven suites and, through aliases and subclasses, the `TEST_F` suites of
// single networks. `GetParam` works in a `TEST_P` body alone, so a `TEST_F` must not call `Script`
// and names its network to `ScriptOf` instead.
class AdaptersTest : public PhoneTest, public testing::WithParamInterface<AdapterCase> {
public:
    // The order matters: the game state is set before the first frame runs, so that frame does not
    // start the platform's own adapters, whose calls and ads would mix with those of the adapter
    // under test.
    AdaptersTest() {
        Quorix::StartQuorix();
        // The platform's own adapters start only outside gameplay: here the test's adapters are the only ones.
        Quorix::SetGameState(QXGameState::gameplay);
        RunFrames(1);
        Remote({{"fan_banner_id", "banner"}, {"fan_interstital_id", "interstitial"}});
    }

    // Sends values as strings even where a number is meant, which lets tests pass text that does
    // not parse. It is a diff, so keys from earlier calls keep their values: the link pop-up test
    // gives two texts first and later adds just the third.
    static void Remote(std::initializer_list<std::pair<const char*, const char*>> values) {
        OrderedMap<std::string, Any> diff;
        for (const auto& [key, value] : values) diff.Set(key, Any(std::string(value)));
        RemoteConfig::Instance().UpdateConfigWithDiff(diff);
    }

    SimulatedAdNetwork::Script& Script() { return SimulatedAdNetwork::Instance().ScriptOf(GetParam().network); }

    /// Loads a video and waits until it is there.
    void CacheVideo(Ref<IProvider> provider) {
        // The provider must have `IVideoAds`; the result of the cast is used unchecked. The
        // network answers in later frames, so the second that follows is part of the load: without
        // it a show would find nothing.
        provider.As<IVideoAds>()->CacheVideo("default");
        RunSeconds(1);
    }

    /// Starts a show the way a mediator does, marking the call.
    template <class Show>
    auto Call(Outcomes& outcomes, Show show) {
        // An event raised inside `show` finds the flag set; one raised from a later frame does
        // not. The result is stored so that the flag can be cleared before returning, which is why
        // shows that return nothing are passed as a lambda ending in `, true`.
        outcomes.inCall = true;
        auto result = show();
        outcomes.inCall = false;
        return result;
    }
};

/// The adapters of networks that have rewarded videos.
class VideoAdaptersTest : public AdaptersTest {};

// Plays one video per way of ending it, each on a new adapter, and expects one closing event of
// the right kind, none of them inside the call. The rows of the table decide what an unfinished
// video counts as: for AppLovin a skip is a success, for Leadbolt a failure, and for the others a
// cancel.
TEST_P(VideoAdaptersTest, AWatchedVideoEndsInOneSuccessAfterTheCall) {
    // A pointer to a member lets a row name the counter that is expected to move; it is read
    // further down as `outcomes.*ending.outcome`.
    struct Ending {
        const char* button;
        int Outcomes::*outcome;
    };
    for (const Ending ending : {Ending{SimulatedAdNetwork::kWatchToTheEnd, &Outcomes::success},
                                Ending{SimulatedAdNetwork::kSkip, GetParam().unfinishedShow},
                                Ending{SimulatedAdNetwork::kVisit, GetParam().unfinishedShow}}) {
        SCOPED_TRACE(ending.button);
        const Ref<IProvider> provider = GetParam().start();
        Outcomes outcomes;
        outcomes.Watch(provider);
        CacheVideo(provider);
        ASSERT_TRUE(provider.As<IVideoAds>()->IsVideoAvailable());
        Call(outcomes, [&] { return provider.As<IVideoAds>()->ShowVideoForCoin("default"), true; });
        RunFrames(2);
        ASSERT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::rewarded), 1);
        // Zero for the networks that do not care. Tapjoy waits 1.2 seconds here, because it counts
        // a video that ends in under a second as failed, and even the press to watch to the end
        // would then miss its success.
        RunSeconds(GetParam().watchSeconds);
        EXPECT_TRUE(ThePhone().Press(ending.button));
        RunSeconds(2.5);  // Past the wait for a missing end.
        EXPECT_EQ(outcomes.*ending.outcome, 1);
        EXPECT_EQ(outcomes.Closings(), 1);
        EXPECT_FALSE(outcomes.raisedInCall);
        // Compares a number with a condition, which counts as 1 or 0: one click for a visit on a
        // network that reports clicks, none otherwise. The conversion to `std::string` makes it
        // compare the text of the button rather than two pointers.
        EXPECT_EQ(outcomes.clicks,
                  GetParam().reportsClicks && ending.button == std::string(SimulatedAdNetwork::kVisit));
        EXPECT_EQ(ThePhone().Front(), nullptr) << "touches are the game's again";
        // The next round starts another adapter under the same object name, so this one has to be
        // gone first. The frame lets the removal take effect while `outcomes` still exists to hear
        // whatever is raised on the way out.
        provider.As<Component>()->Owner().Destroy();
        RunFrames(1);
    }
}

// Goes through two failures on one adapter: first a show with nothing loaded, then a loaded video
// that the network fails to play. Since the counters run on, the numbers in the second half
// include the failure of the first.
TEST_P(VideoAdaptersTest, NoFillAndAFailedShowEachEndInOneFailure) {
    Script().fill = false;
    const Ref<IProvider> provider = GetParam().start();
    Outcomes outcomes;
    outcomes.Watch(provider);
    CacheVideo(provider);
    EXPECT_FALSE(provider.As<IVideoAds>()->IsVideoAvailable());
    if (GetParam().reportsVideoLoads) {
        EXPECT_THAT(outcomes.reports, testing::Contains("video no fill"));
    }
    Call(outcomes, [&] { return provider.As<IVideoAds>()->ShowVideoForCoin("default"), true; });
    EXPECT_EQ(outcomes.failure, 0) << "never inside the call";
    RunFrames(1);
    EXPECT_EQ(outcomes.failure, 1);

    // Assigns a whole new script, so settings not named here return to their defaults. Loads
    // succeed again, but what they bring will not play.
    Script() = {.fill = true, .failShows = true};
    RunSeconds(31);  // Past the spacing of video loads.
    CacheVideo(provider);
    Call(outcomes, [&] { return provider.As<IVideoAds>()->ShowVideoForCoin("default"), true; });
    RunSeconds(1.5);
    // For a network whose failed show counts as a failure, the failure from the first half makes
    // two, and two are expected. For Vungle and AdMob it counts as a cancel: failures stay at 1
    // and the cancel counter must be 1. If such an adapter raised a failure instead, failures
    // would be 2 and the expected two cancels would be missing.
    EXPECT_EQ(outcomes.*GetParam().failedShow, outcomes.failure == 2 ? 2 : 1);
    EXPECT_EQ(outcomes.Closings(), 2);
    EXPECT_FALSE(outcomes.raisedInCall);
    EXPECT_EQ(ThePhone().Front(), nullptr);
}

// Asks for an interstitial that cannot load, then for one that can. An adapter may accept the
// first show and fail it later, or refuse it and stay quiet; what it answered decides what is
// expected of it afterwards.
TEST_P(AdaptersTest, AnAcceptedInterstitialEndsOnceAndAMissingOneFailsAfterTheCall) {
    const Ref<IProvider> provider = GetParam().start();
    const auto ads = provider.As<IAdsProvider>();
    // Confirms that the table and the adapter agree before the return below, so an adapter without
    // interstitials still gets this one check.
    ASSERT_EQ(static_cast<bool>(ads), GetParam().hasInterstitials);
    if (!ads) return;
    Outcomes outcomes;
    outcomes.Watch(provider);

    Script().fill = false;
    // A show that an adapter accepts with nothing loaded must fail later; one that it refuses reports nothing.
    const bool accepted = Call(outcomes, [&] { return ads->ShowAd("menu"); }) || GetParam().failsOnLoadError;
    EXPECT_EQ(outcomes.adFail, 0);
    RunSeconds(1);
    // An accepted show owes its caller an end, so one failure must come. A refused one owes
    // nothing and must report none. Amazon refuses but still reports its failed load, which is why
    // `failsOnLoadError` sets `accepted` even when the answer was false.
    EXPECT_EQ(outcomes.adFail, accepted ? 1 : 0);
    if (GetParam().reportsInterstitialLoads) {
        EXPECT_THAT(outcomes.reports, testing::Contains("no fill"));
    }
    EXPECT_FALSE(ads->IsAdShowed());

    Script().fill = true;
    // Longer than the 30 seconds that the Audience Network adapter uses as its interstitial delay
    // when no setting gives another, so that the failed load above does not hold back the next
    // one.
    RunSeconds(31);
    // An adapter without a cache of its own loads on a show, and may show what arrives.
    bool shown = false;
    if (const auto cache = provider.As<ICachedInterstitial>()) {
        cache->CacheInterstitial("menu");
    } else {
        shown = Call(outcomes, [&] { return ads->ShowAd("menu"); });
    }
    RunSeconds(1);
    // After a cache request, or a show that was refused while its load began, the ad is ready now
    // and has to be accepted. If the first show was accepted, what arrived is already on screen
    // and a second call would ask for one more ad.
    if (!shown) {
        ASSERT_TRUE(Call(outcomes, [&] { return ads->ShowAd("menu"); }));
    }
    EXPECT_EQ(ads->IsAdShowed(), GetParam().tellsAdShowed);
    RunFrames(2);
    EXPECT_TRUE(ThePhone().Press(SimulatedAdNetwork::kClose));
    RunFrames(3);
    EXPECT_EQ(outcomes.endOfAd, 1);
    // The same number as before the second half: the ad that was shown and closed must add an end
    // but no failure.
    EXPECT_EQ(outcomes.adFail, accepted ? 1 : 0);
    EXPECT_EQ(ads->IsAdShowed(), !GetParam().adShowedEnds);
    if (GetParam().reportsDisplays) {
        EXPECT_THAT(outcomes.reports, testing::Contains("display"));
    }
    EXPECT_FALSE(outcomes.raisedInCall);
    EXPECT_EQ(ThePhone().Front(), nullptr);
}

// Starts with the consent given and then withdraws, grants and withdraws it. Most networks must
// follow as false, true, false. With `hearsOnlyWithdrawals`, as for MoPub, the expected values are
// false, false, false, because the grant in the middle does not reach a running network.
TEST_P(AdaptersTest, AConsentChangeReachesTheNetwork) {
    const Ref<IProvider> provider = GetParam().start();
    const auto consent = provider.As<IConsent>();
    ASSERT_EQ(static_cast<bool>(consent), GetParam().takesConsent);
    if (!consent) return;
    // Lets the network finish starting. MoPub holds back a grant that comes during the start and
    // passes it on when it is ready, so without these frames the changes below would meet the
    // adapter in another state.
    RunFrames(2);
    for (const bool granted : {false, true, false}) {
        consent->ChangeConsent(granted);
        RunFrames(1);
        EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf(GetParam().network),
                  granted && !GetParam().hearsOnlyWithdrawals);
    }
}

// The three ids are what a complete key list looks like; a test of a short list passes its own.
// There is no consent to give here, and the row in `Adapters` accordingly leaves `takesConsent`
// false.
Ref<IProvider> StartFan(const StringList& ids = {"a", "b", "video"}) {
    FANProvider& fan = Object::Create("FANProvider").Add<FANProvider>();
    fan.Initialize(nullptr, ids);
    return Ref<IProvider>(&fan);
}

// Gives the answer about consent before `Initialize`, since that is when an adapter may make its
// first calls to the network. For an adapter without `IConsent` the branch is not compiled and
// `consent` has no effect. The object's name matters too: tests that imitate the native side send
// their messages to an object by name.
template <class Adapter>
Ref<IProvider> Start(std::string name, const StringList& ids, bool consent = true) {
    Adapter& adapter = Object::Create(std::move(name)).template Add<Adapter>();
    if constexpr (std::is_base_of_v<IConsent, Adapter>) adapter.SetConsent(consent);
    adapter.Initialize(nullptr, ids);
    return Ref<IProvider>(&adapter);
}

// Keeps the id list in one place for the table and for the AdMob tests. It starts with consent
// granted, the default of `Start`; a test that needs a refusal calls `Start` itself.
Ref<IProvider> StartAdMob() {
    return Start<AndroidAdMobProvider>("AndroidAdMobProvider", {"banner", "interstitial", "video", "house", "", "app"});
}

// A row names just what differs from the defaults in `AdapterCase`. Designated initialisers must
// follow the order in which the fields are declared. The `start` entries are lambdas, so building
// the table starts no adapter: that happens inside the test, after the fixture has prepared the
// phone.
std::vector<AdapterCase> Adapters() {
    return {AdapterCase{.name = "AudienceNetwork", .network = "Audience Network", .start = [] { return StartFan(); }},
            AdapterCase{.name = "IronSource",
                        .network = "ironSource",
                        .start = [] { return Start<SupersonicProvider>("SupersonicProvider", {"app key"}); },
                        .takesConsent = true,
                        .reportsClicks = false},
            AdapterCase{.name = "MoPub",
                        .network = "MoPub",
                        .start =
                            [] {
                                return Start<MoPubProvider>("MoPubProvider", {"banner", "interstitial", "video"});
                            },
                        .takesConsent = true,
                        .hearsOnlyWithdrawals = true},
            AdapterCase{.name = "Vungle",
                        .network = "Vungle",
                        .start =
                            [] {
                                return Start<AndroidVungleProvider>("AndroidVungleProvider", {"app", "placement"});
                            },
                        .takesConsent = true,
                        .hasInterstitials = false,
                        .failedShow = &Outcomes::cancel,
                        .reportsVideoLoads = false,
                        .reportsClicks = false},
            AdapterCase{.name = "Tapligh",
                        .network = "Tapligh",
                        .start =
                            [] {
                                return Start<TaplighProvider>("TaplighProvider", {"token", "interstitial", "video"});
                            }},
            AdapterCase{.name = "AdMob",
                        .network = "AdMob",
                        .start = [] { return StartAdMob(); },
                        .takesConsent = true,
                        .failedShow = &Outcomes::cancel,
                        .reportsClicks = false,
                        .reportsDisplays = false,
                        .adShowedEnds = false},
            AdapterCase{.name = "AppLovin",
                        .network = "AppLovin",
                        .start = [] { return Start<AndroidAppLovinProvider>("AndroidAppLovinProvider", {"sdk key"}); },
                        .takesConsent = true,
                        .unfinishedShow = &Outcomes::success,
                        .reportsInterstitialLoads = false,
                        .reportsClicks = false},
            AdapterCase{.name = "Amazon",
                        .network = "Amazon Mobile Ads",
                        .start = [] { return Start<AmazonAdsProvider>("AmazonAdsProvider", {"app key"}); },
                        .hasVideos = false,
                        .reportsInterstitialLoads = false,
                        .failsOnLoadError = true,
                        .reportsDisplays = false,
                        .tellsAdShowed = false},
            AdapterCase{.name = "Leadbolt",
                        .network = "Leadbolt",
                        .start = [] { return Start<AndroidLeadboltProvider>("AndroidLeadboltProvider", {"api key"}); },
                        .unfinishedShow = &Outcomes::failure,
                        .reportsClicks = false},
            AdapterCase{.name = "MdotM",
                        .network = "MdotM",
                        .start = [] { return Start<AndroidMdotMProvider>("AndroidMdotMProvider", {"app key"}); },
                        .hasVideos = false,
                        .reportsDisplays = false},
            AdapterCase{.name = "Tapjoy",
                        .network = "Tapjoy",
                        .start = [] { return Start<TapjoyProvider>("TapjoyProvider", {"sdk key"}); },
                        .takesConsent = true,
                        .watchSeconds = 1.2f,
                        .reportsClicks = false,
                        .tellsAdShowed = false},
            AdapterCase{.name = "KalderAds",
                        .network = "Kalder Ads",
                        .start = [] { return Start<KalderAdsProvider>("KalderAdsProvider", {"game"}); },
                        .takesConsent = true,
                        .hasInterstitials = false,
                        .reportsVideoLoads = false,
                        .reportsClicks = false}};
}

/// An adapter that takes the consent, started with a given answer.
struct ConsentCase {
    std::string name;
    std::string network;
    // Returns nothing, because the test judges the adapter by the calls that the phone has
    // recorded and not by its methods.
    std::function<void(bool consent)> start;

    // GoogleTest finds this function by the argument's type when it prints a parameter. Without it
    // the parameter would appear as a dump of the struct's bytes.
    friend void PrintTo(const ConsentCase& adapter, std::ostream* out) { *out << adapter.name; }
};

// Covers the same networks as the rows of `Adapters` with `takesConsent`, but is kept by hand: a
// new adapter that takes consent needs a row here as well, or the order of its first calls goes
// untested.
std::vector<ConsentCase> ConsentAdapters() {
    return {
        {"IronSource", "ironSource",
         [](bool consent) { Start<SupersonicProvider>("SupersonicProvider", {"key"}, consent); }},
        {"Vungle", "Vungle",
         [](bool consent) {
             Start<AndroidVungleProvider>("AndroidVungleProvider", {"app", "placement"}, consent);
         }},
        {"AdMob", "AdMob",
         [](bool consent) {
             Start<AndroidAdMobProvider>("AndroidAdMobProvider",
                                         {"banner", "interstitial", "video", "house", "", "app"}, consent);
         }},
        {"AppLovin", "AppLovin",
         [](bool consent) { Start<AndroidAppLovinProvider>("AndroidAppLovinProvider", {"sdk key"}, consent); }},
        {"Tapjoy", "Tapjoy", [](bool consent) { Start<TapjoyProvider>("TapjoyProvider", {"sdk key"}, consent); }},
        {"KalderAds", "Kalder Ads",
         [](bool consent) { Start<KalderAdsProvider>("KalderAdsProvider", {"game"}, consent); }},
        {"MoPub", "MoPub",
         [](bool consent) {
             Start<MoPubProvider>("MoPubProvider", {"banner", "interstitial", "video"}, consent);
         }},
    };
}

// Derived from `Adapters`, so a new row takes part in the video tests unless it sets `hasVideos`
// to false. At present that leaves out Amazon and MdotM.
std::vector<AdapterCase> VideoAdapters() {
    std::vector<AdapterCase> cases = Adapters();
    std::erase_if(cases, [](const AdapterCase& adapter) { return !adapter.hasVideos; });
    return cases;
}

std::string CaseName(const testing::TestParamInfo<AdapterCase>& info) { return info.param.name; }

// The empty prefix keeps the names short, as in `AdaptersTest.Test/AdMob`. `VideoAdaptersTest`
// derives from this fixture but is a suite of its own, so it needs its own instantiation further
// down.
INSTANTIATE_TEST_SUITE_P(, AdaptersTest, testing::ValuesIn(Adapters()), CaseName);

// Stands beside `AdaptersTest` instead of deriving from it, because its parameter is of another
// type. It repeats the setup without the remote ids, which belong to the Audience Network, and
// that adapter is not among these cases.
class ConsentOrderTest : public PhoneTest, public testing::WithParamInterface<ConsentCase> {
public:
    ConsentOrderTest() {
        Quorix::StartQuorix();
        Quorix::SetGameState(QXGameState::gameplay);  // Only the test's adapters start.
        RunFrames(1);
    }
};

// The answer comes first: the network's start and the ids that it is given may be used only as the player allows.
TEST_P(ConsentOrderTest, TheNetworkHearsTheAnswerBeforeAnythingElse) {
    for (const bool consent : {false, true}) {
        // Starts the record afresh, so that `calls.front()` below is the first call of this round
        // and not one left from the refusal before it.
        ThePhone().ForgetCalls();
        GetParam().start(consent);
        RunSeconds(1);
        std::vector<platform::desktop::PhoneCall> calls;
        // The log holds the calls to other services of the phone too. Keeping just those to this
        // network preserves their order, which is what the test is about.
        std::ranges::copy_if(ThePhone().Calls(), std::back_inserter(calls),
                             [this](const auto& call) { return call.service == GetParam().network; });
        // An adapter may refuse to start its network at all without consent, and then there is no
        // call to look at. With consent given, silence is an error. The `continue` also keeps
        // `front` from being used on an empty list.
        if (calls.empty()) {
            EXPECT_FALSE(consent) << "only a network that needs the consent to start stays silent";
            continue;
        }
        EXPECT_EQ(calls.front().method, "consent") << "consent " << consent;
        EXPECT_EQ(calls.front().args, std::vector<std::string>{consent ? "granted" : "refused"});
    }
}

INSTANTIATE_TEST_SUITE_P(, ConsentOrderTest, testing::ValuesIn(ConsentAdapters()),
                         [](const testing::TestParamInfo<ConsentCase>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(, VideoAdaptersTest, testing::ValuesIn(VideoAdapters()), CaseName);

// ---- What is special to the Audience Network

class AudienceNetworkTest : public AdaptersTest {};

// One key where three are needed gives one log line and no fault. Shows that can answer say false.
// `ShowVideoForCoin` has no answer to give, so its refusal has to arrive as a failure event one
// frame later.
TEST_F(AudienceNetworkTest, TooFewKeysLeaveItRefusingShows) {
    const Ref<IProvider> provider = StartFan({"a"});
    EXPECT_EQ(TakeFaults(), std::vector<std::string>{});
    EXPECT_EQ(CountLogged("gives 1 of its 3 keys"), 1);
    EXPECT_FALSE(provider.As<IAdsProvider>()->ShowAd("menu"));
    EXPECT_FALSE(provider.As<IBannerProvider>()->ShowBanner(BannerPosition::bottom_center));
    Outcomes outcomes;
    outcomes.Watch(provider);
    provider.As<IVideoAds>()->ShowVideoForCoin("default");
    RunFrames(1);
    EXPECT_EQ(outcomes.failure, 1);
}

// The value is read as a number with surrounding blanks and an exponent allowed: " -1e1 " becomes
// -10, and the negative is kept as it is. Text such as "soon" falls back to 30. A new adapter is
// started in each round, after the value has been set.
TEST_F(AudienceNetworkTest, DelaysComeFromTheConfiguration) {
    const std::pair<const char*, float> cases[] = {{"12.5", 12.5f}, {" -1e1 ", -10}, {"soon", 30}, {"", 30}};
    for (const auto& [text, seconds] : cases) {
        Remote({{"QX_FAN_INTER_DELAY", text}});
        FANProvider& fan = *StartFan().As<FANProvider>();
        EXPECT_FLOAT_EQ(fan.InterstitialDelay(), seconds) << text;
    }
}

TEST_F(AudienceNetworkTest, TheDefaultAndTheLocationInterstitialKeepTheirOwnLoads) {
    const Ref<IProvider> provider = StartFan();
    Outcomes outcomes;
    outcomes.Watch(provider);
    provider.As<ICachedInterstitial>()->CacheInterstitial("menu");
    RunSeconds(1);
    ASSERT_TRUE(provider.As<ICachedInterstitial>()->IsInterstitialCached());
    // The default one is loaded, the one for the location is not: this show must not open anything.
    EXPECT_TRUE(provider.As<ILocationAdsProvider>()->ShowAdWithLocation("shop"));
    RunFrames(2);
    EXPECT_EQ(outcomes.adFail, 1);
    EXPECT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::interstitial), 0);
    // The show that failed has also started the load for its location, as nothing else here asks
    // for one. After this second the same call finds the ad and opens it.
    RunSeconds(1);
    EXPECT_TRUE(provider.As<ILocationAdsProvider>()->ShowAdWithLocation("shop"));
    RunFrames(2);
    EXPECT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::interstitial), 1);
    EXPECT_TRUE(provider.As<ICachedInterstitial>()->IsInterstitialCached()) << "the default one is still loaded";
}

TEST_F(AudienceNetworkTest, BannersRotateAfter31SecondsAndOnlyTheirOwn) {
    Screen::SetDpi(480);
    const auto banners = StartFan().As<IBannerProvider>();
    int notShown = 0, hidden = 0;
    banners->BannerIsNotShownEvent.Subscribe(this, [&] { ++notShown; });
    banners->BannerHideEvent.Subscribe(this, [&] { ++hidden; });
    ASSERT_TRUE(banners->ShowBanner(BannerPosition::bottom_center));
    EXPECT_TRUE(banners->ShowBanner(BannerPosition::bottom_center)) << "a request waits";
    RunSeconds(1);
    EXPECT_TRUE(banners->IsBannerShowed());
    EXPECT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::banner), 1);
    EXPECT_EQ(ThePhone().CallsTo("create", "Audience Network").size(), 1u);

    // A banner hidden and shown again is not taken down by the first one's timer.
    RunSeconds(20);
    EXPECT_TRUE(banners->HideBanner());
    RunFrames(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(banners->ShowBanner(BannerPosition::up_center));
    // The first banner came up in the first second and its 31 seconds would end around second 32.
    // The second came up around second 21, so this wait ends near 36, past the first timer but
    // within the second one's time. The 17 seconds further down bring the second banner to about
    // 32 seconds, and it goes.
    RunSeconds(15);
    EXPECT_TRUE(banners->IsBannerShowed());
    EXPECT_EQ(notShown, 0);
    RunSeconds(17);
    EXPECT_FALSE(banners->IsBannerShowed());
    EXPECT_EQ(notShown, 1);
    EXPECT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::banner), 0);
}

TEST_F(AudienceNetworkTest, AHideDuringAFailedLoadDoesNotTakeDownTheNextBanner) {
    const auto banners = StartFan().As<IBannerProvider>();
    SimulatedAdNetwork::Instance().ScriptOf("Audience Network").fill = false;
    ASSERT_TRUE(banners->ShowBanner(BannerPosition::bottom_center));
    // The refused hide must leave no trace. Had it been remembered until a banner arrived, it
    // would take down the one requested 31 seconds later, which nobody asked to hide.
    EXPECT_FALSE(banners->HideBanner()) << "still loading";
    RunSeconds(31);
    SimulatedAdNetwork::Instance().ScriptOf("Audience Network").fill = true;
    ASSERT_TRUE(banners->ShowBanner(BannerPosition::bottom_center));
    RunSeconds(1);
    EXPECT_TRUE(banners->IsBannerShowed());
    EXPECT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::banner), 1);
}

TEST_F(AudienceNetworkTest, VideoLoadsAreSpacedUnlessOneWasWatched) {
    const Ref<IProvider> provider = StartFan();
    const auto videos = provider.As<IVideoLocation>();
    SimulatedAdNetwork::Instance().ScriptOf("Audience Network").fill = false;
    videos->CacheVideo("default", "one");
    RunSeconds(10);
    videos->CacheVideo("default", "two");
    RunSeconds(1);
    EXPECT_EQ(ThePhone().CallsTo("load", "Audience Network").size(), 1u);

    SimulatedAdNetwork::Instance().ScriptOf("Audience Network").fill = true;
    RunSeconds(21);
    // About 32 seconds after the first load, so this one goes through; the request at second 10
    // did not, though it named another location. Once the video has been watched, the next request
    // is let through within a few frames, which makes the third load.
    videos->CacheVideo("default", "two");
    RunSeconds(1);
    videos->ShowVideoForCoin("default", "two");
    RunFrames(2);
    ASSERT_TRUE(ThePhone().Press(SimulatedAdNetwork::kWatchToTheEnd));
    RunFrames(3);
    videos->CacheVideo("default", "two");
    RunSeconds(1);
    EXPECT_EQ(ThePhone().CallsTo("load", "Audience Network").size(), 3u);
    EXPECT_TRUE(videos->IsVideoAvailable("two"));
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- What is special to ironSource

class IronSourceTest : public AdaptersTest {
public:
    Ref<IProvider> StartIronSource() { return Start<SupersonicProvider>("SupersonicProvider", {"app key"}); }
    SimulatedAdNetwork::Script& IronSource() { return SimulatedAdNetwork::Instance().ScriptOf("ironSource"); }
};

// For this adapter, true means that an ad is on screen, unlike adapters that accept a show and
// fail it later. The refused shows therefore raise no failure, and `adFail` is still 0 at the end.
// The interstitial cached at the beginning survives them and is the one shown.
TEST_F(IronSourceTest, AShowAnswersTrueExactlyWhenSomethingWasShown) {
    IronSource().cappedPlacements = {"capped"};
    const Ref<IProvider> provider = StartIronSource();
    Outcomes outcomes;
    outcomes.Watch(provider);
    provider.As<ICachedInterstitial>()->CacheInterstitial("menu");
    RunSeconds(1);
    ASSERT_TRUE(provider.As<ICachedInterstitial>()->IsInterstitialCached());

    // A capped placement shows nothing, neither while the extra load runs nor after.
    const auto locations = provider.As<ILocationAdsProvider>();
    EXPECT_FALSE(locations->ShowAdWithLocation("capped"));
    EXPECT_FALSE(locations->ShowAdWithLocation("capped"));
    EXPECT_FALSE(provider.As<IAdsProvider>()->IsAdShowed());
    EXPECT_EQ(ThePhone().CallsTo("show", "ironSource").size(), 0u);

    EXPECT_TRUE(provider.As<IAdsProvider>()->ShowAd("menu")) << "shown while a load is pending";
    RunFrames(2);
    ASSERT_TRUE(ThePhone().Press(SimulatedAdNetwork::kClose));
    RunFrames(3);
    EXPECT_EQ(outcomes.endOfAd, 1);
    EXPECT_EQ(outcomes.adFail, 0);
}

TEST_F(IronSourceTest, ACappedPlacementHasNoVideo) {
    IronSource().cappedPlacements = {"capped"};
    const Ref<IProvider> provider = StartIronSource();
    // No load is asked for: the adapter requests a video as it starts, and this second lets it
    // arrive. The capped placement then has none although the network has a video, so availability
    // depends on the placement as well.
    RunSeconds(1);
    EXPECT_TRUE(provider.As<IVideoLocation>()->IsVideoAvailable("shop"));
    EXPECT_FALSE(provider.As<IVideoLocation>()->IsVideoAvailable("capped"));
}

// Differs from the Audience Network in both answers during a load: a second show is refused, and a
// hide is accepted. The hide is carried out when the load ends, with one event. The loaded banner
// is kept, so the last show needs no new load and the count stays at two.
TEST_F(IronSourceTest, AHideDuringTheLoadTakesTheBannerDownOnceLoaded) {
    const auto banners = StartIronSource().As<IBannerProvider>();
    int hidden = 0;
    banners->BannerHideEvent.Subscribe(this, [&] { ++hidden; });
    EXPECT_TRUE(banners->HideBanner()) << "nothing to hide";
    RunFrames(2);
    EXPECT_EQ(hidden, 0);

    ASSERT_TRUE(banners->ShowBanner(BannerPosition::bottom_center));
    EXPECT_FALSE(banners->ShowBanner(BannerPosition::bottom_center)) << "a load is pending";
    EXPECT_TRUE(banners->HideBanner());
    RunSeconds(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(banners->IsBannerShowed());
    EXPECT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::banner), 0);

    EXPECT_TRUE(banners->ShowBanner(BannerPosition::bottom_center));
    RunFrames(2);
    EXPECT_TRUE(banners->IsBannerShowed()) << "shown again without a new load";
    EXPECT_EQ(ThePhone().CallsTo("load", "ironSource").size(), 2u) << "the video's and the banner's";
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- What is special to MoPub

using MoPubTest = AdaptersTest;

// Follows the consent through three stages. A refusal is told before the start. A grant during the
// start is kept and passed on once the network is ready, two frames later. After that, a
// withdrawal goes through at once while a new grant stays with the adapter.
TEST_F(MoPubTest, AGrantWhileStartingReachesTheNetworkWhenReadyAndLaterOnlyAWithdrawal) {
    const Ref<IProvider> provider =
        Start<MoPubProvider>("MoPubProvider", {"banner", "interstitial", "video"}, /*consent=*/false);
    EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf("MoPub"), false) << "told before it starts";
    const auto consent = provider.As<IConsent>();
    consent->ChangeConsent(true);
    EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf("MoPub"), false) << "not ready yet";
    provider.As<IVideoAds>()->CacheVideo("default");
    EXPECT_TRUE(ThePhone().CallsTo("load", "MoPub").empty()) << "videos wait for the network";
    RunFrames(2);
    EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf("MoPub"), true) << "the grant kept while it started";
    EXPECT_EQ(ThePhone().CallsTo("load", "MoPub").size(), 2u) << "its first interstitial and video";
    consent->ChangeConsent(false);
    EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf("MoPub"), false);
    consent->ChangeConsent(true);
    EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf("MoPub"), false) << "a later grant is only kept";
}

TEST_F(MoPubTest, AWithdrawnConsentReachesTheNetworkThatWasGivenIt) {
    const Ref<IProvider> provider = Start<MoPubProvider>("MoPubProvider", {"banner", "interstitial", "video"});
    RunFrames(2);
    EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf("MoPub"), true);
    provider.As<IConsent>()->ChangeConsent(false);
    EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf("MoPub"), false);
}

TEST_F(MoPubTest, AnExpiredAdIsNoLongerOfferedAndTheNextRequestLoadsAfresh) {
    const Ref<IProvider> provider = Start<MoPubProvider>("MoPubProvider", {"banner", "interstitial", "video"});
    Outcomes outcomes;
    outcomes.Watch(provider);
    RunFrames(2);
    CacheVideo(provider);
    provider.As<ICachedInterstitial>()->CacheInterstitial("default");
    RunFrames(40);
    ASSERT_TRUE(provider.As<IVideoAds>()->IsVideoAvailable());
    ASSERT_TRUE(provider.As<ICachedInterstitial>()->IsInterstitialCached());

    // Counted after both ads have arrived, so the loads made at the start and by the cache
    // requests do not matter. The final comparison then sees just the two new requests; it needs
    // no frame in between, because a request is recorded within its call.
    const size_t loads = ThePhone().CallsTo("load", "MoPub").size();
    SimulatedAdNetwork::Instance().Expire("MoPub");
    RunSeconds(1);
    EXPECT_FALSE(provider.As<IVideoAds>()->IsVideoAvailable());
    EXPECT_FALSE(provider.As<ICachedInterstitial>()->IsInterstitialCached());
    // An expired ad is removed without a show having taken place, so it must not look like a
    // closed or failed video to those who listen.
    EXPECT_EQ(outcomes.Closings(), 0) << "nothing was on screen";

    provider.As<IVideoAds>()->CacheVideo("default");
    provider.As<ICachedInterstitial>()->CacheInterstitial("default");
    EXPECT_EQ(ThePhone().CallsTo("load", "MoPub").size(), loads + 2);
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- What is special to Vungle

using VungleTest = AdaptersTest;

TEST_F(VungleTest, OneShowIsRewardedOnceWhicheverEndComesFirst) {
    const Ref<IProvider> provider = Start<AndroidVungleProvider>("AndroidVungleProvider", {"app", "placement"});
    Outcomes outcomes;
    outcomes.Watch(provider);
    RunFrames(1);
    CacheVideo(provider);
    provider.As<IVideoAds>()->ShowVideoForCoin("default");
    // Imitates the native message that playback has ended, while the player is still to be closed
    // by hand. The message pays the reward; the press further down brings the second end of the
    // same show, which must neither pay again nor add another closing.
    EXPECT_TRUE(SendMessage("AndroidVungleProvider", "VideoPlaybackEnd", std::string("placement")));
    RunFrames(2);
    ASSERT_TRUE(ThePhone().Press(SimulatedAdNetwork::kWatchToTheEnd));
    RunFrames(3);
    EXPECT_EQ(outcomes.success, 1);
    EXPECT_EQ(outcomes.Closings(), 1);
    EXPECT_FALSE(provider.As<IVideoAds>()->IsVideoAvailable()) << "until the network has another";
}

// Two calls in the same frame give two failures in the next, so a pending failure does not swallow
// another. `ShowVideoAd` answers true with nothing loaded, yet its show still ends in a failure a
// frame later, which makes three.
TEST_F(VungleTest, FailuresComeOneAFrameLaterEach) {
    const Ref<IProvider> provider = Start<AndroidVungleProvider>("AndroidVungleProvider", {"app", "placement"});
    Outcomes outcomes;
    outcomes.Watch(provider);
    provider.As<IVideoAds>()->ShowVideoForCoin("default");
    provider.As<IVideoAds>()->ShowVideoForCoin("default");
    EXPECT_EQ(outcomes.failure, 0);
    RunFrames(1);
    EXPECT_EQ(outcomes.failure, 2);
    EXPECT_TRUE(provider.As<AndroidVungleProvider>()->ShowVideoAd()) << "only asks for a load";
    RunFrames(1);
    EXPECT_EQ(outcomes.failure, 3);
}

TEST_F(VungleTest, ThePlacementIsDefaultUntilTheTableGivesOne) {
    AndroidVungleProvider& vungle = Object::Create("AndroidVungleProvider").Add<AndroidVungleProvider>();
    EXPECT_EQ(vungle.PlacementId(), "Default");
    // With one key of two, the adapter logs the shortage and keeps its placement instead of
    // overwriting it with nothing.
    vungle.Initialize({"app"});
    EXPECT_EQ(vungle.PlacementId(), "Default");
    EXPECT_EQ(CountLogged("gives 1 of its 2 keys"), 1);
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- What is special to the engine maker's network

using KalderAdsTest = AdaptersTest;

// Records the events in the order in which they come. Two cache requests report the video as
// loaded once; the show switches touches off; the result switches them on again before it tells of
// the failure. A listener to the failure therefore finds touches working.
TEST_F(KalderAdsTest, TouchesAreBlockedForTheShowAndAnUnknownResultFails) {
    const Ref<IProvider> provider = Start<KalderAdsProvider>("KalderAdsProvider", {"game"});
    KalderAdsProvider& ads = *provider.As<KalderAdsProvider>();
    std::vector<std::string> heard;
    ads.TouchesDisableEvent.Subscribe(this, [&] { heard.push_back("off"); });
    ads.TouchesEnableEvent.Subscribe(this, [&] { heard.push_back("on"); });
    ads.FailWhileWathchingVideoEvent.Subscribe(this, [&] { heard.push_back("failed"); });
    ads.VideoCachedSuccessfulEvent.Subscribe(this, [&](const std::string&) { heard.push_back("loaded"); });

    EXPECT_FALSE(ads.IsVideoAvailable());
    RunSeconds(1);
    ads.CacheVideo("default");
    ads.CacheVideo("default");
    EXPECT_TRUE(ads.IsVideoAvailable("videoUnit"));
    ads.ShowVideoForCoin("default");
    EXPECT_FALSE(ads.IsVideoAvailable()) << "while it shows";
    // Hands over a result that the adapter does not know, before the player on the phone has
    // ended. It counts as a failure and closes the show, so the real end that follows finds
    // nothing left to report and the list stays at four entries.
    ads.HandleShowVideoResult(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "off", "on", "failed"}));
    RunFrames(2);
    ASSERT_TRUE(ThePhone().Press(SimulatedAdNetwork::kWatchToTheEnd));
    RunSeconds(1);
    EXPECT_EQ(heard.size(), 4u) << "the show had its one outcome";
    EXPECT_TRUE(ads.IsVideoAvailable()) << "listeners see a video again";
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- What is special to Tapligh

using TaplighTest = AdaptersTest;

// Two refused shows make one request, since the second comes while the load is running. After the
// load, three shows are accepted: the first ends when it is closed, the second meets the same ad
// still on screen and gets no end of its own, and the third asks for an ad already used up and
// ends in a failure.
TEST_F(TaplighTest, AShowAdWithNothingLoadedAsksOnceAndALoadedAdIsShownAgainWithoutANewLoad) {
    const Ref<IProvider> provider = Start<TaplighProvider>("TaplighProvider", {"token", "interstitial", "video"});
    const auto ads = provider.As<IAdsProvider>();
    Outcomes outcomes;
    outcomes.Watch(provider);
    int requests = 0;
    provider.As<IInterstitialTracking>()->GetInterstitialRequestEvent.Subscribe(
        this, [&](const std::string&, const std::string&) { ++requests; });
    EXPECT_FALSE(ads->ShowAd("menu"));
    EXPECT_FALSE(ads->ShowAd("menu"));
    EXPECT_EQ(requests, 1);
    RunSeconds(1);
    ASSERT_TRUE(ads->ShowAd("menu"));
    EXPECT_TRUE(ads->ShowAd("menu")) << "still on screen";
    RunFrames(2);
    ASSERT_TRUE(ThePhone().Press(SimulatedAdNetwork::kClose));
    RunFrames(3);
    EXPECT_EQ(outcomes.endOfAd, 1);
    EXPECT_TRUE(ads->ShowAd("menu")) << "the loaded flag outlives the show";
    RunSeconds(1);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ThePhone().CallsTo("load", "Tapligh").size(), 1u);
    EXPECT_EQ(ThePhone().CallsTo("show", "Tapligh").size(), 1u);
    EXPECT_EQ(outcomes.adFail, 1) << "the network cannot show the spent ad";
}

// Just the word "true", in whatever case, switches the mode on; "yes" does not. The mode is told
// to the network within `Start`, so the setting is written before it, and the log is cleared so
// that one call is found in each round.
TEST_F(TaplighTest, TestModeFollowsTheSettingInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"TRUE", "true"}, {"tRuE", "true"}, {"", "false"}, {"yes", "false"}};
    for (const auto& [setting, mode] : cases) {
        Remote({{"TAPLIGH_TEST_MODE", setting}});
        ThePhone().ForgetCalls();
        const Ref<IProvider> provider = Start<TaplighProvider>("TaplighProvider", {"token", "interstitial", "video"});
        ASSERT_EQ(ThePhone().CallsTo("setTestMode", "Tapligh").size(), 1u);
        EXPECT_EQ(ThePhone().CallsTo("setTestMode", "Tapligh")[0].args, std::vector<std::string>{mode}) << setting;
        provider.As<Component>()->Owner().Destroy();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- What is special to AdMob and DFP, which shares its network

using AdMobTest = AdaptersTest;

// DFP is started first and stays idle until an AdMob adapter has connected. The one without
// consent does not connect it; the one from `StartAdMob`, which has consent, does. From then on
// the two share one interstitial: what DFP caches under its own id is reported as cached by the
// AdMob instance as well.
TEST_F(AdMobTest, DfpWaitsForAdMobAndWithoutConsentNeverConnects) {
    const Ref<IProvider> dfp = Start<DFPProvider>("DFPProvider", {"dfp banner", "dfp interstitial", "dfp video"});
    EXPECT_FALSE(dfp.As<IAdsProvider>()->ShowAd("menu")) << "inert before AdMob";
    Start<AndroidAdMobProvider>("AndroidAdMobProvider", {"b", "i", "v", "h", "", "app"}, /*consent=*/false);
    EXPECT_FALSE(dfp.As<DFPProvider>()->IsConnected());
    StartAdMob();
    ASSERT_TRUE(dfp.As<DFPProvider>()->IsConnected());
    dfp.As<ICachedInterstitial>()->CacheInterstitial("menu");
    RunSeconds(1);
    EXPECT_EQ(ThePhone().CallsTo("create", "AdMob").back().args.at(1), "dfp interstitial");
    EXPECT_TRUE(AndroidAdMobProvider::Instance()->IsInterstitialCached()) << "one interstitial for both";
    EXPECT_FALSE(dfp.As<IAdsProvider>()->ShowMoreGames("menu"));
}

TEST_F(AdMobTest, AFailedPreloadFailsNoShowAndABannerHiddenBeforeItCameIsDestroyed) {
    const Ref<IProvider> provider = StartAdMob();
    Outcomes outcomes;
    outcomes.Watch(provider);
    SimulatedAdNetwork::Instance().ScriptOf("AdMob").fill = false;
    provider.As<ICachedInterstitial>()->CacheInterstitial("menu");
    RunSeconds(1);
    // A preload that finds nothing is told to the trackers but not as a failed ad, since no show
    // was waiting for it. A show accepted with nothing loaded is the other case, and is counted in
    // the tests above.
    EXPECT_EQ(outcomes.adFail, 0) << "another network's ad may be on screen";
    EXPECT_THAT(outcomes.reports, testing::Contains("no fill"));

    SimulatedAdNetwork::Instance().ScriptOf("AdMob").fill = true;
    const auto banners = provider.As<IBannerProvider>();
    ASSERT_TRUE(banners->ShowBanner(BannerPosition::bottom_center));
    // Accepted although the banner is still loading: it is dropped when it arrives. The request
    // must not outlive that banner, and the next show, at another position, has to stay up.
    ASSERT_TRUE(banners->HideBanner());
    RunSeconds(1);
    EXPECT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::banner), 0);
    ASSERT_TRUE(banners->ShowBanner(BannerPosition::up_center));
    RunSeconds(1);
    EXPECT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::banner), 1);
    EXPECT_TRUE(banners->IsBannerShowed());
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- What is special to AppLovin

class AppLovinTest : public AdaptersTest {
public:
    Ref<IProvider> StartAppLovin() { return Start<AndroidAppLovinProvider>("AndroidAppLovinProvider", {"sdk key"}); }
    // Imitates one word from the native side. The message goes to "AppLovinProvider", which is not
    // the name that `StartAppLovin` gives its object, so the adapter has to be reachable under
    // that other name too. The word takes effect within the call, and the tests check without
    // running a frame.
    static void Word(const char* word) {
        SendMessage("AppLovinProvider", "onAppLovinEventReceived", std::string(word));
    }
};

TEST_F(AppLovinTest, AFailedInterstitialLoadLeavesTheBannerAndTheVideoAlone) {
    const Ref<IProvider> provider = StartAppLovin();
    Outcomes outcomes;
    outcomes.Watch(provider);
    int notShown = 0;
    provider.As<IBannerProvider>()->BannerIsNotShownEvent.Subscribe(this, [&] { ++notShown; });
    CacheVideo(provider);
    provider.As<IVideoAds>()->ShowVideoForCoin("default");
    provider.As<IBannerProvider>()->ShowBanner(BannerPosition::bottom_center);
    // A video show and a banner are both under way, so a failure led to the wrong place would move
    // one of the two counters. The plainer word further down is different: it does reach the
    // banner.
    Word("LOADINTERFAILED");
    EXPECT_EQ(notShown, 0);
    EXPECT_EQ(outcomes.failure, 0);
    EXPECT_TRUE(provider.As<IBannerProvider>()->IsBannerShowed());
    Word("LOADFAILED");
    EXPECT_EQ(notShown, 1) << "the general failure word stays as it was";
}

// A value below one or one that is no number pays 1, so "-3" and "abc" both do, while "5" pays 5.
// After the first reward the setting is changed to 7, yet the second reward equals the first: with
// "5" the list is 5, 5. The amount is settled by then for the life of the adapter.
TEST_F(AppLovinTest, APlayedVideoPaysTheRemotePointsFromTheFirstReward) {
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"-3", 1}, {"abc", 1}, {"", 1}, {"5", 5}};
    for (const auto& [setting, points] : cases) {
        Remote({{"AL_POINTS_FOR_VIDEO", setting}});
        const Ref<IProvider> provider = StartAppLovin();
        std::vector<int> paid;
        provider.As<IVideoAds>()->VideoWatchedWithSuccessEvent.Subscribe(this, [&](int each) { paid.push_back(each); });
        Word("VIDEOSTOPPED");
        EXPECT_TRUE(paid.empty()) << "no video of its own was playing";
        for (int i = 0; i < 2; ++i) {
            Word("LOADEDREWARDED");
            provider.As<IVideoAds>()->ShowVideoForCoin("default");
            Word("VIDEOSTOPPED");
            Remote({{"AL_POINTS_FOR_VIDEO", "7"}});
        }
        EXPECT_EQ(paid, (std::vector<int>{points, points})) << setting;
        provider.As<Component>()->Owner().Destroy();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- The iOS adapters, driven by the messages of their native side

using IosAdaptersTest = AdaptersTest;

// Plays the native side by sending its messages by hand. Showing an interstitial uses it up at
// once, and the message that it was displayed ends the show. For videos, one call with nothing
// loaded gives a failure and one with a loaded video a success, two closings in total.
TEST_F(IosAdaptersTest, AppLovinShowsOnlyWhatHasLoadedAndEndsEachShowOnce) {
    IOSApplovinProvider& applovin = Object::Create("IOSApplovinProvider").Add<IOSApplovinProvider>();
    EXPECT_FALSE(applovin.isProviderEnable);
    applovin.SetConsent(true);
    applovin.Initialize(nullptr, {"sdk key"});
    EXPECT_TRUE(applovin.isProviderEnable);
    Outcomes outcomes;
    outcomes.Watch(Ref<IProvider>(&applovin));

    EXPECT_FALSE(applovin.ShowAd("menu")) << "nothing loaded";
    SendMessage("ApplovinManager", "InterstitialLoaded", std::string());
    EXPECT_TRUE(applovin.ShowAd("menu"));
    EXPECT_FALSE(applovin.IsInterstitialCached());
    SendMessage("ApplovinManager", "InterstitialDisplayed", std::string());
    EXPECT_EQ(outcomes.endOfAd, 1);

    // Does by hand what `Call` does for shows that return a value: it marks the call, so that a
    // failure raised inside it would be noticed.
    outcomes.inCall = true;
    applovin.ShowVideoForCoin("default");
    outcomes.inCall = false;
    RunFrames(1);
    EXPECT_EQ(outcomes.failure, 1);
    EXPECT_FALSE(outcomes.raisedInCall);
    SendMessage("ApplovinManager", "VideoLoaded", std::string());
    ASSERT_TRUE(applovin.IsVideoAvailable());
    applovin.ShowVideoForCoin("default");
    SendMessage("ApplovinManager", "VideoDisplayed", std::string());
    EXPECT_EQ(outcomes.success, 1);
    EXPECT_EQ(outcomes.Closings(), 2);
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

TEST_F(IosAdaptersTest, ATagIsThereOnlyOnceLoadedAndItsDisplayEndsTheShow) {
    IOSQXWKTagsProvider& tags = Object::Create("IOSQXWKTagsProvider").Add<IOSQXWKTagsProvider>();
    tags.Initialize(nullptr, {});
    Outcomes outcomes;
    outcomes.Watch(Ref<IProvider>(&tags));
    // Asking for a tag does not make it available. Until the message that it has loaded comes,
    // `ShowAd` refuses, and a video show, which cannot answer, fails a frame later.
    tags.CacheInterstitial("menu");
    tags.CacheVideo("default");
    EXPECT_FALSE(tags.IsInterstitialCached()) << "asked for, not loaded";
    EXPECT_FALSE(tags.ShowAd("menu"));
    tags.ShowVideoForCoin("default");
    RunFrames(1);
    EXPECT_EQ(outcomes.failure, 1);

    SendMessage("QXWKTagsManager", "TagLoadDidSucceed", std::string("interstitial"));
    SendMessage("QXWKTagsManager", "TagLoadDidSucceed", std::string("video"));
    EXPECT_TRUE(tags.ShowAd("menu"));
    SendMessage("QXWKTagsManager", "TagDisplayDidSucceed", std::string("interstitial"));
    EXPECT_EQ(outcomes.endOfAd, 1);
    EXPECT_FALSE(tags.IsInterstitialCached());
    SendMessage("QXWKTagsManager", "LoadTagDidFail", std::string("default_wk_video_tag"));
    EXPECT_FALSE(tags.IsVideoAvailable()) << "a failed load takes the tag away";
}

TEST_F(IosAdaptersTest, TheUaFinishMessageNeedsItsState) {
    const std::pair<const char*, std::optional<int>> cases[] = {{"videoUnit_^_2", 2},
                                                                {"videoUnit_^_1", 1},
                                                                {"videoUnit_^_x", std::nullopt},
                                                                {"videoUnit", std::nullopt},
                                                                {"videoUnit_^_", std::nullopt}};
    // The state is the number after the separator "_^_". Without the separator, without a number
    // or with text in its place there is no state at all, which `std::nullopt` keeps apart from a
    // valid one.
    for (const auto& [message, state] : cases) EXPECT_EQ(QXUAProvider::FinishStateOf(message), state) << message;

    QXUAProvider& ua = Object::Create("QXUAProvider").Add<QXUAProvider>();
    ua.Initialize({});
    Outcomes outcomes;
    outcomes.Watch(Ref<IProvider>(&ua));
    SendMessage("QXUAProvider", "UAReady", std::string("videoUnit"));
    // A finish that would mean success elsewhere pays nothing here, because the adapter has not
    // started a show that it could belong to. The two shows that follow get a failure each, one
    // frame later.
    SendMessage("QXUAProvider", "UADidFinnish", std::string("videoUnit_^_2"));
    EXPECT_EQ(outcomes.success, 0) << "no video of its own is on screen";
    ua.ShowVideoForCoin("default");
    ua.ShowVideoForCoin("default");
    RunFrames(1);
    EXPECT_EQ(outcomes.failure, 2);
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- What is special to Amazon, Leadbolt and MdotM

using SmallNetworksTest = AdaptersTest;

TEST_F(SmallNetworksTest, AmazonRecoversFromAFailedLoadAndASecondBannerRequest) {
    const Ref<IProvider> provider = Start<AmazonAdsProvider>("AmazonAdsProvider", {"app key"});
    Outcomes outcomes;
    outcomes.Watch(provider);
    int notShown = 0, back = 0;
    provider.As<IBannerProvider>()->BannerIsNotShownEvent.Subscribe(this, [&] { ++notShown; });
    provider->FalseBackFromBackgroundEvent.Subscribe(this, [&] { ++back; });
    SimulatedAdNetwork::Instance().ScriptOf("Amazon Mobile Ads").fill = false;
    EXPECT_FALSE(provider.As<IAdsProvider>()->ShowAd("menu"));
    EXPECT_EQ(back, 1) << "raised before anything is known";
    RunSeconds(1);
    EXPECT_EQ(outcomes.adFail, 1) << "any failed load is reported as both";
    EXPECT_EQ(notShown, 1);
    EXPECT_FALSE(provider.As<IAdsProvider>()->ShowAd("menu"));
    EXPECT_EQ(ThePhone().CallsTo("load", "Amazon Mobile Ads").size(), 2u) << "the failure ended the request";
    RunSeconds(1);

    const auto banners = provider.As<IBannerProvider>();
    EXPECT_TRUE(banners->ShowBanner(BannerPosition::up_right));
    RunSeconds(1);
    // A failed load is reported both as a failed ad and as a banner not shown, whichever was asked
    // for. Two refused interstitials and one failed banner have each added one to both counters,
    // so both stand at 3.
    EXPECT_EQ(outcomes.adFail, 3);
    EXPECT_EQ(notShown, 3);
    SimulatedAdNetwork::Instance().ScriptOf("Amazon Mobile Ads").fill = true;
    EXPECT_TRUE(banners->ShowBanner(BannerPosition::up_right)) << "the failed banner no longer counts";
    // A request while a banner is up is refused and also removes that banner, which is told one
    // frame later as the fourth banner not shown. The request after it starts from nothing and is
    // accepted.
    EXPECT_FALSE(banners->ShowBanner(BannerPosition::up_right));
    RunFrames(1);
    EXPECT_EQ(notShown, 4);
    EXPECT_TRUE(banners->ShowBanner(BannerPosition::up_right)) << "the removed banner no longer counts";
    // Two interstitial shows and four banner requests, refused ones included, make six.
    EXPECT_EQ(back, 6) << "every initialised show raises it";
}

TEST_F(SmallNetworksTest, LeadboltAsksForNoShowWithNothingCached) {
    const Ref<IProvider> provider = Start<AndroidLeadboltProvider>("AndroidLeadboltProvider", {"api key"});
    Outcomes outcomes;
    outcomes.Watch(provider);
    provider.As<IVideoAds>()->ShowVideoForCoin("default");
    // Long enough for a video to load and open, had the show started a load of its own. An ad that
    // opened after the failure was reported would give one call two endings.
    RunSeconds(1);
    EXPECT_EQ(outcomes.failure, 1);
    EXPECT_EQ(ThePhone().Front(), nullptr) << "no video came after the failure";
}

// Each handler notes how many matching log lines exist at the moment its event is raised. A line
// written before the event gives 1, one written after it would give 0, so the list 1, 1 proves the
// order for both. Debug logging is switched on first, because the lines are expected in the log.
TEST_F(SmallNetworksTest, MdotMWritesEachReportsLineBeforeTheReport) {
    KVLogger::EnableDebug();
    KVLogger::SetLogsToShow(ShowLogs::ALL);
    const Ref<IProvider> provider = Start<AndroidMdotMProvider>("AndroidMdotMProvider", {"app key"});
    const auto tracking = provider.As<IInterstitialTracking>();
    std::vector<int> linesBefore;
    tracking->GetInterstitialRequestEvent.Subscribe(this, [&](const std::string&, const std::string&) {
        linesBefore.push_back(CountLogged("-----> Reporting GetInterstitialRequestEvent for: MM"));
    });
    tracking->InterstitialCachedSuccessfulEvent.Subscribe(this, [&](const std::string&) {
        linesBefore.push_back(CountLogged("-----> Reporting OnInterstitialCachedSuccessfulEvent for: MdotM"));
    });
    ASSERT_TRUE(provider.As<IAdsProvider>()->ShowAd("menu"));
    RunSeconds(1);
    EXPECT_THAT(linesBefore, testing::ElementsAre(1, 1));
}

TEST_F(SmallNetworksTest, MdotMSizesItsBannerByTheScreenAndAClickTakesItDown) {
    // Width alone does not decide: a screen of 1280 by 720 gets the small banner, while the
    // narrower one of 1024 by 768 gets the large one.
    const std::tuple<int, int, MdotMBanner> sizes[] = {{1024, 768, MdotMBanner::Size_728x90},
                                                       {1536, 2048, MdotMBanner::Size_728x90},
                                                       {1280, 720, MdotMBanner::Size_320x50}};
    for (const auto& [width, height, size] : sizes)
        EXPECT_EQ(AndroidMdotMProvider::BannerSizeFor(width, height), size) << width << "x" << height;

    const auto banners = Start<AndroidMdotMProvider>("AndroidMdotMProvider", {"app key"}).As<IBannerProvider>();
    int hidden = 0;
    banners->BannerHideEvent.Subscribe(this, [&] { ++hidden; });
    ASSERT_TRUE(banners->ShowBanner(BannerPosition::bottom_center));
    RunSeconds(1);
    ASSERT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::banner), 1);
    ASSERT_TRUE(ThePhone().Press(SimulatedAdNetwork::kVisit));
    RunFrames(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(banners->IsBannerShowed());
    EXPECT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::banner), 0) << "reported hidden, and gone";
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- The providers without a network of their own, or with a timer in place of its news

using HousePageProvidersTest = AdaptersTest;

// With the time scale at 0 the game's clock stands still, so the five seconds must be counted in
// real time. The second show, two seconds after the first, starts the wait anew: the end is due at
// second 7, is still missing at 6.5, and has come once by 7.5.
TEST_F(HousePageProvidersTest, AnAdBuddizShowEndsOnceFiveRealSecondsAfterTheLastShow) {
    const Ref<IProvider> provider = Start<AndroidAdbuddizProvider>("AndroidAdbuddizProvider", {});
    Outcomes outcomes;
    outcomes.Watch(provider);
    RunSeconds(1);
    Time::SetScale(0);
    EXPECT_TRUE(provider.As<IAdsProvider>()->ShowAd("menu"));
    RunSeconds(2);
    EXPECT_TRUE(provider.As<IAdsProvider>()->ShowMoreGames("menu"));
    RunSeconds(4.5);
    EXPECT_EQ(outcomes.endOfAd, 0);
    EXPECT_TRUE(provider.As<IAdsProvider>()->IsAdShowed());
    RunSeconds(1);
    EXPECT_EQ(outcomes.endOfAd, 1);
    EXPECT_FALSE(provider.As<IAdsProvider>()->IsAdShowed());
    // The scale belongs to the whole program and not to the test, so it is put back for whatever
    // runs next.
    Time::SetScale(1);
}

// The key is escaped before it goes into the address: "a b&c" becomes "a%20b%26c", as a raw space
// or ampersand would change how the address is read. The page gives no news of its closing, so a
// timer stands in: no end after 0.1 seconds, one after 0.3.
TEST_F(HousePageProvidersTest, TheEverbadgePageEscapesItsPartsAndEndsAfterAFifthOfASecond) {
    const Ref<IProvider> provider = Start<AndroidEverbadgeProvider>("AndroidEverbadgeProvider", {"a b&c"});
    EXPECT_EQ(provider.As<AndroidEverbadgeProvider>()->PageAddress().find("a%20b%26c?source="), 37u);
    Outcomes outcomes;
    outcomes.Watch(provider);
    EXPECT_TRUE(provider.As<IAdsProvider>()->ShowMoreGames("menu"));
    EXPECT_EQ(ThePhone().CallsTo("OpenUrl").size(), 1u);
    RunSeconds(0.1f);
    EXPECT_EQ(outcomes.endOfAd, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(outcomes.endOfAd, 1);
    EXPECT_FALSE(provider.As<IAdsProvider>()->ShowAd("menu"));
}

TEST_F(HousePageProvidersTest, TheLinkPopupHearsOnlyItsOwnPopup) {
    Remote({{"LINK_POPUP_TITLE", "Try this"}, {"LINK_POPUP_TEXT", "A game"}});
    const Ref<IProvider> provider = Start<AndroidLinkPopupProvider>("AndroidLinkPopupProvider", {});
    Outcomes outcomes;
    outcomes.Watch(provider);
    const auto ads = provider.As<IAdsProvider>();
    EXPECT_FALSE(ads->ShowAd("menu")) << "two of the three texts";
    EXPECT_EQ(CountLogged("You dont have content for link popup"), 0) << "a debug line";
    // The event belongs to `Quorix` and is shared by the pop-ups of the whole game. The adapter
    // has no pop-up open, so an answer given elsewhere must not end a show that it never began.
    Quorix::PopupButtonClickEvent->Raise("No, thanks");
    EXPECT_EQ(outcomes.endOfAd, 0) << "another pop-up's answer";

    // Adds the missing third text; the other two are still set. The adapter is started anew
    // afterwards and gets counters of its own, so the end that is counted belongs to the second
    // one alone.
    Remote({{"LINK_POPUP_URL", "https://example.invalid/game"}});
    const Ref<IProvider> second = Start<AndroidLinkPopupProvider>("AndroidLinkPopupProvider", {});
    Outcomes heard;
    heard.Watch(second);
    ASSERT_TRUE(second.As<IAdsProvider>()->ShowAd("menu"));
    RunFrames(2);
    EXPECT_TRUE(ThePhone().Press("Get it now!"));
    RunFrames(2);
    EXPECT_EQ(heard.endOfAd, 1);
    EXPECT_EQ(ThePhone().CallsTo("OpenUrl").size(), 1u);
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- What is special to Tapjoy

using TapjoyTest = AdaptersTest;

TEST_F(TapjoyTest, AVideoEndedTooSoonFails) {
    const Ref<IProvider> provider = Start<TapjoyProvider>("TapjoyProvider", {"sdk key"});
    Outcomes outcomes;
    outcomes.Watch(provider);
    CacheVideo(provider);
    provider.As<IVideoAds>()->ShowVideoForCoin("default");
    RunFrames(2);
    ASSERT_TRUE(ThePhone().Press(SimulatedAdNetwork::kWatchToTheEnd));
    RunSeconds(3);
    EXPECT_EQ(outcomes.failure, 1) << "under a second";
    EXPECT_EQ(outcomes.Closings(), 1);
}

TEST_F(TapjoyTest, AVideoAskedOfOneThatNeverStartedIsNotAnswered) {
    // Without consent at the start it never starts, and never says a video is there.
    const Ref<IProvider> refused = Start<TapjoyProvider>("TapjoyProvider", {"sdk key"}, /*consent=*/false);
    Outcomes heard;
    heard.Watch(refused);
    // Both ways to ask for a video are tried, with and without a location. Neither may raise a
    // closing or reach the network, so a caller gets no event back and has to ask
    // `IsVideoAvailable` first.
    IVideoAds& videos = *refused.As<IVideoAds>();
    EXPECT_FALSE(videos.IsVideoAvailable());
    videos.ShowVideoForCoin("default");
    refused.As<IVideoLocation>()->ShowVideoForCoin("default", "shop");
    RunSeconds(1);
    EXPECT_EQ(heard.Closings(), 0);
    EXPECT_THAT(heard.reports, testing::IsEmpty());
    EXPECT_THAT(ThePhone().CallsTo("show", "Tapjoy"), testing::IsEmpty());
}

TEST_F(TapjoyTest, AnInterstitialIsShownOnceForEachLoad) {
    const Ref<IProvider> provider = Start<TapjoyProvider>("TapjoyProvider", {"sdk key"});
    Outcomes outcomes;
    outcomes.Watch(provider);
    IAdsProvider& ads = *provider.As<IAdsProvider>();
    provider.As<ICachedInterstitial>()->CacheInterstitial("menu");
    RunSeconds(1);
    ASSERT_TRUE(ads.ShowAd("menu"));
    RunFrames(2);
    ASSERT_TRUE(ThePhone().Press(SimulatedAdNetwork::kClose));
    RunFrames(3);
    ASSERT_EQ(outcomes.endOfAd, 1);

    // The content went with its show: accepting now would leave the caller waiting for an end that never comes.
    EXPECT_FALSE(ads.ShowAd("menu"));
    RunSeconds(1);
    EXPECT_EQ(ThePhone().CallsTo("show", "Tapjoy").size(), 1u);
    EXPECT_TRUE(ads.ShowAd("menu")) << "the refused show has loaded it again";
}

// Sends the first parameter and drops the second. The value goes out as a whole number: "12" stays
// 12, "twelve" becomes 0, and so does 99999999999, which is too large for 32 bits and is neither
// cut off nor limited to the largest value.
TEST_F(TapjoyTest, AnEventSendsItsFirstParameterAsAWholeNumber) {
    TapjoyProvider& tapjoy = *Start<TapjoyProvider>("TapjoyProvider", {"sdk key"}).As<TapjoyProvider>();
    const std::pair<const char*, const char*> cases[] = {{"12", "12"}, {"twelve", "0"}, {"99999999999", "0"}};
    for (const auto& [value, sent] : cases) {
        ThePhone().ForgetCalls();
        tapjoy.LogEvent("LEVEL", StringMap{{"coins", value}, {"ignored", "5"}});
        ASSERT_EQ(ThePhone().CallsTo("trackEvent", "Tapjoy").size(), 1u);
        EXPECT_EQ(ThePhone().CallsTo("trackEvent", "Tapjoy")[0].args,
                  (std::vector<std::string>{"EVENT", "LEVEL", "coins", "", sent}))
            << value;
    }
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// ---- The editor's pop-up with an app's icon

using EditorPopupTest = AdaptersTest;

// Finds the value by the exact text of its key. A key with another number does not match, and
// neither does a blank after the colon, so the reply has to be written without spaces there. A
// value whose closing quote is missing gives no address instead of the rest of the reply.
TEST_F(EditorPopupTest, TheIconAddressIsTheValueOfItsKey) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {R"({"results":[{"artworkUrl60":"https://icons.invalid/a.png","x":1}]})", "https://icons.invalid/a.png"},
        {R"({"results":[{"artworkUrl100":"https://icons.invalid/b.png"}]})", std::nullopt},
        {R"({"artworkUrl60": "spaced"})", std::nullopt},
        {R"({"artworkUrl60":"unterminated)", std::nullopt}};
    for (const auto& [reply, address] : cases) EXPECT_EQ(EditorPopupWithIcon::IconAddressOf(reply), address) << reply;
}

TEST_F(EditorPopupTest, APressHidesThePopupAndTellsItsButtonOnce) {
    EditorPopupWithIcon& popup = Object::Create("EditorPopupWithIcon").Add<EditorPopupWithIcon>();
    popup.Initialize(nullptr, {});
    EXPECT_TRUE(popup.IsAppInstalled(""));
    std::vector<std::string> pressed;
    popup.ClickButtonEvent.Subscribe(this, [&](const std::string& button) { pressed.push_back(button); });
    popup.ShowPopup("123", "New game", "Try it", {"Later", "Get"});
    RunFrames(2);
    const Vector2 center = DebugGui::FindWidget("Get").value().Center();
    // The widget's position is measured from the top of the screen and the mouse from the bottom,
    // so the height is turned over: on a screen 1000 high, a button at 300 needs the mouse at 700.
    InputFeed::MoveMouse({center.x, Screen::Size().y - center.y});
    RunFrames(2);
    // Press and release fall in different frames, with frames run after each, because a button has
    // to see the key go down and come up again. One such click must give one event and close the
    // pop-up.
    InputFeed::SetKey(Key::MouseLeft, true);
    RunFrames(2);
    InputFeed::SetKey(Key::MouseLeft, false);
    RunFrames(3);
    EXPECT_EQ(pressed, std::vector<std::string>{"Get"});
    EXPECT_FALSE(popup.IsShown());
    EXPECT_FALSE(popup.HasIcon());
}

}  // namespace
}  // namespace sdk
