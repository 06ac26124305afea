#pragma once

#include <string_view>

namespace common {

/// Orders texts as a dictionary orders words, the same on every machine: letters compare without regard to case,
/// digits come before letters and punctuation (the underscore and the space among it) before digits. Case decides
/// only between texts that are otherwise the same, lower case first, and the bytes decide last, so that two
/// different texts never compare equal. Bytes beyond ASCII come after the letters, in code point order.
/// Negative when `a` comes first, 0 when the texts are the same, positive when `b` comes first.
int CompareWords(std::string_view a, std::string_view b);

/// `CompareWords` as the order of a sorted container.
struct WordOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareWords(a, b) < 0; }
};

}  // namespace common
