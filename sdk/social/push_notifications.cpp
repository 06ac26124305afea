#include "sdk/social/push_notifications.h"

#include <fmt/format.h>

#include "platform/core/json.h"
#include "platform/storage/stored_settings.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

constexpr const char* kProxyClass = "com.arellomobile.android.push.PushwooshProxy";
constexpr const char* kTagValuesClass = "com.arellomobile.android.push.TagValues";
constexpr const char* kRegisterKey = "QX_REGISTER_FOR_PUSH_NOTIFICATIONS";

/// The piece of a payload from a marker through the end of its member, or through its closing quote alone.
void AppendPiece(std::string& data, std::string_view payload, std::string_view marker, bool withComma) {
    constexpr std::string_view kEnd = "\",";
    const size_t start = payload.find(marker);
    if (start == std::string_view::npos) return;
    const size_t end = payload.find(kEnd, start);
    if (end == std::string_view::npos) return;
    data += payload.substr(start, end - start + (withComma ? kEnd.size() : 1));
}

}  // namespace

void PushNotificationsAmazon::OnFirstFrame() {
    InitPushes();
    if (StoredSettings::GetInt(kRegisterKey, 1) == 1) registerForPushNotifications();
    // The token identifies the device to the push service: it stays out of the log, which testers can mail.
    KVLogger::Info("PushNotificationsAmazon on " + Owner().Name());
    Log::Info(">>>>>>>>>>>>>>>>>>>>>>> getPushToken() {}", getPushToken().empty() ? "(none)" : "(known)");
}

void PushNotificationsAmazon::InitPushes() {
    if (*pushes) return;
    Log::Info(">>>>>>>>>>>>>>>>>>>>>>> InitPushes Start");
    JavaObject library = JavaClass(kProxyClass).CallStatic<JavaObject>("instance");
    library.Call("setListenerName", Owner().Name());
    *pushes = library;
    Log::Info(">>>>>>>>>>>>>>>>>>>>>>> InitPushes End");
}

void PushNotificationsAmazon::OnApplicationPause(bool paused) {
    InitPushes();
    (*pushes)->Call(paused ? "onPause" : "onResume");
}

void PushNotificationsAmazon::OnApplicationQuit() { Log::Info("PushNotificationsAmazon quits"); }

std::string PushNotificationsAmazon::getPushToken() {
    if (!pushToken->empty()) return *pushToken;
    return *pushes ? (*pushes)->Call<std::string>("getPushToken") : "";
}

std::string PushNotificationsAmazon::getPushesHWID() {
    return *pushes ? (*pushes)->Call<std::string>("getPushwooshHWID") : "";
}

void PushNotificationsAmazon::registerForPushNotifications() { (*pushes)->Call("registerForPushNotifications"); }
void PushNotificationsAmazon::unregisterForPushNotifications() { (*pushes)->Call("unregisterFromPushNotifications"); }
void PushNotificationsAmazon::setIntTag(Text tagName, int value) { (*pushes)->Call("setIntTag", tagName, value); }
void PushNotificationsAmazon::setStringTag(Text tagName, Text value) {
    (*pushes)->Call("setStringTag", tagName, value);
}

void PushNotificationsAmazon::setListTag(Text tagName, const StringList& values) {
    JavaObject tags = JavaClass(kTagValuesClass).New();
    for (const std::string& value : values) tags.Call("addValue", value);
    (*pushes)->Call("setListTag", tagName, tags);
}

void PushNotificationsAmazon::clearLocalNotifications() {
    if (*pushes) (*pushes)->Call("clearLocalNotifications");
}

void PushNotificationsAmazon::sendLocation(double latitude, double longitude) {
    (*pushes)->Call("sendLocation", latitude, longitude);
}

void PushNotificationsAmazon::startTrackingGeoPushes() { (*pushes)->Call("startTrackingGeoPushes"); }
void PushNotificationsAmazon::stopTrackingGeoPushes() { (*pushes)->Call("stopTrackingGeoPushes"); }

