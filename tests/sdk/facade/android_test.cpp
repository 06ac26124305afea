/*
 * Runs the Android side of the facade on a simulated phone and checks what came out at the far
 * end: the request a network received, the calls and cards on the phone, the events the game
 * hears, or the log. Requests go in through Quorix or the Android managers, and the results are
 * mostly read after a few frames, because much of the work is finished on later ones. The fixtures
 * share one order: settings are written first, then Relaunch, then StartQuorix, so a test that
 * needs other settings has to start again. The networks here hold no ad state; they write to one
 * shared list of requests.
 */
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/provider_contracts.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/android/android_quorix.h"
#include "sdk/facade/android/android_utilities_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

/// What the networks were asked, as "L ad DEFAULT" or "L location menu".
RunLocal<std::vector<std::string>> asked;

/// A network that takes every request and keeps its ad up until the test ends it.
class AskedNetwork : public Component, public IProvider, public IAdsProvider {
public:
    void Initialize(Ref<Object>, const StringList&) override {}
    // Stays false even after a request was taken, since the stub keeps no state. What tells the
    // SDK that an ad is over is the event raised by End.
    bool IsAdShowed() const override { return false; }
    bool ShowAd(const std::string& variant) override { return Take("ad " + variant); }
    bool ShowMoreGames(const std::string& variant) override { return Take("more " + variant); }
    // Raises the event without checking that an ad was asked for, which lets Show end both
    // networks without knowing which of them took the request.
    void End() { EndOfAdEvent.Raise(); }

protected:
    // Answering true makes the request count as served, so the SDK has no reason to try another
    // form or network. A plain request for RARE on the located network is recorded as "L ad RARE".
    bool Take(const std::string& request) {
        asked->push_back(Tag() + " " + request);
        return true;
    }

private:
    // Only labels the record. The key in the providers table comes from the first column of the
    // text in Start, so the two must be kept equal by hand.
    virtual std::string Tag() const = 0;
};

/// It also shows by location.
class LocatedNetwork : public AskedNetwork, public ILocationAdsProvider {
public:
    bool ShowAdWithLocation(const std::string& location) override { return Take("location " + location); }
    bool ShowMoreGamesWithLocation(const std::string& location) override { return Take("more at " + location); }

private:
    std::string Tag() const override { return "L"; }
};

/// It also shows by share, which no location comes before.
class PlainNetwork : public AskedNetwork, public IPercentageAds {
public:
    // Refuses without recording, so a banner request would leave no trace in the list.
    bool ShowPercentageBanner(float, BannerPosition) override { return false; }
    // The share arrives as a fraction, not as the number in the entry: "%50" is recorded as "share
    // 0.5".
    bool ShowPercentageAd(float percentage) override { return Take(fmt::format("share {}", percentage)); }
    bool ShowPercentageMoreGames(float) override { return false; }

private:
    std::string Tag() const override { return "P"; }
};
// The third column of the table in Start refers to these classes by name, so a renamed class needs
// the same change in that text.
REGISTER(LocatedNetwork, Component) {}
REGISTER(PlainNetwork, Component) {}

/// The device's platform manager with two networks and sequences of the test's own.
class AndroidDispatch : public PhoneTest {
protected:
    void Start(const std::string& settings) {
        // Must come before Relaunch, as the SDK takes its networks and sequences from what is
        // written here when it starts.
        WriteInterstitialStart("L,Located,LocatedNetwork,on_start,ad,0,0,0\nP,Plain,PlainNetwork,on_start,ad,0,0,0\n",
                               settings);
        Relaunch();
        Quorix::StartQuorix();
        // Show dereferences both table entries without a check, so the start is not over until
        // both are there. The manager itself may not exist in the first frames, hence the test for
        // null.
        ASSERT_TRUE(RunUntil([] {
            const Ref<QXProvidersManager> providers = QXProvidersManager::Instance();
            return providers && providers->GetProviders().contains("L") && providers->GetProviders().contains("P");
        }));
    }
    /// What one request asked of the networks; the ad is then closed.
    std::string Show(const std::string& variant) {
        // Without this the front of the list would still be the request of an earlier show.
        asked->clear();
        Quorix::ShowAdWithVariant(variant);
        RunFrames(2);
        // Either network may have taken the request, so both are ended. The frames after the loop
        // let the end be handled before the next request comes.
        for (const char* tag : {"L", "P"}) {
            QXProvidersManager::Instance()->GetProviders().Find(tag)->As<AskedNetwork>()->End();
        }
        RunFrames(2);
        return asked->empty() ? "" : asked->front();
    }
};

