#pragma once

#include <string>
#include <string_view>

namespace sdk {

/// The two-letter code of a country, from its three-letter code in any case. One that the SDK does not know is "US".
std::string ConvertISO3ToISO2(std::string_view iso3);

}  // namespace sdk
