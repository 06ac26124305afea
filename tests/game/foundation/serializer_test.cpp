/*
 * Turns object graphs into binary and XML documents and back, and checks that malformed documents
 * give null and one line in the log. The sample types are registered with the names their fields
 * are stored under; Document builds the expected binary bytes by hand, and SimpleValues pairs each
 * value with its bytes and its text. The tests go from packed numbers through whole layouts to
 * round trips, and end with documents that are malformed, huge by reference or damaged at random.
 */
#include "game/foundation/storage/serializer.h"

#include "game/foundation/splines/bezier_spline.h"
#include "game/foundation/storage/binary_stream.h"
#include "game/foundation/storage/document_tree.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "tests/support/engine_test.h"

namespace game::sample {

// Bits that combine: 3 is Head and Tail, written as "Head, Tail" in XML and as a four-byte 3 in
// binary.
enum class Lamp { Off = 0, Head = 1, Tail = 2 };
REGISTER_FLAGS(Lamp, Off, Head, Tail);

struct Sign {
    std::string label = "new";
    Float3 position;
};
REGISTER(Sign) { type.Storable().Stored("Label", &Sign::label).Stored("Position", &Sign::position); }

// Shared pointers allow shared branches and cycles. A cycle keeps itself alive, so a test that
// makes one has to reset a link before it ends.
struct Node {
    virtual ~Node() = default;
    std::shared_ptr<Node> left, right;
};
REGISTER(Node) { type.Storable().Stored("L", &Node::left).Stored("R", &Node::right); }

// Stored through a getter and a setter instead of a field; setterCalls shows that reading goes
// through the setter, and just once.
struct Leaf : Node {
    int weight = 0;
    int setterCalls = 0;

