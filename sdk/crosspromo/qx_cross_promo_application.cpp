/*
 * Picks which promoted app to show next and which of its pictures or videos to use. The logic
 * keeps its apps in a queue by priority, drops those that fail the checks on content,
 * installation, start time, frequency and keyword, and draws one from the first priority left. The
 * app then draws a creative by weight. GetNext leaves the keyword on the chosen app, and
 * WasDisplayed reports to it and stores the time that CanBeDisplayed compares with, so a display
 * has to be reported for the frequency limit to work.
 */
#include "sdk/crosspromo/qx_cross_promo_application.h"

#include "platform/core/random.h"
#include "sdk/crosspromo/qx_cross_promo_mechanism.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/inert_bindings.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {

namespace {

/// Walks the chances, a fraction each, to a draw in [0, 1]; falls back to the first entry. `name` names the pick in
/// the debug log, or is empty for a pick that logs nothing.
template <class Item, class ChanceOf>
const Item* WeightedPick(const std::vector<Item>& items, ChanceOf chanceOf, std::string_view name) {
    if (items.empty()) return nullptr;
    // With chances 0.25 and 0.75, a draw of 0.6 passes the first sum, 0.25, and stops at the
    // second, 1.0. The order of the list therefore does not change the odds while the chances add
    // up to 1.
    const float random = Random::Range(0.0f, 1.0f);
    const bool logs = !name.empty() && KVLogger::DEBUG();
    if (logs) Log::Info("QXCrossPromoApplication :: {} :: random={}", name, random);
    float sum = 0;
    for (const Item& item : items) {
        sum += chanceOf(item);
        if (logs) Log::Info("QXCrossPromoApplication :: {} :: random vs actualRand <{}, {}>", name, random, sum);
        if (random <= sum) return &item;
    }
    // Reached when the chances add up to less than the draw: with a total of 0.5, a draw of 0.8
    // ends here, so the first entry takes the missing share. The pointer leads into the caller's
    // list and holds only while that list is unchanged.
    return &items.front();
}

float ChanceOfCreative(const auto& creative) { return creative->PercentageChance; }
float ChanceOfVideo(const QXCrossPromoVideoData& video) { return video.chance; }

// Hands the answer back unchanged, so that a test can be logged in its return statement.
bool LogsContent(std::string_view test, bool answer) {
    KVLogger::Info(fmt::format("QXCrossPromoApplication :: {}", test));
    if (answer) KVLogger::Info(fmt::format("QXCrossPromoApplication :: {} YES", test));
    return answer;
}

}  // namespace

// ---- QXCrossPromoApplication

std::string QXCrossPromoApplication::DisplayKey() const { return fmt::format("QXCP_{}_{}", appId, priority_); }

// The priority is part of the stored key, so a change has to read the date of the new key. Set
// appId before, as it is in the key too: app "a" at priority 2 uses "QXCP_a_2". An unchanged
// priority reads nothing.
void QXCrossPromoApplication::SetPriority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    RefreshLastDisplayTime();
}

void QXCrossPromoApplication::RefreshLastDisplayTime() {
    lastDisplayTime = QXUtils::StoredPrefsGetDate(DisplayKey(), DateTime::Min());
}

CreativePtr QXCrossPromoApplication::GetCreative() const {
    const CreativePtr* chosen = WeightedPick(creatives, ChanceOfCreative<CreativePtr>, "GetCreative");
    if (!chosen) return nullptr;
    if (KVLogger::DEBUG()) Log::Info("QXCrossPromoApplication :: SHOWING :: creatives={}", (*chosen)->Id);
    return *chosen;
}

CreativePtr QXCrossPromoApplication::GetBanner() const {
    const CreativePtr* chosen = WeightedPick(banners, ChanceOfCreative<CreativePtr>, "");
    return chosen ? *chosen : nullptr;
}

ScreenAdPtr QXCrossPromoApplication::GetScreenAd() const {
    const ScreenAdPtr* chosen = WeightedPick(screenAds, ChanceOfCreative<ScreenAdPtr>, "");
    return chosen ? *chosen : nullptr;
}

const QXCrossPromoVideoData* QXCrossPromoApplication::GetVideo() const {
    // Null both for a list that was never configured and for an empty one.
    return videoAds ? WeightedPick(*videoAds, ChanceOfVideo, "GetVideo") : nullptr;
}

const QXCrossPromoVideoData* QXCrossPromoApplication::GetInterstitialVideo() const {
    return interstitialVideoAds ? WeightedPick(*interstitialVideoAds, ChanceOfVideo, "GetInterstitialVideo") : nullptr;
}

bool QXCrossPromoApplication::IsAnyScreenAd() const { return LogsContent("IsAnyScreenAd", !screenAds.empty()); }

bool QXCrossPromoApplication::IsAnyVideoAd() const {
    return LogsContent("IsAnyVideoAd", videoAds && !videoAds->empty());
}

bool QXCrossPromoApplication::IsAnyInterstitialVideo() const {
    return LogsContent("IsAnyInterstitialVideoAd", interstitialVideoAds && !interstitialVideoAds->empty());
}

bool QXCrossPromoApplication::CanBeDisplayed() const {
    // Limits run from the last display, not by the calendar: an app shown at 23:30 once per day is
    // free again at 23:30 the next day, not at midnight. If the clock is set back, the elapsed
    // time turns negative and a timed limit holds for longer.
    const TimeSpan elapsed = Calendar::Now() - lastDisplayTime;
    switch (frequency) {
        case QXCrossPromoFrequention::once_per_specified_time:
            return elapsed.TotalSeconds() >= specifiedFrequenctionTime;
        case QXCrossPromoFrequention::once_per_hour: return elapsed.TotalHours() >= 1;
        case QXCrossPromoFrequention::once_per_day: return elapsed.TotalDays() >= 1;
        case QXCrossPromoFrequention::everytime: break;
    }
    return true;
}

