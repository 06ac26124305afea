/*
 * Runs the SDK as a phone in Germany against a development server and follows the user's consent
 * from question to effect. A test prepares the server or the local parameters, relaunches, starts
 * the SDK, answers the card in front and then reads the consent manager, the stored settings and
 * the requests that the server received. A relaunch begins a new run but keeps stored settings,
 * which is how the tests show what lasts. The cases also cover stalled, failing and garbled
 * replies, where the user must still be asked and an error must not turn into an answer.
 */
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"
#include "platform/render/screen.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"
#include "sdk/foundation/service_settings.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

using desktop::Card;

/// The SDK in Germany, against the development server's consent service.
class Consent : public PhoneTest {
protected:
    // The order counts: the server must exist before its address can be put in the options, and
    // the relaunch comes last so that the app starts with both address and country in place.
    Consent() : server(options.dataFolder) {
        options.server = server.Url();
        server.Set("country", "DE");
        Relaunch();
    }

    void Start() {
        Quorix::StartQuorix();
        // Ready does not mean answered: the SDK gets here while the consent question may still be
        // open.
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
    }
    static Card* Form() {
        Card* card = ThePhone().Front();
        // Null both when no card is open and when a different card is in front.
        return card && card->title == "Your privacy" ? card : nullptr;
    }
    /// Waits for the form and presses one of its buttons.
    void Answer(const std::string& button) {
        // A failed ASSERT leaves only this helper, not the calling test, which then runs on.
        ASSERT_TRUE(RunUntil([] { return Form() != nullptr; }));
        const auto& buttons = Form()->buttons;
        const auto index = std::ranges::find(buttons, button) - buttons.begin();
        // A button that is not on the card gives an index equal to the number of buttons, so this
        // fails with the button's name instead of pressing something else.
        ASSERT_LT(index, static_cast<long>(buttons.size())) << button;
        ThePhone().Answer(Form()->id, static_cast<int>(index));
        RunFrames(5);
    }
    /// Switches on one of the local parameters.
    void SwitchOnLocally(const std::string& key) {
        constexpr const char* kLocal = "Quorix/AndroidParams/androidLocalParameters";
        std::string local = Resources::LoadText(kLocal).value();
        // Inserted before the first closing dict tag. The relaunch makes the parameter count, so
        // call this before Start.
        local.insert(local.find("</dict>"), "<key>" + key + "</key><string>TRUE</string>");
        WriteResource(std::string(kLocal) + ".xml", local);
        Relaunch();
    }
    static ConsentManager& Manager() { return *ConsentManager::Instance(); }
    static std::vector<desktop::PhoneCall> WindowCalls(std::string_view method) {
        return ThePhone().CallsTo(method, "Privacy");
    }
    static long PrivacyCards() {
        return std::ranges::count(ThePhone().Cards(), std::string("Privacy"), &desktop::Card::source);
    }
    // The default of -1 keeps "never answered" apart from a stored refusal, which is 0.
    static int StoredAdsAnswer() { return StoredSettings::GetInt(StoredPrefsKeys::QX_CONSENT_ADS, -1); }

    tools::DevServer server;
};

