/*
 * Turns the JSON of one campaign into promoted apps and hands them to a QXCrossPromoStandardLogic,
 * which is asked later for the app to show. ConfigNumber and ConfigWhole answer an unreadable
 * value with an empty optional, while the Required helpers throw. A throw travels up through the
 * readers to the constructor, which catches it, so the campaign object always comes into being
 * with the apps finished by then. Pictures are chosen during the reading, against the screen size
 * of that moment, and just the chosen address goes into a creative. Playable lists leave the app
 * behind and land in a collection shared by all campaigns.
 */
#include "sdk/crosspromo/qx_cross_promo_campaign.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/render/screen.h"
#include "sdk/crosspromo/qx_cross_promo_reading.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

// ---- Reading helpers shared with the mechanism

std::string ConfigText(const Json& value) {
    // Text comes back without quotes; other values come back as their JSON form, so the number 42
    // reads as "42". Null is refused, which makes callers test for it first where null is allowed.
    if (value.IsText()) return value.AsText();
    if (value.IsNull()) throw std::runtime_error("null where text is read");
    return value.Dump();
}

// Accepts a number or a text that parses once trimmed, so 30 and " 30 " mean the same. Other kinds
// give an empty result, which lets the caller pick a default.
std::optional<double> ConfigNumber(const Json& value) {
    if (value.IsNumber()) return value.AsDouble();
    if (value.IsText()) return TryParseDouble(Trim(value.AsText()));
    return std::nullopt;
}

double RequiredNumber(const Json& value) {
    const std::optional<double> number = ConfigNumber(value);
    if (!number) throw std::runtime_error("a number that must parse: " + value.Dump());
    return *number;
}

// A number that is not whole gives an empty result; it is neither rounded nor cut.
std::optional<int> ConfigWhole(const Json& value) {
    if (value.IsWhole()) return static_cast<int>(value.AsWhole());
    if (value.IsText()) return TryParseInt(Trim(value.AsText()));
    return std::nullopt;
}

// The result is a reference, so the value passed in must outlive its use. `what` serves the error
// message alone.
const Json::Array& RequiredArray(const Json& value, std::string_view what) {
    if (!value.IsArray()) throw std::runtime_error(fmt::format("{} is not an array", what));
    return value.AsArray();
}

const Json& RequiredItem(const Json::Array& items, size_t index) {
    if (index >= items.size()) throw std::runtime_error(fmt::format("no element {}", index));
    return items[index];
}

