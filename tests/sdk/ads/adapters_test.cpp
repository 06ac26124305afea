#include <set>

#include "platform/desktop/phone/ad_network.h"
#include "platform/render/screen.h"
#include "sdk/ads/adapters/android_vungle_provider.h"
#include "sdk/ads/adapters/fan_provider.h"
#include "sdk/ads/adapters/kalder_ads_provider.h"
#include "sdk/ads/adapters/mopub_provider.h"
#include "sdk/ads/adapters/supersonic_provider.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

using platform::desktop::SimulatedAdNetwork;
using Kind = SimulatedAdNetwork::Kind;

/// Counts the outcomes of one adapter and notes whether any came inside the call that caused it.
struct Outcomes : Referable {
    int success = 0, cancel = 0, failure = 0, endOfAd = 0, adFail = 0, clicks = 0;
    std::vector<std::string> reports;
    bool inCall = false;
    bool raisedInCall = false;

    void Watch(Ref<IProvider> provider) {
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
    int Closings() const { return success + cancel + failure; }
};

/// One network's adapter as the mediators meet it, and what the simulated network calls it.
struct AdapterCase {
    std::string name;
    std::string network;
    /// Makes and initialises the adapter on an object of the given name.
    std::function<Ref<IProvider>()> start;
    bool takesConsent = false;
    bool hasInterstitials = true;
    /// The network's failure to play ends in this outcome.
    int Outcomes::*failedShow = &Outcomes::failure;
    /// Whether it reports failed loads and clicks on videos.
    bool tracksLoadsAndClicks = true;
};

class AdaptersTest : public PhoneTest, public testing::WithParamInterface<AdapterCase> {
public:
    AdaptersTest() {
        Quorix::StartQuorix();
        RunFrames(1);
        Remote({{"fan_banner_id", "banner"}, {"fan_interstital_id", "interstitial"}});
    }

    static void Remote(std::initializer_list<std::pair<const char*, const char*>> values) {
        OrderedMap<std::string, Any> diff;
        for (const auto& [key, value] : values) diff.Set(key, Any(std::string(value)));
        RemoteConfig::Instance().UpdateConfigWithDiff(diff);
    }

    SimulatedAdNetwork::Script& Script() { return SimulatedAdNetwork::Instance().ScriptOf(GetParam().network); }

    /// Loads a video and waits until it is there.
    void CacheVideo(Ref<IProvider> provider) {
        provider.As<IVideoAds>()->CacheVideo("default");
        RunSeconds(1);
    }