void PushNotificationsAmazon::scheduleLocalNotification(Text message, int seconds) {
    // Empty user data is none.
    scheduleLocalNotification(message, seconds, "");
}

void PushNotificationsAmazon::scheduleLocalNotification(Text message, int seconds, Text userData) {
    (*pushes)->Call("scheduleLocalNotification", message, seconds, userData);
}

void PushNotificationsAmazon::setMultiNotificationMode() { (*pushes)->Call("setMultiNotificationMode"); }
void PushNotificationsAmazon::setSimpleNotificationMode() { (*pushes)->Call("setSimpleNotificationMode"); }
void PushNotificationsAmazon::setSoundNotificationType(int soundNotificationType) {
    (*pushes)->Call("setSoundNotificationType", soundNotificationType);
}
void PushNotificationsAmazon::setVibrateNotificationType(int vibrateNotificationType) {
    (*pushes)->Call("setVibrateNotificationType", vibrateNotificationType);
}
void PushNotificationsAmazon::setLightScreenOnNotification(bool lightsOn) {
    (*pushes)->Call("setLightScreenOnNotification", lightsOn);
}
void PushNotificationsAmazon::setEnableLED(bool ledOn) { (*pushes)->Call("setEnableLED", ledOn); }

void PushNotificationsAmazon::SetRegistered(bool registered) {
    isRegisteredForPushNotifications = registered;
    StoredSettings::SetInt(kRegisterKey, registered ? 1 : 0);
}

void PushNotificationsAmazon::onRegisteredForPushNotifications(Text token) {
    KVLogger::Info("REGISTERED FOR PUSH NOTIFICATIONS! ");
    Log::Info("REGISTERED FOR PUSH NOTIFICATIONS! ");
    SetRegistered(true);
    *pushToken = token;
    OnRegisteredForPushNotificationsEvent->Raise(token);
}

void PushNotificationsAmazon::onUnRegisteredForPushNotifications(Text token) {
    Log::Info("UNREGISTERED FROM PUSH NOTIFICATIONS");
    SetRegistered(false);
    OnUnRegisteredForPushNotificationsEvent->Raise(token);
}

void PushNotificationsAmazon::onFailedToRegisteredForPushNotifications(Text error) {
    KVLogger::Info("FAILED TO REGISTER PUSH NOTIFICATION");
    Log::Info("onFailedToRegisteredForPushNotifications {}", error);
    SetRegistered(false);
}

std::string PushNotificationsAmazon::AdditionalData(std::string_view payload) {
    std::string data = "{";
    for (const char* marker : {"\"P\":\"", "\"C\":\"", "\"O\":\""}) AppendPiece(data, payload, marker, true);
    AppendPiece(data, payload, "\"type\":\"", false);
    return data + "}";
}

void PushNotificationsAmazon::OnReceivePush(Text payload, Text launchState) {
    Log::Info("PushNotificationsAmazon OnReceivePush json: {} when: {}", payload, launchState);
    ReceivePushEvent->Raise(payload, launchState);

    std::string data = AdditionalData(payload);
    const std::string source = payload.find("\"t\":\"yamp\"") != std::string::npos ? "YAMP" : "PW";
    constexpr std::string_view kTitle = "\"title\":\"";
    if (const size_t at = payload.find(kTitle); at != std::string::npos) {
        const size_t start = at + kTitle.size();
        const std::string title = payload.substr(start, payload.find('"', start) - start);
        if (!title.empty()) {
            KVLogger::Info("onPushNotificationsReceived " + title + " additionalData=" + data + " type=" + source);
            std::erase_if(data, [](char c) { return c == '\\' || c == '{' || c == '}'; });
            if (!ReceivePushWithParamsEvent->HasHandlers()) {
                Log::Info("PushNotificationsAmazon ReceivePushWithParamsEvent == null");
            }
            ReceivePushWithParamsEvent->Raise(title, data, source + "_" + launchState);
        }
    }
    try {
        clearLocalNotifications();
    } catch (const std::exception& error) {
        Log::Info("{}", error.what());
    }
}

// ---- iOS