// Marks in an entry choose the form: "@" a location, "%" a share, "$" more games. A form is used
// only if the network implements its interface, so "P@menu" falls back to the plain ad with the
// variant's name, because the plain network knows no locations.
TEST_F(AndroidDispatch, EachEntryAsksTheFormItsMarksName) {
    Start(
        "<AD_VARIANT_AT>L@menu</AD_VARIANT_AT><AD_VARIANT_SURE>L@menu%100</AD_VARIANT_SURE>"
        "<AD_VARIANT_RARE>L@menu%0.0001</AD_VARIANT_RARE><AD_VARIANT_ELSEWHERE>P@menu</AD_VARIANT_ELSEWHERE>"
        "<AD_VARIANT_MORE>L$</AD_VARIANT_MORE><AD_VARIANT_MOREAT>L$@shop</AD_VARIANT_MOREAT>"
        "<AD_VARIANT_SHARE>P@menu%50</AD_VARIANT_SHARE>");
    // RARE relies on chance: 0.0001 percent lets the location form through about once in a million
    // draws, so the plain form is expected. SURE at 100 percent can't miss.
    const std::pair<const char*, const char*> cases[] = {
        {"AT", "L location menu"},
        {"SURE", "L location menu"},
        // A draw above the share skips only the location form.
        {"RARE", "L ad RARE"},
        {"ELSEWHERE", "P ad ELSEWHERE"},
        {"MORE", "L more MORE"},
        // An interstitial entry marked for more games still shows by its location first.
        {"MOREAT", "L location shop"},
        {"SHARE", "P share 0.5"},
    };
    for (const auto& [variant, request] : cases) EXPECT_EQ(Show(variant), request) << variant;
}

TEST_F(AndroidDispatch, ARegisteredAlternativeTakesAboutItsShareAsABareEntry) {
    // The text is XML, so "&amp;" reaches the SDK as "&" and the entry reads "L@menu&P&Z". No
    // network Z is registered, so it must take no part in the draw.
    Start("<AD_VARIANT_SWAP>L@menu&amp;P&amp;Z</AD_VARIANT_SWAP>");
    std::map<std::string, int> counts;
    constexpr int kShows = 200;
    for (int i = 0; i < kShows; ++i) ++counts[Show("SWAP")];
    // The sum proves that nothing else was asked: a draw that fell on Z would leave it below 200.
    // The alternative is asked with "unrecognized" in place of the variant's name.
    EXPECT_EQ(counts["L location menu"] + counts["P ad unrecognized"], kShows);
    // The entry and its one registered alternative are equally likely.
    EXPECT_GT(counts["L location menu"], kShows / 4);
    // With equal chances each side expects 100 of 200 shows with a standard deviation of about 7,
    // so the bound of 50 lies some seven deviations away and chance will practically not break it.
    EXPECT_GT(counts["P ad unrecognized"], kShows / 4);
}

