// The device: its facts and apps, the store, sharing and local notifications.

#include <limits>

#include "platform/core/random.h"
#include "platform/services/device.h"
#include "platform/services/local_notifications.h"
#include "platform/services/service.h"
#include "platform/services/store_pages.h"
#include "sdk/facade/android/android_quorix.h"
#include "sdk/facade/android/android_sharing_provider.h"
#include "sdk/facade/android/yarvo_android_native.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/plist_local_config.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {
namespace {

/// The look that the game's parameters ask for; the usual one when any of them has the wrong type.
LocalNotification ReadLook(const AnyMap& parameters) {
    // Each key is optional, and one that is absent leaves its field at the default. As<T> throws a
    // Fault on a value of another type.
    LocalNotification look;
    try {
        if (const Any* title = parameters.Find("title")) look.title = title->As<std::string>();
        if (const Any* sound = parameters.Find("playSound")) look.sound = sound->As<bool>();
        if (const Any* vibrate = parameters.Find("vibrate")) look.vibrate = vibrate->As<bool>();
        if (const Any* color = parameters.Find("color")) {
            const auto [r, g, b, a] = color->As<Color32>();
            look.color = {r, g, b, a};
        }
        return look;
    } catch (const Fault& error) {
        Log::Info("NotificationsLog Exception error {}", error.what());
        // A fresh notification is returned, so what was read before the fault goes too: a good
        // title followed by a colour of the wrong type yields neither.
        return {};
    }
}

}  // namespace

bool AndroidQuorix::IsOpenGL2Enabled() { return QXNativeUtils::IsOpenGL2Enabled(); }
QXDeviceType AndroidQuorix::GetDeviceType() { return QXNativeUtils::GetDeviceType(); }
std::string AndroidQuorix::GetDeviceTypeString() { return QXNativeUtils::GetDeviceTypeString(); }

// ---- Other apps

bool AndroidQuorix::AppIsInstalled(Text appId) { return QXNativeUtils::HasAppInstalledById(appId); }

// The answer always comes through OnCheckAppsInstalled, but at two different moments. Offline, it
// comes with an empty list before this call returns. Online, it comes from the routine, after two
// frames. A caller has to be ready for both.
void AndroidQuorix::CheckThatAppsAreInstalled(const StringList& appIds) {
    KVLogger::Info("{QX}  CheckThatAppsAreInstalled for ANDROID");
    if (!Device::IsOnline()) return OnCheckAppsInstalled({});
    StringList installed = appIds;
    // What stays keeps the order and the duplicates of the request: {a, b, a} with b not installed
    // becomes {a, a}.
    std::erase_if(installed, [this](Text appId) { return !AppIsInstalled(appId); });
    StartRoutine(SendInstalledApps(std::move(installed)));
}

// The list is taken by value because the coroutine goes on after its caller has returned; a
// reference would dangle after the wait.
Routine AndroidQuorix::SendInstalledApps(StringList appIds) {
    co_await QXUtils::WaitForFrames(2);
    OnCheckAppsInstalled(appIds);
}

// ---- The store and the web view

void AndroidQuorix::DisplayAppInStore(Text appId) {
    // News may come after this method has returned, so appId is captured by value. WhileAlive ties
    // the callback to this object, whose members it calls.
    const auto tell = [this, appId](IStorePages::News news) {
        switch (news) {
            case IStorePages::News::Opened: return OnStoreIsOpen(appId);
            case IStorePages::News::FailedToOpen: return OnStoreFailToOpen(appId);
            case IStorePages::News::Closed: return OnStoreWasClosed(appId);
        }
    };
    // The return from the background is blocked only when the store page did open its request;
    // after a refusal nothing is left blocked.
    if (Service<IStorePages>::Get().Open(appId, WhileAlive(this, tell))) BlockBackFromBackground();
}