TEST_F(Consent, AWithdrawalInTheChangeWindowTakesEffectAndHolds) {
    int readyCount = 0;
    Start();
    Manager().ConsentsReadyEvent.Subscribe(this, [&] { ++readyCount; });
    EXPECT_FALSE(Manager().ConsentsReady());
    RunSeconds(1);
    EXPECT_THAT(ThePhone().CallsTo("Authenticate", "Game services"), testing::IsEmpty()) << "no sign-in before";
    Answer("Accept");
    ASSERT_TRUE(RunUntil([] { return Manager().ConsentsReady(); }));
    // The game services sign-in was held back above; the answer releases it, and exactly once.
    EXPECT_EQ(ThePhone().CallsTo("Authenticate", "Game services").size(), 1u) << "the sign-in that waited";
    EXPECT_TRUE(Manager().HasConsent(ConsentType::advertisements));
    EXPECT_EQ(StoredAdsAnswer(), 1);

    Quorix::ChangeConsents();
    Answer("Refuse");
    // ConsentsReady() is still true from the first answer, so waiting on it would return at once.
    // The second ready event is what marks the changed answer.
    ASSERT_TRUE(RunUntil([&] { return readyCount >= 2; }));
    EXPECT_FALSE(Manager().HasConsent(ConsentType::advertisements));
    EXPECT_FALSE(Manager().HasConsent(ConsentType::analytics));
    EXPECT_EQ(StoredAdsAnswer(), 0);

    Relaunch();
    Start();
    ASSERT_TRUE(RunUntil([] { return Manager().ConsentsReady(); }));
    RunSeconds(1);
    // After the relaunch the stored refusal is enough: no form appears and the refusal still
    // holds.
    EXPECT_EQ(Form(), nullptr);
    EXPECT_FALSE(Manager().HasConsent(ConsentType::advertisements));
}

TEST_F(Consent, AVideoHeldForConsentEndsOnceAndOnlyWhenAsked) {
    Start();
    Answer("Refuse");
    ASSERT_TRUE(RunUntil([] { return Manager().ConsentsReady(); }));
    std::vector<std::string> outcomes;
    Quorix::VideoWatchingCancelledEvent->Subscribe(this, [&] { outcomes.push_back("cancelled"); });
    Quorix::FailWhileWathchingVideoEvent->Subscribe(this, [&] { outcomes.push_back("failed"); });
    Quorix::VideoWillShowEvent->Subscribe(this, [&](const std::string&) { outcomes.push_back("shows"); });

    // Closed without an answer: the video is cancelled, and a later answer does not start it.
    Quorix::ShowVideoForCoin("coins");
    ASSERT_TRUE(RunUntil([] { return Form() != nullptr; }));
    // Dismissing the card is not the same as pressing Refuse: no answer is given, and the held
    // video ends as cancelled.
    ThePhone().Answer(Form()->id, desktop::CardAnswer::kDismissed);
    RunFrames(5);
    EXPECT_THAT(outcomes, testing::ElementsAre("cancelled"));
    Quorix::ChangeConsents();
    Answer("Refuse");
    RunSeconds(1);
    EXPECT_THAT(outcomes, testing::ElementsAre("cancelled"));

    // Two requests before the answer are one held video.
    outcomes.clear();
    Quorix::ShowVideoForCoin("coins");
    Quorix::ShowVideoForCoin("coins");
    Answer("Accept");
    RunSeconds(1);
    // Only the number is checked, since the held video may end as shown or as failed. Two outcomes
    // would mean that each request had been held separately.
    EXPECT_EQ(outcomes.size(), 1u) << testing::PrintToString(outcomes);
}

TEST_F(Consent, AVideoHeldForConsentMeetsABlockOfAllAdsOnceAnswered) {
    Start();
    Answer("Refuse");
    ASSERT_TRUE(RunUntil([] { return Manager().ConsentsReady(); }));
    Quorix::CacheVideo("default");
    // The video is loaded before the block is set, so that the failure below comes from the block
    // and not from a missing ad.
    ASSERT_TRUE(RunUntil([] { return Quorix::IsAnyVideoAdAvaileable("default", false); }, 60));
    std::vector<std::string> outcomes;
    Quorix::FailWhileWathchingVideoEvent->Subscribe(this, [&] { outcomes.push_back("failed"); });
    Quorix::VideoWillShowEvent->Subscribe(this, [&](const std::string&) { outcomes.push_back("shows"); });

    // The request ignores the block, but the answer asks again as any later request would.
    Quorix::BlockAllAds();
    Quorix::ShowVideoForCoin("default", /*ignoreBlockAllAds=*/true);
    Answer("Accept");
    RunSeconds(1);
    EXPECT_THAT(outcomes, testing::ElementsAre("failed"));
}

