/*
 * Fills a registered record from an XML resource by matching element names to the record's
 * members. `ReadResource` loads the text, reduces it to ASCII, parses it and checks the root's
 * name; `ReadRecord` then walks the children, and `ReadField` converts each text by the member's
 * kind. The two call each other for nested classes, so the depth follows the document. Values go
 * straight into the instance the caller passed in.
 */
#include "sdk/facade/serialization.h"

#include "platform/core/text.h"
#include "platform/core/xml.h"
#include "platform/resources/resources.h"

namespace sdk {
namespace {

/// The text as 7-bit bytes: each character outside them, however many bytes it takes, becomes one '?'.
std::string ToAscii(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    // A lead byte (0xC0 and up) writes the '?' and the continuation bytes 0x80 to 0xBF write
    // nothing, so the two bytes C3 A9 give a single '?'.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            ascii += c;
        else if (byte >= 0xC0)
            ascii += '?';
    }
    return ascii;
}

// Every numeric kind is parsed as a double and then cast, so "2.9" read into an integer field
// gives 2.
template <class Number>
Number ReadNumber(const Member& member, const std::string& text) {
    const std::optional<double> number = TryParseDouble(Trim(text));
    if (!number) Fail("'{}' is not a number for {}", text, member.name);
    return static_cast<Number>(*number);
}

void ReadRecord(const XmlElement& element, Instance record);

void ReadField(const Member& member, Instance record, const XmlElement& element) {
    // `Set` takes an untyped address, so each case must pass a value of exactly the C++ type that
    // its kind stands for.
    const auto set = [&](auto value) { member.Set(record, &value); };
    const std::string& text = element.text;
    switch (member.type->kind) {
        case Kind::Bool: {
            const std::optional<bool> value = TryParseBool(Trim(text));
            if (!value) Fail("'{}' is not a truth value for {}", text, member.name);
            return set(*value);
        }
        case Kind::Int8: return set(ReadNumber<int8_t>(member, text));
        case Kind::UInt8: return set(ReadNumber<uint8_t>(member, text));
        case Kind::Int16: return set(ReadNumber<int16_t>(member, text));
        case Kind::UInt16: return set(ReadNumber<uint16_t>(member, text));
        case Kind::Int32: return set(ReadNumber<int32_t>(member, text));
        case Kind::UInt32: return set(ReadNumber<uint32_t>(member, text));
        case Kind::Int64: return set(ReadNumber<int64_t>(member, text));
        case Kind::UInt64: return set(ReadNumber<uint64_t>(member, text));
        case Kind::Float: return set(ReadNumber<float>(member, text));
        case Kind::Double: return set(ReadNumber<double>(member, text));
        // Text is stored without the trimming that the other kinds get.
        case Kind::Text: return set(text);
        // The enum's C++ type is not known here, so its registered type creates the storage and
        // converts the number into it.
        case Kind::Enum: {
            int64_t number = 0;
            if (!member.type->TryParseEnum(Trim(text), number)) Fail("'{}' is no {}", text, member.type->shortName);
            const std::shared_ptr<void> value = member.type->CreateShared();
            member.type->fromNumber(value.get(), number);
            return member.Set(record, value.get());
        }
        // A nested record is filled in place, which needs the member's address; without one the
        // case falls through to the fault.
        case Kind::Class:
            if (void* field = member.Address(record)) return ReadRecord(element, {field, member.type});
            [[fallthrough]];
        default: Fail("{} of {} cannot be read from XML", member.name, record.type->shortName);
    }
}

void ReadRecord(const XmlElement& element, Instance record) {
    for (const XmlElement& child : element.children) {
        const Member* member = record.type->FindMember(child.name);
        // A member with neither a setter nor an offset cannot be written and is passed over like
        // an unknown element.
        if (member && (member->set || member->offset >= 0)) ReadField(*member, record, child);
    }
}

}  // namespace

// The result serves in two ways: `DeserializeXML(file)` loads it as the resource path itself,
// while the overload with a file name appends "/" and that name.
std::string Serialization::GetFileDirectory(XMLFile file) {
    if (file == XMLFile::iosquorix) return "Quorix/common/iosquorix";
    Log::Error("file: {} directory is not defined in serialization", static_cast<int>(file));
    return {};
}

bool Serialization::ReadResource(std::string_view path, Instance record) {
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text || Trim(*text).empty()) return false;
    const XmlElement root = XmlElement::Parse(ToAscii(*text));
    // The root is compared before any field is written, and the match is exact, case included.
    if (root.name != record.type->shortName) {
        Fail("Specified cast is not valid: {} holds a {}, not a {}", path, root.name, record.type->shortName);
    }
    ReadRecord(root, record);
    return true;
}

}  // namespace sdk
