/*
 * Saves, damages and reloads records in the settings store, then checks the value read, the log
 * and the list of damages told. DocsDataManager keeps a record as Base64 text under its path, and
 * a last good copy under "LastGood/" plus that path. The tests write to StoredSettings directly to
 * harm a record behind the manager's back, and call Relaunch where a new run has to begin. Shipped
 * data is read through two other managers, which take a resource's path without its extension.
 */
#include "game/foundation/storage/data_managers.h"

#include "game/foundation/utils/value_records.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

using DataManagersTest = EngineTest;

TEST_F(DataManagersTest, ADocumentOutlastsARelaunchAndAFailedSave) {
    DocsDataManager().SaveData("Scores/Best", Float3(1, 2, 3));
    // The null pointer is the failed save: it must leave the record from the line above in place.
    DocsDataManager().SaveData("Scores/Best", std::shared_ptr<Float3>());
    Relaunch();
    EXPECT_EQ(StoredSettings::GetText("Scores/Best"), ToBase64(*Serializer::Serialize(Float3(1, 2, 3))));
    EXPECT_EQ(DocsDataManager().LoadData<Float3>("Scores/Best")->Vector3(), Vector3(1, 2, 3));
}

TEST_F(DataManagersTest, AMissingOrDamagedDocumentCostsOneLineInTheLog) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "====DATA LOADING: File not found at Scores/Best"}, {"AAAA", "Cannot read"}, {"no Base64!", "not Base64"}};
    // Nothing was saved here, so no copy can step in and each load gives null. One line in the log
    // that also matches means the expected line is the only one.
    for (const auto& [text, line] : cases) {
        StoredSettings::SetText("Scores/Best", text);
        log.clear();
        EXPECT_FALSE(DocsDataManager().LoadData<Float3>("Scores/Best"));
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(CountLogged(line), 1) << line;
    }
}

TEST_F(DataManagersTest, ADamagedDocumentGivesWayToItsLastGoodCopyOnce) {
    using testing::Field;
    const auto damage = [](bool restored) {
        return testing::AllOf(Field(&DocsDataManager::Damage::path, "Store/StoreData"),
                              Field(&DocsDataManager::Damage::restored, restored));
    };
    DocsDataManager().SaveData("Store/StoreData", Float3(2530, 0, 0));
    const std::string good = StoredSettings::GetText("Store/StoreData");
    Relaunch();
    for (const char* damaged : {"AAAA", "no Base64!", "AQIDBAUGBwgJ"}) {
        StoredSettings::SetText("Store/StoreData", damaged);
        EXPECT_EQ(DocsDataManager().LoadData<Float3>("Store/StoreData")->x, 2530) << damaged;
        EXPECT_EQ(StoredSettings::GetText("Store/StoreData"), good) << damaged;
    }
    // Three damages of one path in the same run make a single entry.
    EXPECT_THAT(DocsDataManager::TakeDamages(), testing::ElementsAre(damage(true)));

    // A document from before the copies were kept: read whole once, it has one from then on.
    StoredSettings::Remove("LastGood/Store/StoreData");
    EXPECT_TRUE(DocsDataManager().LoadData<Float3>("Store/StoreData"));
    Relaunch();
    StoredSettings::SetText("Store/StoreData", "AAAA");
    EXPECT_EQ(DocsDataManager().LoadData<Float3>("Store/StoreData")->x, 2530);

    // Without a copy the document is lost, and that is told once.
    StoredSettings::Remove("LastGood/Store/StoreData");
    // The restore just above was not taken, yet the list below expects only the loss: a relaunch
    // also drops reports that were still waiting.
    Relaunch();
    for (int i = 0; i < 2; ++i) {
        // Written again each turn, so that the second load meets the same damage whatever the
        // first left in the store.
        StoredSettings::SetText("Store/StoreData", "AAAA");
        EXPECT_FALSE(DocsDataManager().LoadData<Float3>("Store/StoreData"));
    }
    EXPECT_THAT(DocsDataManager::TakeDamages(), testing::ElementsAre(damage(false)));
}

// A record that was saved and is now gone, left empty or written as a number lost its coins as surely as a garbled one.
TEST_F(DataManagersTest, ADocumentThatIsGoneWhileItsCopyIsThereIsRestoredAndTold) {
    DocsDataManager().SaveData("Store/StoreData", Float3(2530, 0, 0));
    const std::string good = StoredSettings::GetText("Store/StoreData");
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"missing", [] { StoredSettings::Remove("Store/StoreData"); }},
        {"empty", [] { StoredSettings::SetText("Store/StoreData", ""); }},
        {"a number", [] { StoredSettings::SetInt("Store/StoreData", 7); }},
    };
    for (const auto& [name, damage] : damages) {
        // Each case gets a run of its own, because damages of one path in the same run can share a
        // single entry.
        Relaunch();
        damage();
        const std::shared_ptr<Float3> read = DocsDataManager().LoadData<Float3>("Store/StoreData");
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->x, 2530) << name;
        EXPECT_EQ(StoredSettings::GetText("Store/StoreData"), good) << name;
        const std::vector<DocsDataManager::Damage> told = DocsDataManager::TakeDamages();
        ASSERT_EQ(told.size(), 1u) << name;
        EXPECT_TRUE(told[0].restored) << name;
    }
    // A document never saved has no copy, and is no damage.
    EXPECT_FALSE(DocsDataManager().LoadData<Float3>("Scores/Never"));
    EXPECT_TRUE(DocsDataManager::TakeDamages().empty());
}

TEST_F(DataManagersTest, ReadsShippedDataInEitherForm) {
    const Array<std::string> hints = {"Brake early", "Mind the kerb"};
    WriteResource("Sample/Text.xml", AsText(*Serializer::SerializeXML(hints)));
    WriteResource("Sample/Binary.bytes", AsText(*Serializer::Serialize(hints)));
    EXPECT_EQ(*XMLResourcesDataManager().LoadData<Array<std::string>>("Sample/Text"), hints);
    EXPECT_EQ(*BinaryResourcesDataManager().LoadData<Array<std::string>>("Sample/Binary"), hints);

    log.clear();
    // A missing shipped resource gives null in silence, unlike a missing record, which logs a
    // line.
    EXPECT_FALSE(BinaryResourcesDataManager().LoadData<Array<std::string>>("Sample/None"));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace game