TEST_F(Consent, ACustomFormThatCannotBeFetchedOrReadLeavesTheAnswerOpen) {
    SwitchOnLocally("CUSTOM_CONSENT_WINDOW");
    for (const tools::Trouble trouble : {tools::Trouble::Fail, tools::Trouble::Garbage}) {
        SCOPED_TRACE(static_cast<int>(trouble));
        server.Misbehave("/rest/consent/getxml", trouble);
        // The server's record grows from case to case, so the count is taken just before this
        // launch. One more request afterwards also shows that there is no second try within the
        // three seconds.
        const size_t asked = server.Requests("/rest/consent/getxml").size();
        Relaunch();
        Start();
        RunSeconds(3);
        EXPECT_EQ(server.Requests("/rest/consent/getxml").size(), asked + 1);
        EXPECT_FALSE(Manager().ConsentsReady());
        // A form that failed to load is not stored as a refusal, so the question stays open for a
        // later run.
        EXPECT_EQ(StoredAdsAnswer(), -1);
        EXPECT_EQ(Form(), nullptr);
    }
}

TEST_F(Consent, AReplyThatCannotBeSavedCountsForThisRunAndIsAskedForAgain) {
    SwitchOnLocally("NATIVE_CONSENT_WINDOW");
    const auto acceptNotice = [this] {
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
        // Index 0 is the first button of the notice, the one that accepts.
        ThePhone().Answer(ThePhone().Front()->id, 0);
        ASSERT_TRUE(RunUntil([] { return Manager().ConsentsReady(); }));
    };
    server.Misbehave("/rest/consent/saveuser", tools::Trouble::Fail);
    Start();
    acceptNotice();
    EXPECT_TRUE(Manager().HasConsent(ConsentType::advertisements));
    // The answer holds in memory for this run, but the mark for a posted reply stays 0 because the
    // post failed. That is why the next launch asks again.
    EXPECT_EQ(StoredSettings::GetInt("ONLINE_CONSENT_SET"), 0);

    server.Misbehave("/rest/consent/saveuser", tools::Trouble::None);
    Relaunch();
    Start();
    acceptNotice();
    EXPECT_EQ(StoredSettings::GetInt("ONLINE_CONSENT_SET"), 1);
    const auto saved = server.Requests("/rest/consent/saveuser");
    // The failed post is in the record as well: one request from each run.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.back().headers.GetOr("content-type"), "application/vnd.custom-type");
    // No custom form was loaded, so no consent ids are known.
    ASSERT_TRUE(saved.back().body.starts_with("data="));
    // The body is a form field, so the five characters of "data=" are cut off and the rest is
    // unescaped before it is parsed.
    const Json data = Json::Parse(UrlUnescape(saved.back().body.substr(5)));
    EXPECT_EQ(data["consentIDs"], Json::Array());
    EXPECT_EQ(data["changedIDs"], Json::Array());
    EXPECT_EQ(data["notAgreed"], Json::Array());
    EXPECT_EQ(data["acceptedPrivacyPolicy"], Json(true));
}

