#include "sdk/music/v_playable_ad.h"

#include <algorithm>

#include "platform/core/text.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {
namespace {

using Elements = std::vector<const XmlElement*>;

constexpr int kCompanionWidth = 300, kCompanionHeight = 250;

std::string TextOf(const XmlElement& parent, std::string_view child) { return Trim(parent.ChildTextOr(child, "")); }

/// The elements two levels down, such as each "Creative" of "Creatives".
Elements ItemsOf(const XmlElement& parent, std::string_view group, std::string_view item) {
    Elements items;
    for (const XmlElement* each : parent.Children(group))
        std::ranges::copy(each->Children(item), std::back_inserter(items));
    return items;
}

StringList TextsOf(const Elements& elements) {
    StringList texts;
    for (const XmlElement* element : elements) texts.push_back(Trim(element->text));
    return texts;
}

void ReadTracking(const XmlElement& parent, VCreative& creative) {
    for (const XmlElement* tracking : ItemsOf(parent, "TrackingEvents", "Tracking")) {
        creative.trackingEvents[tracking->attributes.GetOr("event")].push_back(Trim(tracking->text));
    }
}

void ReadClicks(const XmlElement& parent, VCreative& creative) {
    const XmlElement* clicks = parent.Child("VideoClicks");
    if (!clicks) return;
    for (const auto& [element, key] : {std::pair("ClickThrough", VStrings::Ad_ClickThrough),
                                       {"ClickTracking", VStrings::Ad_ClickTracking},
                                       {"CustomClick", VStrings::Ad_CustomClick}}) {
        if (const std::string url = TextOf(*clicks, element); !url.empty()) creative.videoClicks.Set(key, url);
    }
}

const XmlElement* FindSuitableCompanion(const XmlElement& creative) {
    for (const XmlElement* companion : ItemsOf(creative, "CompanionAds", "Companion")) {
        const bool fits = TryParseInt(companion->attributes.GetOr("width")) == kCompanionWidth &&
                          TryParseInt(companion->attributes.GetOr("height")) == kCompanionHeight;
        if (fits && companion->Child("StaticResource")) return companion;
    }
    return nullptr;
}

VCreative ReadCreative(const XmlElement& element, bool isMidRoll) {
    VCreative creative;
    for (const XmlElement* linear : element.Children("Linear")) {
        creative.type = "Linear";
        if (const std::string* offset = linear->Attribute("skipoffset")) creative.skipOffset = *offset;
        creative.duration = TextOf(*linear, "Duration");
        std::ranges::copy(TextsOf(ItemsOf(*linear, "MediaFiles", "MediaFile")),
                          std::back_inserter(creative.mediaFiles));
        ReadTracking(*linear, creative);
        ReadClicks(*linear, creative);
    }
    if (!creative.type.empty()) return creative;

    if (element.Child("NonLinearAds")) {
        creative.type = "NonLinear";
        Log::Info("NonLinearAds are not supported");
    } else if (element.Child("CompanionAds") && !isMidRoll) {
        creative.type = "CompanionAd";
        if (const XmlElement* companion = FindSuitableCompanion(element)) {
            creative.staticImageUrl = TextOf(*companion, "StaticResource");
            creative.companionClickThrough = TextOf(*companion, "CompanionClickThrough");
            ReadTracking(*companion, creative);
        }
    }
    return creative;
}

}  // namespace

float ParseTimeFromString(std::string_view text, float total) {
    if (Contains(text, "%")) return total * TryParseInt(Replace(text, "%", "")).value_or(0) / 100;
    const StringList parts = Split(text, ':');
    if (parts.size() < 3) return parts.empty() ? 0 : TryParseFloat(parts[0]).value_or(0);
    const std::optional<float> seconds = TryParseFloat(parts[2]);
    return seconds ? *seconds + TryParseFloat(parts[0]).value_or(0) * 3600 + TryParseFloat(parts[1]).value_or(0) * 60
                   : 0;
}