// The campaign and affiliate ids have no effect here; the page opened is the plain one of the app.
void AndroidQuorix::DisplayAppInStore(Text appId, Text /*campaignId*/, Text /*affiliateId*/) {
    DisplayAppInStore(appId);
}

void AndroidQuorix::DisplayAppInStore(Text appId, Text /*banner*/) {
    Log::Warning("The store has no page for {} with a banner", appId);
    BlockBackFromBackground();
}

void AndroidQuorix::DisplayAppReviewPage(Text appId) { DisplayAppInStore(appId); }

// The market scheme is resolved by a store app on the device, so a browser without one can't
// follow this link.
std::string AndroidQuorix::GetAppLink() { return "market://details?id=" + PlistLocalConfig::Instance().AppID; }

void AndroidQuorix::OpenWebView(Text url) {
    KVLogger::Info("WebVewPlugin OPEN WebVew");
    // A page that MayOpenPage refuses is dropped without any callback to the caller.
    if (MayOpenPage(url)) YarvoAndroidNative::Instance().LoadURL(url);
}

// ---- Sharing. Android's panel is not anchored, so positions are not used.

void AndroidQuorix::OpenSharePanel(const StringList& items) { OpenSharePanel(items, ""); }
// The overloads with a position drop it and pass on to those without one. Item lists all end in
// the (items, mailTitle) overload, the single place that tests sharing_, so a change to list
// sharing belongs there.
void AndroidQuorix::OpenSharePanel(const StringList& items, Vector2) { OpenSharePanel(items); }
void AndroidQuorix::OpenSharePanel(const StringList& items, Text mailTitle, Vector2) {
    OpenSharePanel(items, mailTitle);
}
void AndroidQuorix::OpenSharePanel(const StringList& items, Text mailTitle) {
    if (sharing_) sharing_->OpenSharePanel(items, mailTitle);
}

void AndroidQuorix::OpenSharePanel(Text message, TexturePtr texture, Text mailTitle) {
    if (sharing_) sharing_->OpenSharePanel(message, texture, mailTitle);
}

bool AndroidQuorix::IsWhatsAppAvailable() {
    const bool isInstalled = AppIsInstalled("com.whatsapp");
    KVLogger::Info(isInstalled ? "Application Whatsapp found on device" : "Application Whatsapp NOT found on device");
    return isInstalled;
}

void AndroidQuorix::SendWhatsAppMessage(Text message) { YarvoAndroidNative::Instance().ShareWithWhatsApp(message); }

// ---- Notifications

void AndroidQuorix::ScheduleLocalNotif(Text message, double seconds, const std::optional<AnyMap>& parameters) {
    // The message plays two roles. Without parameters it becomes the title; with them it becomes
    // the text, and the title is the one found under "title". An empty map counts as parameters,
    // so there the message is the text as well.
    LocalNotification notification = parameters ? ReadLook(*parameters) : LocalNotification();
    (parameters ? notification.text : notification.title) = message;
    // Seconds become whole milliseconds, cut toward zero: 1.5 gives 1500. The 64-bit type keeps
    // delays beyond about 24 days from overflowing.
    notification.delayMs = static_cast<int64_t>(seconds * 1000);

    // Counting keeps this run's ids apart; the random start keeps them clear of those that earlier runs have left.
    if (!lastNotificationId_) lastNotificationId_ = Random::Range(0, std::numeric_limits<int>::max() / 2);
    // The increment comes before the use, so a start of 41 gives 42 to the first notification.
    // Starting in the lower half of the int range leaves over a billion ids before the counter
    // could overflow.
    notification.id = ++*lastNotificationId_;
    Service<ILocalNotifications>::Get().Schedule(notification);
}

// The id counter isn't reset, so notifications scheduled afterwards go on from the last id.
void AndroidQuorix::ClearLocalNotifs() { Service<ILocalNotifications>::Get().Clear(); }

void AndroidQuorix::SetPushNotificationAlert(bool) {
    KVLogger::Info("SetPushNotificationAlert - Not implemented on android");
}

}  // namespace sdk
