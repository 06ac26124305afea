// Local notifications. They are on the device only while the app is not in front, so they always tell the latest state.

#include <cmath>
#include <limits>

#include "platform/net/web_request.h"
#include "platform/services/device.h"
#include "platform/services/java.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/facade/switches.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

constexpr int64_t kMaxDelaySeconds = std::numeric_limits<int32_t>::max();
constexpr int kDefaultDailyBonusCount = 10;

// Each is the name of a parameter and of the stored setting that keeps it.
constexpr const char* kBodyKey = "QX_LOCAL_NOTIFICATION_BODY";
constexpr const char* kCountKey = "QX_LOCAL_NOTIFICATIONS_COUNT";
constexpr const char* kDifferentTextsKey = "QX_LOCAL_NOTIFICATION_DIFFERENT_TEXTS";
constexpr const char* kTextsKey = "QX_LOCAL_NOTIFICATION_TEXTS";

std::string ReminderKey(std::string_view field, int number) {
    return fmt::format("QX_LOCAL_NOTIFICATION_{}_{}", field, number);
}

/// In direct mode the game's notifications go to the device at once and stay there, and no others are scheduled.
bool IsDirectMode() { return !Device::IsEditor() && IsTrue(Quorix::GetParameter("QX_DIRECT_NOTIFICATIONS")); }

int64_t WholeSeconds(TimeSpan span) { return span.ticks / TimeSpan::kTicksPerSecond; }

int64_t SecondsIn(QXCalendarUnit unit) {
    constexpr int64_t kDay = 24 * 60 * 60;
    switch (unit) {
        case QXCalendarUnit::Year: return 365 * kDay;
        case QXCalendarUnit::Month: return 31 * kDay;
        case QXCalendarUnit::Week: return 7 * kDay;
        case QXCalendarUnit::Day: return kDay;
        case QXCalendarUnit::Hour: return 60 * 60;
        case QXCalendarUnit::Minute: return 60;
        case QXCalendarUnit::Second: return 1;
        default: return 0;
    }
}

void StoreUnlessEmpty(std::string_view key, std::string_view value) {
    if (!value.empty()) StoredSettings::SetText(key, value);
}

void StoreTexts(std::string_view texts) {
    StoredSettings::SetText(kTextsKey, texts);
    StoredSettings::SetText(kDifferentTextsKey, "TRUE");
}

/// An incomplete reminder leaves what an earlier configuration stored under its number.
void StoreReminder(int number) {
    KVLogger::Info(fmt::format("LoadNotificationsFromServer {}", number));
    const std::string bodyKey = ReminderKey("BODY", number);
    std::string body = Quorix::GetRemoteParameter(bodyKey + "_" + ToUpper(Device::Facts().language));
    if (body.empty()) body = Quorix::GetRemoteParameter(bodyKey);
    const std::string hoursKey = ReminderKey("FIREDATE", number);
    const std::optional<float> hours = TryParseFloat(Quorix::GetRemoteParameter(hoursKey));
    const bool isInRange = hours && std::abs(*hours) * SecondsIn(QXCalendarUnit::Hour) < kMaxDelaySeconds;
    if (!isInRange || body.empty()) return;

    for (const std::string& key : {ReminderKey("DAYS", number), ReminderKey("TIME", number)}) {
        StoreUnlessEmpty(key, Quorix::GetRemoteParameter(key));
    }
    const std::string periodKey = ReminderKey("PERIOD", number);
    if (const auto period = TryParseInt(Quorix::GetRemoteParameter(periodKey)))
        StoredSettings::SetInt(periodKey, *period);

    KVLogger::Info(fmt::format("LoadNotificationsFromServer {} with firedate={}", number, *hours));
    StoredSettings::SetText(bodyKey, body);
    StoredSettings::SetFloat(hoursKey, *hours);
}

}  // namespace

// ---- What the game asks for

void PlatformQuorix::ScheduleNotificationForDailyBonus(const std::string& message, DateTime fireDate,
                                                       QXCalendarUnit repeatInterval) {
    dailyBonus_ = {message, fireDate, repeatInterval};
}

void PlatformQuorix::ClearNotificationForDailyBonus() { dailyBonus_.reset(); }

void PlatformQuorix::ScheduleGameNotification(const std::string& message, DateTime fireDate,
                                              const std::optional<AnyMap>& parameters) {
    if (IsDirectMode()) {
        ScheduleLocalNotif(message, (fireDate - Calendar::Now()).TotalSeconds(), parameters);
    } else {
        gameNotifications_.push_back({message, fireDate, parameters});
    }
}

void PlatformQuorix::ClearGameNotifications() { IsDirectMode() ? ClearLocalNotifs() : gameNotifications_.clear(); }

