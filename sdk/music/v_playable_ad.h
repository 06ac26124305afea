#pragma once

#include <set>

#include "sdk/facade/quorix_types.h"
#include "sdk/music/vast.h"

namespace sdk::music {

/// One creative of an ad or of a wrapper, as the radio uses it.
struct VCreative {
    std::string type;  ///< "Linear", "NonLinear", "CompanionAd" or empty.
    std::string id, sequence;
    std::string duration;  ///< As written in the document.
    std::string skipOffset;
    bool skippable = false;  ///< The document gave a skip offset.
    StringList mediaFiles;
    std::string staticImageUrl, companionClickThrough;
    OrderedMap<std::string, StringList> trackingEvents;  ///< The addresses of each event, in document order.
    StringMap videoClicks;                               ///< By "clickThrough", "clickTracking" and "customClick".
};

/// A document that points on to another, and wants to hear of the ad too.
struct VWrapper {
    std::string adSystem;
    std::string vastAdTagURI;
    std::string errorURI;
    StringList impressions;
    std::vector<VCreative> creatives;

    static VWrapper ExtractWrapper(const Wrapper& wrapper);
};

/// An audio ad with the wrappers that led to it. Its first creative is what is played.
class VPlayableAd {
public:
    /// The companion banner is read only for a pre-roll.
    static VPlayableAd ParseInline(const InLine& inLine, bool isMidRoll);
    /// The first companion of exactly that size with a picture, or null.
    static const music::Companion* FindSuitableCompanion(const std::vector<CompanionAds>& groups, int width,
                                                         int height);

    std::string adSystem, adSystemVersion, adTitle;
    StringList impressions;
    StringMap extensions;  ///< By type.
    std::vector<VCreative> creatives;
    std::vector<VWrapper> wrappers;  ///< In the order they were followed.

    // Timing, in seconds of real time.
    float TotalDuration = 0;  ///< From the first creative's duration.
    float StartTime = 0;      ///< When the audio last started or resumed.
    float Duration = 0;       ///< Play time left at that moment.
    float TimeLeft = 0;
    float CurrentTimePosition = 0;  ///< Seconds heard.
    float SkipTime = 0;
    float FirstQuartile = 0, Midpoint = 0, ThirdQuartile = 0;
    bool Skippable = false;
    std::string LinkText;  ///< Shown by the player while the ad runs.

    /// Sets the duration, the skip time and the quartiles, and rewinds the time left to the whole ad.
    void UpdateEventTimeValues();
    /// True when the ad lasts longer than 0.
    bool SetDuration();
    /// True when the ad may be skipped after more than 0 seconds.
    bool SetSkipTime();
    void SetLinkText();

    /// The first MPEG file; empty when there is none.
    std::string GetMediaUrl() const;
    StringList GetImpressionUrls() const;
    std::string GetBannerImageUrl() const;
    std::string GetBannerClickUrl() const;

    /// Requests an event's addresses, once for each ad.
    void DoEventTracking(const std::string& event);
    bool IsEventFired(const std::string& event) const { return trackedEvents_.contains(event); }
    static void TrackEvent(const std::string& event, const StringList& addresses);
    /// Reports a click to every click-tracking and custom-click address.
    void DoClickTracking() const;
    static void ParseClickTrackingUrls(const std::vector<VCreative>& creatives);
    /// Reports a click, and gives the page to open.
    std::string GetClickUrlForStatus() const;

private:
    /// The wrappers' creatives, then the ad's own.
    std::vector<const VCreative*> AllCreatives() const;
    const VCreative* CompanionCreative() const;

    std::set<std::string> trackedEvents_;
};

/// Reads "hh:mm:ss.fff", a number of seconds, or a percentage of `total`. What cannot be read is 0.
float ParseTimeFromString(std::string_view text, float total);

}  // namespace sdk::music
