/*
 * Turns a tree of document elements into XML and back. Write and WriteItems go down the tree and
 * build one XML node for each element, and XmlReader goes down the XML and fills one element for
 * each node it knows. Both directions share the tables of tags and text forms, so a change to
 * either affects writing and reading alike. While reading, the expected type is handed down from
 * the parent, and a type named in the XML takes its place. Unknown tags are passed over, but a
 * value that does not parse fails.
 */
#include "game/foundation/storage/document_tree.h"
#include "platform/core/digest.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"

namespace game::document {
namespace {

// The deepest case is a dictionary or a multi array: the element, its Items and an Item stand
// above each child.
static_assert(XmlElement::kMaxDepth > 3 * (kMaxDepth + 1), "One level of a document takes up to three of XML.");

/// A kind is written under the first of its names.
constexpr std::pair<ElementKind, std::string_view> kTags[] = {
    {ElementKind::Simple, "Simple"},
    {ElementKind::Null, "Null"},
    {ElementKind::Complex, "Complex"},
    {ElementKind::Collection, "Collection"},
    {ElementKind::Dictionary, "Dictionary"},
    {ElementKind::SingleArray, "SingleArray"},
    {ElementKind::MultiArray, "MultiArray"},
    {ElementKind::Reference, "Reference"},
    {ElementKind::Reference, "ComplexReference"},
};

/// XML cannot hold the character with code 0.
constexpr std::string_view kZeroCharacter = "&#x0;";

/// How one simple type is written as text and read from it.
struct TextForm {
    Kind kind;
    std::string (*write)(const Any&);
    std::optional<Any> (*read)(std::string_view);
};

template <class T>
std::optional<Any> Boxed(const std::optional<T>& value) {
    return value ? std::optional(Any(*value)) : std::nullopt;
}

template <class T>
std::optional<T> TryParseWhole(std::string_view text) {
    // Read at 64 bits and checked against T afterwards, so an overflow is refused and not wrapped:
    // "300" as uint8_t parses to 300, is out of range and gives nothing.
    const std::optional<int64_t> number = TryParseLong(text);
    return number && std::in_range<T>(*number) ? std::optional(static_cast<T>(*number)) : std::nullopt;
}

// The parser is a template argument so that the lambdas capture nothing and convert to the plain
// function pointers of TextForm.
template <class T, std::optional<T> (*kParse)(std::string_view) = TryParseWhole<T>>
constexpr TextForm FormOf(Kind kind) {
    const auto write = [](const Any& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            return ToText(value.As<T>());
        } else {
            return value.As<T>().ToText();
        }
    };
    return {kind, write, [](std::string_view text) { return Boxed(kParse(text)); }};
}

std::string WriteCharacter(const Any& value) {
    return value.As<char16_t>() == 0 ? std::string(kZeroCharacter) : EncodeUtf8(value.As<char16_t>());
}

std::optional<Any> ReadCharacter(std::string_view text) {
    const std::u32string characters = text == kZeroCharacter ? std::u32string(1, 0) : DecodeUtf8(text);
    // A Char is one UTF-16 unit, so empty text, two characters or one above 0xffff, such as
    // U+1F600, is refused.
    if (characters.size() != 1 || characters[0] > 0xffff) return std::nullopt;
    return Any(static_cast<char16_t>(characters[0]));
}

// Enums are not listed because their text depends on the type; WriteValue and ReadValue take them
// first. UInt64 has its own parser, as a number above 9223372036854775807 does not fit the int64_t
// inside TryParseWhole.
constexpr TextForm kTextForms[] = {
    FormOf<bool, TryParseBool>(Kind::Bool),
    FormOf<int8_t>(Kind::Int8),
    FormOf<uint8_t>(Kind::UInt8),
    FormOf<int16_t>(Kind::Int16),
    FormOf<uint16_t>(Kind::UInt16),
    FormOf<int32_t>(Kind::Int32),
    FormOf<uint32_t>(Kind::UInt32),
    FormOf<int64_t>(Kind::Int64),
    FormOf<uint64_t, TryParseUnsignedLong>(Kind::UInt64),
    FormOf<float, TryParseFloat>(Kind::Float),
    FormOf<double, TryParseDouble>(Kind::Double),
    FormOf<Decimal, Decimal::TryParse>(Kind::Decimal),
    FormOf<DateTime, DateTime::TryParse>(Kind::DateTime),
    FormOf<TimeSpan, TimeSpan::TryParse>(Kind::TimeSpan),
    FormOf<Guid, Guid::TryParse>(Kind::Guid),
    {Kind::Char, WriteCharacter, ReadCharacter},
    {Kind::Text, [](const Any& value) { return value.As<std::string>(); },
     [](std::string_view text) { return std::optional(Any(text)); }},
    {Kind::Bytes, [](const Any& value) { return ToBase64(value.As<Bytes>()); },
     [](std::string_view text) { return Boxed(TryFromBase64(text)); }},
    {Kind::TypeName, [](const Any& value) { return TypeName(value.As<const Type*>()); },
     [](std::string_view text) { return std::optional(Any(ResolveType(text))); }},
};

const TextForm& TextFormOf(const Type& type) {
    const TextForm* form = std::ranges::find(kTextForms, type.kind, &TextForm::kind);
    if (form == std::end(kTextForms)) Fail("{} has no text form", type.Describe());
    return *form;
}

std::string WriteValue(const Any& value) {
    const Type& type = *value.GetType();
    return type.kind == Kind::Enum ? type.EnumText(type.toNumber(value.Data())) : TextFormOf(type).write(value);
}

Any ReadValue(const Type& type, std::string_view text) {
    if (type.kind != Kind::Enum) {
        if (std::optional<Any> value = TextFormOf(type).read(text)) return std::move(*value);
    } else if (int64_t number = 0; type.TryParseEnum(text, number, /*ignoreCase=*/true)) {
        Any value = Any::Box(type);
        type.fromNumber(value.Data(), number);
        return value;
    }
    Fail("cannot parse '{:.200}' as {}", text, type.Describe());
}

// Writing

XmlElement Write(const Element& element);

// Leaves out a zero, which NumberOrZero restores when it finds no attribute.
void SetUnlessZero(XmlElement& node, std::string_view attribute, int number) {
    if (number != 0) node.attributes.Set(attribute, ToText(number));
}

void WriteItems(const Element& container, XmlElement& node) {
    if (container.kind == ElementKind::MultiArray) {
        XmlElement& dimensions = node.AddChild("Dimensions");
        for (const ArrayDimension& dimension : container.dimensions) {
            // A dimension whose length and lower bound are both 0 still gets its element, so the
            // number and order of dimensions survive.
            XmlElement& written = dimensions.AddChild("Dimension");
            SetUnlessZero(written, "length", dimension.length);
            SetUnlessZero(written, "lowerBound", dimension.lowerBound);
        }
    }
    XmlElement& items = node.AddChild("Items");
    for (size_t i = 0; i < container.items.size(); ++i) {
        const Element& item = container.items[i];
        XmlElement* parent = &items;
        if (container.kind == ElementKind::Dictionary) {
            // Keys and values alternate in the list. A key, at an even position, opens an Item and
            // the value after it joins that Item: positions 0 and 1 share the first, 2 and 3 the
            // second.
            parent = i % 2 == 0 ? &items.AddChild("Item") : &items.children.back();
        } else if (container.kind == ElementKind::MultiArray) {
            parent = &items.AddChild("Item");
            parent->attributes.Set("indexes", Join(item.indexes, ","));
        }
        parent->children.push_back(Write(item));
    }
}

XmlElement Write(const Element& element) {
    // The match is used without a test, so each kind that is written needs an entry in kTags.
    XmlElement node{std::string(std::ranges::find(kTags, element.kind, [](auto tag) { return tag.first; })->second)};
    if (!element.name.empty()) node.attributes.Set("name", element.name);
    if (element.carriesType) node.attributes.Set("type", TypeName(element.type));
    SetUnlessZero(node, "id", element.id);
    if (element.kind == ElementKind::Simple) node.attributes.Set("value", WriteValue(element.value));

    if (!element.properties.empty()) {
        XmlElement& properties = node.AddChild("Properties");
        for (const Element& property : element.properties) properties.children.push_back(Write(property));
    }
    // The type decides here, not the number of items, so an empty collection still gets an empty
    // Items section.
    if (element.type && element.type->element) WriteItems(element, node);
    return node;
}

// Reading

int ReadNumber(std::string_view text) { return ReadValue(TypeOf<int>(), text).As<int>(); }
int NumberOrZero(const XmlElement& node, std::string_view attribute) {
    return ReadNumber(node.attributes.GetOr(attribute, "0"));
}

/// The children of the section with that name, if there is one.
std::span<const XmlElement> Section(const XmlElement& node, std::string_view name) {
    const XmlElement* section = node.Child(name);
    return section ? section->children : std::span<const XmlElement>();
}

class XmlReader {
public:
    /// Adds the element to `into`, unless its tag is unknown.
    void Read(const XmlElement& node, const Type* expected, int depth, std::vector<Element>& into) {
        const auto* tag = std::ranges::find(kTags, node.name, [](auto entry) { return entry.second; });
        if (tag == std::end(kTags)) return;
        // Added first and then filled in place. The reference stays good because deeper calls
        // append to this element's own lists and not to `into`.
        Element& element = into.emplace_back(Element{.kind = tag->first, .name = node.attributes.GetOr("name")});
        // A null keeps just its name and a reference its name and id; neither gets a type, a value
        // or children.
        if (element.kind == ElementKind::Null) return;
        if (element.kind != ElementKind::Simple) element.id = NumberOrZero(node, "id");
        if (element.kind == ElementKind::Reference) return;

        const Type* carried = Resolve(node.attributes.GetOr("type"));
        SetType(element, carried ? carried : expected);
        if (element.kind == ElementKind::Simple) {
            if (const std::string* text = node.Attribute("value")) element.value = ReadValue(*element.type, *text);
            return;
        }
        // Depth counts document elements, not XML nodes: what is inside Properties, Items or an
        // Item is one deeper than this element.
        CheckDepth(depth);
        ReadProperties(node, element, depth + 1);
        if (element.kind != ElementKind::Complex) ReadItems(node, element, depth + 1);
    }

private:
    const Type* Resolve(const std::string& name) {
        // Find returns a pointer to the stored pointer, so a name that resolved to null is
        // remembered too and not looked up again.
        const Type* const* known = types_.Find(name);
        return known ? *known : types_.Set(name, ResolveType(name));
    }

