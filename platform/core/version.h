#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A version of two to four numbers, such as "2.10.3". A number that is left out sorts before 0, so 1.2 < 1.2.0.
struct Version {
    static constexpr int kLeftOut = -1;

    int major = 0;
    int minor = 0;
    int build = kLeftOut;
    int revision = kLeftOut;

    static std::optional<Version> TryParse(std::string_view text);
    std::string ToText() const;

    auto operator<=>(const Version&) const = default;
};

}  // namespace platform
