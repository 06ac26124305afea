#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// An http or https address, taken apart.
struct WebAddress {
    std::string host;  ///< In lower case, without user and port.
    std::string rest;  ///< Path, query and fragment, as written.

    /// Nothing for any other scheme, or without a host: the check for an address that came from outside.
    static std::optional<WebAddress> Parse(std::string_view url);

    /// Whether the host lies under ".invalid", where no real one can.
    bool IsPlaceholder() const { return host.ends_with(".invalid"); }
};

}  // namespace platform
