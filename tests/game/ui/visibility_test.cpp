/*
 * Checks the components that switch their own object on or off by game mode, difficulty, start-up,
 * store, ads, remote values or recorder state. Most tests spawn an element under a parent, change
 * the state or raise the event it depends on, and read IsActiveSelf, which leaves the parent out
 * of account. The settings, the store and the start-up event are shared singletons or statics, so
 * the order of spawning, setting and raising matters. The last part of the promoted-app tests also
 * follows a tap through to the store page opened on a simulated phone.
 */
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/settings/pref_names.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/garage/store/store_manager.h"
#include "game/rewind/game_state_recorder.h"
#include "game/sdk_agents/game_state_agent.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/ui/touch/observer_collider.h"
#include "game/ui/visibility/show_element_with.h"
#include "game/ui/visibility/show_in_mode.h"
#include "platform/desktop/phone/phone.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/engine_test.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

class VisibilityTest : public EngineTest {
public:
    // The settings are a singleton, so a mode chosen by an earlier test could otherwise leak into
    // this one.
    VisibilityTest() { GameSettings::Instance().levelSettings = LevelSettings(); }

    /// An element under a parent, both active, carrying one component.
    Object& SpawnElement(std::string_view component) {
        // Doubled braces come out of the format as single ones. The component text is a bare key
        // with its value, such as "ShowElementWithGameRecorder": {}, and the braces around it are
        // added here.
        Object& parent = Spawn(fmt::format(R"({{"name": "Parent", "children": [
            {{"name": "Element", "components": {{{}}}}}]}})",
                                           component));
        // Gives the component its first frames, so callers see the state it has chosen and not
        // merely the one in the scene.
        RunFrames();
        return *parent.FindChild("Element");
    }
};

TEST_F(VisibilityTest, AModeElementFollowsItsModeAlsoUnderAHiddenParent) {
    Object& element = SpawnElement(R"("ShowElementWithMode": {"gameModeActive": "Sandbox"})");
    LevelSettings& chosen = GameSettings::Instance().levelSettings;
    EXPECT_FALSE(element.IsActiveSelf());
    // No frame runs between the change of mode and the check, so the element has to react within
    // SetGameMode itself.
    chosen.SetGameMode(GameMode::Sandbox);
    EXPECT_TRUE(element.IsActiveSelf());

    // Hidden with its parent, it still has to drop out when the mode goes, or the parent brings it back wrongly.
    element.Parent()->SetActive(false);
    chosen.SetGameMode(GameMode::Template);
    element.Parent()->SetActive(true);
    EXPECT_FALSE(element.IsActive());
    // The element is now inactive on its own account, and an inactive element must still hear the
    // change that brings it back.
    chosen.SetGameMode(GameMode::Sandbox);
    EXPECT_TRUE(element.IsActive());
}

TEST_F(VisibilityTest, ADifficultyElementShowsByItsListAndFlag) {
    struct Case {
        // Holds JSON text that is pasted into the component as it stands, hence the quotes inside
        // the brackets.
        const char* list;
        bool flag;
        bool shown;
    };
    // The chosen difficulty is Normal.
    for (const Case& c : {Case{R"([])", true, false}, Case{R"([])", false, true}, Case{R"(["Normal"])", true, true},
                          Case{R"(["Kids", "Normal"])", false, false}, Case{R"(["Kids"])", true, false}}) {
        const Object& element = SpawnElement(fmt::format(
            R"("ShowElementWithDifficulty": {{"difficultiesActive": {}, "stateWithDifficulty": {}}})", c.list, c.flag));
        EXPECT_EQ(element.IsActiveSelf(), c.shown) << c.list << " " << c.flag;
    }
}

TEST_F(VisibilityTest, AGatedElementKeepsTheSceneStateUntilTheStartUpEnds) {
    // No offer wall here: once asked, the element hides.
    Object& element = SpawnElement(R"("ShowElementWithOfferWall": {"stateWithOfferWall": true})");
    ASSERT_FALSE(ApplicationInitialization::IsInitialized());
    EXPECT_TRUE(element.IsActiveSelf());
    // Enabling is a second chance to ask too early. Before the start-up has ended, switching the
    // element off and on must leave it as the scene had it.
    element.SetActive(false);
    element.SetActive(true);
    EXPECT_TRUE(element.IsActiveSelf());

    // Raising the event stands in for the end of the start-up; the element asks within the call,
    // as no frame follows.
    ApplicationInitialization::InitializedEvent->Raise();
    EXPECT_FALSE(element.IsActiveSelf());
}

