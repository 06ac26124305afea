/*
 * Checks how remote parameter texts become numbers, switches and lists, and how two preference
 * stores answer. The fixture starts the SDK, and SetParameter then overrides one key at a time. An
 * override lasts for the rest of the test, so a missing key has to be read before it is first set.
 * The last two tests turn to preferences: RemotePrefsAgent keeps reporting that no remote store is
 * available, while RemotePrefsAndroid follows the state of the native storage.
 */
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/sdk_agents/remote_prefs_android.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

/// The SDK started on the shipped configuration, with parameters the test sets itself.
class RemoteParamsTest : public PhoneTest {
public:
    RemoteParamsTest() {
        sdk::Quorix::StartQuorix();
        RunFrames(1);
    }

    // The diff holds a single key, and keys set by earlier calls keep their values.
    static void SetParameter(const std::string& key, std::string value) {
        OrderedMap<std::string, Any> diff;
        diff[key] = Any(std::move(value));
        sdk::RemoteConfig::Instance().UpdateConfigWithDiff(diff);
    }
};

// A whole number is never cut from a decimal: "4.5" gives the default 7 as an int and 4.5 as a
// float. "0,5" reads as 5 because the comma is dropped as a group mark, while ",5" with no digit
// before the comma and "1.2,5" with a comma after the point both give 2.5. "99999999999" does not
// fit an int, so only the float takes it.
TEST_F(RemoteParamsTest, NumbersFallBackToTheDefaultWhenTheTextIsNoNumber) {
    struct Case {
        const char* text;
        int whole;
        float decimal;
    };
    // Defaults 7 and 2.5. A decimal point is "." wherever the game runs, and "," groups the whole digits of a decimal.
    for (const Case& c :
         {Case{nullptr, 7, 2.5f}, Case{" 12 ", 12, 12}, Case{"-3", -3, -3}, Case{"4.5", 7, 4.5f}, Case{"0.5", 7, 0.5f},
          Case{"1e-2", 7, 0.01f}, Case{"0,5", 7, 5}, Case{"1,250.5", 7, 1250.5f}, Case{",5", 7, 2.5f},
          Case{"1.2,5", 7, 2.5f}, Case{"12abc", 7, 2.5f}, Case{"99999999999", 7, 99999999999.0f}}) {
        // The null case stands first in the list, because the parameter is no longer missing once
        // a later case has set it.
        if (c.text) SetParameter("MIN_CONTINUE_TIME", c.text);
        const std::string shown = c.text ? c.text : "(missing)";
        EXPECT_EQ(QuorixUtil::GetRemoteParameterInt(RemoteParamName::MIN_CONTINUE_TIME, 7), c.whole) << shown;
        EXPECT_FLOAT_EQ(QuorixUtil::GetRemoteParameterFloat("MIN_CONTINUE_TIME", 2.5f), c.decimal) << shown;
    }
}

TEST_F(RemoteParamsTest, OnlyTrueInAnyCaseSwitchesOn) {
    EXPECT_TRUE(QuorixUtil::GetRemoteParamBool("ENABLE_VARIANTS", true));
    // Without a default argument a missing switch is off.
    EXPECT_FALSE(QuorixUtil::GetRemoteParamBool(RemoteParamName::ENABLE_VARIANTS));
    for (const auto& [text, on] : std::vector<std::pair<std::string, bool>>{
             {"TRUE", true}, {"true", true}, {"false", false}, {"1", false}, {"yes", false}, {" true", false}}) {
        // Read below with a default of true, so every false comes from the text itself and not
        // from the fallback. Unlike the numbers, " true" is not trimmed and counts as off.
        SetParameter("ENABLE_VARIANTS", text);
        EXPECT_EQ(QuorixUtil::GetRemoteParamBool("ENABLE_VARIANTS", true), on) << text;
    }
}

