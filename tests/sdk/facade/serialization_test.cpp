/*
 * Reads XML resources into a ControllerPacket and checks the result for good, absent, foreign and
 * malformed files. The tests write their resources into the folder that an XMLFile value stands
 * for, then read them back through the enum form or the plain path form of DeserializeXML. The
 * folder lookup is also checked for a value that has no folder.
 */
#include "sdk/facade/serialization.h"

#include <gmock/gmock.h>

#include "sdk/facade/controller_packet.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

using SerializationTest = EngineTest;

TEST_F(SerializationTest, ARecordIsReadByItsFieldsFromTheNamedFolder) {
    WriteResource("Quorix/common/iosquorix/pad.xml",
                  "<?xml version=\"1.0\"?>\n<ControllerPacket><leftStickX>-0.5</leftStickX><butA>true</butA>"
                  "<leftTrigger> 1 </leftTrigger><pause>false</pause><wheel>3</wheel></ControllerPacket>");
    const std::optional<ControllerPacket> pad =
        Serialization::DeserializeXML<ControllerPacket>(XMLFile::iosquorix, "pad");
    ASSERT_TRUE(pad);
    ControllerPacket expected;
    expected.leftStickX = -0.5f;
    expected.butA = true;
    expected.leftTrigger = 1;
    EXPECT_EQ(*pad, expected) << "an element without a field is passed over";
    EXPECT_EQ(pad->Copy(), *pad);

    // An absent resource gives an empty optional. A file with another root element, or a boolean
    // that can't be read, throws instead, so callers must expect both outcomes.
    EXPECT_EQ(Serialization::DeserializeXML<ControllerPacket>("Quorix/common/iosquorix/none"), std::nullopt);
    WriteResource("Quorix/common/iosquorix/other.xml", "<LangData><lang>en</lang></LangData>");
    WriteResource("Quorix/common/iosquorix/bad.xml", "<ControllerPacket><butB>maybe</butB></ControllerPacket>");
    for (const char* file : {"other", "bad"}) {
        EXPECT_THROW(Serialization::DeserializeXML<ControllerPacket>(XMLFile::iosquorix, file), Fault) << file;
    }

    // Writing is not possible here: it touches no file and only checks the folder.
    Serialization::Serialize(*pad, XMLFile::iosquorix, "pad");
    EXPECT_TRUE(Serialization::DeserializeXML<ControllerPacket>(XMLFile::iosquorix, "pad"));
}

TEST_F(SerializationTest, AnUnknownFileHasNoFolderAndSaysSo) {
    EXPECT_EQ(Serialization::GetFileDirectory(XMLFile::iosquorix), "Quorix/common/iosquorix");
    // A value without a folder gives empty text and one log line, and the read below then finds
    // nothing instead of throwing.
    EXPECT_EQ(Serialization::GetFileDirectory(static_cast<XMLFile>(4)), "");
    EXPECT_EQ(CountLogged("file: 4 directory is not defined in serialization"), 1);
    EXPECT_EQ(Serialization::DeserializeXML<ControllerPacket>(static_cast<XMLFile>(4), "pad"), std::nullopt);
}

}  // namespace
}  // namespace sdk