TEST_F(VisibilityTest, ARemoteValueElementAsksWheneverItIsEnabledAndWhenTheStartUpEnds) {
    // Unset parameter, empty target: a match.
    Object& element = SpawnElement(R"("ShowElementWithRemoteParameterValue": {"paramName": "MODE_POPUP_INTERVAL",
        "targetValue": "", "stateWithValue": false})");
    ASSERT_FALSE(ApplicationInitialization::IsInitialized());
    // Unlike the offer wall element, this one has already asked before the start-up ended. A match
    // takes stateWithValue, which is false here, so it hides.
    EXPECT_FALSE(element.IsActiveSelf());

    // Enabling makes it ask again, and it switches itself off before SetActive returns.
    element.SetActive(true);
    EXPECT_FALSE(element.IsActiveSelf());
    ApplicationInitialization::InitializedEvent->Raise();
    EXPECT_FALSE(element.IsActiveSelf());
}

TEST_F(VisibilityTest, AnItemElementFollowsItsOwnItemAlsoWhileHidden) {
    // The required count is 2. From an empty stock the steps below give 2, shown; 1 after one use,
    // hidden; and 2 again, shown. The last step proves that a hidden element still follows the
    // store.
    Object& element =
        SpawnElement(R"("ShowElementWithGameItemCount": {"itemID": "continue_level", "requiredCount": 2})");
    ApplicationInitialization::InitializedEvent->Raise();
    EXPECT_FALSE(element.IsActiveSelf());

    StoreManager& store = StoreManager::Instance();
    store.AddGameItems(GameItemID::continue_level, 2);
    EXPECT_TRUE(element.IsActiveSelf());
    store.UseGameItem(GameItemID::continue_level);
    EXPECT_FALSE(element.IsActiveSelf());
    store.AddGameItems(GameItemID::continue_level, 1);
    EXPECT_TRUE(element.IsActiveSelf());
}

TEST_F(VisibilityTest, AStoreElementShowsOnItsOwnPurchaseAlsoWhileHidden) {
    Object& element = SpawnElement(R"("ShowElementWithIAP": {"itemID": "iap_no_ads", "stateWithIAP": true})");
    EXPECT_FALSE(element.IsActiveSelf());
    // With the parent off the element is inactive twice over, so the purchase must reach it
    // through a subscription that does not depend on being active.
    element.Parent()->SetActive(false);
    StoreManager& store = StoreManager::Instance();
    // The matching purchase comes last: the two before it have to leave the element hidden, among
    // them an id the store does not know.
    for (const auto& [purchased, shown] :
         {std::pair("iap_deluxe", false), {"no_such_item", false}, {"iap_no_ads", true}}) {
        store.InAppPurchuaseSuccess.Raise(purchased);
        EXPECT_EQ(element.IsActiveSelf(), shown) << purchased;
    }
}

TEST_F(VisibilityTest, AVideoElementTakesTheReportsOfItsOwnVariantOnly) {
    using Variant = VideoAdRequest::VideoAdVariant;
    Object& element = SpawnElement(
        R"("ShowElementWithVideoAdAvailable": {"videoAdVariant": "MORE_TIME", "stateWithVideoAdSupport": true})");
    EXPECT_TRUE(element.IsActiveSelf());
    // Until now the element kept its scene state. Once the start-up ends it asks, and with no ad
    // available it hides.
    ApplicationInitialization::InitializedEvent->Raise();
    EXPECT_FALSE(element.IsActiveSelf());

    struct Case {
        bool available;
        Variant variant;
        bool shown;
    };
    // One element goes through all the rows, so each row starts from the state the row before
    // left. The CRASH rows report the opposite of the current state, which would show up if the
    // variant were ignored.
    for (const Case& c : {Case{true, Variant::CRASH, false}, Case{true, Variant::MORE_TIME, true},
                          Case{false, Variant::CRASH, true}, Case{false, Variant::MORE_TIME, false}}) {
        VideoAdRequest::VideoAdAvailabilityChange->Raise(c.available, c.variant);
        EXPECT_EQ(element.IsActiveSelf(), c.shown) << c.available << " " << static_cast<int>(c.variant);
    }
}

