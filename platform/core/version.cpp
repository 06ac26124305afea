/*
 * Reads and writes dotted versions, with kLeftOut in place of numbers that were not given: "1.2"
 * becomes 1, 2, -1, -1, and ToText drops each -1 again.
 */
#include "platform/core/version.h"

#include "platform/core/text.h"

namespace platform {

std::optional<Version> Version::TryParse(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& part : Split(text, '.')) {
        const std::optional<int> number = TryParseInt(part);
        // A negative number is refused, as -1 would pass for one that is left out.
        if (!number || *number < 0) return std::nullopt;
        numbers.push_back(*number);
    }
    if (numbers.size() < 2 || numbers.size() > 4) return std::nullopt;
    numbers.resize(4, kLeftOut);
    return Version{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::string Version::ToText() const {
    std::vector numbers{major, minor, build, revision};
    std::erase(numbers, kLeftOut);
    return Join(numbers, ".");
}

}  // namespace platform