    int Weight() const { return weight; }
    void SetWeight(int value) { weight = value, ++setterCalls; }
};
// Leaf's own W is written before the L and R that come from Node, which fixes the order of bytes
// in the layout test.
REGISTER(Leaf, Node) { type.Storable().Stored("W", &Leaf::Weight, &Leaf::SetWeight); }

struct Mark {
    float x = 0;
};
REGISTER(Mark) { type.Storable().ByValue().Stored("x", &Mark::x); }

// Registered without Storable, so it can be neither written nor read.
struct Secret {};
REGISTER(Secret) {}

// The non-empty defaults show what reading leaves alone and what it replaces: a list that was only
// appended to would still hold the mark 9.
struct Level {
    std::optional<std::string> name = "unnamed";
    Bytes blob = {7};
    std::vector<Mark> marks = {{9}};
    MultiArray<int> grid;
    OrderedMap<Any, Any> parameters;
};
REGISTER(Level) {
    type.Storable().Stored("Name", &Level::name).Stored("Blob", &Level::blob).Stored("Marks", &Level::marks);
    type.Stored("Grid", &Level::grid).Stored("Parameters", &Level::parameters);
}

namespace {

using document::Element;
using document::ElementKind;

constexpr DocumentForm kForms[] = {DocumentForm::Binary, DocumentForm::Xml};

std::string Qualified(std::string_view name) {
    return fmt::format("{}, KalderDrive, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", name);
}

/// A whole binary document, from its two tables (fewer than 256 entries of fewer than 16384 bytes) and its elements.
Bytes Document(const std::vector<std::string>& names, const std::vector<std::string>& types, const Bytes& elements) {
    Bytes bytes;
    for (const auto* table : {&names, &types}) {
        bytes.insert(bytes.end(), {1, static_cast<uint8_t>(table->size())});
        for (const std::string& entry : *table) {
            // An empty entry is a lone 0; the others have a 1, then the length, then the text.
            bytes.push_back(!entry.empty());
            // Lengths from 128 on take two bytes, the low seven bits first with the high bit set:
            // 300 becomes 300 % 128 + 128 = 172, then 300 / 128 = 2.
            if (entry.size() >= 128) bytes.push_back(entry.size() % 128 + 128);
            if (!entry.empty()) bytes.push_back(entry.size() >= 128 ? entry.size() / 128 : entry.size());
            bytes.insert(bytes.end(), entry.begin(), entry.end());
        }
    }
    bytes.insert(bytes.end(), elements.begin(), elements.end());
    return bytes;
}

/// One value of each simple type, with its payload and its text.
std::vector<std::tuple<Any, Bytes, std::string>> SimpleValues() {
    // The counting digits make the byte order visible: the first three groups are stored with
    // their low byte first, the last eight bytes as written.
    const std::string guid = "00010203-0405-0607-0809-0a0b0c0d0e0f";
    // Numbers have their low byte first, so 258 is 2, 1. Text and byte arrays begin with their
    // length in bytes, which is 3 for "é<", while a single character has none. The decimal -2.58
    // is 258 with a scale of 2 and 0x80 for the sign.
    return {
        {true, {1}, "True"},
        {int8_t{-2}, {254}, "-2"},
        {uint8_t{200}, {200}, "200"},
        {int16_t{-2}, {254, 255}, "-2"},
        {uint16_t{258}, {2, 1}, "258"},
        {-2, {254, 255, 255, 255}, "-2"},
        {258u, {2, 1, 0, 0}, "258"},
        {int64_t{258}, {2, 1, 0, 0, 0, 0, 0, 0}, "258"},
        {UINT64_MAX, Bytes(8, 255), "18446744073709551615"},
        {1.5f, {0, 0, 0xc0, 0x3f}, "1.5"},
        {-2.0, {0, 0, 0, 0, 0, 0, 0, 0xc0}, "-2"},
        {u'€', {0xe2, 0x82, 0xac}, "€"},
        {u'\0', {0}, "&amp;#x0;"},
        {"", {0}, ""},
        {"é<", {3, 0xc3, 0xa9, '<'}, "é&lt;"},
        {Bytes{1, 2}, {1, 2, 1, 2}, "AQI="},
        {DateTime{258}, {2, 1, 0, 0, 0, 0, 0, 0}, "0001-01-01T00:00:00.0000258"},
        {TimeSpan{-1}, Bytes(8, 255), "-00:00:00.0000001"},
        {*Guid::TryParse(guid), {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15}, guid},
        {*Decimal::TryParse("-2.58"), {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0x80}, "-2.58"},
        {static_cast<Lamp>(3), {3, 0, 0, 0}, "Head, Tail"},
        {&TypeOf<int>(), ToBytes(static_cast<char>(Qualified("int").size()) + Qualified("int")), Qualified("int")},
    };
}

Level SampleLevel() {
    Level level{.name = "docks", .marks = {{1}, {2}, {1}}};
    level.grid.assign({1, 2, 3, 4, 5, 6});
    // Each pair is a length and a lower bound: 2 from 0 and 3 from 5, which makes 2 * 3 = 6
    // numbers.
    level.grid.dimensions = {{2, 0}, {3, 5}};

    const auto spline = std::make_shared<BezierSplineSerializable>();
    spline->Reset();
    spline->AddCurve();
    spline->SetIndividualDensity(true);
    spline->Serialize();
    // One spline under two keys must come back as one object, and the keys Lamp::Head and "Head"
    // must stay apart although they read alike.
    level.parameters = {
        {"spline", spline}, {"again", spline}, {Lamp::Head, Mark{2}}, {"Head", Array<float>{1, 2}}, {"none", nullptr}};
    // The current count serves as the next free key: five entries are there, so the values get 5,
    // 6 and so on.
    for (const auto& [value, payload, text] : SimpleValues()) level.parameters.Set(Count(level.parameters), value);
    return level;
}

class SerializerTest : public EngineTest {
protected:
    /// Expects that reading gives nothing, and one line in the log that holds `reason`.
    template <class T>
    void ExpectRefused(ByteView document, std::string_view reason, DocumentForm form = DocumentForm::Binary) {
        log.clear();
        EXPECT_FALSE(Serializer::Deserialize<T>(document, form)) << reason;
        ASSERT_EQ(log.size(), 1u) << reason;
        EXPECT_THAT(log[0].text, testing::HasSubstr(std::string(reason)));
    }
};

TEST_F(SerializerTest, PacksNumbersAndLengths) {
    // The first byte tells how many follow, low byte first: none for 0, one for an unsigned byte,
    // two for a signed 16-bit number, four beyond that. So 255 takes one, -1 takes two, and 40000,
    // past 32767, takes four.
    const std::pair<int, Bytes> cases[] = {{0, {0}},
                                           {255, {1, 255}},
                                           {256, {2, 0, 1}},
                                           {-1, {2, 255, 255}},
                                           {32767, {2, 255, 127}},
                                           {40000, {4, 0x40, 0x9c, 0, 0}}};
    for (const auto& [number, bytes] : cases) {
        document::BinaryOutput out;
        out.PackedNumber(number);
        EXPECT_EQ(out.bytes, bytes);
        EXPECT_EQ(document::BinaryInput(bytes).PackedNumber(), number);
    }
    // The reader takes a first byte of 9, which is none of the lengths above, as four bytes too.
    EXPECT_EQ(document::BinaryInput(Bytes{9, 1, 0, 0, 1}).PackedNumber(), 0x01000001);
}

// clang-format off
TEST_F(SerializerTest, LaysOutAnObjectByteForByte) {
    // Code 2 opens an object: name index, type index, count of properties. Code 6 is a simple
    // value: name index, type index, a 1 for a value that is present, then the payload. Indexes
    // are packed, so 0 is one byte and 3 is 1, 3. Type index 1 is the empty entry, used where the
    // property already settles the type.
    EXPECT_EQ(Serializer::Serialize(Sign{"hi", {1, 0, -2}}),
              Document({"Root", "Label", "Position", "x", "y", "z"}, {Qualified("game.sample.Sign"), ""}, {
                  2, 0, 0,  1, 2,
                  6, 1, 1, 1, 1,  1, 2, 'h', 'i',
                  2, 1, 2, 1, 1,  1, 3,
                  6, 1, 3, 1, 1,  1, 0, 0, 0x80, 0x3f,
                  6, 1, 4, 1, 1,  1, 0, 0, 0, 0,
                  6, 1, 5, 1, 1,  1, 0, 0, 0, 0xc0}));
}

TEST_F(SerializerTest, LaysOutSharedObjectsAndCyclesAndRestoresThem) {
    const auto root = std::make_shared<Node>();
    const auto leaf = std::make_shared<Leaf>();
    root->left = std::make_shared<Node>();  // Met once: it uses up the id 2.
    root->left->left = root->right = leaf;
    leaf->weight = 5;
    leaf->right = root;

    // Code 8 is an object with an id, 9 a reference to an id, 5 a null. Ids follow the order of
    // meeting: root 1, left node 2, leaf 3. The left node is not met again, so it has the plain
    // code 2 and its id is left out.
    EXPECT_EQ(Serializer::Serialize(root),
              Document({"Root", "L", "W", "R"}, {Qualified("game.sample.Node"), "", Qualified("game.sample.Leaf")}, {
                  8, 0, 0,  1, 1,  1, 2,
                      2, 1, 1, 1, 1,  1, 2,
                          8, 1, 1, 1, 2,  1, 3,  1, 3,
                              6, 1, 2, 1, 1,  1, 5, 0, 0, 0,
                              5, 1, 1, 1, 1,
                              9, 1, 3, 1, 1,  1, 1,
                          5, 1, 3, 1, 1,
                      9, 1, 3, 1, 1,  1, 3}));

    for (const DocumentForm form : kForms) {
        const auto copy = Serializer::Deserialize<Node>(*Serializer::Serialize(root, form), form);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->left->left, copy->right);
        EXPECT_EQ(copy->right->right, copy);
        EXPECT_EQ(dynamic_cast<Leaf&>(*copy->right).weight, 5);
        EXPECT_EQ(dynamic_cast<Leaf&>(*copy->right).setterCalls, 1);
        // Breaks the cycle in the copy, or its nodes would never be freed; the original's is
        // broken after the loop.
        copy->right->right.reset();
    }
    leaf->right.reset();
}

TEST_F(SerializerTest, LaysOutContainersInBothForms) {
    Level level{.name = std::nullopt, .blob = {}, .marks = {{0}, {0}}, .parameters = {{true, Array<bool>{false}}}};
    level.grid.assign({8, 9});
    level.grid.dimensions = {{1, 0}, {2, 4}};

    // Code 1 is a list, 4 an array of several dimensions, 3 a dictionary and 7 a plain array; the
    // types of their elements follow their own type. The level has id 1 and the list 2, so the
    // first mark is 3, and the second, equal and by value, becomes a reference to it. The grid
    // gives each dimension's length and lower bound, then each item after its indexes, here 0,4
    // and 0,5.
    EXPECT_EQ(Serializer::Serialize(level),
              Document({"Root", "Name", "Blob", "Marks", "Capacity", "", "x", "Grid", "Parameters"},
                       {Qualified("game.sample.Level"), "", Qualified("game.sample.Mark"), Qualified("int"),
                        Qualified("Any"), Qualified("bool"), Qualified("bool[]")}, {
                  2, 0, 0,  1, 5,
                  5, 1, 1, 1, 1,
                  6, 1, 2, 1, 1,  1, 0,
                  1, 1, 3, 1, 1,  1, 2,  1, 1,  6, 1, 4, 1, 1, 1, 2, 0, 0, 0,  1, 2,
                      8, 1, 5, 1, 1,  1, 3,  1, 1,  6, 1, 6, 1, 1, 1, 0, 0, 0, 0,
                      9, 1, 5, 1, 1,  1, 3,
                  4, 1, 7, 1, 1,  1, 3,  1, 2, 1, 1, 0, 1, 2, 1, 4,  1, 2,
                      1, 2, 0, 1, 4,  6, 1, 5, 1, 1, 1, 8, 0, 0, 0,
                      1, 2, 0, 1, 5,  6, 1, 5, 1, 1, 1, 9, 0, 0, 0,
                  3, 1, 8, 1, 1,  1, 4, 1, 4,  0,  1, 1,
                      6, 1, 5, 1, 5,  1, 1,
                      7, 1, 5, 1, 6,  1, 5,  0,  1, 1,  6, 1, 5, 1, 1, 1, 0}));

    // Each @ is replaced by the suffix of a qualified name. A type is written just where its place
    // does not settle it: at the root and inside the dictionary of Any.
    EXPECT_EQ(AsText(*Serializer::SerializeXML(level)), Replace(R"(<Complex name="Root" type="game.sample.Level@">
  <Properties>
    <Null name="Name" />
    <Simple name="Blob" value="" />
    <Collection name="Marks">
      <Properties>
        <Simple name="Capacity" value="2" />
      </Properties>
      <Items>
        <Complex id="3">
          <Properties>
            <Simple name="x" value="0" />
          </Properties>
        </Complex>
        <Reference id="3" />
      </Items>
    </Collection>
    <MultiArray name="Grid">
      <Dimensions>
        <Dimension length="1" />
        <Dimension length="2" lowerBound="4" />
      </Dimensions>
      <Items>
        <Item indexes="0,4">
          <Simple value="8" />
        </Item>
        <Item indexes="0,5">
          <Simple value="9" />
        </Item>
      </Items>
    </MultiArray>
    <Dictionary name="Parameters">
      <Items>
        <Item>
          <Simple type="bool@" value="True" />
          <SingleArray type="bool[]@">
            <Items>
              <Simple value="False" />
            </Items>
          </SingleArray>
        </Item>
      </Items>
    </Dictionary>
  </Properties>
</Complex>)", "@", Qualified("")));

    // Absent values leave the constructor's, and a list replaces the constructor's.
    const auto copy = ObjectSerializer::CloneGraph(level);
    EXPECT_EQ(copy->name, "unnamed");
    // The blob was written as an empty value, and reading that counts as absent, so the 7 stays.
    EXPECT_EQ(copy->blob, Bytes{7});
    EXPECT_EQ(copy->marks.size(), 2u);
}
// clang-format on

TEST_F(SerializerTest, WritesEverySimpleType) {
    for (auto [value, elements, text] : SimpleValues()) {
        const std::string type = Qualified(value.GetType()->name);
        elements.insert(elements.begin(), {6, 0, 0, 1});
        EXPECT_EQ(Serializer::Serialize(value), Document({"Root"}, {type}, elements)) << type;
        EXPECT_EQ(AsText(*Serializer::SerializeXML(value)),
                  fmt::format(R"(<Simple name="Root" type="{}" value="{}" />)", type, text));
    }
}

TEST_F(SerializerTest, ALevelComesBackWithItsOrderTypesAndSharing) {
    const Level level = SampleLevel();
    for (const DocumentForm form : kForms) {
        const auto copy = Serializer::Deserialize<Level>(*Serializer::Serialize(level, form), form);
        // The log is looked at only when the check fails; after a good read it may be empty, and
        // back() would then be invalid.
        ASSERT_TRUE(copy) << log.back().text;
        EXPECT_TRUE(copy->parameters.Keys() == level.parameters.Keys());
        for (const auto& [key, value] : level.parameters) {
            // Splines are left out here, since the copy is another object; the sharing and the
            // bytes written again are compared below.
            EXPECT_TRUE(value.AsShared<BezierSplineSerializable>() || copy->parameters.At(key) == value)
                << key.ToText();
        }
        const auto spline = copy->parameters.At("spline").AsShared<BezierSplineSerializable>();
        EXPECT_EQ(spline, copy->parameters.At("again").AsShared<BezierSplineSerializable>());
        EXPECT_EQ(spline->easeType.at(0), spline->easeType.at(1));
        EXPECT_EQ(Serializer::Serialize(copy), Serializer::Serialize(level));
    }
}

TEST_F(SerializerTest, PropertiesThatTheClassLacksAreDroppedWhenTheyCanBeRead) {
    const auto withOldProperty = [](uint8_t typeIndex) {
        return Document({"Root", "Old"}, {Qualified("game.sample.Sign"), "", Qualified("bool")},
                        {2, 0, 0, 1, 1, 6, 1, 1, 1, typeIndex, 1, 1});
    };
    // Index 2 names bool, so the reader can pass over the value. Index 1 is the empty entry, which
    // leaves the type to the property; Sign has no such property, so the value cannot be read and
    // the document is refused.
    EXPECT_EQ(Serializer::Deserialize<Sign>(withOldProperty(2))->label, "new");
    ExpectRefused<Sign>(withOldProperty(1), "the type of 'Old' cannot be known");

    // In XML an unknown property is dropped even if its type is unknown too. The object with id 4
    // stands in the dictionary and is referred to from the list, whose stray item is dropped, so
    // one mark remains. "tAIL" is read as Tail despite its case.
    const std::string xml =
        fmt::format(R"(<Complex type="{}"><!-- note --><Properties>
        <Simple name="Old" type="gone" value="?" /><Stray name="Name" />
        <Dictionary name="Parameters"><Items><Item>
            <Simple type="{}" value="tAIL" /><Complex id="4" type="{}" /></Item>
        </Items></Dictionary>
        <Collection name="Marks"><Items><Stray /><ComplexReference id="4" /></Items></Collection>
        </Properties></Complex>)",
                    Qualified("game.sample.Level"), Qualified("game.sample.Lamp"), Qualified("game.sample.Mark"));
    const auto level = Serializer::DeserializeXML<Level>(AsBytes(xml));
    ASSERT_TRUE(level) << log.back().text;
    EXPECT_TRUE(level->parameters.contains(Lamp::Tail));
    EXPECT_EQ(level->marks.size(), 1u);
    ExpectRefused<Level>(AsBytes(Replace(xml, "tAIL", "Fog")), "'Fog'", DocumentForm::Xml);
}

TEST_F(SerializerTest, NothingInGivesNothingOut) {
    const std::shared_ptr<Sign> none;
    log.clear();
    EXPECT_FALSE(ObjectSerializer::SerializeToString(none));
    EXPECT_FALSE(ObjectSerializer::DeserializeGraph<Sign>(""));
    EXPECT_TRUE(log.empty());

    // Unlike the two calls above, these three each log a line.
    EXPECT_FALSE(Serializer::Serialize(none));
    EXPECT_FALSE(Serializer::Serialize(Secret()));
    EXPECT_FALSE(ObjectSerializer::DeserializeGraph<Sign>("not Base64!"));
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(ObjectSerializer::DeserializeGraph<Sign>(*ObjectSerializer::SerializeToString(Sign{"hi"}))->label, "hi");
}

TEST_F(SerializerTest, RefusesMalformedDocuments) {
    // Name 0 is "L", so the root and its properties share it; type 1, the empty entry, leaves the
    // type to the property.
    const auto root = [](std::string_view type, const Bytes& elements) {
        return Document({"L"}, {Qualified(type), ""}, elements);
    };
    ExpectRefused<Level>(*Serializer::Serialize(Sign()), "holds Sign in the place of Level");
    ExpectRefused<Any>(root("game.sample.Gone", {2, 0, 0, 0}), "there is no type");
    ExpectRefused<Secret>(root("game.sample.Secret", {2, 0, 0, 0}), "may not create");
    ExpectRefused<Node>(root("game.sample.Node", {14, 0, 0, 0}), "unknown code");
    ExpectRefused<Node>(root("game.sample.Node", {2, 1, 9, 0, 0}), "index 9");
    ExpectRefused<Node>(root("game.sample.Node", {2, 0, 0, 1, 1, 9, 0, 1, 1, 1, 7}), "reference 7");
    // The document ends right after the count, so the count itself has to be refused rather than
    // the items.
    ExpectRefused<Array<int>>(root("int[]", {7, 0, 0, 0, 0, 4, 255, 255, 255, 127}), "counts 2147483647");

    Bytes bottomless = {2, 0, 0, 1, 1};
    // Each turn opens one more Node as the L of the one before, with a count of one property that
    // the next turn fills.
    for (int i = 0; i < 100'000; ++i) bottomless.insert(bottomless.end(), {2, 0, 1, 1, 1, 1});
    ExpectRefused<Node>(root("game.sample.Node", bottomless), "nested");
}

TEST_F(SerializerTest, RefusesReferencesThatStandForHugeGraphs) {
    // Each item holds the one before it: lists by value and twice over, nodes by pointer.
    const auto chain = [](const Type& itemType, int length) {
        Element list{.kind = ElementKind::Collection, .type = &TypeOf<std::vector<Any>>(), .carriesType = true};
        for (int id = 1; id <= length; ++id) {
            Element item{.kind = document::KindOf(itemType), .id = id, .type = &itemType, .carriesType = true};
            // The first item has none before it, so this reference is used from id 2 on.
            const Element before{.kind = ElementKind::Reference, .id = id - 1, .name = "L"};
            if (id > 1) (itemType.element ? item.items : item.properties).assign(2, before);
            list.items.push_back(item);
        }
        return document::WriteBinary(list);
    };
    // Nodes are shared by pointer, so only the depth matters: 500 pass, 5000 do not. Lists are
    // copied by value, and each holds the one before it twice, so the 60th would hold 2^59 copies
    // of the first.
    EXPECT_TRUE(Serializer::Deserialize<std::vector<Any>>(chain(TypeOf<Node>(), 500)));
    ExpectRefused<std::vector<Any>>(chain(TypeOf<Node>(), 5000), "chain");
    ExpectRefused<std::vector<Any>>(chain(TypeOf<std::vector<Any>>(), 60), "too many copies");
}

TEST_F(SerializerTest, DamagedDocumentsGiveAGraphOrOneLineInTheLog) {
    for (const DocumentForm form : kForms) {
        const Bytes whole = *Serializer::Serialize(SampleLevel(), form);
        const size_t stride = form == DocumentForm::Binary ? 3 : 29;
        // Each cut tried has to fail, the empty document included, which logs a line here although
        // empty text given to DeserializeGraph does not.
        for (size_t size = 0; size < whole.size(); size += stride) {
            ExpectRefused<Level>(Bytes(whole.begin(), whole.begin() + size), "Cannot read", form);
        }

        // A fixed seed gives the same damage on each run, so a failing round can be repeated.
        RandomStream random(4);
        int read = 0;
        for (int round = 0; round < 1000; ++round) {
            Bytes damaged = whole;
            // Mostly past the binary form's tables, where any change just names an unknown type.
            const int from = round % 4 == 0 ? 0 : Count(whole) * 3 / 4;
            for (int edits = random.Range(1, 4); edits > 0; --edits) {
                const int position = random.Range(from, Count(whole));
                // Half of the edits copy a byte from the same region, which is more likely to look
                // like valid content than a random one.
                damaged[position] =
                    random.Chance(0.5f) ? random.Range(0, 256) : whole[random.Range(from, Count(whole))];
            }
            log.clear();
            const bool wasRead = Serializer::Deserialize<Level>(damaged, form) != nullptr;
            ASSERT_EQ(log.size(), wasRead ? 0u : 1u) << "round " << round;
            read += wasRead;
        }
        // Both outcomes have to occur, or the rounds would have tried only one side of the check
        // above.
        EXPECT_GT(read, 0);
        EXPECT_LT(read, 1000);
    }
}

}  // namespace
}  // namespace game::sample
