/*
 * Turns the text of an ad document into the plain records of the header. The XmlParser constructor
 * parses the text, checks the root and then calls the readers from the top down: an element's
 * reader names its children and passes the reader for them to Each, which keeps every match, or to
 * First, which keeps one. The small text and attribute helpers at the end of that chain decide
 * what a missing item becomes. The readers hold no state and reject nothing, so a sparse document
 * still yields a tree, with empty members in it.
 */
#include "sdk/music/vast.h"

#include "platform/core/text.h"
#include "sdk/facade/quorix_types.h"
#include "sdk/music/v_utils.h"

namespace sdk::music {
namespace {

using Element = platform::XmlElement;

// Accepts null, so the result of Child can be passed straight in; a missing element and an empty
// one both give an empty string.
std::string Text(const Element* element) { return element ? Trim(element->text) : std::string(); }
std::string TextOf(const Element& parent, std::string_view child) { return Text(parent.Child(child)); }
std::optional<std::string> OptionalTextOf(const Element& parent, std::string_view child) {
    // Unlike TextOf, this keeps absent and empty apart: an empty Error element gives an optional
    // that holds "", no Error element gives nullopt.
    const Element* element = parent.Child(child);
    return element ? std::optional(Trim(element->text)) : std::nullopt;
}
std::vector<std::string> TextsOf(const Element& parent, std::string_view child) {
    std::vector<std::string> texts;
    // Empty elements are kept as empty strings, so the count equals the number of matching
    // elements.
    for (const Element* element : parent.Children(child)) texts.push_back(Trim(element->text));
    return texts;
}
std::string AttributeOf(const Element& element, std::string_view name) { return element.attributes.GetOr(name); }
std::optional<int> WholeAttributeOf(const Element& element, std::string_view name) {
    // Trimmed before parsing, so " 250 " reads as 250, while a missing attribute arrives as "" and
    // gives no number.
    return TryParseInt(Trim(AttributeOf(element, name)));
}
// Letter case is ignored, so "True" counts; a missing attribute or a text such as "1" or "yes" is
// false.
bool FlagOf(const Element& element, std::string_view name) { return ToLower(AttributeOf(element, name)) == "true"; }

/// Each record read from every child of that name.
template <class Record>
std::vector<Record> Each(const Element& parent, std::string_view child, Record (*read)(const Element&)) {
    std::vector<Record> records;
    for (const Element* element : parent.Children(child)) records.push_back(read(*element));
    return records;
}
/// The record read from the first child of that name, or an empty one.
template <class Record>
Record First(const Element& parent, std::string_view child, Record (*read)(const Element&)) {
    const Element* element = parent.Child(child);
    return element ? read(*element) : Record{};
}

// Records filled by position depend on the member order in the header. Both members here are
// strings, so a swap would still compile and put the element's text into Version.
AdSystem ReadAdSystem(const Element& e) { return {AttributeOf(e, "version"), Trim(e.text)}; }

Tracking ReadTracking(const Element& e) { return {AttributeOf(e, "event"), AttributeOf(e, "offset"), Trim(e.text)}; }
TrackingEvents ReadTrackingEvents(const Element& e) { return {Each(e, "Tracking", &ReadTracking)}; }

VideoClicks ReadVideoClicks(const Element& e) {
    return {TextOf(e, "ClickThrough"), TextOf(e, "ClickTracking"), TextOf(e, "CustomClick")};
}

MediaFile ReadMediaFile(const Element& e) {
    // Designated initialisers have to follow the order in which the struct declares its members,
    // which is why height comes after apiFramework.
    return {.id = AttributeOf(e, "id"),
            .DeliveryMethod = AttributeOf(e, "delivery"),
            .MimeType = AttributeOf(e, "type"),
            .BitRate = AttributeOf(e, "bitrate"),
            .width = AttributeOf(e, "width"),
            .apiFramework = AttributeOf(e, "apiFramework"),
            .height = WholeAttributeOf(e, "height"),
            .scalable = FlagOf(e, "scalable"),
            .MaintainAspect = FlagOf(e, "maintainAspectRatio"),
            .MediaUrl = Trim(e.text)};
}
MediaFiles ReadMediaFiles(const Element& e) { return {Each(e, "MediaFile", &ReadMediaFile)}; }

Linear ReadLinear(const Element& e) {
    // Read through the pointer rather than AttributeOf, which would turn a missing attribute into
    // an empty string and lose the sign that the ad may not be skipped.
    const std::string* skipOffset = e.Attribute("skipoffset");
    return {.SkipOffset = skipOffset ? std::optional(*skipOffset) : std::nullopt,
            .Duration = TextOf(e, "Duration"),
            .TrackingEvents = First(e, "TrackingEvents", &ReadTrackingEvents),
            .VideoClicks = First(e, "VideoClicks", &ReadVideoClicks),
            .MediaFiles = First(e, "MediaFiles", &ReadMediaFiles),
            .AdParameters = TextsOf(e, "AdParameters")};
}

NonLinearAd ReadNonLinearAd(const Element& e) {
    return {.id = AttributeOf(e, "id"),
            .width = AttributeOf(e, "width"),
            .height = AttributeOf(e, "height"),
            .expandedWidth = AttributeOf(e, "expandedWidth"),
            .expandedHeight = AttributeOf(e, "expandedHeight"),
            .minSuggestedDuration = AttributeOf(e, "minSuggestedDuration"),
            .apiFramework = AttributeOf(e, "apiFramework"),
            .scalable = FlagOf(e, "scalable"),
            .maintainAspectRatio = FlagOf(e, "maintainAspectRatio"),
            .StaticResource = TextOf(e, "StaticResource"),
            .TrackingEvents = First(e, "TrackingEvents", &ReadTrackingEvents),
            .NonLinearClickThrough = TextOf(e, "NonLinearClickThrough"),
            .AdParameters = TextsOf(e, "AdParameters")};
}

Companion ReadCompanion(const Element& e) {
    return {.id = AttributeOf(e, "id"),
            .apiFramework = AttributeOf(e, "apiFramework"),
            .width = WholeAttributeOf(e, "width"),
            .height = WholeAttributeOf(e, "height"),
            .expandedWidth = WholeAttributeOf(e, "expandedWidth"),
            .expandedHeight = WholeAttributeOf(e, "expandedHeight"),
            .StaticResourceURL = OptionalTextOf(e, "StaticResource"),
            .TrackingEvents = First(e, "TrackingEvents", &ReadTrackingEvents),
            .ClickThrough = TextOf(e, "CompanionClickThrough"),
            .AltText = TextsOf(e, "AltText"),
            .AdParameters = TextsOf(e, "AdParameters")};
}
CompanionAds ReadCompanionAds(const Element& e) { return {Each(e, "Companion", &ReadCompanion)}; }

Creative ReadCreative(const Element& e) {
    // Takes only what stands directly under the creative; ReadLinear puts the events and clicks
    // nested in a linear ad into that ad's own record.
    const Element* clicks = e.Child("VideoClicks");
    return {.sequence = AttributeOf(e, "sequence"),
            .id = AttributeOf(e, "id"),
            .TrackingEvents = Each(e, "TrackingEvents", &ReadTrackingEvents),
            .VideoClicks = clicks ? std::optional(ReadVideoClicks(*clicks)) : std::nullopt,
            .LinearAds = Each(e, "Linear", &ReadLinear),
            .NonLinearAds = Each(e, "NonLinearAds", &ReadNonLinearAd),
            .CompanionAds = Each(e, "CompanionAds", &ReadCompanionAds)};
}
Creatives ReadCreatives(const Element& e) { return {Each(e, "Creative", &ReadCreative)}; }

Extension ReadExtension(const Element& e) { return {AttributeOf(e, "type"), Trim(e.text)}; }
Extensions ReadExtensions(const Element& e) { return {Each(e, "Extension", &ReadExtension)}; }

InLine ReadInLine(const Element& e) {
    return {.AdSystem = First(e, "AdSystem", &ReadAdSystem),
            .AdTitle = TextOf(e, "AdTitle"),
            .Error = OptionalTextOf(e, "Error"),
            .Impressions = TextsOf(e, "Impression"),
            .Creatives = First(e, "Creatives", &ReadCreatives),
            .Extensions = First(e, "Extensions", &ReadExtensions)};
}

Wrapper ReadWrapper(const Element& e) {
    return {.AdSystem = First(e, "AdSystem", &ReadAdSystem),
            .AdTagURI = TextOf(e, "VASTAdTagURI"),
            .Error = OptionalTextOf(e, "Error"),
            .Impressions = TextsOf(e, "Impression"),
            .Creatives = First(e, "Creatives", &ReadCreatives),
            .Extensions = Each(e, "Extensions", &ReadExtension)};
}

Ad ReadAd(const Element& e) {
    // Inline ads and wrappers go into two lists, so document order holds within each kind but not
    // between them.
    return {AttributeOf(e, "id"), Each(e, "InLine", &ReadInLine), Each(e, "Wrapper", &ReadWrapper)};
}

}  // namespace

XmlParser::XmlParser(std::string_view text) {
    const std::optional<Element> root = VUtils::Deserialize(text);
    if (!root) return;
    // The name is compared as written, so a root spelt "vast" is refused.
    if (root->name != "VAST") {
        Log::Info("EXC: the document's root is <{}>, not <VAST>", root->name);
        return;
    }
    // The only place that sets vast_, so both early returns leave it empty. A VAST root without Ad
    // elements still counts as read and gives an empty Ads list, which a caller has to test for
    // separately.
    vast_ = VAST{AttributeOf(*root, "version"), Each(*root, "Ad", &ReadAd), OptionalTextOf(*root, "Error")};
}

}  // namespace sdk::music
