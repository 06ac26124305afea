/*
 * Turns the elements of a parsed ad document into a VPlayableAd and answers what playback asks of
 * it. ParseInline reads the ad itself and ExtractWrapper a document that wraps it; impressions,
 * events and clicks are then reported for both. Media address, duration and skip offset come from
 * the first creative, so the order of the document must be kept. UpdateEventTimeValues works out
 * the times that playback compares its position with.
 */
#include "sdk/music/v_playable_ad.h"

#include <algorithm>

#include "platform/core/text.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {
namespace {

constexpr int kCompanionWidth = 300, kCompanionHeight = 250;
constexpr float kFirstQuartile = 0.25f, kMidpoint = 0.5f, kThirdQuartile = 0.75f;

// Addresses of the same event gather in one list, so several trackers can hear of it.
void AddTracking(const TrackingEvents& events, VCreative& creative) {
    for (const Tracking& tracking : events.Tracking)
        creative.trackingEvents[tracking.EventType].push_back(tracking.EventURL);
}

void AddClicks(const VideoClicks& clicks, VCreative& creative) {
    for (const auto& [url, key] : {std::pair(&clicks.ClickThrough, VStrings::Ad_ClickThrough),
                                   {&clicks.ClickTracking, VStrings::Ad_ClickTracking},
                                   {&clicks.CustomClick, VStrings::Ad_CustomClick}}) {
        // Empty addresses are left out, so that a later Find tells whether there is one to call.
        if (!url->empty()) creative.videoClicks.Set(key, *url);
    }
}

VCreative ReadCreative(const Creative& element, bool isMidRoll) {
    VCreative creative{.id = element.id, .sequence = element.sequence};
    for (const Linear& linear : element.LinearAds) {
        creative.type = "Linear";
        // The presence of the offset makes the ad skippable, even when its text is empty;
        // SetSkipTime may then take the time from an extension.
        if (linear.SkipOffset) creative.skipOffset = *linear.SkipOffset, creative.skippable = true;
        creative.duration = linear.Duration;
        for (const MediaFile& file : linear.MediaFiles.MediaFile) creative.mediaFiles.push_back(file.MediaUrl);
        AddTracking(linear.TrackingEvents, creative);
        AddClicks(linear.VideoClicks, creative);
    }
    // A linear ad wins: other kinds in the same creative are not looked at.
    if (!creative.type.empty()) return creative;

    if (!element.NonLinearAds.empty()) {
        creative.type = "NonLinear";
        Log::Info("NonLinearAds are not supported");
    } else if (!element.CompanionAds.empty() && !isMidRoll) {
        // During a midroll this is not reached, so the type stays empty and CompanionCreative
        // finds no banner.
        creative.type = "CompanionAd";
        const Companion* companion =
            VPlayableAd::FindSuitableCompanion(element.CompanionAds, kCompanionWidth, kCompanionHeight);
        if (companion) {
            // FindSuitableCompanion gives only companions that have this address, so it can be
            // read without a test.
            creative.staticImageUrl = *companion->StaticResourceURL;
            creative.companionClickThrough = companion->ClickThrough;
            AddTracking(companion->TrackingEvents, creative);
        }
    }
    return creative;
}

}  // namespace

// Reads a share of the total, a clock time or plain seconds. With a total of 40, "25%" gives 10;
// "00:01:30" gives 90 and "15" gives 15.
float ParseTimeFromString(std::string_view text, float total) {
    if (Contains(text, "%")) return total * TryParseInt(Trim(Replace(text, "%", ""))).value_or(0) / 100;
    const StringList parts = Split(text, ':');
    if (parts.size() < 3) return parts.empty() ? 0 : TryParseFloat(Trim(parts[0])).value_or(0);
    // Unreadable seconds make the whole time 0, while unreadable hours or minutes merely count as
    // 0.
    const std::optional<float> seconds = TryParseFloat(Trim(parts[2]));
    return seconds ? *seconds + TryParseFloat(Trim(parts[0])).value_or(0) * 3600 +
                         TryParseFloat(Trim(parts[1])).value_or(0) * 60
                   : 0;
}

