/*
 * Gives the first reason that rules an address out; parsing has to succeed first, since the second
 * check searches the parsed `rest`.
 */
#include "sdk/facade/server_address.h"

#include "platform/net/web_address.h"

namespace sdk {

std::string CheckServerAddress(std::string_view url) {
    const std::optional<platform::WebAddress> address = platform::WebAddress::Parse(url);
    if (!address) return "the address must be http:// or https://, with a host";
    if (address->rest.find_first_of("?#") != std::string::npos) return "the address cannot have a query or a fragment";
    return "";
}

}  // namespace sdk