void QXCrossPromoApplication::WasDisplayed() {
    // The keyword is the one GetNext chose this app with; it is null for kinds without a keyword
    // sequence.
    if (lastKeyword) lastKeyword->AdShowed();
    lastDisplayTime = Calendar::Now();
    QXUtils::StoredPrefsSetDate(DisplayKey(), lastDisplayTime);
}

bool QXCrossPromoApplication::AppIsInstalled() const { return Quorix::AppIsInstalled(appId); }

// ---- QXCrossPromoStandardLogic

void QXCrossPromoStandardLogic::AddApplication(ApplicationPtr app) {
    // The number is both the key in the map and the app's id, by which CanShowApp finds it again.
    app->id = appCounter;
    // Read before the move below, which leaves `app` empty.
    const int priority = app->Priority();
    applications[appCounter] = std::move(app);
    // Goes before the first app of a higher value, so equals keep the order they were added in:
    // adding a 1 to priorities 1, 1, 3 puts it third. GetNext relies on this order, and a later
    // SetPriority does not move the app in the queue.
    const auto later =
        std::ranges::find_if(queue, [&](int number) { return applications[number]->Priority() > priority; });
    queue.insert(later, appCounter);
    ++appCounter;
}

ApplicationPtr QXCrossPromoStandardLogic::GetNext(QXCrossPromoCreativeType kind,
                                                  const QXCrossPromoApplication* lastApp) {
    if (KVLogger::DEBUG()) Log::Info("QXCrossPromoMechanism :: GetNextApp");
    if (queue.empty()) return nullptr;

    // Full-screen and rect have no sequence, so their keyword stays null and filters nothing.
    AdSequencePtr sequence;
    if (kind == QXCrossPromoCreativeType::banner) sequence = *QXCrossPromoMechanism::BannerKeywordsSequence;
    if (kind == QXCrossPromoCreativeType::screen_ad) sequence = *QXCrossPromoMechanism::InterstitialKeywordsSequence;
    if (kind == QXCrossPromoCreativeType::video || kind == QXCrossPromoCreativeType::interstitialVideo) {
        sequence = *QXCrossPromoMechanism::VideoKeywordsSequence;
    }
    const AdPtr keyword = sequence ? sequence->GetNextAd() : nullptr;

    std::vector<ApplicationPtr> group;
    // Starting at -1 puts all values of -1 and below in one group, since none of them exceeds the
    // tier.
    int tier = -1;
    for (int number : queue) {
        const ApplicationPtr& app = applications[number];
        if (!IsPossibleToDisplay(*app, kind, lastApp, keyword.get())) continue;
        if (app->Priority() > tier) {
            // A higher value ends the search once somebody was found. If the app at 1 may not be
            // shown and others stand at 2, 2 and 5, the tier moves to 2, collects two apps and
            // stops at 5.
            if (!group.empty()) break;
            tier = app->Priority();
        }
        group.push_back(app);
    }
    if (group.empty()) return nullptr;
    // Relies on the upper bound being exclusive: a group of 3 draws index 0, 1 or 2.
    ApplicationPtr chosen = group[Random::Range(0, static_cast<int>(group.size()))];
    // Also overwritten with null, so that WasDisplayed does not report to the keyword of an
    // earlier pick.
    chosen->lastKeyword = keyword;
    return chosen;
}

bool QXCrossPromoStandardLogic::IsPossibleToDisplay(const QXCrossPromoApplication& app, QXCrossPromoCreativeType kind,
                                                    const QXCrossPromoApplication* lastApp, const Ad* keyword) {
    switch (kind) {
        case QXCrossPromoCreativeType::fullscreen:
        case QXCrossPromoCreativeType::rect:
            // Full-screen and rect pictures share the one list `creatives`, so either kind accepts
            // an app that has any of them.
            if (!app.IsAnyInterstitial()) return false;
            break;
        case QXCrossPromoCreativeType::banner:
            if (!app.IsAnyBanner()) return false;
            break;
        case QXCrossPromoCreativeType::screen_ad:
            if (!app.IsAnyScreenAd()) return false;
            break;
        case QXCrossPromoCreativeType::video:
            if (!app.IsAnyVideoAd()) return false;
            break;
        case QXCrossPromoCreativeType::interstitialVideo:
            if (!app.IsAnyInterstitialVideo()) return false;
            break;
    }
    if (app.AppIsInstalled()) return false;
    if (Calendar::Now() < app.startTime) return false;
    if (!app.CanBeDisplayed()) return false;
    // Compared by appId rather than by number, so another entry of the same app is avoided as
    // well.
    if (lastApp && lastApp->appId == app.appId) return false;
    // Filters only when both sides exist: an app limited to "a" is refused for keyword "b", but
    // passes when there is no keyword.
    if (keyword && app.keywords && !app.keywords->contains(keyword->Name())) return false;
    return true;
}

void QXCrossPromoStandardLogic::CrossPromoWasClicked(const QXCrossPromoApplication& app) {
    // Only the tracking address is opened here; an app without one is left alone.
    if (!app.trackingLink.empty()) QXTrackerBinding::QXTryOpenUrl(app.trackingLink);
}

bool QXCrossPromoStandardLogic::CanShowApp(const QXCrossPromoApplication& app) const {
    const auto found = applications.find(app.id);
    // Numbers start at 0 in each logic, so app 0 of another campaign would be found by number
    // alone; the appId tells them apart. An app that was never added has id -1 and is not found.
    return found != applications.end() && found->second->appId == app.appId;
}

}  // namespace sdk