VWrapper VWrapper::ExtractWrapper(const XmlElement& element) {
    VWrapper wrapper{TextOf(element, "VASTAdTagURI"), TextOf(element, "Error"),
                     TextsOf(element.Children("Impression"))};
    for (const XmlElement* creative : ItemsOf(element, "Creatives", "Creative")) {
        if (!creative->Child("Linear")) continue;
        // A wrapper's addresses stand beside its Linear element, not inside it.
        ReadTracking(*creative, wrapper.creatives.emplace_back(VCreative{"Linear"}));
        ReadClicks(*creative, wrapper.creatives.back());
    }
    return wrapper;
}

VPlayableAd VPlayableAd::ParseInline(const XmlElement& inLine, bool isMidRoll) {
    VPlayableAd ad;
    ad.adSystem = TextOf(inLine, "AdSystem");
    ad.adTitle = TextOf(inLine, "AdTitle");
    ad.impressions = TextsOf(inLine.Children("Impression"));
    for (const XmlElement* creative : ItemsOf(inLine, "Creatives", "Creative"))
        ad.creatives.push_back(ReadCreative(*creative, isMidRoll));
    for (const XmlElement* extension : ItemsOf(inLine, "Extensions", "Extension"))
        ad.extensions.Set(extension->attributes.GetOr("type"), Trim(extension->text));
    return ad;
}

float VPlayableAd::TotalDuration() const {
    return creatives.empty() ? 0 : ParseTimeFromString(creatives.front().duration, 0);
}

std::optional<float> VPlayableAd::SkipTime() const {
    std::optional<std::string> text;
    for (const auto& [type, value] : extensions) {
        if (Contains(type, "skipTime") && value != text.value_or("")) text = value;
    }
    const std::optional<std::string> offset = creatives.empty() ? std::nullopt : creatives.front().skipOffset;
    if (offset && (!offset->empty() || !text)) text = offset;
    return text ? std::optional(ParseTimeFromString(*text, TotalDuration())) : std::nullopt;
}

std::string VPlayableAd::LinkText() const {
    const std::string text = extensions.GetOr("linkTxt");
    return text.size() > 3 ? text : "Advertisement";
}

std::string VPlayableAd::GetMediaUrl() const {
    if (creatives.empty()) return {};
    for (const std::string& url : creatives.front().mediaFiles) {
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

const VCreative* VPlayableAd::Companion() const {
    const auto found = std::ranges::find(creatives, "CompanionAd", &VCreative::type);
    return found == creatives.end() ? nullptr : &*found;
}

std::string VPlayableAd::GetBannerImageUrl() const { return Companion() ? Companion()->staticImageUrl : ""; }
std::string VPlayableAd::GetBannerClickUrl() const { return Companion() ? Companion()->companionClickThrough : ""; }

std::vector<const VCreative*> VPlayableAd::AllCreatives() const {
    std::vector<const VCreative*> all;
    for (const VWrapper& wrapper : wrappers) {
        for (const VCreative& creative : wrapper.creatives) all.push_back(&creative);
    }
    for (const VCreative& creative : creatives) all.push_back(&creative);
    return all;
}

void VPlayableAd::DoEventTracking(const std::string& event) {
    if (!trackedEvents_.insert(event).second) return;
    for (const VCreative* creative : AllCreatives()) {
        for (const std::string& url : creative->trackingEvents.GetOr(event)) VNetwork::Get(url);
    }
}

std::string VPlayableAd::GetClickUrlForStatus() const {
    std::vector<const VCreative*> all = AllCreatives();
    for (const VCreative* creative : all) {
        for (const char* key : {VStrings::Ad_ClickTracking, VStrings::Ad_CustomClick}) {
            if (const std::string* url = creative->videoClicks.Find(key)) VNetwork::Get(*url);
        }
    }
    // The ad's own page holds over a wrapper's.
    std::rotate(all.begin(), all.end() - Count(creatives), all.end());
    for (const VCreative* creative : all) {
        if (const std::string* url = creative->videoClicks.Find(VStrings::Ad_ClickThrough)) return *url;
    }
    return {};
}

}  // namespace sdk::music
