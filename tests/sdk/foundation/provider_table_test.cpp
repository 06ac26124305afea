/*
 * Parses the provider list from comma-separated text and writes it back, comparing the written
 * form since it shows how each field was understood.
 */
#include "sdk/foundation/qx_provider.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

using ProviderTable = EngineTest;

TEST_F(ProviderTable, SkipsMalformedLinesReadsWhatItWritesAndKeepsACarriageReturnInTheLastField) {
    const std::string good = "FB,Name,Cls,on_idle,mix,2,k1,k2,1,F2,1";
    const auto rows = QXSerializer::Deserialize("List<QXProvider>\r\n" + good +
                                                "\r\nA,N,C,On_Start,ad,0,0\nB,N,C,on_start,ad,9,k\n"
                                                "C,N,C,on_start,ad,-1,0\nD,N,C,on_start,ad\nSS,N,C,0,2,x,0\n");
    // Skipped are A for the spelling On_Start, B for promising nine keys, C for a negative count
    // and D for ending early. The first row's closing 1 becomes 0 because its carriage return is
    // read with it.
    EXPECT_EQ(QXSerializer::Serialize(rows),
              "List<QXProvider>\nFB,Name,Cls,on_idle,mix,2,k1,k2,1,F2,0\n"
              "SS,N,C,on_start,ad,0,0,0\n");
    EXPECT_TRUE(QXSerializer::Deserialize("Other\n" + good).empty());
    EXPECT_EQ(QXSerializer::Serialize(QXSerializer::Deserialize("List<QXProvider>\n" + good + "\n")),
              "List<QXProvider>\n" + good + "\n");
}

}  // namespace
}  // namespace sdk
