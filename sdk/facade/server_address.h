#pragma once

#include <string>
#include <string_view>

namespace sdk {

/// Why `url` cannot be the server that every address of the SDK is sent to (`EngineOptions::server`), or "" when it
/// can: an http or https address with a host, and no query or fragment, since the SDK's paths are added to its end. A
/// program that reads the address from its command line checks it with this.
std::string CheckServerAddress(std::string_view url);

}  // namespace sdk