    void ReadProperties(const XmlElement& node, Element& element, int depth) {
        for (const XmlElement& child : Section(node, "Properties")) {
            const Type* declared = ExpectedOfProperty(*element.type, child.attributes.GetOr("name"));
            if (declared) Read(child, declared, depth, element.properties);
        }
    }

    void ReadItems(const XmlElement& node, Element& element, int depth) {
        for (const XmlElement& child : Section(node, "Dimensions")) {
            if (child.name != "Dimension") continue;
            element.dimensions.push_back({NumberOrZero(child, "length"), NumberOrZero(child, "lowerBound")});
        }
        for (const XmlElement& child : Section(node, "Items")) {
            if (element.kind == ElementKind::Collection || element.kind == ElementKind::SingleArray) {
                Read(child, Expected(element.type->element), depth, element.items);
            } else if (child.name == "Item") {
                ReadEntry(child, element, depth);
            }
        }
    }

    /// An "Item": a key and a value, or one item of a multi array.
    void ReadEntry(const XmlElement& entry, Element& container, int depth) {
        const bool isDictionary = container.kind == ElementKind::Dictionary;
        // The size the list must reach for this entry to be whole. For a dictionary holding 4
        // items it is 6: with 2 missing the child is read as a key, with 1 missing as a value, and
        // with none missing further children are ignored. An unknown tag leaves the count as it
        // is, and the next child takes its place.
        const size_t end = container.items.size() + (isDictionary ? 2 : 1);
        for (const XmlElement& child : entry.children) {
            const size_t missing = end - container.items.size();
            if (missing == 0) break;
            Read(child, Expected(missing == 2 ? container.type->key : container.type->element), depth, container.items);
        }
        // Half a pair would shift the keys and values after it by one, so it cannot be left in the
        // list.
        if (container.items.size() != end) Fail("an item of '{:.100}' is incomplete", container.name);
        if (isDictionary) return;
        for (const std::string& index : Split(entry.attributes.GetOr("indexes"), ',')) {
            container.items.back().indexes.push_back(ReadNumber(index));
        }
    }

    OrderedMap<std::string, const Type*> types_;
};

}  // namespace

Bytes WriteXml(const Element& root) { return ToBytes(Write(root).Dump()); }

Element ReadXml(ByteView document) {
    std::vector<Element> root;
    XmlReader().Read(XmlElement::Parse(AsText(document)), nullptr, 0, root);
    // Nothing was added when the root's tag is unknown, and an empty element stands for that.
    return root.empty() ? Element() : std::move(root.front());
}

}  // namespace game::document
