#pragma once

#include <set>

#include "platform/core/xml.h"
#include "sdk/facade/quorix_types.h"

namespace sdk::music {

/// One creative of a VAST ad or wrapper.
struct VCreative {
    std::string type;  ///< "Linear", "NonLinear", "CompanionAd" or empty.
    std::string duration;
    std::optional<std::string> skipOffset;
    StringList mediaFiles;
    std::string staticImageUrl, companionClickThrough;
    OrderedMap<std::string, StringList> trackingEvents;
    StringMap videoClicks;
};

/// A VAST document that points on to another, and wants to hear of the ad too.
struct VWrapper {
    std::string vastAdTagURI;
    std::string errorURI;
    StringList impressions;
    std::vector<VCreative> creatives;

    static VWrapper ExtractWrapper(const XmlElement& wrapper);
};

/// An audio ad with the wrappers that led to it. Its first creative is what is played.
class VPlayableAd {
public:
    /// The companion banner is read only for a pre-roll.
    static VPlayableAd ParseInline(const XmlElement& inLine, bool isMidRoll);

    std::string adSystem, adTitle;
    StringList impressions;
    StringMap extensions;  ///< By type.
    std::vector<VCreative> creatives;
    std::vector<VWrapper> wrappers;

    /// In seconds; 0 when the document's cannot be read.
    float TotalDuration() const;
    /// The seconds after which the ad may be skipped; nothing when it may not.
    std::optional<float> SkipTime() const;
    std::string LinkText() const;
    /// The first MPEG file; empty when there is none.
    std::string GetMediaUrl() const;
    StringList GetImpressionUrls() const;
    std::string GetBannerImageUrl() const;
    std::string GetBannerClickUrl() const;

    /// Requests an event's addresses, once for each ad.
    void DoEventTracking(const std::string& event);
    /// Reports a click, and gives the page to open.
    std::string GetClickUrlForStatus() const;

private:
    /// The wrappers' creatives, then the ad's own.
    std::vector<const VCreative*> AllCreatives() const;
    const VCreative* Companion() const;

    std::set<std::string> trackedEvents_;
};

/// Reads "hh:mm:ss.fff", a number of seconds, or a percentage of `total`. What cannot be read is 0.
float ParseTimeFromString(std::string_view text, float total);

}  // namespace sdk::music
