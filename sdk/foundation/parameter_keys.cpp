/*
 * Reads the SDK's default addresses from a JSON resource, asking `Resources` for it at each call
 * and keeping no copy here.
 */
#include "sdk/foundation/parameter_keys.h"

#include "platform/core/json.h"
#include "platform/engine.h"

namespace sdk {
namespace {

// Gives an empty address when the resource does not load, so a caller can't take a usable address
// for granted.
std::string DefaultAddress(const char* key) {
    const std::shared_ptr<const Json> addresses = Resources::LoadJson("Quorix/common/default_addresses");
    return addresses ? (*addresses)[key].TextOr("") : "";
}

}  // namespace

std::string ParameterValues::XmlUrlDefault() { return DefaultAddress(ParameterKeys::XmlUrl); }
std::string ParameterValues::FtpUrlDefault() { return DefaultAddress(ParameterKeys::FtpUrl); }
std::string ParameterValues::SupportUrlDefault() { return DefaultAddress("supportUrl"); }
std::string ParameterValues::EverbadgeUrlDefault() { return DefaultAddress("everbadgeUrl"); }
std::string ParameterValues::AppLookupUrlDefault() { return DefaultAddress("appLookupUrl"); }

}  // namespace sdk