/// The device's start with the shipped configuration and a few keys of the test's own.
class AndroidPlatform : public PhoneTest {
protected:
    void Start(const std::string& added = {}, std::optional<int> signInSwitch = {}) {
        // Read once and kept, because the next lines overwrite the configuration. A second Start
        // in the same test then adds its keys to the shipped text and not on top of those added
        // before.
        if (shipped_.empty()) shipped_ = Resources::LoadText("Bundled/configs/config").value();
        std::string config = shipped_;
        // Puts the added keys last inside the root element. The closing tag has to be present,
        // since insert throws when rfind finds nothing.
        config.insert(config.rfind("</config>"), added);
        WriteResource("Bundled/configs/config.xml", config);
        Relaunch();
        StoredSettings::Remove("GPGS_ENABLED");  // The service stores how the last sign-in went.
        // Tests whether a value was given, not what it is: a stored 0 is written as a refusal,
        // while an empty optional leaves the key absent and the configuration decides.
        if (signInSwitch) StoredSettings::SetInt("GPGS_ENABLED", *signInSwitch);
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        RunFrames(3);
        manager = Find::First<AndroidQuorix>();
        ASSERT_TRUE(manager);
    }
    // The cases below expect 0 or 1 after each Start, so they count on the phone's calls beginning
    // anew with it.
    static size_t SignIns() { return ThePhone().CallsTo("Authenticate").size(); }

    Ref<AndroidQuorix> manager;

private:
    std::string shipped_;
};

// A stored value wins in both directions: 0 with "TRUE" gives no sign-in, and 1 with "FALSE" gives
// one. With nothing stored, a missing key means yes, and "false" is recognised in any mix of
// capitals.
TEST_F(AndroidPlatform, TheStoredSwitchDecidesTheSignInAndTheConfigurationOnlyItsDefault) {
    struct Case {
        std::optional<int> stored;
        const char* autoLogin;
        size_t signIns;
    };
    const Case cases[] = {
        {std::nullopt, nullptr, 1},
        {std::nullopt, "false", 0},
        {std::nullopt, "FaLsE", 0},
        {std::nullopt, "TRUE", 1},
        {0, nullptr, 0},
        {0, "TRUE", 0},
        {1, "FALSE", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.value_or(-1) << " " << (c.autoLogin ? c.autoLogin : "-"));
        Start(c.autoLogin ? fmt::format("<QX_GPGS_AUTO_LOGIN>{}</QX_GPGS_AUTO_LOGIN>", c.autoLogin) : "", c.stored);
        // Gives an unwanted sign-in time to appear, or the cases that expect none could pass too
        // early.
        RunFrames(3);
        EXPECT_EQ(SignIns(), c.signIns);
    }
}

TEST_F(AndroidPlatform, EachReturnTheSdkCausedIsSwallowedOnce) {
    Start();
    int returns = 0;
    Quorix::BackFromBackgroundEvent->Subscribe(this, [&] { ++returns; });
    // The frame while paused lets the pause be noticed, and the second afterwards leaves time for
    // the return to be reported or swallowed.
    const auto pauseAndResume = [this] {
        Engine::SetPaused(true);
        RunFrames(1);
        Engine::SetPaused(false);
        RunSeconds(1);
    };
    // Signals are counted, not held as a flag. Two of them swallow two returns, so the four
    // resumes leave the count at 0, 0, 1 and 2; a flag would already give 1 after the second.
    manager->BlockBackFromBackground();
    manager->BlockBackFromBackground();
    pauseAndResume();
    pauseAndResume();
    EXPECT_EQ(returns, 0);
    pauseAndResume();
    EXPECT_EQ(returns, 1);
    pauseAndResume();
    EXPECT_EQ(returns, 2) << "a resume without a signal leaves nothing to swallow";
}

TEST_F(AndroidPlatform, ASignalRaisedWhileAReturnIsHandledIsTakenByThatSameResume) {
    Start();
    int returns = 0;
    bool signalOnReturn = true;
    // As a game that opens a page of its own the moment it hears that the player is back.
    Quorix::BackFromBackgroundEvent->Subscribe(this, [&] {
        ++returns;
        // The exchange hands out true once and stores false, so the signal is raised on the first
        // return only.
        if (std::exchange(signalOnReturn, false)) manager->BlockBackFromBackground();
    });
    for (int i = 0; i < 2; ++i) {
        Engine::SetPaused(true);
        RunFrames(1);
        Engine::SetPaused(false);
        RunSeconds(1);
    }
    // The signal raised during the first return is used up by that resume, so the second is heard
    // as well. Were it kept for the next resume, the count would stay at 1.
    EXPECT_EQ(returns, 2);
}

