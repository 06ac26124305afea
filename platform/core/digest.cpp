#include "platform/core/digest.h"

#include <openssl/evp.h>

#include "platform/core/fault.h"
#include "platform/core/text.h"

namespace platform {

std::string Md5Hex(std::string_view data) {
    std::array<uint8_t, 16> digest;
    if (!EVP_Digest(data.data(), data.size(), digest.data(), nullptr, EVP_md5(), nullptr)) Fail("MD5 is not available");
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string ToBase64(ByteView bytes) {
    // The library ends the text with a zero, which lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), bytes.data(), Count(bytes));
    return text;
}

std::optional<Bytes> TryFromBase64(std::string_view text) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string digits(text);
    std::erase_if(digits, [](char c) { return Contains(kWhiteSpace, c); });

    // The library takes padding anywhere and decodes it as zeros, so the shape is checked here.
    const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
    if (digits.size() % 4 != 0 || digits.find_first_not_of(kAlphabet) < digits.size() - padding) return std::nullopt;

    Bytes bytes(digits.size() / 4 * 3);
    if (!digits.empty() && EVP_DecodeBlock(bytes.data(), AsBytes(digits).data(), Count(digits)) < 0)
        return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace platform