namespace {

// Serves for ratios and, in ChooseScreenAd, for heights in pixels, where so small a tolerance
// comes down to equality.
constexpr float kSameRatio = 0.01f;

bool Near(double a, double b) { return std::abs(a - b) <= kSameRatio; }

struct ImageEntry {
    double ratio = 0, width = 0, height = 0;
    std::string path;
};

// The elements are ratio, width, height and path, in that order. Without `readsHeight` the third
// is not looked at and height stays 0, yet the path is still taken from index 3.
ImageEntry ReadImage(const Json& entry, bool readsHeight) {
    const Json::Array& items = RequiredArray(entry, "image entry");
    ImageEntry image;
    image.ratio = RequiredNumber(RequiredItem(items, 0));
    image.width = RequiredNumber(RequiredItem(items, 1));
    if (readsHeight) image.height = RequiredNumber(RequiredItem(items, 2));
    image.path = ConfigText(RequiredItem(items, 3));
    return image;
}

// An exact size match returns at once. Otherwise the last picture of a fitting ratio stays: on a
// 640 by 1136 screen the ratio is 1.775, so of entries with 1.77 and 1.78 the later one is used.
// With neither, the result is empty and the creative is dropped.
std::optional<ImageEntry> ChooseFullScreen(const Json::Array& images, double W, double H) {
    std::optional<ImageEntry> chosen;
    for (const Json& entry : images) {
        ImageEntry image = ReadImage(entry, true);
        if (image.width == W && image.height == H) return image;
        if (Near(image.ratio, H / W)) chosen = std::move(image);
    }
    return chosen;
}

/// Nearest ratio wins, then the width nearest the screen's. `sameSide` keeps portrait pictures for portrait targets.
std::optional<ImageEntry> ChooseByRatio(const Json::Array& images, double W, double targetRatio, bool sameSide) {
    std::optional<ImageEntry> chosen;
    // b is the ratio of the choice so far and w its width. The start value takes part in the
    // comparison: for a target of 1.5 it lies 2.5 away, so a picture of ratio 4 or more is never
    // chosen.
    double b = -1, w = -1;
    for (const Json& entry : images) {
        ImageEntry image = ReadImage(entry, false);
        const double q = image.ratio;
        // Once a ratio fits, the width alone decides. On a screen 640 wide, a 750 picture (110
        // off) replaces a 320 one (320 off); on a tie the earlier stays.
        if (Near(b, targetRatio)) {
            if (Near(q, targetRatio) && std::abs(W - image.width) < std::abs(W - w)) {
                w = image.width;
                chosen = std::move(image);
            }
        } else if (Near(q, targetRatio)) {
            // Storing the target instead of q keeps the first test true for all entries that
            // follow, so a poorer ratio can't take over again.
            b = targetRatio;
            w = image.width;
            chosen = std::move(image);
        } else if ((!sameSide || (q >= 1 && targetRatio >= 1) || (q <= 1 && targetRatio <= 1)) &&
                   std::abs(targetRatio - q) < std::abs(targetRatio - b)) {
            b = q;
            w = image.width;
            chosen = std::move(image);
        }
    }
    return chosen;
}

// A picture of exactly the wanted height wins, even after a fallback was found, provided it is no
// wider than the screen. The fallback is the first picture that fits after scaling: for a target
// height of 96, one of 200 by 50 becomes 96 * 200 / 50 = 384 wide, which fits a 640 screen.
std::optional<ImageEntry> ChooseScreenAd(const Json::Array& images, double W, double H, double heightFraction) {
    const double target = H * heightFraction;
    std::optional<ImageEntry> chosen;
    for (const Json& entry : images) {
        ImageEntry image = ReadImage(entry, true);
        if (Near(image.height, target)) {
            if (image.width <= W) return image;
        } else if (!chosen && W >= target * image.width / image.height) {
            chosen = std::move(image);
        }
    }
    return chosen;
}

// Fills the app's three lists from entries of the form chance, images, kind, with four more
// elements for screen ads. Each creative receives the app's address, so the app must already sit
// in its final object. An entry with another kind, or without a fitting picture, is skipped
// without an error.
void ReadCreatives(QXCrossPromoApplication& app, const Json& entries, std::string_view domain) {
    const double W = Screen::Width(), H = Screen::Height();
    app.creatives.clear();
    app.banners.clear();
    app.screenAds.clear();
    const Json::Array& creatives = RequiredArray(entries, "creatives");
    for (size_t position = 1; position <= creatives.size(); ++position) {
        const Json::Array& creative = RequiredArray(creatives[position - 1], "creative entry");
        if (creative.size() < 3) throw std::runtime_error("creative entry with fewer than 3 elements");
        const std::optional<double> percent = ConfigNumber(creative[0]);
        // A percentage of 25 becomes 0.25; an unreadable one counts as 1.
        const float chance = percent ? static_cast<float>(*percent / 100) : 1.0f;
        const std::optional<int> kind = ConfigWhole(creative[2]);
        // Ids are positions counted from 1 and include skipped entries, so an id keeps pointing to
        // the same place in the configuration whatever pictures fit this screen.
        const std::string id = std::to_string(position);
        if (kind == 4) {
            if (creative.size() < 7) throw std::runtime_error("screen ad with fewer than 7 elements");
            const Vector2 at(static_cast<float>(RequiredNumber(creative[3]) / 100),
                             static_cast<float>(RequiredNumber(creative[4]) / 100));
            // Percent of the screen height: 10 becomes 0.1, which ChooseScreenAd multiplies by H.
            const double height = RequiredNumber(creative[5]) / 100;
            const auto aligment = static_cast<QXCrossPromoCreativeAligment>(RequiredNumber(creative[6]));
            if (auto image = ChooseScreenAd(RequiredArray(creative[1], "images"), W, H, height)) {
                auto ad = std::make_shared<QXCrossPromoScreenAd>(&app, chance, std::string(domain) + image->path,
                                                                 QXCrossPromoCreativeType::screen_ad, at,
                                                                 static_cast<float>(height), aligment);
                ad->Id = id;
                app.screenAds.push_back(std::move(ad));
            }
        } else if (kind == 3) {
            // The target shape is a strip as wide as the screen and a tenth of its height: 0.1 *
            // 1136 / 640 = 0.1775 on a 640 by 1136 screen.
            if (auto image = ChooseByRatio(RequiredArray(creative[1], "images"), W, 0.1 * H / W, false)) {
                auto banner = std::make_shared<QXCrossPromoCreative>(&app, chance, std::string(domain) + image->path,
                                                                     QXCrossPromoCreativeType::banner);
                banner->Id = id;
                app.banners.push_back(std::move(banner));
            }
        } else if (kind == 1 || kind == 2) {
            const Json::Array& images = RequiredArray(creative[1], "images");
            const auto image = kind == 1 ? ChooseFullScreen(images, W, H) : ChooseByRatio(images, W, H / W, true);
            if (image) {
                auto made =
                    std::make_shared<QXCrossPromoCreative>(&app, chance, std::string(domain) + image->path, *kind);
                made->Id = id;
                app.creatives.push_back(std::move(made));
            }
        }
    }
}

/// Only the last member of a segment counts, whatever its name.
const Json::Array& LastSegmentList(const Json& segment) {
    if (!segment.IsObject()) throw std::runtime_error("segment is not an object");
    const Json::Array* last = nullptr;
    // Every member must be an array, also those whose content is then passed over; one that isn't
    // ends the reading.
    for (const auto& [name, value] : segment.AsObject()) last = &RequiredArray(value, "segment member");
    // Static, because the function returns a reference that must outlive the call.
    static const Json::Array kNone;
    return last ? *last : kNone;
}

// Fields absent from an element keep the defaults of QXCrossPromoVideoData. The chance is a
// percentage, stored as a fraction.
std::vector<QXCrossPromoVideoData> ReadVideos(const Json& segment) {
    std::vector<QXCrossPromoVideoData> videos;
    for (const Json& element : LastSegmentList(segment)) {
        QXCrossPromoVideoData video;
        if (const Json* value = element.Find("chance")) video.chance = static_cast<float>(RequiredNumber(*value) / 100);
        if (const Json* value = element.Find("videoURL")) video.videoURL = ConfigText(*value);
        if (const Json* value = element.Find("videoDuration"))
            video.videoDuration = static_cast<int>(RequiredNumber(*value));
        if (const Json* value = element.Find("videoExitTime"))
            video.videoExitTime = static_cast<int>(RequiredNumber(*value));
        if (const Json* value = element.Find("loop")) video.loop = ConfigText(*value);
        videos.push_back(std::move(video));
    }
    return videos;
}

std::vector<QXCrossPromoPlayableData> ReadPlayables(const Json& segment) {
    std::vector<QXCrossPromoPlayableData> playables;
    for (const Json& element : LastSegmentList(segment)) {
        QXCrossPromoPlayableData playable;
        if (const Json* value = element.Find("chance")) playable.chance = static_cast<float>(RequiredNumber(*value));
        if (const Json* value = element.Find("playableURL")) playable.playableURL = ConfigText(*value);
        playables.push_back(std::move(playable));
    }
    return playables;
}

// Null gives no set at all, which differs from a text without words, such as " , ", which gives an
// empty set. "a, b,,a" becomes the two keywords a and b.
std::optional<std::set<std::string, std::less<>>> ReadKeywords(const Json& value) {
    if (value.IsNull()) return std::nullopt;
    std::set<std::string, std::less<>> keywords;
    for (const std::string& piece : Split(ConfigText(value), ',')) {
        std::string trimmed(Trim(piece));
        if (!trimmed.empty()) keywords.insert(std::move(trimmed));
    }
    return keywords;
}

// A negative number is a waiting time: -30 sets once_per_specified_time with 30. The values 2 and
// 3 map straight to the enum, and anything else, unreadable values included, stays everytime.
void ReadFrequency(QXCrossPromoApplication& app, const Json& value) {
    const std::optional<int> frequency = ConfigWhole(value);
    app.frequency = QXCrossPromoFrequention::everytime;
    if (!frequency) return;
    if (*frequency < 0) {
        app.frequency = QXCrossPromoFrequention::once_per_specified_time;
        // The most negative whole number has no positive twin: it waits as long as any time can say.
        app.specifiedFrequenctionTime = static_cast<int32_t>(
            std::min<int64_t>(-static_cast<int64_t>(*frequency), std::numeric_limits<int32_t>::max()));
    } else if (*frequency == 2 || *frequency == 3) {
        app.frequency = static_cast<QXCrossPromoFrequention>(*frequency);
    }
}

}  // namespace