TEST_F(VisibilityTest, APromotedAppShowsForItsModeUnlessInstalledAndElseAMissingOne) {
    // Of the maker's apps only these two are missing here; the mode's own app is installed.
    InstalledAppsBase& apps = InstalledAppsBase::Instance();
    // Fills the list that IdsToCheck returns, so it has to come first.
    apps.InitIDList();
    std::vector<std::string> installed = apps.IdsToCheck();
    // What remains is reported as installed. The two apps taken out become the ones that can be
    // promoted.
    std::erase_if(installed, [](const std::string& app) { return app == "1094573205" || app == "1127615309"; });
    sdk::Quorix::CheckAppsInstalledEvent->Raise(installed);

    // The third entry names no mode, so it can come up only through the draw and not as a mode's
    // own app.
    Object& banner = Spawn(R"({"name": "Banner", "components": {"ShowInMode": {"objects": [
        {"mode": "Sandbox", "collider": "Own", "appID": "1052740231"},
        {"mode": "Template", "collider": "Template", "appID": "1094573205"},
        {"collider": "Other", "appID": "1127615309"}]}},
        "children": [{"name": "Own", "components": {"ObserverCollider": {}}},
                     {"name": "Template", "components": {"ObserverCollider": {}}},
                     {"name": "Other", "components": {"ObserverCollider": {}}}]})");
    ShowInMode& slots = *ShowInMode::Instance();
    const auto shown = [&] {
        std::string names;
        for (const char* name : {"Own", "Template", "Other"})
            if (banner.FindChild(name)->IsActiveSelf()) names += name;
        return names;
    };
    // Spawning alone shows nothing; an entry appears when ShowElement is called.
    EXPECT_EQ(shown(), "");

    // The chosen mode's app is there: the draw is among the missing ones, of which only one has an entry.
    GameSettings::Instance().levelSettings.SetGameMode(GameMode::Sandbox);
    std::set<std::string> drawn;
    // If both candidates are equally likely, 20 draws give the same one throughout about once in
    // 524,288 runs, so the check for two different apps is steady.
    for (int i = 0; i < 20; ++i) {
        // ShowElement leaves earlier entries on. Without switching both off, shown() would soon
        // return two names joined together.
        slots.objects[1].collider->Owner().SetActive(false);
        slots.objects[2].collider->Owner().SetActive(false);
        slots.ShowElement();
        // An assert and not an expectation, because the next line dereferences the object.
        ASSERT_TRUE(slots.currentObject);
        drawn.insert(slots.currentObject->appID);
        EXPECT_TRUE(shown() == "Template" || shown() == "Other") << shown();
    }
    EXPECT_EQ(drawn.size(), 2);

    // The mode's own app is missing: it is the one.
    GameSettings::Instance().levelSettings.SetGameMode(GameMode::Template);
    slots.ShowElement();
    EXPECT_EQ(slots.currentObject->appID, "1094573205");
    EXPECT_TRUE(slots.isShowing);
}

using PromotedAppTest = platform::PhoneTest;

TEST_F(PromotedAppTest, OneShownEarlierStillOpensItsOwnPage) {
    // This test has another fixture, so the reset in the VisibilityTest constructor does not take
    // place and is done here.
    GameSettings::Instance().levelSettings = LevelSettings();
    sdk::Quorix::StartQuorix();
    // The tap has to go through the SDK to the phone, so nothing is tried before it reports ready.
    ASSERT_TRUE(RunUntil(&sdk::Quorix::IsQuorixReady));
    InstalledAppsBase& apps = InstalledAppsBase::Instance();
    apps.InitIDList();
    // An empty list means that none of the apps is installed, which makes the own app of both
    // modes a candidate.
    sdk::Quorix::CheckAppsInstalledEvent->Raise(std::vector<std::string>());
    Spawn(R"({"components": {"ShowInMode": {"objects": [
        {"mode": "Sandbox", "collider": "First", "appID": "1052740231"},
        {"mode": "Template", "collider": "Second", "appID": "1094573205"}]}},
        "children": [{"name": "First", "components": {"ObserverCollider": {}}},
                     {"name": "Second", "components": {"ObserverCollider": {}}}]})");
    ShowInMode& slots = *ShowInMode::Instance();
    // Both entries are shown in turn and the first stays on. That leaves two tappable colliders
    // while currentObject points at the second.
    for (const GameMode mode : {GameMode::Sandbox, GameMode::Template}) {
        GameSettings::Instance().levelSettings.SetGameMode(mode);
        slots.ShowElement();
    }
    ASSERT_TRUE(slots.objects[0].collider->Owner().IsActiveSelf());
    ASSERT_EQ(slots.currentObject->appID, "1094573205");

    // Opening the page of the app chosen last would take the player to another app than the one tapped.
    ObserverTouch touch;
    // Raises the event on the collider directly, so no camera or finger position is involved.
    slots.objects[0].collider->TouchUp.Raise(touch);
    RunFrames();
    const auto opened = ThePhone().CallsTo("Open", "Store pages");
    // Exactly one page: a handler attached again at each ShowElement would open more.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_THAT(opened[0].args, testing::Contains("1052740231"));
}

