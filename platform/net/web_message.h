#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// Header names and values, in order.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

/// Everything that can be said about a request before it is sent.
struct WebRequestSettings {
    std::string url;
    std::string method = "GET";
    WebHeaders headers;
    std::string body;
    float timeout = 60;           ///< Seconds of real time for the whole request; 0 or less means this default.
    bool followRedirects = true;  ///< Off for a request whose headers must not travel to another host.
    size_t sizeLimit = 64 << 20;  ///< Bytes of answer, after decompression, above which the request fails.
};

inline constexpr const char* kAnswerTooLargeError = "The answer is too large";

/// How a request ended.
struct WebResponse {
    int status = 0;      ///< The HTTP status, or 0 when no whole answer arrived.
    std::string error;   ///< Why no whole answer arrived; empty when one did, whatever its status.
    WebHeaders headers;  ///< Of the last answer, after redirects.
    std::string body;
};

}  // namespace platform
