/*
 * Converts an element tree to the binary form and back. A document is a table of names, a table of
 * types and then the root element, whose descendants refer to both tables by index. BinaryWriter
 * and BinaryReader mirror each other field by field, so a change to the order in one needs the
 * same change in the other. The reader works out types that the document leaves out from the
 * owner's property or the container's item type, and it limits names, property counts and depth as
 * it goes.
 */
#include "game/foundation/storage/binary_stream.h"
#include "game/foundation/storage/document_tree.h"

namespace game::document {
namespace {

// Ties the byte that opens an element to the element's kind and to whether an id follows.
struct Code {
    uint8_t number;
    ElementKind kind;
    bool hasId;
};

// The writer searches by kind and id, the reader by number. Null and Simple have no row with an id
// and Reference has none without one, so a tree to be written must keep to these pairs.
constexpr Code kCodes[] = {
    {1, ElementKind::Collection, false},  {2, ElementKind::Complex, false},    {3, ElementKind::Dictionary, false},
    {4, ElementKind::MultiArray, false},  {5, ElementKind::Null, false},       {6, ElementKind::Simple, false},
    {7, ElementKind::SingleArray, false}, {8, ElementKind::Complex, true},     {9, ElementKind::Reference, true},
    {10, ElementKind::Collection, true},  {11, ElementKind::Dictionary, true}, {12, ElementKind::SingleArray, true},
    {13, ElementKind::MultiArray, true},
};

constexpr int kMaxProperties = 32767;

// Called by both writer and reader, so a document that was written does not fail this check when
// it is read.
void CheckPropertyCount(int count) {
    if (count > kMaxProperties) Fail("an object has {} properties", count);
}

// Tells which containers store properties before their items; the two array kinds store their
// bounds in that place.
bool HasProperties(ElementKind kind) { return kind != ElementKind::SingleArray && kind != ElementKind::MultiArray; }

class BinaryWriter {
public:
    Bytes WriteAll(const Element& root) {
        // The elements go to out_ first, because the tables are complete only after the whole tree
        // has been visited, yet they must stand ahead of it in the document.
        Write(root);
        BinaryOutput document;
        document.PackedNumber(Count(names_));
        for (const auto& [name, index] : names_) document.PackedText(name);
        document.PackedNumber(Count(types_));
        for (const auto& [type, index] : types_) document.PackedText(TypeName(type));
        document.Raw(out_.bytes);
        return std::move(document.bytes);
    }

private:
    void Write(const Element& element) {
        const bool hasId = element.id > 0;
        const auto isCode = [&](const Code& code) { return code.kind == element.kind && code.hasId == hasId; };
        out_.Byte(std::ranges::find_if(kCodes, isCode)->number);
        WriteIndex(names_, element.name);
        // A null type takes a place in the table like any other entry. It is written when the
        // reader can work out the type from the surroundings.
        WriteIndex(types_, element.carriesType ? element.type : nullptr);
        // The code byte has already told the reader whether to expect this number.
        if (hasId) out_.PackedNumber(element.id);

        if (element.kind == ElementKind::Simple) {
            out_.SimpleValue(element.value);
        } else if (element.kind == ElementKind::Complex) {
            WriteProperties(element);
        } else if (element.type) {
            WriteContainer(element);
        }
    }

    void WriteProperties(const Element& element) {
        CheckPropertyCount(Count(element.properties));
        out_.PackedNumber(Count(element.properties));
        for (const Element& property : element.properties) Write(property);
    }

    void WriteContainer(const Element& element) {
        const bool isDictionary = element.kind == ElementKind::Dictionary;
        // The key and item types are stored even when the container's own type is left out, and
        // the key type comes first.
        if (isDictionary) WriteIndex(types_, Expected(element.type->key));
        WriteIndex(types_, Expected(element.type->element));

        if (HasProperties(element.kind)) {
            WriteProperties(element);
        } else if (element.kind == ElementKind::SingleArray) {
            out_.PackedNumber(0);  // The lower bound.
        } else {
            out_.PackedNumber(Count(element.dimensions));
            for (const ArrayDimension& dimension : element.dimensions) {
                out_.PackedNumber(dimension.length);
                out_.PackedNumber(dimension.lowerBound);
            }
        }

        // A dictionary's items lie flat as key, value, key, value, so six items are counted as
        // three entries.
        out_.PackedNumber(Count(element.items) / (isDictionary ? 2 : 1));
        for (const Element& item : element.items) {
            if (element.kind == ElementKind::MultiArray) {
                // The position in the array stands before the item, one index for each dimension.
                out_.PackedNumber(Count(item.indexes));
                for (const int index : item.indexes) out_.PackedNumber(index);
            }
            Write(item);
        }
    }

