/*
 * Wraps `std::regex`, turning a bad expression into a fault and testing the length of a text
 * before the matcher sees it. Copies of a `Pattern` share one compiled expression.
 */
#include "platform/core/pattern.h"

#include <regex>

#include "platform/core/fault.h"

namespace platform {

// Defined here so that the header does not need <regex>.
struct Pattern::Compiled {
    std::regex expression;
};

Pattern::Pattern(std::string_view expression) {
    try {
        compiled_ = std::make_shared<Compiled>(std::regex(expression.data(), expression.size()));
    } catch (const std::regex_error& error) {
        Fail("bad regular expression '{}': {}", expression, error.what());
    }
}

bool Pattern::Matches(std::string_view text) const {
    return text.size() <= kMaxTextLength && std::regex_match(text.begin(), text.end(), compiled_->expression);
}

std::optional<Pattern::Groups> Pattern::Search(std::string_view text) const {
    std::cmatch match;
    if (text.size() > kMaxTextLength || !std::regex_search(text.begin(), text.end(), match, compiled_->expression)) {
        return std::nullopt;
    }
    // Copies the groups out of the text. A group that took no part is empty: "(a)|(b)" on "b"
    // gives "b", "", "b".
    return Groups(match.begin(), match.end());
}

std::string Pattern::Replace(std::string_view text, std::string_view replacement) const {
    if (text.size() > kMaxTextLength) return std::string(text);
    std::string result;
    std::regex_replace(std::back_inserter(result), text.begin(), text.end(), compiled_->expression,
                       std::string(replacement));
    return result;
}

}  // namespace platform
