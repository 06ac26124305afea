/*
 * Tests the key-value store that lives on the device and is synchronised with one saved game in
 * the cloud, together with the JSON form it is kept in. The fixture signs in and starts the store;
 * tests then write to the cloud directly, as another device would, or make the simulated service
 * fail. A sign-in begins a pass that fetches the cloud copy and ends Ready, or in OfflineMode
 * after an error. The checks centre on which copy of the data wins and on which errors are
 * reported.
 */
#include "sdk/social/native_data_storage.h"

#include <gmock/gmock.h>

#include "platform/desktop/phone/game_services.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/string_utils.h"
#include "sdk/social/android_game_center_provider.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

using platform::SavedGameStatus;
using platform::desktop::SimulatedGameServices;

TEST(StoreJson, WritesNumbersAndTextsInTheSnapshotForm) {
    StoreMap map;
    map.Set("whole", int32_t{-7});
    map.Set("stamp", int64_t{638000000000000000});
    map.Set("two", 2.0f);
    map.Set("tenth", 0.1f);
    map.Set("tiny", 1e-5f);
    map.Set("text", std::string("\xC3\xA9\n\"\\"));
    map.Set("none", std::monostate{});
    EXPECT_EQ(StoreJson(map), R"({"whole":-7,"stamp":638000000000000000,"two":2,"tenth":0.1,"tiny":1E-05,)"
                              R"("text":"\u00e9\n\"\\","none":null})");

    const StoreMap read = ParseStoreJson(StoreJson(map));
    EXPECT_EQ(ValueText(*read.Find("tiny")), "1E-05");
    // The value was set as a float but is read back as a double, since the text does not keep
    // which of the two it was.
    EXPECT_TRUE(std::holds_alternative<double>(*read.Find("tenth")));
    EXPECT_EQ(std::get<int64_t>(*read.Find("stamp")), 638000000000000000);
    EXPECT_EQ(std::get<std::string>(*read.Find("text")), "\xC3\xA9\n\"\\");
    // Valid JSON that is no object gives an empty map, whereas the broken escape at the end of
    // this test throws.
    EXPECT_TRUE(ParseStoreJson("[1,2]").Empty());

    // A negative zero stays a decimal with its sign.
    StoreMap zeros;
    // Other whole decimals drop their point, as 2.0f does above. Minus zero would lose its sign if
    // it were read back as an integer, so it has to stay a decimal.
    zeros.Set("minus zero", -0.0);
    zeros.Set("single minus zero", -0.0f);
    const std::string kept =
        *platform::ReadFile(platform::Path(KALDER_TESTS_FOLDER) / "fuzz/regressions/cloud_save/negative_zero.json");
    EXPECT_EQ(StoreJson(zeros), kept);
    const StoredValue zero = *ParseStoreJson(kept).Find("minus zero");
    ASSERT_TRUE(std::holds_alternative<double>(zero));
    // Minus zero compares equal to zero, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(std::get<double>(zero)));
    EXPECT_ANY_THROW(ParseStoreJson("{\"a\":\"\\x\"}"));
}

class CloudSaves : public PhoneTest {
protected:
    // Cloud saving is switched on in the local parameters before the launch, so that the SDK
    // starts with it.
    void SetUp() override {
        constexpr const char* kLocal = "Quorix/AndroidParams/androidLocalParameters";
        std::string local = Resources::LoadText(kLocal).value();
        local.insert(local.find("</dict>"), "<key>QX_USE_CLOUD_SAVE</key><string>true</string>");
        WriteResource(std::string(kLocal) + ".xml", local);
        Launch();
    }

    /// Starts the SDK, signed in, and the store with it.
    void Launch() {
        // Can be called again within a test to act as a second start. The list of errors is not
        // cleared by it.
        Relaunch();
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        ASSERT_TRUE(RunUntil([] { return Provider().IsSignedIn(); }));
        NativeDataStorage::ErrorOccurred->Subscribe(this, [this](ErrorType error) { errors.push_back(error); });
    }
    void StartStore() {
        // The value is thrown away; the read is made only to set the store going.
        NativeDataStorage::GetInt("coins");  // the store starts with its first read or write
        ASSERT_TRUE(RunUntil([] { return NativeDataStorage::State() == SystemState::Ready; }));
    }

    static AndroidGameCenterProvider& Provider() { return *Find::First<AndroidGameCenterProvider>(); }
    static SimulatedGameServices& Service() { return SimulatedGameServices::Instance(); }
    static bool Writing() { return AndroidNativeDataStorageSaver::isCloudSaveWorking(); }

