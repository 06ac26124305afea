/*
 * Takes an address apart by searching for its delimiters, from the scheme through the host to the
 * untouched rest.
 */
#include "platform/net/web_address.h"

#include "platform/core/text.h"

namespace platform {

std::optional<WebAddress> WebAddress::Parse(std::string_view url) {
    constexpr std::string_view kSchemeEnd = "://";
    const size_t schemeLength = url.find(kSchemeEnd);
    const std::string scheme = ToLower(url.substr(0, schemeLength));
    if (schemeLength == url.npos || (scheme != "http" && scheme != "https")) return std::nullopt;

    url.remove_prefix(schemeLength + kSchemeEnd.size());
    const std::string_view authority = url.substr(0, url.find_first_of("/?#"));
    // The last "@" ends the user part, so "a@b@Host:80" leaves "Host:80".
    const size_t userEnd = authority.rfind('@');
    const std::string_view hostAndPort = authority.substr(userEnd == url.npos ? 0 : userEnd + 1);
    // A bracketed IPv6 host without a port ends in "]" and is kept whole; its own colons must not
    // pass for a port's.
    const std::string_view host = hostAndPort.substr(0, hostAndPort.ends_with(']') ? url.npos : hostAndPort.rfind(':'));
    if (host.empty()) return std::nullopt;
    return WebAddress{ToLower(host), std::string(url.substr(authority.size()))};
}

}  // namespace platform