    /// Starts a show the way a mediator does, marking the call.
    template <class Show>
    auto Call(Outcomes& outcomes, Show show) {
        outcomes.inCall = true;
        auto result = show();
        outcomes.inCall = false;
        return result;
    }
};

TEST_P(AdaptersTest, AWatchedVideoEndsInOneSuccessAfterTheCall) {
    struct Ending {
        const char* button;
        int Outcomes::*outcome;
    };
    for (const Ending ending : {Ending{SimulatedAdNetwork::kWatchToTheEnd, &Outcomes::success},
                                Ending{SimulatedAdNetwork::kSkip, &Outcomes::cancel},
                                Ending{SimulatedAdNetwork::kVisit, &Outcomes::cancel}}) {
        SCOPED_TRACE(ending.button);
        const Ref<IProvider> provider = GetParam().start();
        Outcomes outcomes;
        outcomes.Watch(provider);
        CacheVideo(provider);
        ASSERT_TRUE(provider.As<IVideoAds>()->IsVideoAvailable());
        Call(outcomes, [&] { return provider.As<IVideoAds>()->ShowVideoForCoin("default"), true; });
        RunFrames(2);
        ASSERT_EQ(SimulatedAdNetwork::Instance().Showing(Kind::rewarded), 1);
        EXPECT_TRUE(ThePhone().Press(ending.button));
        RunSeconds(1.5);
        EXPECT_EQ(outcomes.*ending.outcome, 1);
        EXPECT_EQ(outcomes.Closings(), 1);
        EXPECT_FALSE(outcomes.raisedInCall);
        EXPECT_EQ(outcomes.clicks,
                  GetParam().tracksLoadsAndClicks && ending.button == std::string(SimulatedAdNetwork::kVisit));
        EXPECT_EQ(ThePhone().Front(), nullptr) << "touches are the game's again";
        provider.As<Component>()->Owner().Destroy();
        RunFrames(1);
    }
}

TEST_P(AdaptersTest, NoFillAndAFailedShowEachEndInOneFailure) {
    Script().fill = false;
    const Ref<IProvider> provider = GetParam().start();
    Outcomes outcomes;
    outcomes.Watch(provider);
    CacheVideo(provider);
    EXPECT_FALSE(provider.As<IVideoAds>()->IsVideoAvailable());
    if (GetParam().tracksLoadsAndClicks) {
        EXPECT_THAT(outcomes.reports, testing::Contains("video no fill"));
    }
    Call(outcomes, [&] { return provider.As<IVideoAds>()->ShowVideoForCoin("default"), true; });
    EXPECT_EQ(outcomes.failure, 0) << "never inside the call";
    RunFrames(1);
    EXPECT_EQ(outcomes.failure, 1);

    Script() = {.fill = true, .failShows = true};
    RunSeconds(31);  // Past the spacing of video loads.
    CacheVideo(provider);
    Call(outcomes, [&] { return provider.As<IVideoAds>()->ShowVideoForCoin("default"), true; });
    RunSeconds(1.5);
    EXPECT_EQ(outcomes.*GetParam().failedShow, outcomes.failure == 2 ? 2 : 1);
    EXPECT_EQ(outcomes.Closings(), 2);
    EXPECT_FALSE(outcomes.raisedInCall);
    EXPECT_EQ(ThePhone().Front(), nullptr);
}

TEST_P(AdaptersTest, AnAcceptedInterstitialEndsOnceAndAMissingOneFailsAfterTheCall) {
    const Ref<IProvider> provider = GetParam().start();
    const auto ads = provider.As<IAdsProvider>();
    ASSERT_EQ(static_cast<bool>(ads), GetParam().hasInterstitials);
    if (!ads) return;
    Outcomes outcomes;
    outcomes.Watch(provider);

    Script().fill = false;
    // A show that an adapter accepts with nothing loaded must fail later; one that it refuses reports nothing.
    const bool accepted = Call(outcomes, [&] { return ads->ShowAd("menu"); });
    EXPECT_EQ(outcomes.adFail, 0);
    RunSeconds(1);
    EXPECT_EQ(outcomes.adFail, accepted ? 1 : 0);
    EXPECT_THAT(outcomes.reports, testing::Contains("no fill"));
    EXPECT_FALSE(ads->IsAdShowed());

    Script().fill = true;
    RunSeconds(31);
    provider.As<ICachedInterstitial>()->CacheInterstitial("menu");
    RunSeconds(1);
    ASSERT_TRUE(Call(outcomes, [&] { return ads->ShowAd("menu"); }));
    EXPECT_TRUE(ads->IsAdShowed());
    RunFrames(2);
    EXPECT_TRUE(ThePhone().Press(SimulatedAdNetwork::kClose));
    RunFrames(3);
    EXPECT_EQ(outcomes.endOfAd, 1);
    EXPECT_EQ(outcomes.adFail, accepted ? 1 : 0);
    EXPECT_FALSE(ads->IsAdShowed());
    EXPECT_THAT(outcomes.reports, testing::Contains("display"));
    EXPECT_FALSE(outcomes.raisedInCall);
    EXPECT_EQ(ThePhone().Front(), nullptr);
}

TEST_P(AdaptersTest, AConsentChangeReachesTheNetwork) {
    const Ref<IProvider> provider = GetParam().start();
    const auto consent = provider.As<IConsent>();
    ASSERT_EQ(static_cast<bool>(consent), GetParam().takesConsent);
    if (!consent) return;
    RunFrames(2);
    for (const bool granted : {false, true, false}) {
        consent->ChangeConsent(granted);
        RunFrames(1);
        EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf(GetParam().network), granted);
    }
}