TEST_F(RemoteParamsTest, ListsKeepTheWholeNumbersInOrder) {
    // A missing list is nullopt, whereas a list that is present but holds no number, such as
    // "a;b", is empty.
    EXPECT_EQ(QuorixUtil::GetRemoteParamIntArray("RACES_AMOUNT"), std::nullopt);
    for (const auto& [text, numbers] : std::vector<std::pair<std::string, std::vector<int>>>{
             {"1;;x;3", {1, 3}}, {"2;  ", {2}}, {"a;b", {}}, {"   ", {}}, {" 4 ; -5 ", {4, -5}}}) {
        // Pieces that are no whole number are skipped without ending the list: "1;;x;3" loses the
        // empty piece and the x and gives 1 and 3. Spaces around a number do no harm.
        SetParameter("RACES_AMOUNT", text);
        EXPECT_EQ(QuorixUtil::GetRemoteParamIntArray(RemoteParamName::RACES_AMOUNT), numbers) << text;
    }
}

TEST_F(RemoteParamsTest, AnEnumeratorIsReadUnderItsExactSpelling) {
    SetParameter("FINISH_FAIL_AdInterval", "4");
    SetParameter("VIDEO_AD_ITEM_COUNT_", "9");
    EXPECT_EQ(QuorixUtil::GetRemoteParameterInt(RemoteParamName::FINISH_FAIL_AdInterval, 0), 4);
    EXPECT_EQ(QuorixUtil::GetRemoteParameterInt(RemoteParamName::VIDEO_AD_ITEM_COUNT_, 0), 9);
    // The same letters in capitals are another key, so this gives the default 0 and not the 4 set
    // above.
    EXPECT_EQ(QuorixUtil::GetRemoteParameterInt("FINISH_FAIL_ADINTERVAL", 0), 0);
}

TEST_F(RemoteParamsTest, PreferencesAreLocalAndMissingKeysGiveTheDefaults) {
    EXPECT_EQ(RemotePrefsAgent::GetString("nothing"), "");
    EXPECT_EQ(RemotePrefsAgent::GetInt("nothing", 4), 4);
    RemotePrefsAgent::SetFloat("f", 0.25f);
    EXPECT_FLOAT_EQ(RemotePrefsAgent::GetFloat("f", 1), 0.25f);
    EXPECT_FALSE(RemotePrefsAgent::IsRemotePrefsAvailable());
    int loaded = 0;
    // Raised before anyone listens. It is not repeated for a later subscriber, so only the second
    // call is counted.
    RemotePrefsAgent::PrefsLoaded();
    RemotePrefsAgent::RemotePrefsLoadedHandler->Subscribe(this, [&] { ++loaded; });
    RemotePrefsAgent::PrefsLoaded();
    EXPECT_EQ(loaded, 1);
}

TEST_F(RemoteParamsTest, TheCloudKeptStoreFollowsTheNativeStorageState) {
    int loaded = 0;
    RemotePrefsAgent::RemotePrefsLoadedHandler->Subscribe(this, [&] { ++loaded; });
    sdk::NativeDataStorage::GetInt("Laps");  // Its first use sets the storage up.
    sdk::NativeDataStorage::SetState(sdk::SystemState::OfflineMode);
    RemotePrefsAndroid prefs;
    EXPECT_FALSE(prefs.isAvailable());
    // Written while the store is not available, and still readable straight away.
    prefs.SetInt("Laps", 3);
    EXPECT_EQ(prefs.GetInt("Laps"), 3) << "the device copy";

    sdk::NativeDataStorage::SetState(sdk::SystemState::Ready);
    EXPECT_TRUE(prefs.isAvailable());
    // Exactly one report since the subscription, although the storage has been set up and has
    // passed through two states.
    EXPECT_EQ(loaded, 1);
    prefs.SetString("Driver", "Ana");
    prefs.SetFloat("Best", 61.5f);
    EXPECT_EQ(prefs.GetString("Driver"), "Ana");
    EXPECT_EQ(prefs.GetFloat("Best"), 61.5f);
    EXPECT_EQ(prefs.GetString("Missing"), "");
    EXPECT_EQ(prefs.GetInt("Missing", 7), 7);
    EXPECT_FALSE(RemotePrefsAgent::IsRemotePrefsAvailable()) << "the game still keeps its state locally";

    // Only Ready makes the store available; fetching again after it was ready takes that away.
    sdk::NativeDataStorage::SetState(sdk::SystemState::FetchingData);
    EXPECT_FALSE(prefs.isAvailable());
    RemotePrefsAgent::RemotePrefsLoadedHandler->UnsubscribeAll(this);
}

}  // namespace
}  // namespace game
