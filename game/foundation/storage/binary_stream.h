#pragma once

#include "platform/core/simple_values.h"
#include "platform/engine.h"

namespace game::document {

/// Appends the primitive encodings of the binary form.
class BinaryOutput {
public:
    Bytes bytes;

    void Byte(uint8_t value) { bytes.push_back(value); }
    void Raw(ByteView data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    /// A size byte, then 0, 1, 2 or 4 bytes.
    void PackedNumber(int number);
    /// 0 for an empty text; else 1 and the text.
    void PackedText(std::string_view text);
    /// 1 and the payload of the value's type.
    void SimpleValue(const Any& value);

private:
    template <class T>
    void Fixed(const T& value);
    void Text(std::string_view text);
};

/// Takes what `BinaryOutput` writes off the front of untrusted bytes. Running out of them is a fault.
class BinaryInput {
public:
    explicit BinaryInput(ByteView bytes) : rest_(bytes) {}

    uint8_t Byte() { return Raw(1)[0]; }
    int PackedNumber();
    /// A packed number of things still to come, refused when the bytes left could not hold that many.
    int PackedCount();
    std::string PackedText();
    /// Empty for an absent value.
    Any SimpleValue(const Type& type);

private:
    ByteView Raw(size_t size);
    template <class T>
    T Fixed();
    std::string Text();
    char16_t Character();
    Any Payload(const Type& type);

    ByteView rest_;
};

}  // namespace game::document