TEST_F(VisibilityTest, ALikeElementTakesItsStateOnceTheRewardIsOffOrGiven) {
    platform::desktop::InstallPhone();
    sdk::Quorix::StartQuorix();
    RunFrames();
    struct Case {
        const char* reward;
        int liked;
        bool shown;
    };
    // The flag is on: the element shows while there is nothing more to earn.
    for (const Case& c : {Case{"0", 0, true}, Case{"50", 0, false}, Case{"50", 1, true}}) {
        OrderedMap<std::string, Any> diff;
        diff["REWARD_FACEBOOK"] = Any(std::string(c.reward));
        sdk::RemoteConfig::Instance().UpdateConfigWithDiff(diff);
        // Both the reward and the like are in place before the element is spawned, since it
        // decides in its first frames and no event is raised afterwards.
        RemotePrefsAgent::SetInt(PrefKey(PrefNamesInt::IsFacebookLiked), c.liked);
        const Object& element = SpawnElement(R"("ShowElementWithFacebookLiked": {"stateWithFacebookLiked": true})");
        EXPECT_EQ(element.IsActiveSelf(), c.shown) << c.reward << " " << c.liked;
    }
}

TEST_F(VisibilityTest, AMoreGamesElementFollowsTheSwitchAloneWhenTheStartUpEnds) {
    platform::desktop::InstallPhone();
    sdk::Quorix::StartQuorix();
    RunFrames();
    // As shipped there is no list of apps to offer: the switch decides.
    ASSERT_EQ(sdk::Quorix::CountMoreGames(), 0);
    for (const bool on : {true, false}) {
        sdk::Quorix::RefreshConfig(sdk::StringMap{{"ENABLE_MORE_GAMES", on ? "TRUE" : "FALSE"}});
        RunFrames(1);
        // Makes sure the new switch has arrived. Otherwise a wrong result below could come from
        // the configuration and not from the element.
        ASSERT_EQ(sdk::Quorix::IsFunctionalityEnableInReview(sdk::QXFunctionality::more_games), on);
        // A new element for each setting; the one from the first round also hears the second event
        // but is no longer looked at.
        const Object& element = SpawnElement(R"("ShowElementWithMoreGamesAvailable": {})");
        ApplicationInitialization::InitializedEvent->Raise();
        EXPECT_EQ(element.IsActiveSelf(), on);
    }
}

TEST_F(VisibilityTest, ARecorderStateElementWaitsForTheFirstChangeOfState) {
    // The recorder is spawned before the elements so that they find one when they start.
    Object& level = Spawn(R"({"name": "Rewind", "components": {"GameStateRecorder": {}}})");
    const Object& rewinding = SpawnElement(R"("ShowElementWithGameRecorderState": {"stateEnabled": "Rewinding"})");
    const Object& idle = SpawnElement(R"("ShowElementWithGameRecorderState": {"stateEnabled": "Idle"})");
    // Both are still on although the recorder can be in just one state: with a recorder present,
    // they keep the scene state until it changes.
    EXPECT_TRUE(rewinding.IsActiveSelf());
    EXPECT_TRUE(idle.IsActiveSelf());

    level.Get<GameStateRecorder>()->SetState(RecorderState::Rewinding);
    EXPECT_TRUE(rewinding.IsActiveSelf());
    EXPECT_FALSE(idle.IsActiveSelf());
}

TEST_F(VisibilityTest, WithoutARecorderOnlyTheIdleElementShows) {
    // With no recorder there is no change to wait for, so the elements decide at once as if the
    // state were Idle.
    const Object& recording = SpawnElement(R"("ShowElementWithGameRecorderState": {"stateEnabled": "Recording"})");
    const Object& idle = SpawnElement(R"("ShowElementWithGameRecorderState": {"stateEnabled": "Idle"})");
    const Object& rewindButton = SpawnElement(R"("ShowElementWithGameRecorder": {})");
    EXPECT_FALSE(recording.IsActiveSelf());
    EXPECT_TRUE(idle.IsActiveSelf());
    EXPECT_FALSE(rewindButton.IsActiveSelf());
}

TEST_F(VisibilityTest, AModeListHidesButNeverShows) {
    // The mode is chosen before spawning, since the elements are checked without a further change
    // of mode.
    GameSettings::Instance().levelSettings.SetGameMode(GameMode::Sandbox);
    const Object& listed = SpawnElement(R"("DisableObjectInMode": {"gameMode": ["Template", "Sandbox"]})");
    Object& other = SpawnElement(R"("DisableObjectInMode": {"gameMode": ["Template"]})");
    EXPECT_FALSE(listed.IsActiveSelf());
    EXPECT_TRUE(other.IsActiveSelf());
    // A fresh enable must not hide an element whose list lacks the chosen mode.
    other.SetActive(false);
    other.SetActive(true);
    EXPECT_TRUE(other.IsActiveSelf());
}

}  // namespace
}  // namespace game