VWrapper VWrapper::ExtractWrapper(const Wrapper& element) {
    VWrapper wrapper{element.AdSystem.Text, element.AdTagURI, element.Error.value_or(""), element.Impressions};
    for (const Creative& creative : element.Creatives.Creative) {
        VCreative& added = wrapper.creatives.emplace_back();
        if (!creative.LinearAds.empty()) {
            // A wrapper's addresses stand beside its Linear element, not inside it.
            added.type = "Linear";
            for (const TrackingEvents& events : creative.TrackingEvents) AddTracking(events, added);
            if (creative.VideoClicks) AddClicks(*creative.VideoClicks, added);
        } else if (!creative.NonLinearAds.empty()) {
            added.type = "NonLinear";
        } else if (!creative.CompanionAds.empty()) {
            added.type = "CompanionAd";
            added.duration = "0";
        }
    }
    return wrapper;
}

// Takes the first companion of exactly this size that has a static image. The result points into
// the groups and is valid only as long as they are.
const Companion* VPlayableAd::FindSuitableCompanion(const std::vector<CompanionAds>& groups, int width, int height) {
    for (const CompanionAds& group : groups) {
        for (const Companion& companion : group.Companions) {
            if (companion.width == width && companion.height == height && companion.StaticResourceURL)
                return &companion;
        }
    }
    return nullptr;
}

VPlayableAd VPlayableAd::ParseInline(const InLine& inLine, bool isMidRoll) {
    VPlayableAd ad;
    ad.adSystem = inLine.AdSystem.Text;
    ad.adSystemVersion = inLine.AdSystem.Version;
    ad.adTitle = inLine.AdTitle;
    ad.impressions = inLine.Impressions;
    for (const Creative& creative : inLine.Creatives.Creative)
        ad.creatives.push_back(ReadCreative(creative, isMidRoll));
    for (const Extension& extension : inLine.Extensions.Extension) ad.extensions.Set(extension.Type, extension.Value);
    return ad;
}

// False means that the duration is missing, unreadable or zero. A percentage has no total to refer
// to here and gives 0.
bool VPlayableAd::SetDuration() {
    TotalDuration = creatives.empty() ? 0 : ParseTimeFromString(creatives.front().duration, 0);
    return TotalDuration > 0;
}

bool VPlayableAd::SetSkipTime() {
    std::string candidate;
    bool fromExtension = false;
    for (const auto& [type, value] : extensions) {
        // The last matching extension with a new value wins. An empty first value equals the empty
        // candidate and does not count.
        if (Contains(type, "skipTime") && value != candidate) candidate = value, fromExtension = true;
    }
    const VCreative* first = creatives.empty() ? nullptr : &creatives.front();
    if (!fromExtension && !(first && first->skippable)) {
        Skippable = false;
        return false;
    }
    // The creative's own offset holds over the extension's.
    if (first && !first->skipOffset.empty()) candidate = first->skipOffset;
    SkipTime = ParseTimeFromString(candidate, TotalDuration);
    Skippable = true;
    // Skippable can be true while this gives false: a skip time of 0 allows skipping from the
    // start.
    return SkipTime > 0;
}

// The duration must come first, because a skip offset may be a percentage of it. For 40 seconds
// the marks are 10, 20 and 30. Duration shrinks at each pause, while TotalDuration stays.
void VPlayableAd::UpdateEventTimeValues() {
    SetDuration();
    SetSkipTime();
    TimeLeft = Duration = TotalDuration;
    FirstQuartile = kFirstQuartile * TotalDuration;
    Midpoint = kMidpoint * TotalDuration;
    ThirdQuartile = kThirdQuartile * TotalDuration;
}

void VPlayableAd::SetLinkText() {
    // Counted in letters, so that a short text in another alphabet is no longer than it looks.
    const std::string text = extensions.GetOr("linkTxt");
    // "Buy" has three letters and gives way to the default; a text of four is kept.
    LinkText = DecodeUtf8(text).size() > 3 ? text : "Advertisement";
}

