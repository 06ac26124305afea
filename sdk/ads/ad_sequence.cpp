/*
 * Turns a text such as "2-video@menu*3;banner" into a queue of ads and hands them out in rotation.
 * Each Ad reads its name and marks from its part of the text and keeps its own daily count, with
 * the day of that count in the stored settings. The reader skips ads at their daily limit and can
 * reorder the queue by priority. Reporting an ad as shown feeds back into both its limit and its
 * place in the queue.
 */
#include "sdk/ads/ad_sequence.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/storage/stored_settings.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

/// The characters that end a name or a value. Half of them mean nothing more.
constexpr std::string_view separatos = "!@#$%^&*|?+=";

// Numbers the ads in order of creation, placeholders and copies included. The number is part of
// the stored day's key, so the order of creation decides which stored day an ad reads.
RunLocal<int> IdPull;

/// The text after each occurrence of a mark.
std::vector<std::string> ValuesOf(char mark, std::string_view params) {
    std::vector<std::string> values;
    for (size_t at = 0; (at = params.find(mark, at)) != params.npos;) {
        ++at;
        // Without a further separator the length is a huge number, which substr cuts to the end of
        // the text. In "@top&a&b" the mark '&' gives "a" and "b"; a mark at the very end gives an
        // empty text.
        values.emplace_back(params.substr(at, params.find_first_of(separatos, at) - at));
    }
    return values;
}

// The first value counts. None means that the mark is absent, while an empty text means that it
// stands alone, and several marks depend on that difference.
std::optional<std::string> ValueOf(char mark, std::string_view params) {
    const std::vector<std::string> values = ValuesOf(mark, params);
    return values.empty() ? std::nullopt : std::optional(values.front());
}

}  // namespace

Ad::Ad(std::string_view text, Ref<AdSequenceReader> sequence) : id_((*IdPull)++) {
    // For "video@menu*3" the name is "video" and the parameters are "@menu*3". Without a separator
    // the whole text is the name.
    adName_ = text.substr(0, text.find_first_of(separatos));
    adParams_ = text.substr(adName_.size());
    ReadMarks();
    if (AdSequenceReader::UsedTags().insert(adName_).second) KVLogger::Info("USED TAG == " + adName_);
    // A placeholder gets no sequence, so showing it adds nothing to the impression count.
    if (sequence && ToUpper(text) != "EMPTY") {
        sequence_ = sequence;
        variant_ = sequence->Variant();
    }
}

void Ad::ReadMarks() {
    alwaysMoreGames_ = GetAlwaysMoreGames(adParams_);
    adLocation_ = GetLocation(adParams_);
    adAlternative_ = GetAlternatives(adParams_);
    forever_ = GetForeverSymbol(adParams_, dayLimit_);
    percentage_ = GetPercentage(adParams_);
    priority_ = GetPriority(adParams_);
}

bool Ad::GetAlwaysMoreGames(std::string_view params) { return ValueOf('$', params).has_value(); }

std::string Ad::GetLocation(std::string_view params) { return ValueOf('@', params).value_or(""); }

std::vector<std::string> Ad::GetAlternatives(std::string_view params) { return ValuesOf('&', params); }

// Reads the '*' mark in two ways. "*3" sets a limit of 3 a day and answers false; "*x" is no
// number, so it answers true and sets -1, which means no limit. Without the mark the limit is -1
// and the answer false.
bool Ad::GetForeverSymbol(std::string_view params, int& dayLimit) {
    const std::optional<std::string> limit = ValueOf('*', params);
    dayLimit = limit ? TryParseInt(*limit).value_or(-1) : -1;
    return limit && !TryParseInt(*limit);
}

float Ad::GetPercentage(std::string_view params) {
    const float percent = TryParseFloat(ValueOf('%', params).value_or("")).value_or(0);
    // "%25" gives 0.25. A number out of range gives 0 and is not clamped: "%150" is 0, not 1.
    return percent >= 0 && percent <= 100 ? percent / 100 : 0;
}

int Ad::GetPriority(std::string_view params) {
    const std::optional<std::string> priority = ValueOf('#', params);
    // "#2" gives 2, a mark whose value is no number forces the ad to the front, and no mark leaves
    // it ordinary.
    return priority ? TryParseInt(*priority).value_or(kForceFirst) : kOrdinary;
}

void Ad::SetPriority(int priority) {
    // The one change allowed is from forced to ordinary; any other is logged and ignored.
    if (priority_ == kForceFirst && priority == kOrdinary) {
        priority_ = priority;
    } else {
        KVLogger::Info(fmt::format("QX Ad class: impossible to change priority from {} to {}", priority_, priority));
    }
}

// Also stores today when the day differs, so a second call on the same day answers true. The
// caller that gets false must therefore restart the count itself. The fallback of -1 matches no
// date, so an ad without a stored day starts a new one.
bool Ad::IsSameDay() {
    const DateTime today = Calendar::Now();
    const bool same = StoredSettings::GetInt(DayKey("_Y"), -1) == today.Year() &&
                      StoredSettings::GetInt(DayKey("_M"), -1) == today.Month() &&
                      StoredSettings::GetInt(DayKey("_D"), -1) == today.Day();
    if (!same) SaveDay();
    return same;
}