TEST_F(AndroidPlatform, AnAcceptedPromptIsReportedWithoutItsTextInTheLogUnlessItHoldsSeveralFields) {
    Start();
    // Debug output has to be on, or a count of zero below would say little about what the log
    // holds.
    KVLogger::EnableDebug();
    std::vector<std::string> accepted;
    int cancelled = 0;
    Quorix::PromptWithOneFieldFinishedEvent->Subscribe(this,
                                                       [&](const std::string& text) { accepted.push_back(text); });
    Quorix::PromptCancelledEvent->Subscribe(this, [&] { ++cancelled; });
    AndroidUtilitiesManager& utilities = AndroidUtilitiesManager::Instance();
    utilities.onPromptPositiveButtonPressed("KD-7731-REWARD");
    // The word between "first" and "second" separates fields, so this text does not come through
    // the one-field event and the list keeps a single element.
    utilities.onPromptPositiveButtonPressed("firstYarvoAndroidNativesecond");
    utilities.onPromptBackButtonPressed();
    EXPECT_THAT(accepted, testing::ElementsAre("KD-7731-REWARD"));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(CountLogged("KD-7731-REWARD"), 0) << "a typed reward code stays out of the log";
}

TEST_F(AndroidPlatform, InstalledAppsComeInTheGivenOrderTwoFramesLaterOrAtOnceEmptyOffline) {
    Start();
    Device::Facts().installedApps = {"com.kalder.trucks", "com.kalder.boats"};
    // The optional tells no answer yet from an answer with an empty list, which the offline half
    // depends on.
    std::optional<StringList> answer;
    Quorix::CheckAppsInstalledEvent->Subscribe(this, [&](const StringList& apps) { answer = apps; });

    Quorix::CheckThatAppsAreInstalled({"com.kalder.boats", "com.kalder.planes", "com.kalder.trucks"});
    EXPECT_FALSE(answer);
    RunFrames(2);
    ASSERT_TRUE(answer);
    EXPECT_THAT(*answer, testing::ElementsAre("com.kalder.boats", "com.kalder.trucks"));

    // Clears the first answer, so that the check below can be met only by the new one. No frame
    // runs in between, which proves that the offline answer comes within the call.
    answer.reset();
    Device::Facts().reachability = Reachability::NotReachable;
    Quorix::CheckThatAppsAreInstalled({"com.kalder.boats"});
    ASSERT_TRUE(answer);
    EXPECT_THAT(*answer, testing::IsEmpty());
}

