#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A compiled regular expression in ECMAScript syntax, for short texts such as keys and addresses.
class Pattern {
public:
    /// The whole match, then what each group in brackets caught.
    using Groups = std::vector<std::string>;

    /// The matcher recurses once for each character, so a longer text matches nothing rather than overflow the stack.
    static constexpr size_t kMaxTextLength = 4096;

    /// A bad expression is a fault.
    explicit Pattern(std::string_view expression);

    /// Whether all of the text matches.
    bool Matches(std::string_view text) const;
    /// The first match anywhere in the text.
    std::optional<Groups> Search(std::string_view text) const;
    /// Replaces every match. "$1" in the replacement stands for the first group.
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;

    std::shared_ptr<const Compiled> compiled_;
};

}  // namespace platform