std::string VPlayableAd::GetMediaUrl() const {
    if (creatives.empty()) return {};
    for (const std::string& url : creatives.front().mediaFiles) {
        // The ending may stand anywhere in the address, so parameters behind it do no harm. When
        // no file matches, the empty result makes playback give up the ad.
        if (Contains(url, ".mp3") || Contains(url, ".mpg")) return url;
    }
    return {};
}

StringList VPlayableAd::GetImpressionUrls() const {
    StringList urls;
    for (const VWrapper& wrapper : wrappers)
        urls.insert(urls.end(), wrapper.impressions.begin(), wrapper.impressions.end());
    urls.insert(urls.end(), impressions.begin(), impressions.end());
    return urls;
}

// Finds the first companion creative, even one for which no image was found; the banner's address
// is then empty and playback downloads none.
const VCreative* VPlayableAd::CompanionCreative() const {
    const auto found = std::ranges::find(creatives, "CompanionAd", &VCreative::type);
    return found == creatives.end() ? nullptr : &*found;
}

std::string VPlayableAd::GetBannerImageUrl() const {
    return CompanionCreative() ? CompanionCreative()->staticImageUrl : "";
}
std::string VPlayableAd::GetBannerClickUrl() const {
    return CompanionCreative() ? CompanionCreative()->companionClickThrough : "";
}

// The wrappers' creatives come first and the ad's own last, which GetClickUrlForStatus relies on.
// The pointers hold until one of the lists changes.
std::vector<const VCreative*> VPlayableAd::AllCreatives() const {
    std::vector<const VCreative*> all;
    for (const VWrapper& wrapper : wrappers) {
        for (const VCreative& creative : wrapper.creatives) all.push_back(&creative);
    }
    for (const VCreative& creative : creatives) all.push_back(&creative);
    return all;
}

void VPlayableAd::TrackEvent(const std::string&, const StringList& addresses) {
    // No callback goes along, so the replies are dropped, and an empty address only leaves a
    // warning in the log.
    for (const std::string& url : addresses) VNetwork::Get(url);
}

void VPlayableAd::DoEventTracking(const std::string& event) {
    // The insertion succeeds once per event. This lets OnFrame ask in every frame, and it also
    // means that a second pause of the same ad is not reported.
    if (!trackedEvents_.insert(event).second) return;
    StringList addresses;
    for (const VCreative* creative : AllCreatives()) {
        const StringList urls = creative->trackingEvents.GetOr(event);
        addresses.insert(addresses.end(), urls.begin(), urls.end());
    }
    TrackEvent(event, addresses);
}

void VPlayableAd::ParseClickTrackingUrls(const std::vector<VCreative>& list) {
    for (const VCreative& creative : list) {
        for (const char* key : {VStrings::Ad_ClickTracking, VStrings::Ad_CustomClick}) {
            if (const std::string* url = creative.videoClicks.Find(key)) VNetwork::Get(*url);
        }
    }
}

// Keeps no record of what was sent, unlike DoEventTracking, so each call reports a click again.
void VPlayableAd::DoClickTracking() const {
    for (const VWrapper& wrapper : wrappers) ParseClickTrackingUrls(wrapper.creatives);
    ParseClickTrackingUrls(creatives);
}

// Asking for the address also reports the click, so call it once for each real click.
std::string VPlayableAd::GetClickUrlForStatus() const {
    DoClickTracking();
    // The ad's own page holds over a wrapper's.
    std::vector<const VCreative*> all = AllCreatives();
    // Moves the ad's own creatives from the end to the front. With three from wrappers and two of
    // its own, w1 w2 w3 a1 a2 becomes a1 a2 w1 w2 w3; with none of its own nothing moves.
    std::rotate(all.begin(), all.end() - Count(creatives), all.end());
    for (const VCreative* creative : all) {
        if (const std::string* url = creative->videoClicks.Find(VStrings::Ad_ClickThrough)) return *url;
    }
    return {};
}

}  // namespace sdk::music
