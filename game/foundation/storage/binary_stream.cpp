/*
 * Encodes and decodes the primitives from which binary documents are built: packed numbers, texts
 * and typed values. BinaryOutput appends to a growing buffer, and BinaryInput takes the same
 * encodings off the front of a view, so each pair of methods must agree byte for byte. All reading
 * ends in Raw, which checks the remaining length. A value's payload does not name its type, so the
 * reader has to be told it.
 */
#include "game/foundation/storage/binary_stream.h"

#include "game/foundation/storage/document_tree.h"
#include "platform/core/text.h"

namespace game::document {
namespace {

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in memory.");

// A decimal's fourth word.
constexpr int kScaleShift = 16;
constexpr uint32_t kSignBit = 1u << 31;

// A text's length is written seven bits at a time, low ones first.
constexpr uint8_t kMoreFollows = 0x80;
constexpr int kBitsPerGroup = 7;

/// The bytes of a type whose payload is its image in memory; 0 for the others.
size_t PlainSize(Kind kind) {
    switch (kind) {
        case Kind::Int8:
        case Kind::UInt8: return 1;
        case Kind::Int16:
        case Kind::UInt16: return 2;
        case Kind::Int32:
        case Kind::UInt32:
        case Kind::Float: return 4;
        case Kind::Int64:
        case Kind::UInt64:
        case Kind::Double:
        case Kind::DateTime:
        case Kind::TimeSpan: return 8;
        // These kinds have encodings of their own in SimpleValue and Payload.
        default: return 0;
    }
}

/// Between the order of the text form and the stored one, in which the first three groups are little-endian.
Guid SwapByteOrder(Guid guid) {
    uint8_t* bytes = guid.bytes.data();
    // Bytes 00 11 22 33, 44 55, 66 77 become 33 22 11 00, 55 44, 77 66, and the last eight stay.
    // Swapping twice gives the first order again, so one function serves both directions.
    std::reverse(bytes, bytes + 4);
    std::reverse(bytes + 4, bytes + 6);
    std::reverse(bytes + 6, bytes + 8);
    return guid;
}

}  // namespace

template <class T>
void BinaryOutput::Fixed(const T& value) {
    Raw({reinterpret_cast<const uint8_t*>(&value), sizeof(T)});
}

void BinaryOutput::PackedNumber(int number) {
    // One byte is unsigned and two are signed: 200 takes one byte, -5 takes two and 40000 takes
    // four.
    const uint8_t size = number == 0 ? 0 : std::in_range<uint8_t>(number) ? 1 : std::in_range<int16_t>(number) ? 2 : 4;
    Byte(size);
    // On a little-endian machine the low bytes come first, so the first size bytes are the whole
    // value.
    Raw({reinterpret_cast<const uint8_t*>(&number), size});
}

void BinaryOutput::PackedText(std::string_view text) {
    Byte(!text.empty());
    if (!text.empty()) Text(text);
}

void BinaryOutput::Text(std::string_view text) {
    size_t length = text.size();
    // The cast keeps the low seven bits and the flag. A length of 300 is written as 0xAC, then
    // 0x02.
    for (; length >= kMoreFollows; length >>= kBitsPerGroup) Byte(static_cast<uint8_t>(length | kMoreFollows));
    Byte(static_cast<uint8_t>(length));
    Raw(AsBytes(text));
}

void BinaryOutput::SimpleValue(const Any& value) {
    const Type& type = *value.GetType();
    // Marks the value as present. The reader takes a 0 here as an absent value, with no payload
    // after it.
    Byte(1);
    switch (type.kind) {
        case Kind::Bool: return Byte(value.As<bool>());
        // No length is stored, since the first UTF-8 byte tells the reader how many follow.
        case Kind::Char: return Raw(AsBytes(EncodeUtf8(value.As<char16_t>())));
        case Kind::Text: return Text(value.As<std::string>());
        case Kind::TypeName: return Text(TypeName(value.As<const Type*>()));
        case Kind::Guid: return Fixed(SwapByteOrder(value.As<Guid>()));
        // An enum takes four bytes whatever the size of its own type.
        case Kind::Enum: return Fixed(static_cast<int32_t>(type.toNumber(value.Data())));
        case Kind::Bytes: PackedNumber(Count(value.As<Bytes>())); return Raw(value.As<Bytes>());
        case Kind::Decimal: {
            const Decimal& decimal = value.As<Decimal>();
            Fixed(decimal.words);
            // A negative decimal with two digits after its point gets the flags 0x80020000.
            return Fixed<uint32_t>(decimal.scale << kScaleShift | (decimal.negative ? kSignBit : 0));
        }
        default: return Raw({static_cast<const uint8_t*>(value.Data()), PlainSize(type.kind)});
    }
}

ByteView BinaryInput::Raw(size_t size) {
    // Compared before anything is taken, so a failed read leaves rest_ as it was.
    if (size > rest_.size()) Fail("it ends too early");
    const ByteView taken = rest_.first(size);
    rest_ = rest_.subspan(size);
    return taken;
}

template <class T>
T BinaryInput::Fixed() {
    T value;
    std::memcpy(&value, Raw(sizeof(T)).data(), sizeof(T));
    return value;
}

int BinaryInput::PackedNumber() {
    switch (Byte()) {
        case 0: return 0;
        // Read as unsigned, to match the writer: the byte 200 is 200 and not -56.
        case 1: return Byte();
        case 2: return Fixed<int16_t>();
        default: return Fixed<int32_t>();
    }
}

int BinaryInput::PackedCount() {
    const int count = PackedNumber();
    // Each counted thing takes at least one byte, so a larger count cannot be true. Refusing it
    // here keeps callers from allocating for it.
    if (count < 0 || count > std::ssize(rest_)) Fail("it counts {} things with {} bytes left", count, rest_.size());
    return count;
}

std::string BinaryInput::PackedText() { return Byte() != 0 ? Text() : std::string(); }

std::string BinaryInput::Text() {
    size_t length = 0;
    // The shift takes the values 0, 7, 14, 21 and 28, so a length has at most five groups; a fifth
    // that still announces another is a fault.
    for (int shift = 0; shift < 32; shift += kBitsPerGroup) {
        const uint8_t group = Byte();
        length |= static_cast<size_t>(group & ~kMoreFollows) << shift;
        if (group < kMoreFollows) return std::string(AsText(Raw(length)));
    }
    Fail("the length of a text is malformed");
}

char16_t BinaryInput::Character() {
    const uint8_t lead = rest_.empty() ? 0 : rest_[0];
    // The lead byte gives the length: below 0xc0 one byte, below 0xe0 two, otherwise three, which
    // is enough for any single char16_t. With nothing left, the lead of 0 makes Raw ask for one
    // byte and fail.
    const std::u32string characters = DecodeUtf8(AsText(Raw(lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : 3)));
    if (characters.size() != 1) Fail("a character is malformed");
    return static_cast<char16_t>(characters[0]);
}

Any BinaryInput::SimpleValue(const Type& type) {
    if (Byte() == 0) return {};
    Any value = Payload(type);
    // A date's payload is copied as raw memory, so its range has to be checked afterwards.
    if (value.Is<DateTime>() && !value.As<DateTime>().IsValid()) Fail("a date is outside the calendar");
    return value;
}

Any BinaryInput::Payload(const Type& type) {
    switch (type.kind) {
        case Kind::Bool: return Byte() != 0;
        case Kind::Char: return Character();
        case Kind::Text: return Text();
        case Kind::TypeName: return ResolveType(Text());
        case Kind::Guid: return SwapByteOrder(Fixed<Guid>());
        case Kind::Bytes: {
            const ByteView bytes = Raw(PackedCount());
            // A count of zero gives an absent value, not an empty array.
            return bytes.empty() ? Any() : Any(Bytes(bytes.begin(), bytes.end()));
        }
        case Kind::Decimal: {
            const auto words = Fixed<std::array<uint32_t, 3>>();
            const auto flags = Fixed<uint32_t>();
            // The cast keeps eight bits and so drops the sign, which shares this word.
            const auto scale = static_cast<uint8_t>(flags >> kScaleShift);
            if (scale > Decimal::kMaxScale) Fail("a decimal has {} digits after its point", scale);
            return Decimal{words, scale, (flags & kSignBit) != 0};
        }
        default: break;
    }
    // Makes a value of the right type, whose memory is then filled in place.
    Any value = Any::Box(type);
    if (type.kind == Kind::Enum) {
        type.fromNumber(value.Data(), Fixed<int32_t>());
    } else {
        std::ranges::copy(Raw(PlainSize(type.kind)), static_cast<uint8_t*>(value.Data()));
    }
    return value;
}

}  // namespace game::document
