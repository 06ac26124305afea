/*
 * Checks the ordered map and the JSON and XML documents by writing, reading back and comparing,
 * then feeds the parsers text they must refuse. Parse reports a failure as a Fault that names the
 * place, while TryParse returns an empty result.
 */
#include <gmock/gmock.h>

#include "platform/core/json.h"
#include "platform/core/xml.h"

namespace platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(OrderedMap, KeepsOrderAndFindsKeysWhileGrowingAndShrinking) {
    OrderedMap<std::string, int> map;
    for (int i = 99; i >= 0; --i) map[std::to_string(i)] = i;
    for (int i = 0; i < 100; ++i) {
        if (i % 25 != 0) map.erase(std::to_string(i));
    }
    // Set on a present key keeps its place, while 7, erased above, comes back at the end.
    map.Set("50", -1);
    EXPECT_FALSE(map.TryAdd("0", -1));
    EXPECT_TRUE(map.TryAdd("7", 7));
    EXPECT_THAT(map.Keys(), testing::ElementsAre("75", "50", "25", "0", "7"));
    EXPECT_EQ(map.At("25") + map.At("50") + map.At("7"), 31);
    EXPECT_THROW(map.At("1"), Fault);
}

TEST(Json, RoundTripsKindsAndOrder) {
    // The long number is 2^53 + 1 in size, which a double cannot hold, so whole numbers must not
    // pass through one; 2.0 must keep its point.
    const std::string text = R"({"z":[1,2.0,-9007199254740993,null,true],"a":{"t":"é\n\""},"e":[]})";
    const Json value = Json::Parse("// note\n" + text);
    EXPECT_EQ(value.Dump(), text);
    EXPECT_EQ(Json::Parse(value.Dump(2)), value);
    EXPECT_EQ(Json(Json::Array{0.1f, NAN}).Dump(), "[0.1,null]");
    EXPECT_EQ(value["z"][1].AsInt(), 2);
    EXPECT_THROW(value["z"][2].AsInt(), Fault);
    EXPECT_EQ(value["z"][2].IntOr(4), 4);
    EXPECT_TRUE(value["none"][3]["deeper"].IsNull());
}

TEST(Json, RefusesBadAndBottomlessDocuments) {
    EXPECT_THAT([] { Json::Parse("{\n\"a\" 1}"); }, ThrowsMessage<Fault>(HasSubstr("line 2, column 5")));
    EXPECT_FALSE(Json::TryParse(""));
    EXPECT_FALSE(Json::TryParse("{} x"));
    // Well formed, but 100,000 levels deep: the parser must refuse it instead of running out of
    // stack.
    EXPECT_FALSE(Json::TryParse(std::string(100'000, '[') + std::string(100'000, ']')));
}

TEST(Xml, RoundTripsAndRefusesBadDocuments) {
    XmlElement root{"Cars"};
    // A raw line break in an attribute would be read back as a space, so the writer has to escape
    // it.
    root.AddChild("Car", "a < b").attributes.Set("name", "\"x\"\n&");
    root.AddChild("Gap", " ");
    const XmlElement read = XmlElement::Parse(root.DumpDocument());
    EXPECT_EQ(read.Child("Car")->text, "a < b");
    EXPECT_EQ(*read.Child("Car")->Attribute("name"), "\"x\"\n&");
    EXPECT_EQ(read.ChildTextOr("Gap", ""), " ");

    EXPECT_THAT([] { XmlElement::Parse("<a>\n<b></a>"); }, ThrowsMessage<Fault>(HasSubstr("line 2")));
    std::string deep;
    for (const char* tag : {"<a>", "</a>"}) {
        for (int i = 0; i < 100'000; ++i) deep += tag;
    }
    EXPECT_FALSE(XmlElement::TryParse(deep));
}

TEST(Xml, InnerTextKeepsTheDocumentsOrder) {
    const XmlElement read = XmlElement::Parse("<a>x<b>y<c>1</c>2</b>z<d/></a>");
    EXPECT_EQ(read.InnerText(), "xy12z");
    // The text field joins the element's own pieces and loses where the children stood between
    // them.
    EXPECT_EQ(read.text, "xz");
    XmlElement built{"a", {}, {}, "own"};
    built.AddChild("b", "child");
    EXPECT_EQ(built.InnerText(), "ownchild") << "as it is written out: its own text first";
}

}  // namespace
}  // namespace platform
