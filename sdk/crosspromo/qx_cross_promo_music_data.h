#pragma once

#include "sdk/facade/quorix_types.h"

namespace sdk {

/// One of the maker's own songs, which the radio plays between the service's.
struct QXCrossPromoMusicData {
    std::string songUrl;  ///< Of an MPEG audio file.
    std::string title, artist, album;
    StringMap additionalLinks;
    std::string bannerUrl;
};

struct QXCrossPromoMusicDataCollection {
    /// Empty until the cross-promotion configuration has been read.
    static inline RunLocal<std::vector<QXCrossPromoMusicData>> musicData;
};

}  // namespace sdk