TEST_F(Consent, TheCountryListIsRegionDetectionsUntilAStartGivesOneAndTheFormKindIsReadAtStartUp) {
    // The remote configuration asks for the custom form, but the kind of form was settled before it came.
    std::string config = ReadFile(options.dataFolder / "DevServer/configs/config.xml").value_or("<config></config>");
    // Put before the last closing tag, so that it lands inside the root element.
    config.insert(config.rfind("</config>"), "<CUSTOM_CONSENT_WINDOW>TRUE</CUSTOM_CONSENT_WINDOW>");
    server.Serve("/configs/config.xml", config);
    Start();
    Answer("Accept");
    // Waits until the remote value has really arrived; otherwise the change window below could
    // open before it and prove nothing.
    ASSERT_TRUE(RunUntil([] { return Quorix::GetRemoteParameter("CUSTOM_CONSENT_WINDOW") == "TRUE"; }));
    Quorix::ChangeConsents();
    ASSERT_TRUE(RunUntil([] { return Form() != nullptr; }));
    // No request for the custom form, although the remote parameter now asks for it.
    EXPECT_THAT(server.Requests("/rest/consent/getxml"), testing::IsEmpty());

    const std::vector<std::string>& countries = Manager().EuCountries();
    ASSERT_EQ(countries.size(), 46u);
    EXPECT_EQ(countries.front(), "AT");
    EXPECT_EQ(countries.back(), "AD");
    // The list is split at the semicolons and a repeated country is dropped, so "AT;BE;AT" leaves
    // AT and BE in the order of first appearance.
    Manager().ConsentStart("", "", "AT;BE;AT", "");
    RunFrames(3);
    EXPECT_THAT(Manager().EuCountries(), testing::ElementsAre("AT", "BE"));
}

TEST_F(Consent, ASecondStartDuringTheWaitsAsksTheUserOnce) {
    // The health check stalls, so both starts wait for its five seconds and then find the server offline.
    server.Misbehave("/rest/health", tools::Trouble::Stall);
    Start();
    Manager().ConsentStart("", "", "", "");
    // Seven seconds outlast the five of the health check, so both starts have passed their wait
    // before the cards are counted.
    RunSeconds(7);
    server.Misbehave("/rest/health", tools::Trouble::None);
    EXPECT_EQ(PrivacyCards(), 1) << "one notice, not one for each start";
}

TEST_F(Consent, AKindRefusedInTheAppsOwnFormIsNotTakenAsGiven) {
    Start();
    ASSERT_TRUE(RunUntil([] { return Form() != nullptr; }));
    // The numbers are consent kinds: 3 is advertisements, refused here while the others are
    // accepted. One refusal must neither be lost among the acceptances nor spread to them.
    Manager().SendReply({{0, true}, {1, true}, {2, true}, {3, false}, {4, true}});
    ASSERT_TRUE(RunUntil([] { return Manager().ConsentsReady(); }));
    EXPECT_FALSE(Manager().HasConsent(ConsentType::advertisements));
    EXPECT_TRUE(Manager().HasConsent(ConsentType::iaps));
    EXPECT_EQ(StoredAdsAnswer(), 0);
}

TEST(ConsentForm, IdsArePairedWithKindsInDocumentOrderAndAMissingKindFailsTheRead) {
    const auto read = [](std::string_view consents) {
        // Wraps the fragment in the elements around it, so that each case spells out only its own
        // consents.
        return ConsentManager::ReadFormIds(
            XmlElement::Parse(fmt::format("<gdpr><required_consents>{}</required_consents></gdpr>", consents)));
    };
    const OrderedMap<std::string, int> ids =
        read("<consent><id>stats</id><type>0</type></consent><consent><id>ads</id><type>3</type></consent>");
    ASSERT_EQ(ids.size(), 2u);
    // "stats" comes first because it was first in the document; sorted by key, "ads" would lead.
    EXPECT_EQ(ids.begin()->first, "stats");
    EXPECT_EQ(ids.GetOr("ads"), 3);
    // A consent without a type must stop the read. Skipping it would leave ids and kinds that no
    // longer pair up.
    EXPECT_THROW(read("<consent><id>stats</id><type>0</type></consent><consent><id>ads</id></consent>"), Fault);
    EXPECT_THROW(read("<consent><id>stats</id><type>zero</type></consent>"), Fault);
}