    /// Puts bytes into the cloud saved game as another device would.
    void WriteCloud(const std::vector<uint8_t>& bytes) {
        // Bypasses the store and talks to the service itself, so the store's own record of its
        // last save does not change. The callbacks hold references to `written` and `bytes`, which
        // the wait below keeps alive until they have run.
        bool written = false;
        Service().Open("cloudsave", [&](SavedGameStatus, platform::SavedGame game) {
            Service().Commit(game, "elsewhere", {}, bytes,
                             [&](SavedGameStatus, platform::SavedGame) { written = true; });
        });
        ASSERT_TRUE(RunUntil([&] { return written; }));
    }
    void SyncAndWait() {
        // Returns once no cloud write is running, whether it succeeded or failed, so the caller
        // still has to check the outcome.
        NativeDataStorage::Synchronize();
        ASSERT_TRUE(RunUntil([] { return !Writing(); }));
    }
    /// A new sign-in pass, the device data kept over the sign-out. `between` runs signed out.
    void SignInAgain(const std::function<void()>& between = [] {}) {
        // Must be set before LogOut, because a sign-out otherwise clears the device copy.
        NativeDataStorage::ClearDataAfterLogout() = false;
        Provider().LogOut();
        // Waits for OfflineMode first, so that what `between` sets goes into the device copy.
        ASSERT_TRUE(RunUntil([] { return NativeDataStorage::State() == SystemState::OfflineMode; }));
        between();
        Provider().LogIn();
        // Lets the sign-in be heard before StartStore waits for Ready.
        RunFrames(2);
        StartStore();
    }

    std::vector<ErrorType> errors;
};