void PlatformQuorix::ClearReceivedLocalNotifications() {
    if (Device::IsEditor()) return;
    const auto service = JavaClass("android.content.Context").GetStatic<std::string>("NOTIFICATION_SERVICE");
    Java::CurrentActivity().Call<JavaObject>("getSystemService", service).Call("cancelAll");
}

// ---- Handing them to the device

void PlatformQuorix::ClearLocalNotifications() {
    if (!IsDirectMode()) ClearLocalNotifs();
}

void PlatformQuorix::SetLocalNotifications() {
    if (!isInitialized_ || IsDirectMode()) return;
    ClearLocalNotifs();  // A quit may follow a pause, which has scheduled them all already.

    if (dailyBonus_) ScheduleDailyBonus(*dailyBonus_);
    for (const QXGameNotif& notification : gameNotifications_) {
        const int64_t delay = WholeSeconds(notification.fireDate - Calendar::Now());
        if (delay >= 0) ScheduleLocalNotif(notification.message, static_cast<double>(delay), notification.parameters);
    }
    for (const auto& [message, delay] : gameConfigNotifications_) {
        ScheduleLocalNotif(message, static_cast<double>(WholeSeconds(delay)), std::nullopt);
    }
}

void PlatformQuorix::ScheduleDailyBonus(const DailyBonus& bonus) {
    const int count = TryParseInt(Quorix::GetRemoteParameter("QX_DB_REPEAT_COUNT")).value_or(kDefaultDailyBonusCount);
    int64_t delay = std::min(WholeSeconds(bonus.firstDate - Calendar::Now()), kMaxDelaySeconds);
    for (int i = 0; i < count; ++i, delay += SecondsIn(bonus.repeat)) {
        if (delay < 0 || delay > kMaxDelaySeconds) return KVLogger::Info("TOO BIG INT, NOT POSSIBLE TO SCHEDULE NOTIF");
        ScheduleLocalNotif(bonus.message, static_cast<double>(delay), std::nullopt);
    }
}

// ---- The configured reminders. They are stored, so that a run without a configuration has them too.

void PlatformQuorix::LoadNotificationsFromServer() {
    StoreUnlessEmpty(kBodyKey, Quorix::GetParameter(kBodyKey));
    LoadNotificationTexts();

    if (const std::string text = Quorix::GetRemoteParameter(kCountKey); !text.empty()) {
        const std::optional<int> count = TryParseInt(text);
        if (!count) return;
        StoredSettings::SetInt(kCountKey, *count);
        for (int i = 0; i < *count; ++i) StoreReminder(i + 1);
    }
    LoadDefaultNotification();
}

void PlatformQuorix::LoadNotificationTexts() {
    StoredSettings::SetText(kDifferentTextsKey, "FALSE");
    const std::string remote = Quorix::GetRemoteParameter(kDifferentTextsKey);
    if (!IsTrue(remote) && (IsFalse(remote) || !IsTrue(Quorix::GetLocalParameter(kDifferentTextsKey)))) return;

    if (const std::string resource = Quorix::GetLocalParameter(kTextsKey); !resource.empty()) {
        if (const std::optional<std::string> texts = Resources::LoadText(resource)) StoreTexts(*texts);
    }
    if (const std::string address = Quorix::GetRemoteParameter(kTextsKey); !address.empty()) {
        StartRoutine(DownloadQueotes(address));
    }
}

Routine PlatformQuorix::DownloadQueotes(std::string path) {
    const auto request = WebRequest::Get(path);
    KVLogger::Info("ACHTUNG " + path);
    co_await request;
    if (request->Succeeded()) {
        KVLogger::Info("ACHTUNG " + path);
        StoreTexts(request->Text());
    } else {
        KVLogger::Warning("WARNING problem with connections to get quotes file");
    }
}

void PlatformQuorix::LoadDefaultNotification() {
    gameConfigNotifications_.clear();
    for (int i = 0, count = StoredSettings::GetInt(kCountKey); i < count; ++i) {
        const std::string bodyKey = ReminderKey("BODY", i + 1);
        const std::string hoursKey = ReminderKey("FIREDATE", i + 1);
        if (!StoredSettings::Has(bodyKey) || !StoredSettings::Has(hoursKey)) continue;
        gameConfigNotifications_.push_back(
            {StoredSettings::GetText(bodyKey), TimeSpan::FromHours(StoredSettings::GetFloat(hoursKey))});
    }
}

// ---- Pushes

std::vector<QXPush> PlatformQuorix::QXPushes() { return pushesQueue_; }

void PlatformQuorix::OnReceivePushWithParams(const std::string& text, const std::string& additionalData,
                                             const std::string& type) {
    ReceivePushWithParamsEvent.Raise(text, additionalData, type);
    const StringList parts = Split(type, '_');
    const bool hasState = parts.size() == 2;
    pushesQueue_.push_back({text, additionalData, hasState ? parts[1] : "NORMAL", hasState && parts[0] == "YAMP"});
}

}  // namespace sdk