TEST_F(Consent, TheHealthAnswerDecidesBetweenTheWebFormAndTheNotice) {
    struct Case {
        const char* body;
        bool online;
    };
    // The word counts only as "True", while a JSON true counts too. The string "true" and a reply
    // without a status mean offline, yet a body that is not JSON at all still counts as online.
    for (const Case& c :
         {Case{R"({"status":"True"})", true}, Case{R"({"status":true})", true}, Case{R"({"status":"true"})", false},
          Case{R"({"state":true})", false}, Case{"not json", true}}) {
        SCOPED_TRACE(c.body);
        server.Serve("/rest/health", c.body);
        Relaunch();
        Start();
        // Either window ends the wait, so a wrong choice fails the count below instead of running
        // into the time limit.
        ASSERT_TRUE(RunUntil([] { return !WindowCalls("Show").empty() || !WindowCalls("ShowNativePopup").empty(); }));
        EXPECT_EQ(WindowCalls("Show").size(), c.online ? 1u : 0u);
    }
}

TEST_F(Consent, ChoiceListsApplyOnlyTheKindsTheyName) {
    using enum ConsentType;
    Start();
    ASSERT_TRUE(RunUntil([] { return Form() != nullptr; }));
    for (const ConsentType kind : {analytics, iaps, multiplayer, advertisements}) {
        EXPECT_TRUE(Manager().IsConsentRequired(kind)) << static_cast<int>(kind);
    }
    EXPECT_FALSE(Manager().HasConsent(analytics)) << "asked for and not given yet";

    // Numbers may come as digits in a string, and entries that name no kind, 7 and "x", are
    // skipped. Required becomes kinds 3 and 0, analytics being 0, and only kind 3 is given.
    Manager().ReadChoice(R"({"requiredConsents":[3,7,"x","0"],"consentTypes":["3",7,"x"]})");
    EXPECT_TRUE(Manager().IsConsentRequired(analytics));
    EXPECT_FALSE(Manager().IsConsentRequired(iaps));
    EXPECT_FALSE(Manager().IsConsentRequired(multiplayer));
    EXPECT_TRUE(Manager().IsConsentRequired(advertisements));
    EXPECT_FALSE(Manager().HasConsent(analytics));
    EXPECT_FALSE(Manager().HasConsent(iaps)) << "given only when chosen, required or not";
    EXPECT_TRUE(Manager().HasConsent(multiplayer)) << "not asked for";
    EXPECT_TRUE(Manager().HasConsent(advertisements));

    // An answer without a list of required kinds leaves that list as it was.
    EXPECT_FALSE(Manager().ReadRequirementsAnswer(R"({"status":"success","obj":{"userActiveGivenTypes":[0]}})"));
    EXPECT_TRUE(Manager().IsConsentRequired(analytics));
    EXPECT_TRUE(Manager().HasConsent(analytics));
}

TEST_F(Consent, AServerThatAsksAgainAfterAPostedReplyShowsTheNoticeAgain) {
    SwitchOnLocally("NATIVE_CONSENT_WINDOW");
    const auto acceptNotice = [this] {
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
        ThePhone().Answer(ThePhone().Front()->id, 0);
        ASSERT_TRUE(RunUntil([] { return Manager().ConsentsReady(); }));
    };
    Start();
    acceptNotice();
    ASSERT_EQ(StoredSettings::GetInt("ONLINE_CONSENT_SET"), 1);

    // The privacy policy changed: the server asks again although a reply was posted. Left unanswered, the SDK would
    // never be ready in this run or any later one.
    server.Set("consentRound", "2");
    Relaunch();
    Start();
    acceptNotice();
    EXPECT_TRUE(Manager().HasConsent(ConsentType::advertisements));
    // One post from each run, so the second acceptance was sent to the server and not just
    // remembered.
    EXPECT_EQ(server.Requests("/rest/consent/saveuser").size(), 2u);
}