void PushNotificationsIOS::onRegisteredForPushNotifications(Text token) {
    // As on Android, the token stays out of the log.
    Log::Info("onRegisteredforPush: (token received)");
    *pushToken = token;
    OnRegisteredForPushNotificationsEvent->Raise(token);
}

void PushNotificationsIOS::onFailedToRegisteredForPushNotifications(Text error) {
    Log::Info("onFailedToRegisteredForPushNotifications {}", error);
}

void PushNotificationsIOS::OnReceivePush(Text payload, Text launchState) {
    ReceivePushEvent->Raise(payload, launchState);
    std::string data;
    constexpr std::string_view kUserData = "\"u\":{";
    if (const size_t at = payload.find(kUserData); at != std::string::npos) {
        const size_t start = at + kUserData.size();
        data = payload.substr(start, payload.find('}', start) - start);
    }
    const std::string source = payload.find("\"t\":\"yamp\"") != std::string::npos ? "YAMP" : "PW";
    constexpr std::string_view kAlert = "\"alert\":\"";
    const size_t at = payload.find(kAlert);
    if (at == std::string::npos) return;
    const size_t start = at + kAlert.size();
    const std::string text = payload.substr(start, payload.find('"', start) - start);
    if (text.empty()) return;
    KVLogger::Info("onPushNotificationsReceived " + text + " additionalData=" + data + " type=" + source);
    ReceivePushWithParamsEvent->Raise(text, data, source + "_" + launchState);
}

std::optional<ValueMap> PushNotificationsIOS::ParseUserInfo(Text userInfo) {
    if (userInfo.empty()) return ValueMap{};
    try {
        const std::optional<Json> json = Json::TryParse(userInfo);
        if (!json || !json->IsObject()) return std::nullopt;
        ValueMap members;
        for (const auto& [key, value] : json->AsObject()) {
            members.Set(key, value.IsText() ? Any(value.AsText()) : Any(value.Dump()));
        }
        return members;
    } catch (const std::exception&) {
        KVLogger::Warning("PushNotificationIOS :: ParseUserInfo Can't decode json =" + userInfo);
        return ValueMap{};
    }
}

void PushNotificationsIOS::OnReceiveLocal(std::string_view message, Text userInfo, Text launchState) {
    KVLogger::Info(message);
    ReceivedLocalNotifEvent->Raise(launchState, ParseUserInfo(userInfo));
}

void IOSPushProvider::Initialize(Ref<Object> parent, const StringList&) {
    Object& bridge = Object::Create("PushNotificationsIOS", parent);
    bridge.Add<PushNotificationsIOS>();
    if (parent) Owner().SetParent(parent);
    PushNotificationsIOS::ReceivePushEvent->Subscribe(
        this, [this](Text payload, Text launchState) { ReceivePushEvent.Raise(payload, launchState); });
    PushNotificationsIOS::ReceivePushWithParamsEvent->Subscribe(
        this, [this](Text text, Text data, Text type) { ReceivePushWithParamsEvent.Raise(text, data, type); });
    PushNotificationsIOS::ReceivedLocalNotifEvent->Subscribe(
        this, [this](Text launchState, const std::optional<ValueMap>& userInfo) {
            ReceivedLocalNotifEvent.Raise(launchState, userInfo);
        });
}

REGISTER(PushNotificationsIOS, Component) {
    METHODS(onRegisteredForPushNotifications, onFailedToRegisteredForPushNotifications, onPushNotificationsReceived,
            onStartPushNotificationsReceived, onPausePushNotificationsReceived, onLocalNotificationsReceived,
            onStartLocalNotificationsReceived, onPauseLocalNotificationsReceived);
}

REGISTER(IOSPushProvider, Component) {}

REGISTER(PushNotificationsAmazon, Component) {
    METHODS(onRegisteredForPushNotifications, onUnRegisteredForPushNotifications,
            onFailedToRegisteredForPushNotifications, onPushNotificationsReceived, onStartPushNotificationsReceived,
            onPausePushNotificationsReceived);
}

}  // namespace sdk
