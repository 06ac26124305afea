#include "game/foundation/storage/data_managers.h"

#include "game/foundation/utils/value_records.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

using DataManagersTest = EngineTest;

TEST_F(DataManagersTest, ADocumentOutlastsARelaunchAndAFailedSave) {
    DocsDataManager().SaveData("Scores/Best", Float3(1, 2, 3));
    DocsDataManager().SaveData("Scores/Best", std::shared_ptr<Float3>());
    Relaunch();
    EXPECT_EQ(StoredSettings::GetText("Scores/Best"), ToBase64(*Serializer::Serialize(Float3(1, 2, 3))));
    EXPECT_EQ(DocsDataManager().LoadData<Float3>("Scores/Best")->Vector3(), Vector3(1, 2, 3));
}

TEST_F(DataManagersTest, AMissingOrDamagedDocumentCostsOneLineInTheLog) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "====DATA LOADING: File not found at Scores/Best"}, {"AAAA", "Cannot read"}, {"no Base64!", "not Base64"}};
    for (const auto& [text, line] : cases) {
        StoredSettings::SetText("Scores/Best", text);
        log.clear();
        EXPECT_FALSE(DocsDataManager().LoadData<Float3>("Scores/Best"));
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(CountLogged(line), 1) << line;
    }
}

TEST_F(DataManagersTest, ReadsShippedDataInEitherForm) {
    const Array<std::string> hints = {"Brake early", "Mind the kerb"};
    WriteResource("Sample/Text.xml", AsText(*Serializer::SerializeXML(hints)));
    WriteResource("Sample/Binary.bytes", AsText(*Serializer::Serialize(hints)));
    EXPECT_EQ(*XMLResourcesDataManager().LoadData<Array<std::string>>("Sample/Text"), hints);
    EXPECT_EQ(*BinaryResourcesDataManager().LoadData<Array<std::string>>("Sample/Binary"), hints);

    log.clear();
    EXPECT_FALSE(BinaryResourcesDataManager().LoadData<Array<std::string>>("Sample/None"));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace game
