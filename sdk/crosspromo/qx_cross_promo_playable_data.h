#pragma once

#include "sdk/facade/quorix_types.h"

namespace sdk {

/// A playable ad of the cross-promotion configuration.
struct QXCrossPromoPlayableData {
    float chance = 0;  ///< In percent.
    std::string playableURL;
};

/// The playable ads of all promoted apps, by the kind of ad that they stand in for.
struct QXCrossPromoPlayableDataCollection {
    /// Empty until the cross-promotion configuration has been read.
    static inline RunLocal<std::vector<QXCrossPromoPlayableData>> playableAds_inter;
    static inline RunLocal<std::vector<QXCrossPromoPlayableData>> playableAds_video;

    /// A URL picked by the chances, or "" when the draw falls past the last.
    static std::string getPlayableAdURL_inter() { return Pick(*playableAds_inter); }
    static std::string getPlayableAdURL_video() { return Pick(*playableAds_video); }

private:
    static std::string Pick(const std::vector<QXCrossPromoPlayableData>& ads);
};

}  // namespace sdk
