/*
 * Checks two parts of starting up: restoring an offline save and initializing the application. The
 * save is JSON text kept in the stored settings under "cloudsave"; restoring it writes its members
 * out as settings of their own and also replaces the SDK's offline copy.
 */
#include "game/audio_performance/developer/dev_gui_tools.h"
#include "game/foundation/startup/application_initialization.h"
#include "platform/storage/stored_settings.h"
#include "sdk/social/native_data_storage.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

using OfflineSave = EngineTest;

TEST_F(OfflineSave, RestoresEachMemberByItsTypeAndStopsAtOneWithoutAValue) {
    StoredSettings::SetText("cloudsave",
                            R"({"a": 3, "lastSave": 636000000000000000, "b": 1E-05, "c": "x", "hole": null, "d": 4})");
    // Members are written in order until the null one ends the walk with false. Those before it
    // stay written, "d" after it is not reached, and "lastSave" is passed over without stopping
    // anything.
    EXPECT_FALSE(RestoreOfflineSave());
    EXPECT_EQ(StoredSettings::GetInt("a"), 3);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("b"), 1e-5f);
    EXPECT_EQ(StoredSettings::GetText("c"), "x");
    EXPECT_FALSE(StoredSettings::Has("lastSave") || StoredSettings::Has("hole"));
    EXPECT_FALSE(StoredSettings::Has("d"));
}

TEST_F(OfflineSave, TheSnapshotBecomesTheSdksOfflineCopy) {
    using sdk::AndroidNativeDataStorageData;
    StoredSettings::SetText("cloudsave", R"({"a": 3, "c": "x"})");
    RestoreOfflineSave();
    EXPECT_EQ(AndroidNativeDataStorageData::OfflineDictionary().Count(), 2u);
    EXPECT_EQ(sdk::ValueText(*AndroidNativeDataStorageData::OfflineDictionary().Find("c")), "x");

    for (const char* text : {"[1, 2]", "{\"a\": 1"}) {
        // Seeded anew for each text, so an empty copy afterwards can only come from the restore.
        AndroidNativeDataStorageData::OverrideOfflineDictionary(sdk::ParseStoreJson(R"({"kept": 1})"));
        StoredSettings::SetText("cloudsave", text);
        RestoreOfflineSave();
        EXPECT_TRUE(AndroidNativeDataStorageData::OfflineDictionary().Empty()) << text;
    }
    // "null" is no snapshot at all, and leaves the copy alone.
    AndroidNativeDataStorageData::OverrideOfflineDictionary(sdk::ParseStoreJson(R"({"kept": 1})"));
    StoredSettings::SetText("cloudsave", "null");
    RestoreOfflineSave();
    EXPECT_TRUE(AndroidNativeDataStorageData::OfflineDictionary().Has("kept"));
}

TEST_F(OfflineSave, TextThatIsNoObjectIsNoFailure) {
    for (const char* text : {"null", "[1, 2]", "{\"a\": 1", ""}) {
        StoredSettings::SetText("cloudsave", text);
        EXPECT_TRUE(RestoreOfflineSave()) << text;
        // The cut-off text does contain "a", so this also shows that nothing is written from text
        // that does not parse to its end.
        EXPECT_FALSE(StoredSettings::Has("a"));
    }
}

using StartUp = PhoneTest;

TEST_F(StartUp, ReadiesTheDeveloperPromptAmongTheManagersBeforeAnnouncingTheEnd) {
    bool promptMade = false;
    // Subscribed before the spawn so the announcement cannot be missed. The prompt is looked up
    // inside the handler because finding it later would not prove it was there in time.
    ApplicationInitialization::InitializedEvent->Subscribe(
        this, [&] { promptMade = static_cast<bool>(Find::First<DevGUITools>()); });
    Spawn(R"({"name": "ApplicationInitializer", "components": {"ApplicationInitialization": {}}})");
    ASSERT_TRUE(RunUntil([] { return ApplicationInitialization::IsInitialized(); }));
    EXPECT_TRUE(promptMade);
}

}  // namespace
}  // namespace game
