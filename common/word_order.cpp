#include "common/word_order.h"

#include <algorithm>

namespace common {
namespace {

bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

/// The weight of a byte before case is looked at: punctuation, then digits, then letters, then the rest.
int PrimaryWeight(unsigned char c) {
    constexpr int kDigits = 0x100, kLetters = 0x200, kBeyondAscii = 0x300;
    if (IsDigit(c)) return kDigits + (c - '0');
    if (IsLower(c)) return kLetters + (c - 'a');
    if (IsUpper(c)) return kLetters + (c - 'A');
    if (c >= 0x80) return kBeyondAscii + c;
    return c;
}

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

int CompareWords(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int difference = PrimaryWeight(a[i]) - PrimaryWeight(b[i]);
        if (difference != 0) return Sign(difference);
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // The same letters: the first place where only the case differs decides, lower case first.
    for (size_t i = 0; i < common; ++i) {
        const unsigned char x = a[i], y = b[i];
        if (x != y && IsLower(x) && IsUpper(y)) return -1;
        if (x != y && IsUpper(x) && IsLower(y)) return 1;
    }
    return Sign(a.compare(b));
}

}  // namespace common
