/*
 * Keeps the open activities, a short history of their texts and counts for each app in one
 * component, which the static functions reach through `Instance()`. Opening an activity appends
 * it, switches the drawing on and yields an id. Closing erases by that id, whether the caller
 * gives it, a type and tag lead to it, or a timed routine brings it back.
 */
#include "sdk/ads/qx_activity_tracker.h"

#include <algorithm>

#include "platform/debug_gui/debug_gui.h"
#include "platform/render/screen.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

constexpr size_t kRememberedActivities = 10;

Routine StopAfter(int id, float seconds) {
    co_await RealSeconds(seconds);
    QXActivityTracker::StopTrackPluginActivity(id);
}

}  // namespace

Ref<QXActivityTracker> QXActivityTracker::Instance() {
    // `*instance` is tested after the facade call, so a tracker made during that call is found and
    // no second one replaces it.
    static RunLocal<Ref<QXActivityTracker>> instance;
    // Asking for the facade can start the SDK, which can make the tracker.
    if (const Ref<Quorix> facade = Quorix::Instance(); facade && !*instance) {
        *instance = Object::Create("QXActivityTracker", facade->Owner()).Add<QXActivityTracker>();
        (*instance)->SetEnabled(false);
    }
    return *instance;
}

int QXActivityTracker::StartTrackPluginActivityAndGetId(QXActivityType type, const std::string& tag) {
    const Ref<QXActivityTracker> self = Instance();
    if (!self) return 0;
    // The reference holds only until the vector next grows or shrinks, so nothing may open or
    // close an activity before the return.
    const QXPluginActivity& activity = self->activitiesQueue_.emplace_back(type, tag);
    self->Enable();
    self->lastOpened_.push_back(activity.ToString());
    // The eleventh text pushes out the first. Closing an activity leaves its text here.
    if (self->lastOpened_.size() > kRememberedActivities) self->lastOpened_.erase(self->lastOpened_.begin());
    return activity.ActivityId();
}

void QXActivityTracker::TrackPluginActivityFor(QXActivityType type, const std::string& tag, float seconds) {
    // The activity opens while the argument is evaluated, so the routine carries just an id and no
    // reference into the list.
    if (Instance()) Instance()->StartRoutine(StopAfter(StartTrackPluginActivityAndGetId(type, tag), seconds));
}

void QXActivityTracker::StopTrackPluginActivity(QXActivityType type, std::string_view tag) {
    if (!Instance()) return;
    for (const QXPluginActivity& activity : Instance()->activitiesQueue_) {
        // The loop must end at the first match, because the erase moves the elements it is walking
        // over.
        if (activity.ActivityType() == type && activity.PluginTag() == tag)
            return StopTrackPluginActivity(activity.ActivityId());
    }
}

// An id that is no longer open erases nothing, so a timed stop may follow an earlier one.
void QXActivityTracker::StopTrackPluginActivity(int id) {
    if (Instance())
        std::erase_if(Instance()->activitiesQueue_, [id](const QXActivity& each) { return each.ActivityId() == id; });
}

void QXActivityTracker::CountOne(Counts& counts, std::string_view appId, QXImpressionType type) {
    QXAppImpression& app = counts[appId];
    // One banner and one icon give `all` = 2 and 1 for each type. The test below keeps a report of
    // type `all` from counting twice.
    ++app[static_cast<size_t>(QXImpressionType::all)];
    if (type != QXImpressionType::all) ++app[static_cast<size_t>(type)];
}

void QXActivityTracker::TrackAppImpression(std::string_view appId, QXImpressionType type) {
    if (Instance()) CountOne(Instance()->appsImpression_, appId, type);
}

void QXActivityTracker::TrackAppRequest(std::string_view appId, QXImpressionType type) {
    if (Instance()) CountOne(Instance()->appsRequest_, appId, type);
}

int QXActivityTracker::CheckImpressionCount(std::string_view appId, QXImpressionType type) {
    return Instance() ? Instance()->Check(Instance()->appsImpression_, appId, type) : 0;
}

int QXActivityTracker::CheckRequestCount(std::string_view appId, QXImpressionType type) {
    return Instance() ? Instance()->Check(Instance()->appsRequest_, appId, type) : 0;
}

int QXActivityTracker::Check(const Counts& counts, std::string_view appId, QXImpressionType type) {
    const QXAppImpression* app = counts.Find(appId);
    if (!app) return 0;
    if (type == QXImpressionType::interactive_icon) ++iiImpressionCount_;
    if (type == QXImpressionType::more_games_icon) ++mgImpressionCount_;
    return (*app)[static_cast<size_t>(type)];
}

std::string QXActivityTracker::LastAdDisplayed() { return Instance() ? Instance()->lastDrawn_ : "NONE"; }

std::vector<std::string> QXActivityTracker::Last10AdsDisplayed() {
    return Instance() ? Instance()->lastOpened_ : std::vector<std::string>();
}

void QXActivityTracker::OnDebugGui() {
    if (activitiesQueue_.empty()) return Disable();
    if (!KVLogger::DEBUG()) return;
    // On a screen 1000 high the labels stand at y = 940, 900, 860 and so on, oldest first.
    Rect place(Screen::Size().x * 0.85f, Screen::Size().y - 60, Screen::Size().x * 0.1f, 40);
    for (const QXPluginActivity& activity : activitiesQueue_) {
        // Set only while drawing, so it stays "NONE" until something has been drawn, and then
        // keeps the newest open activity.
        lastDrawn_ = activity.ToString();
        DebugGui::Label(lastDrawn_, place);
        place.y -= place.height;
    }
}

REGISTER(QXActivityTracker, Component) {}

}  // namespace sdk