Ref<IProvider> StartFan(const StringList& ids = {"a", "b", "video"}) {
    FANProvider& fan = Object::Create("FANProvider").Add<FANProvider>();
    fan.Initialize(nullptr, ids);
    return Ref<IProvider>(&fan);
}

template <class Adapter>
Ref<IProvider> Start(std::string name, const StringList& ids, bool consent = true) {
    Adapter& adapter = Object::Create(std::move(name)).template Add<Adapter>();
    if constexpr (std::is_base_of_v<IConsent, Adapter>) adapter.SetConsent(consent);
    adapter.Initialize(nullptr, ids);
    return Ref<IProvider>(&adapter);
}

INSTANTIATE_TEST_SUITE_P(
    , AdaptersTest,
    testing::Values(AdapterCase{"AudienceNetwork", "Audience Network", [] { return StartFan(); }},
                    AdapterCase{"IronSource", "ironSource",
                                [] { return Start<SupersonicProvider>("SupersonicProvider", {"app key"}); }, true},
                    AdapterCase{"MoPub", "MoPub",
                                [] {
                                    return Start<MoPubProvider>("MoPubProvider", {"banner", "interstitial", "video"});
                                },
                                true},
                    AdapterCase{"Vungle", "Vungle",
                                [] {
                                    return Start<AndroidVungleProvider>("AndroidVungleProvider", {"app", "placement"});
                                },
                                false, false, &Outcomes::cancel, false},
                    AdapterCase{"KalderAds", "Kalder Ads",
                                [] { return Start<KalderAdsProvider>("KalderAdsProvider", {"game"}); }, true, false,
                                &Outcomes::failure, false}),
    [](const auto& info) { return info.param.name; });

// ---- What is special to the Audience Network

class AudienceNetworkTest : public AdaptersTest {};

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
    RunSeconds(1);
    EXPECT_TRUE(provider.As<IVideoLocation>()->IsVideoAvailable("shop"));
    EXPECT_FALSE(provider.As<IVideoLocation>()->IsVideoAvailable("capped"));
}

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

TEST_F(MoPubTest, ConsentWaitsForTheNetworkAndThenEveryChangeReachesIt) {
    const Ref<IProvider> provider =
        Start<MoPubProvider>("MoPubProvider", {"banner", "interstitial", "video"}, /*consent=*/false);
    const auto consent = provider.As<IConsent>();
    consent->ChangeConsent(true);
    consent->ChangeConsent(false);
    EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf("MoPub"), std::nullopt) << "not ready yet";
    provider.As<IVideoAds>()->CacheVideo("default");
    EXPECT_TRUE(ThePhone().CallsTo("load", "MoPub").empty()) << "videos wait for the network";
    RunFrames(2);
    EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf("MoPub"), std::nullopt) << "a refusal sends nothing";
    EXPECT_EQ(ThePhone().CallsTo("load", "MoPub").size(), 2u) << "its first interstitial and video";
    consent->ChangeConsent(true);
    EXPECT_EQ(SimulatedAdNetwork::Instance().ConsentOf("MoPub"), true);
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
    EXPECT_TRUE(SendMessage("AndroidVungleProvider", "VideoPlaybackEnd", std::string("placement")));
    RunFrames(2);
    ASSERT_TRUE(ThePhone().Press(SimulatedAdNetwork::kWatchToTheEnd));
    RunFrames(3);
    EXPECT_EQ(outcomes.success, 1);
    EXPECT_EQ(outcomes.Closings(), 1);
    EXPECT_FALSE(provider.As<IVideoAds>()->IsVideoAvailable()) << "until the network has another";
}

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