TEST_F(AndroidPlatform, ASharedListIsOneTextUnderTheSharingTitleAndItsReturnIsSwallowed) {
    Start();
    int returns = 0;
    Quorix::BackFromBackgroundEvent->Subscribe(this, [&] { ++returns; });
    for (const bool placed : {false, true}) {
        SCOPED_TRACE(placed);
        placed ? Quorix::OpenSharePanel(StringList{"Look ", "here"}, Vector2(10, 10))
               : Quorix::OpenSharePanel(StringList{"Look ", "here"});
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
        EXPECT_EQ(ThePhone().Front()->source, "Sharing");
        EXPECT_EQ(ThePhone().Front()->title, "The game shared a message") << "no subject";
        // The pieces are joined with nothing between them; the space comes from the first piece.
        EXPECT_EQ(ThePhone().Front()->text, "Look here");
        ThePhone().Answer(ThePhone().Front()->id, desktop::CardAnswer::kDismissed);
        RunSeconds(1);
        EXPECT_EQ(returns, 0) << "the panel's own return";
    }
    // An ordinary pause after two shares must be heard. A share that left a signal over would
    // swallow this return and keep the count at 0.
    Engine::SetPaused(true);
    RunFrames(1);
    Engine::SetPaused(false);
    RunSeconds(1);
    EXPECT_EQ(returns, 1) << "each share swallows one return only";
    Quorix::OpenSharePanel(StringList{"Mail"}, "Subject");
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    EXPECT_EQ(ThePhone().Front()->title, "Subject");
    // The card has to be gone before the next share, or the wait for a front card would end at
    // once on this one.
    ThePhone().Answer(ThePhone().Front()->id, desktop::CardAnswer::kDismissed);
    RunFrames(2);

    // A share without its picture is shared as text.
    Quorix::OpenSharePanel("Beat my time", TexturePtr(), "Race");
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    EXPECT_EQ(ThePhone().Front()->text, "Beat my time");
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

/// The device in Germany, where the player is asked before any analytics leaves, against the development server.
class AndroidAnalytics : public PhoneTest {
protected:
    // The base class is built first, so its options are there for the server. The address and the
    // country are set before Relaunch, so that the new run starts with both.
    AndroidAnalytics() : server(options.dataFolder) {
        options.server = server.Url();
        server.Set("country", "DE");
        Relaunch();
    }
    /// Waits for the privacy form and presses one of its buttons; then waits for the answer to take effect.
    void Answer(int button) {
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Your privacy"; }));
        ThePhone().Answer(ThePhone().Front()->id, button);
        ASSERT_TRUE(RunUntil([] { return ConsentManager::Instance()->ConsentsReady(); }));
        RunSeconds(2);
    }
    /// The calls on the phone that carry the event's name.
    static std::vector<std::string> CallsNaming(const std::string& event) {
        std::vector<std::string> found;
        for (const desktop::PhoneCall& call : ThePhone().Calls()) {
            // Compares whole arguments, so a name inside a longer string doesn't count, and a call
            // is listed once however often it holds the name.
            if (std::ranges::find(call.args, event) != call.args.end())
                found.push_back(call.service + "." + call.method);
        }
        return found;
    }

    tools::DevServer server;
};

TEST_F(AndroidAnalytics, AnEventReachesNoProviderOnceAnalyticsIsRefused) {
    Quorix::StartQuorix();
    Answer(0);
    ASSERT_TRUE(RunUntil([] { return !ThePhone().CallsTo("Initialize", "GameAnalytics").empty(); }, 30));
    RunSeconds(5);  // for the ad network that tracks events to start too
    Quorix::LogEvent("level_done", StringMap{{"level", "3"}});
    Quorix::LogGAEvent({"level_done"});
    RunFrames(3);
    // This half shows that the search does find the event at three providers; without it, the
    // empty result after the refusal would prove nothing.
    EXPECT_THAT(CallsNaming("level_done"), testing::UnorderedElementsAre("Facebook.LogAppEvent", "Tapjoy.trackEvent",
                                                                         "GameAnalytics.DesignEvent"));

    Quorix::ChangeConsents();
    Answer(1);
    ASSERT_FALSE(ConsentManager::Instance()->HasConsent(ConsentType::analytics));
    // Drops the calls made while analytics was allowed, which would otherwise still be found.
    ThePhone().ForgetCalls();
    // Each overload is tried, since a single one that skipped the consent check would let the
    // event out.
    Quorix::LogEvent("level_done", StringMap{{"level", "4"}});
    Quorix::LogEvent("level_done");
    Quorix::LogGAEvent({"level_done"});
    Quorix::LogGAEvent({"level_done"}, 2);
    Quorix::LogGAProgressionEvent(GAProgressionStatus::Complete, "level_done", "", "");
    RunFrames(3);
    EXPECT_THAT(CallsNaming("level_done"), testing::IsEmpty());
}

}  // namespace
}  // namespace sdk