    template <class Table>
    void WriteIndex(Table& table, typename Table::KeyView entry) {
        // A new entry gets the current size of the table as its index, and a known one keeps its
        // own. The names a, b, a are written as 0, 1, 0, and the table holds a and b.
        table.TryAdd(entry, Count(table));
        out_.PackedNumber(table.At(entry));
    }

    // Holds the encoded elements alone; WriteAll puts the tables in front of them.
    BinaryOutput out_;
    OrderedMap<std::string, int> names_;
    OrderedMap<const Type*, int> types_;
};

class BinaryReader {
public:
    explicit BinaryReader(ByteView document) : in_(document) {}

    Element ReadAll() {
        // Both tables have to be filled before the first element, which already looks up its name
        // and type in them.
        for (int left = in_.PackedCount(); left > 0; --left) names_.push_back(ReadName());
        for (int left = in_.PackedCount(); left > 0; --left) types_.push_back(ResolveType(in_.PackedText()));
        // The root has no owner and no expected item type, so its type can come only from the
        // document itself.
        return Read(nullptr, nullptr, 0);
    }

private:
    /// Each element gets a copy of its name, so a long one would multiply the document's size.
    static constexpr size_t kMaxNameLength = 256;

    std::string ReadName() {
        std::string name = in_.PackedText();
        if (name.size() > kMaxNameLength) Fail("a name is {} bytes long", name.size());
        return name;
    }

    const Type* ReadType() { return At(types_, in_.PackedNumber()); }

    /// Reads a property of `owner`, or else an item that is expected to be an `itemType`.
    Element Read(const Type* owner, const Type* itemType, int depth) {
        const Code* code = std::ranges::find(kCodes, in_.Byte(), &Code::number);
        if (code == std::end(kCodes)) Fail("an element has an unknown code");
        Element element{.kind = code->kind, .name = At(names_, in_.PackedNumber())};
        const Type* carried = ReadType();
        if (code->hasId) element.id = in_.PackedNumber();
        // These two kinds end after the header. They leave before SetType, since a null or a
        // reference needs no type.
        if (element.kind == ElementKind::Null || element.kind == ElementKind::Reference) return element;

        // The type in the document wins, then the one declared for the owner's property, then the
        // container's item type.
        SetType(element, carried ? carried : owner ? ExpectedOfProperty(*owner, element.name) : itemType);
        if (element.kind == ElementKind::Simple) {
            element.value = in_.SimpleValue(*element.type);
            return element;
        }
        // Checked before going deeper, so the recursion is bounded by the limit and not by the
        // document.
        CheckDepth(depth);
        element.kind == ElementKind::Complex ? ReadProperties(element, depth + 1) : ReadContainer(element, depth + 1);
        return element;
    }

    void ReadProperties(Element& element, int depth) {
        const int count = in_.PackedCount();
        CheckPropertyCount(count);
        // Passing the element's type as owner lets each property find its declared type by name.
        for (int i = 0; i < count; ++i) element.properties.push_back(Read(element.type, nullptr, depth));
    }

    void ReadContainer(Element& element, int depth) {
        const bool isDictionary = element.kind == ElementKind::Dictionary;
        const Type* keyType = isDictionary ? ReadType() : nullptr;
        const Type* itemType = ReadType();

        if (HasProperties(element.kind)) {
            ReadProperties(element, depth);
        } else if (element.kind == ElementKind::SingleArray) {
            in_.PackedNumber();  // The lower bound: arrays here always count from 0.
        } else {
            for (int left = in_.PackedCount(); left > 0; --left) {
                // Braced initialisers are evaluated from left to right, so the length is taken
                // before the lower bound, as they were written.
                element.dimensions.push_back({.length = in_.PackedNumber(), .lowerBound = in_.PackedNumber()});
            }
        }

        for (int left = in_.PackedCount(); left > 0; --left) {
            // Other kinds have no indexes in the document. The condition keeps PackedCount from
            // taking a byte that belongs to the item.
            std::vector<int> indexes(element.kind == ElementKind::MultiArray ? in_.PackedCount() : 0);
            for (int& index : indexes) index = in_.PackedNumber();
            // The key goes in ahead of its value, which gives back the flat order that the writer
            // halves when it counts.
            if (isDictionary) element.items.push_back(Read(nullptr, keyType, depth));
            element.items.push_back(Read(nullptr, itemType, depth));
            // The indexes are attached last because Read returns a fresh element without them.
            element.items.back().indexes = std::move(indexes);
        }
    }

    BinaryInput in_;
    // A name's position is the index by which elements refer to it, so even an empty name must
    // keep its place.
    std::vector<std::string> names_;
    std::vector<const Type*> types_;
};

}  // namespace

Bytes WriteBinary(const Element& root) { return BinaryWriter().WriteAll(root); }
Element ReadBinary(ByteView document) { return BinaryReader(document).ReadAll(); }

}  // namespace game::document