TEST_F(Consent, AnAnalyticsEventDroppedBeforeTheAnswerIsTold) {
    Start();
    ASSERT_FALSE(Manager().ConsentsReady());
    // Cleared so that the counts below cover only the two events logged here.
    log.clear();
    Quorix::LogEvent("early_event", StringMap{{"level", "1"}});
    Quorix::LogGAEvent({"early", "design", "event"});
    EXPECT_EQ(CountLogged("\"early_event\" is dropped"), 1);
    // The three parts are joined with colons to make the name that appears in the log.
    EXPECT_EQ(CountLogged("\"early:design:event\" is dropped"), 1);
    EXPECT_THAT(ThePhone().CallsTo("LogAppEvent", "Facebook"), testing::IsEmpty());

    Answer("Accept");
    log.clear();
    Quorix::LogEvent("late_event");
    // With the answer given, the same kind of call is no longer dropped.
    EXPECT_EQ(CountLogged("is dropped"), 0);
}

TEST_F(Consent, ALaterStartReadsTheServersAnswerWithoutAWarning) {
    Start();
    Answer("Accept");
    Relaunch();
    Quorix::StartQuorix();
    KVLogger::EnableDebug();
    // Warnings have to be let through to the log, or the loop below would find nothing to object
    // to.
    KVLogger::SetLogsToShow(ShowLogs::WARNINGS);
    ASSERT_TRUE(RunUntil([] { return Manager().ConsentsReady(); }));
    // Proves that the server was asked in the first place; without a request the loop below would
    // pass for the wrong reason.
    EXPECT_GE(server.Requests("/rest/consent/user/required/").size(), 1u);
    for (const LogEntry& entry : log) {
        // Only lines about the consent check are judged, so a warning from elsewhere does not fail
        // the test.
        const bool isAnswer = entry.text.find("CheckConsents ::") != std::string::npos;
        EXPECT_FALSE(isAnswer && entry.level == LogLevel::Warning) << entry.text;
    }
}

TEST_F(Consent, AConfigurationThatCannotBeReadStillAsksAndTheStartGoesOn) {
    using tools::Trouble;
    struct Case {
        const char* what;
        Trouble trouble = Trouble::None;
        const char* server = nullptr;  ///< Instead of the development server's.
        bool offline = false;
    };
    // Four ways to lose the configuration: a server that hangs, one that sends rubbish, one that
    // does not answer, and a phone with no network.
    const Case cases[] = {{"stalled", Trouble::Stall},
                          {"garbled", Trouble::Garbage},
                          {"unreachable", Trouble::None, "http://127.0.0.1:1"},
                          {"offline", Trouble::None, nullptr, true}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        server.Misbehave("/configs", each.trouble);
        // Set anew in each case, because the unreachable address would otherwise carry over to the
        // case after it.
        options.server = each.server ? each.server : server.Url();
        Relaunch();
        // Stored settings outlive the relaunch, so without this the answer of the previous case
        // would keep the window from opening.
        StoredSettings::RemoveAll();  // a first start, which asks
        // Without the geolocation the phone's own region decides.
        Device::Facts().countryCode3 = "DEU";
        if (each.offline) Device::Facts().reachability = Reachability::NotReachable;
        log.clear();
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady, 20));
        EXPECT_FALSE(Quorix::IsConfigDownloaded());
        // The window is asked, from the configuration that ships in the app, and its answer settles the consent.
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr || Manager().ConsentsReady(); }, 20));
        ASSERT_NE(ThePhone().Front(), nullptr);
        EXPECT_FALSE(Manager().ConsentsReady());
        ThePhone().Answer(ThePhone().Front()->id, 0);
        EXPECT_TRUE(RunUntil([] { return Manager().ConsentsReady(); }));
        EXPECT_TRUE(Manager().HasConsent(ConsentType::advertisements));
        // Only the stalled server runs into the time limit; the other cases fail without a wait to
        // report.
        if (each.trouble == Trouble::Stall) {
            EXPECT_GE(CountLogged("TIMEOUT reached"), 1);
        }
    }
}