// ---- QXCrossPromoCampaign

QXCrossPromoCampaign::QXCrossPromoCampaign(std::string name, const Json& applications, std::string_view domainName,
                                           std::string_view trackerDomain)
    : name_(std::move(name)), logic_(std::make_unique<QXCrossPromoStandardLogic>()) {
    KVLogger::Info(fmt::format("applicationsConfig.Count={}", applications.Size()));
    try {
        ParseApplicationsConfig(applications, domainName, trackerDomain);
    } catch (const std::exception& failure) {
        if (KVLogger::DEBUG()) KVLogger::Info(fmt::format("Exception while parsing campaign: {}", failure.what()));
    }
}

// FindCached in the mechanism asks this before a cached picture is used, so an app installed after
// the caching is no longer offered.
bool QXCrossPromoCampaign::CanShowApp(const QXCrossPromoApplication& app) const {
    return !Quorix::AppIsInstalled(app.appId) && logic_->CanShowApp(app);
}

void QXCrossPromoCampaign::ParseApplicationsConfig(const Json& applications, std::string_view domainName,
                                                   std::string_view trackerDomain) {
    if (!applications.IsArray()) return;
    for (const Json& entry : applications.AsArray()) {
        // Malformed entries of this sort are passed over and reading goes on, unlike errors inside
        // an entry, which throw and end it.
        if (!entry.IsArray() || entry.Size() < 6) continue;
        const Json::Array& items = entry.AsArray();
        auto app = std::make_shared<QXCrossPromoApplication>();
        app->appId = ConfigText(items[0]);
        app->RefreshLastDisplayTime();
        // Read before the test on element 2, so bad creatives end the reading even in an entry
        // that would be skipped.
        ReadCreatives(*app, items[1], domainName);
        // Any whole number other than 0 leaves the app out; an unreadable value counts as 0 and
        // keeps it.
        if (ConfigWhole(items[2]).value_or(0) != 0) continue;
        app->SetPriority(ConfigWhole(items[3]).value_or(0));
        // A start that is not text, or doesn't parse as a date, becomes the current time.
        const std::optional<DateTime> start = items[4].IsText() ? DateTime::TryParse(items[4].AsText()) : std::nullopt;
        app->startTime = start.value_or(Calendar::Now());
        ReadFrequency(*app, items[5]);
        app->trackingLink = items.size() > 6 ? std::string(trackerDomain) + ConfigText(items[6]) : "";
        // Null or empty text leaves the link the app already has.
        if (items.size() >= 8 && !items[7].IsNull()) {
            std::string link = ConfigText(items[7]);
            if (!link.empty()) app->link = std::move(link);
        }
        if (items.size() > 8) app->keywords = ReadKeywords(items[8]);
        if (items.size() > 9) {
            if (!items[9].IsObject()) throw std::runtime_error("segments are not an object");
            for (const auto& [member, segment] : items[9].AsObject()) {
                if (member == "videoAds") app->videoAds = ReadVideos(segment);
                if (member == "interstitialVideoAds") app->interstitialVideoAds = ReadVideos(segment);
                // This list is shared, not the app's own, so a later entry with the same member
                // replaces it.
                if (member == "playableAds_inter")
                    *QXCrossPromoPlayableDataCollection::playableAds_inter = ReadPlayables(segment);
                if (member == "playableAds_video")
                    *QXCrossPromoPlayableDataCollection::playableAds_video = ReadPlayables(segment);
            }
        }
        // The app joins the logic after its whole entry was read, so a throw further up never
        // leaves a half-read app in the campaign.
        logic_->AddApplication(std::move(app));
    }
}

}  // namespace sdk