TEST_F(CloudSaves, WhatOneDeviceSynchronisesAFreshOneReadsAfterSignIn) {
    StartStore();
    EXPECT_EQ(NativeDataStorage::TypeOfUser(), UserType::New);
    NativeDataStorage::SetInt("coins", 120);
    NativeDataStorage::SetString("car", "Comet");
    SyncAndWait();
    // Keeps the bytes in the test, so they can be put back after the device has been wiped.
    const std::vector<uint8_t> cloud = Service().SavedData("cloudsave").value();
    EXPECT_THAT(SomeUtils::GetString(cloud), testing::HasSubstr(R"("coins":120)"));
    EXPECT_EQ(NativeDataStorage::GetString("lastSave"), std::to_string(AndroidNativeDataStorage::LastTimeSave().ticks));

    Launch();
    // Removes the device's stored settings, which makes this a fresh device. The cloud copy has to
    // be in place before the store starts, because that is when it is looked for; finding it makes
    // the user Old instead of New.
    StoredSettings::RemoveAll();
    WriteCloud(cloud);
    StartStore();
    EXPECT_EQ(NativeDataStorage::TypeOfUser(), UserType::Old);
    EXPECT_EQ(NativeDataStorage::GetInt("coins"), 120);
    EXPECT_EQ(NativeDataStorage::GetString("car"), "Comet");

    // Progress made since the download survives a later pass: the downloaded time was recorded.
    NativeDataStorage::SetInt("coins", 200);
    const size_t reads = ThePhone().CallsTo("Read").size();
    SignInAgain();
    // The time of the copy is already known, so the new pass does not read it a second time and
    // the 200 stays.
    EXPECT_EQ(ThePhone().CallsTo("Read").size(), reads) << "the same copy downloaded again";
    EXPECT_EQ(NativeDataStorage::GetInt("coins"), 200);
    EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(CloudSaves, UnreadableCloudBytesLeaveTheDeviceData) {
    StartStore();
    NativeDataStorage::SetInt("coins", 50);
    SyncAndWait();
    WriteCloud({1, 2, 3});
    // The 70 is set while signed out, so the device is ahead of its last synchronised 50 when the
    // unreadable copy arrives. One error is reported and the 70 is kept.
    SignInAgain([] { NativeDataStorage::SetInt("coins", 70); });
    EXPECT_THAT(errors, testing::ElementsAre(ErrorType::InternalError));
    EXPECT_EQ(NativeDataStorage::GetInt("coins"), 70);
}

TEST_F(CloudSaves, AConflictOfOneAccountGoesToTheGameAndWaitsForItsAnswer) {
    StartStore();
    NativeDataStorage::SetInt("coins", 50);
    SyncAndWait();
    std::function<void(const StoreMap&)> answer;
    // Keeps the `done` callback instead of answering, so that the test can look at the store while
    // the decision is open.
    NativeDataStorage::ResolveConflict() = [&](const StoreMap& cloud, const StoreMap& device, auto done) {
        EXPECT_EQ(ValueText(*cloud.Find("coins")), "90");
        EXPECT_EQ(ValueText(*device.Find("coins")), "60");
        answer = done;
    };
    StoreMap elsewhere;
    elsewhere.Set("coins", int32_t{90});
    WriteCloud(SomeUtils::GetBytes(StoreJson(elsewhere)));
    // Signs out and in by hand: SignInAgain would wait for Ready, which cannot come before the
    // game has answered.
    NativeDataStorage::ClearDataAfterLogout() = false;
    Provider().LogOut();
    RunFrames(2);
    NativeDataStorage::SetInt("coins", 60);
    Provider().LogIn();
    ASSERT_TRUE(RunUntil([&] { return answer != nullptr; }));
    EXPECT_EQ(NativeDataStorage::State(), SystemState::DownloadingSave);
    // A set is dropped and a read gives the caller's default as long as the conflict is open. The
    // 1 does not turn up later either.
    NativeDataStorage::SetInt("coins", 1);
    EXPECT_EQ(NativeDataStorage::GetInt("coins", -1), -1) << "while the game decides";

    StoreMap chosen;
    chosen.Set("coins", int32_t{75});
    // The answer decides alone: coins become 75, neither the cloud's 90 nor the device's 60, and
    // the store is Ready within the call.
    answer(chosen);
    EXPECT_EQ(NativeDataStorage::State(), SystemState::Ready);
    EXPECT_EQ(NativeDataStorage::GetInt("coins"), 75);
}

TEST_F(CloudSaves, AFailedWriteKeepsWhatWasSetAndFreesTheWriter) {
    StartStore();
    NativeDataStorage::SetInt("coins", 30);
    // Set after the store is Ready, so it is the write that fails and not the first download.
    Service().savedGameFailure = SavedGameStatus::TimeoutError;
    SyncAndWait();
    NativeDataStorage::SetInt("coins", 40);
    NativeDataStorage::Synchronize();
    // Two synchronisations but one error: the first failed in the cloud and left the store
    // offline, where the second reports nothing.
    EXPECT_THAT(errors, testing::ElementsAre(ErrorType::TimeoutError));
    EXPECT_EQ(NativeDataStorage::State(), SystemState::OfflineMode);
    EXPECT_EQ(NativeDataStorage::GetInt("coins"), 40);
    EXPECT_FALSE(Writing());

    // A pass that fails while Ready still holds unsynchronised sets keeps them on the device.
    Service().savedGameFailure.reset();
    // With the failure lifted, a new sign-in brings the store back from OfflineMode to Ready.
    Provider().LogIn();
    StartStore();
    NativeDataStorage::SetInt("coins", 45);
    Service().savedGameFailure = SavedGameStatus::InternalError;
    // Signing in again without signing out starts another pass. It fails this time, and the 45
    // that was never synchronised must survive the change to OfflineMode.
    Provider().LogIn();
    ASSERT_TRUE(RunUntil([] { return NativeDataStorage::State() == SystemState::OfflineMode; }));
    EXPECT_EQ(NativeDataStorage::GetInt("coins"), 45);
}

TEST_F(CloudSaves, AFailedListOfSavedGamesReportsItsOwnError) {
    StartStore();
    const std::pair<SavedGameStatus, ErrorType> cases[] = {
        {SavedGameStatus::TimeoutError, ErrorType::TimeoutError},
        {SavedGameStatus::AuthenticationError, ErrorType::AuthenticationError},
        {SavedGameStatus::BadInputError, ErrorType::BadInputError}};
    for (const auto& [status, error] : cases) {
        // Emptied for each case, because the check expects exactly the one error of this status.
        errors.clear();
        Service().savedGameFailure = status;
        Provider().LogIn();
        ASSERT_TRUE(RunUntil([] { return NativeDataStorage::State() == SystemState::OfflineMode; }));
        EXPECT_THAT(errors, testing::ElementsAre(error)) << platform::StatusName(status);
        Service().savedGameFailure.reset();
        // Brings the store back to Ready, so that the wait for OfflineMode in the next case cannot
        // be met by the state left over from this one.
        Provider().LogIn();
        StartStore();
    }
}

TEST_F(CloudSaves, AClearingSignOutDropsTheWriteUnderWay) {
    StartStore();
    NativeDataStorage::SetInt("coins", 30);
    NativeDataStorage::Synchronize();
    // Follows the synchronisation with no frame in between, so the write is still under way.
    // ClearDataAfterLogout is left as it was, and this sign-out clears the data.
    Provider().LogOut();
    ASSERT_TRUE(RunUntil([] { return !Writing(); }));
    // A few more frames give a late write the chance to show up before the checks.
    RunFrames(3);
    EXPECT_EQ(NativeDataStorage::State(), SystemState::OfflineMode);
    // The device copy is an empty object, the read gives its default, and no commit has reached
    // the service.
    EXPECT_EQ(StoredSettings::GetText("cloudsave"), "{}");
    EXPECT_EQ(NativeDataStorage::GetInt("coins", -1), -1);
    EXPECT_THAT(ThePhone().CallsTo("Commit"), testing::IsEmpty());
}

TEST_F(CloudSaves, OfflineTheDeviceCopyIsReadAndWrittenAndOnlySynchronisingStoresIt) {
    StartStore();
    int changes = 0;
    NativeDataStorage::StateChange->Subscribe(this, [&](SystemState) { ++changes; });
    Provider().LogOut();  // clears the device copy and its time
    ASSERT_TRUE(RunUntil([] { return NativeDataStorage::State() == SystemState::OfflineMode; }));
    EXPECT_EQ(changes, 1);
    // Setting the state that already holds raises no event, so listeners hear real changes only.
    NativeDataStorage::SetState(SystemState::OfflineMode);
    EXPECT_EQ(changes, 1) << "the same state again";

    NativeDataStorage::SetInt("coins", 5);
    NativeDataStorage::SetFloat("tiny", 1e-5f);
    NativeDataStorage::SetString("car", "Comet");
    const std::pair<std::string, std::string> texts[] = {{"coins", "5"}, {"tiny", "1E-05"}, {"car", "Comet"}};
    // GetString also reads numbers, in the same form the JSON uses: the float 1e-5 reads as 1E-05.
    for (const auto& [key, text] : texts) EXPECT_EQ(NativeDataStorage::GetString(key), text) << key;
    EXPECT_EQ(NativeDataStorage::GetInt("coins"), 5);
    // An integer can be read as a float, but a text that is no number gives the caller's default.
    EXPECT_EQ(NativeDataStorage::GetFloat("coins"), 5.0f);
    EXPECT_EQ(NativeDataStorage::GetFloat("tiny"), 1e-5f);
    EXPECT_EQ(NativeDataStorage::GetInt("car", -1), -1) << "a text is no number";
    const StoredValue* tick = AndroidNativeDataStorageData::OfflineDictionary().Find("lastTimeTick");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(ValueText(*tick), "0") << "the time of the last save, gone with the sign-out";

    const std::string snapshot = StoredSettings::GetText("cloudsave");
    // Empties the values in memory and leaves the stored copy alone. Offline, the synchronisation
    // below writes that copy at once, without the cloud.
    NativeDataStorage::ResetValues();
    EXPECT_EQ(NativeDataStorage::GetInt("coins", -1), -1);
    EXPECT_EQ(StoredSettings::GetText("cloudsave"), snapshot) << "until the next synchronisation";
    NativeDataStorage::Synchronize();
    EXPECT_EQ(StoredSettings::GetText("cloudsave"), "{}");
}

TEST_F(CloudSaves, WritesAskedForDuringOneCollapseIntoOneMore) {
    StartStore();
    NativeDataStorage::SetInt("coins", 10);
    // The first call starts a write. The second and third come while it runs and together ask for
    // one more, which makes two commits rather than three.
    for (int i = 0; i < 3; ++i) NativeDataStorage::Synchronize();
    ASSERT_TRUE(RunUntil([] { return ThePhone().CallsTo("Commit").size() == 2 && !Writing(); }));
    // Waits on after the second commit, because a third one would only show up later.
    RunSeconds(1);
    EXPECT_EQ(ThePhone().CallsTo("Commit").size(), 2u);
    EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(CloudSaves, ACloudSaveTimeThatIsNoNumberLeavesTheDeviceDataToOverwriteIt) {
    StartStore();
    NativeDataStorage::SetInt("coins", 50);
    SyncAndWait();
    // Readable JSON whose save time cannot be parsed, so its 90 must not replace the device's
    // value.
    WriteCloud(SomeUtils::GetBytes(R"({"coins":90,"lastSave":"soon"})"));
    std::vector<SystemState> states;
    SignInAgain([&] {
        NativeDataStorage::SetInt("coins", 70);
        // Subscribed while signed out, so the list begins with the new pass and leaves out the
        // OfflineMode of the sign-out.
        NativeDataStorage::StateChange->Subscribe(this, [&](SystemState state) { states.push_back(state); });
    });
    // The pass gets as far as the download, reports the bad time and falls back to OfflineMode,
    // and the store then becomes Ready with the device's 70.
    EXPECT_THAT(errors, testing::ElementsAre(ErrorType::InternalError));
    EXPECT_THAT(states, testing::ElementsAre(SystemState::FetchingData, SystemState::DownloadingSave,
                                             SystemState::OfflineMode, SystemState::Ready));
    EXPECT_EQ(NativeDataStorage::GetInt("coins"), 70);
    // The next synchronisation replaces the damaged cloud copy with the device's data.
    SyncAndWait();
    EXPECT_THAT(SomeUtils::GetString(Service().SavedData("cloudsave").value()), testing::HasSubstr(R"("coins":70)"));
}

}  // namespace
}  // namespace sdk
