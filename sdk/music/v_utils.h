#pragma once

#include <optional>
#include <utility>

#include "platform/core/random.h"
#include "platform/core/xml.h"

namespace sdk::music {

/// Small helpers of the radio.
struct VUtils {
    /// Shuffles in place on the run's random stream, from the back.
    template <class List>
    static void Shuffle(List& list) {
        for (int n = static_cast<int>(std::size(list)); n >= 2; --n)
            std::swap(list[platform::Random::Range(0, n)], list[n - 1]);
    }

    /// Seconds since 1970 began in the device's time zone, for the addresses of the ad networks.
    static double GetTimestamp();

    /// Reads an XML document; one that cannot be read is logged and gives nothing.
    static std::optional<platform::XmlElement> Deserialize(std::string_view xml);
};

}  // namespace sdk::music
