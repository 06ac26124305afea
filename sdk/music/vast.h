#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/xml.h"

namespace sdk::music {

// The part of an ad document that the radio reads, one record for each element. A missing element or attribute leaves
// its member empty; repeated members keep every match in document order. Elements that hold only text are texts.

/// The text of one "AdParameters" element.
using AdParameter = std::string;

struct AdSystem {
    std::string Version;
    std::string Text;
};

struct Tracking {
    std::string EventType;  ///< Such as "start" or "firstQuartile".
    std::string Offset;
    std::string EventURL;
};

struct TrackingEvents {
    std::vector<music::Tracking> Tracking;
};

struct VideoClicks {
    std::string ClickThrough, ClickTracking, CustomClick;
};

struct MediaFile {
    std::string id, DeliveryMethod, MimeType, BitRate, width, apiFramework;
    std::optional<int> height;
    bool scalable = false, MaintainAspect = false;
    std::string MediaUrl;
};

struct MediaFiles {
    std::vector<music::MediaFile> MediaFile;
};

struct Linear {
    std::optional<std::string> SkipOffset;  ///< Absent when the ad may not be skipped.
    std::string Duration;                   ///< As written, such as "00:00:15".
    music::TrackingEvents TrackingEvents;
    music::VideoClicks VideoClicks;
    music::MediaFiles MediaFiles;
    std::vector<AdParameter> AdParameters;
};

/// One "NonLinearAds" element. The radio plays none of them.
struct NonLinearAd {
    std::string id, width, height, expandedWidth, expandedHeight, minSuggestedDuration, apiFramework;
    bool scalable = false, maintainAspectRatio = false;
    std::string StaticResource;
    music::TrackingEvents TrackingEvents;
    std::string NonLinearClickThrough;
    std::vector<AdParameter> AdParameters;
};

struct Companion {
    std::string id, apiFramework;
    /// Absent when missing or not a whole number, which then matches no size.
    std::optional<int> width, height, expandedWidth, expandedHeight;
    std::optional<std::string> StaticResourceURL;
    music::TrackingEvents TrackingEvents;
    std::string ClickThrough;
    std::vector<std::string> AltText;
    std::vector<AdParameter> AdParameters;
};

struct CompanionAds {
    std::vector<Companion> Companions;
};

struct Creative {
    std::string sequence, id;
    /// Those standing directly under the creative, as a wrapper's are.
    std::vector<music::TrackingEvents> TrackingEvents;
    std::optional<music::VideoClicks> VideoClicks;
    std::vector<Linear> LinearAds;
    std::vector<NonLinearAd> NonLinearAds;
    std::vector<music::CompanionAds> CompanionAds;
};

struct Creatives {
    std::vector<music::Creative> Creative;
};

struct Extension {
    std::string Type;
    std::string Value;
};

struct Extensions {
    std::vector<music::Extension> Extension;
};

struct InLine {
    music::AdSystem AdSystem;
    std::string AdTitle;
    std::optional<std::string> Error;
    std::vector<std::string> Impressions;
    music::Creatives Creatives;
    music::Extensions Extensions;
};

struct Wrapper {
    music::AdSystem AdSystem;
    std::string AdTagURI;  ///< Where the next document lies.
    std::optional<std::string> Error;
    std::vector<std::string> Impressions;
    music::Creatives Creatives;
    std::vector<Extension> Extensions;
};

struct Ad {
    std::string Id;
    std::vector<InLine> InLines;
    std::vector<Wrapper> Wrappers;
};

struct VAST {
    std::string version;
    std::vector<Ad> Ads;
    std::optional<std::string> Error;
};

/// Reads an ad document into the records above.
class XmlParser {
public:
    explicit XmlParser(std::string_view text);

    /// The document, or nothing when the text could not be read as one.
    const std::optional<VAST>& GetVAST() const { return vast_; }

private:
    std::optional<VAST> vast_;
};

}  // namespace sdk::music