TEST_F(Consent, ARemoteFormStyleStaysOneValueOfTheFormsAddress) {
    std::string config = ReadFile(options.dataFolder / "DevServer/configs/config.xml").value_or("<config></config>");
    // The XML entity reads back as a plain &, so the style contains text that looks like another
    // address parameter.
    config.insert(config.rfind("</config>"), "<QX_CONSENT_STYLE>dark&amp;os=iOS</QX_CONSENT_STYLE>");
    server.Serve("/configs/config.xml", config);
    Start();
    Answer("Accept");
    ASSERT_TRUE(RunUntil([] { return Quorix::GetRemoteParameter("QX_CONSENT_STYLE") == "dark&os=iOS"; }));
    Quorix::ChangeConsents();
    ASSERT_TRUE(RunUntil([] { return WindowCalls("Show").size() >= 2; }));
    // The & and = inside the value are sent as %26 and %3D; unescaped, they would end the style
    // and add a second os parameter.
    EXPECT_THAT(WindowCalls("Show").back().args[0], testing::HasSubstr("&style=dark%26os%3DiOS&lang="));
}

TEST_F(Consent, TheWindowsOpenOnceAtTheirAddressAndTheNoticeSpeaksTheRegionsLanguage) {
    // Resized before the start, because the form's address carries the width and height that are
    // checked below.
    Screen::Resize(1920, 1080);
    Start();
    ASSERT_TRUE(RunUntil([] { return Form() != nullptr; }));
    EXPECT_THAT(WindowCalls("SetInitialPopup"), testing::SizeIs(1));
    const std::vector<desktop::PhoneCall> shown = WindowCalls("Show");
    ASSERT_EQ(shown.size(), 1u);
    const std::string& url = shown[0].args[0];
    EXPECT_TRUE(url.starts_with(ServiceSetting("consentServer") + "?formType=multi&appID=")) << url;
    EXPECT_TRUE(url.ends_with("&style=styles&lang=English&device=tablet&width=1920&height=1080&os=Android")) << url;
    EXPECT_EQ(shown[0].args[1], "15");
    // Asking again with the same address must not open a second form over the first.
    QXConsentBinding::ShowConsent(url, 15);
    EXPECT_EQ(WindowCalls("Show").size(), 1u) << "the form is open already";

    // A notice that was accepted once is taken as accepted again.
    StoredSettings::SetInt("QX_NATIVE_CONSENT_CLOSED", 1);
    QXConsentBinding::ShowNativeConsent(true);
    RunFrames(3);
    EXPECT_THAT(WindowCalls("ShowNativePopup"), testing::IsEmpty());
    // The earlier acceptance is posted again even though no notice was shown.
    EXPECT_EQ(server.Requests("/rest/consent/saveuser").size(), 1u);

    // Austria gets the English title: the German text goes with DEU itself, not with each
    // German-speaking country.
    const std::pair<const char*, const char*> regions[] = {
        {"FIN", "Huomautus"}, {"USA", "Notice"}, {"GBR", "Notice"}, {"AUT", "Notice"}, {"DEU", "Hinweis"}};
    for (const auto& [country, title] : regions) {
        Relaunch();
        // Set between the relaunch and the start, so that the start already sees the region.
        Device::Facts().countryCode3 = country;
        Start();
        QXConsentBinding::ShowNativeConsent(false);
        const std::vector<desktop::PhoneCall> notices = WindowCalls("ShowNativePopup");
        // Exactly one for each country, so the notices of earlier regions must be gone from the
        // record after the relaunch.
        ASSERT_EQ(notices.size(), 1u) << country;
        EXPECT_EQ(notices[0].args[0], title) << country;
        EXPECT_EQ(notices[0].args[5], ServiceSetting("privacyPolicyUrl"));
        EXPECT_EQ(notices[0].args[6], ServiceSetting("termsOfServiceUrl"));
    }
}

}  // namespace
}  // namespace sdk