void Ad::SaveDay() {
    const DateTime today = Calendar::Now();
    StoredSettings::SetInt(DayKey("_Y"), today.Year());
    StoredSettings::SetInt(DayKey("_M"), today.Month());
    StoredSettings::SetInt(DayKey("_D"), today.Day());
}

std::string Ad::DayKey(std::string_view suffix) const { return fmt::format("QX_SEQ_{}{}", id_, suffix); }

bool Ad::LimitReached() {
    if (dayLimit_ < 0) return false;
    // With a limit of 2, the third request of a day finds a count of 2 and is refused.
    if (IsSameDay()) return counter_ >= dayLimit_;
    counter_ = 0;
    return false;
}

void Ad::AdShowed() {
    // The next sort takes an entry with this priority out of the queue, so a forced ad leads only
    // until it is shown.
    if (priority_ == kForceFirst) priority_ = kForcedAndShown;
    if (dayLimit_ >= 0) counter_ = IsSameDay() ? counter_ + 1 : 1;
    if (sequence_) ++sequence_->impressionCounter;
}

void Ad::Clear() {
    adName_ = adLocation_ = adParams_ = {};
    adAlternative_.clear();
}

std::set<std::string, std::less<>>& AdSequenceReader::UsedTags() {
    static RunLocal<std::set<std::string, std::less<>>> usedTags;
    return *usedTags;
}

void AdSequenceReader::LoadAdSequence(std::string_view sequence, std::string variant, QXSequenceType sequenceType) {
    // The count comes from a server; no real sequence is anywhere near this long.
    constexpr int kMaxCopies = 1000;
    variant_ = std::move(variant);
    sequenceType_ = sequenceType;
    adQueue_.clear();
    forcePriorities_.clear();

    for (const std::string& item : Split(sequence, ';', EmptyParts::Drop)) {
        const std::vector<std::string> parts = Split(item, '-');
        // "video" stands for one copy and "3-video" for three. A count that is no number, or more
        // than one '-', gives 0 copies and drops the item.
        const int copies = parts.size() == 1 ? 1 : parts.size() == 2 ? TryParseInt(parts[0]).value_or(0) : 0;
        for (int i = 0; i < std::min(copies, kMaxCopies); ++i) {
            // Every copy is an ad of its own, so a daily limit applies to each copy separately.
            const auto entry = std::make_shared<Ad>(parts.back(), this);
            const bool forced = entry->Priority() == Ad::kForceFirst;
            // Only the entries at the very start can be forced first.
            if (forced && forcePriorities_.size() < adQueue_.size()) continue;
            if (forced) forcePriorities_.push_back(entry);
            havePriorities_ = havePriorities_ || forced || entry->Priority() > 0;
            adQueue_.push_back(entry);
        }
    }
    KVLogger::Info(fmt::format("Sequence {} is splitted to {} parts", sequence, adQueue_.size()));
}

// Moves the front entry to the back and returns it. The queue must not be empty.
AdPtr AdSequenceReader::Rotate() {
    std::rotate(adQueue_.begin(), adQueue_.begin() + 1, adQueue_.end());
    return adQueue_.back();
}

AdPtr AdSequenceReader::GetNextAd() {
    prioritiesMayChange_ = true;
    if (adQueue_.empty()) return PeekNextAd();
    // Entries at their limit move to the back as they are passed over. The count of moves ends the
    // search when the whole queue is at its limit, and a placeholder is returned.
    for (int moves = 0; adQueue_.front()->LimitReached(); ++moves) {
        if (moves > Count()) return std::make_shared<Ad>("Empty");
        Rotate();
    }
    return Rotate();
}

// Neither rotates nor looks at limits, so GetNextAd may return a different ad.
AdPtr AdSequenceReader::PeekNextAd() const { return adQueue_.empty() ? std::make_shared<Ad>("") : adQueue_.front(); }

void AdSequenceReader::SortByPriorities() {
    // Sorting again is useful only after an ad was requested, and only when some entry has a
    // priority.
    if (!prioritiesMayChange_ || !havePriorities_) return;
    prioritiesMayChange_ = false;
    const auto has = [](int priority) {
        return [priority](const AdPtr& entry) { return entry->Priority() == priority; };
    };
    std::erase_if(adQueue_, has(Ad::kForcedAndShown));
    // Forced entries still waiting are taken out here and put back at the front below, in their
    // first order, until they are shown.
    std::erase_if(adQueue_, has(Ad::kForceFirst));
    // A force-first entry made ordinary by hand leaves the list as well: it stays in the queue, and would else be
    // put in twice.
    std::erase_if(forcePriorities_, std::not_fn(has(Ad::kForceFirst)));

    // Priorities from 0 up come first in rising order, and negative ones follow: 3, -1, 1 becomes
    // 1, 3, -1. The sort must be stable to keep the rotation among entries of equal priority.
    std::ranges::stable_sort(adQueue_, {},
                             [](const AdPtr& entry) { return std::pair(entry->Priority() < 0, entry->Priority()); });
    adQueue_.insert(adQueue_.begin(), forcePriorities_.begin(), forcePriorities_.end());
}

std::string AdSequenceReader::ToString() const {
    std::vector<std::string> names;
    for (const AdPtr& entry : adQueue_) names.push_back(entry->Name());
    return fmt::format("{}", fmt::join(names, ";"));
}

}  // namespace sdk
