#pragma once

#include <string>

namespace app {

/// Why an address cannot be given as --server, or "" when it can. Programs that start the SDK share it, so that each
/// refuses what the game refuses.
inline std::string CheckServerAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://") ? "" : "the address must be http:// or https://";
}

}  // namespace app
