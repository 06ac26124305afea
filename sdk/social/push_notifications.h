#pragma once

#include <optional>

#include "platform/engine.h"
#include "platform/services/java.h"
#include "sdk/ads/provider_contracts.h"
#include "sdk/facade/quorix_types.h"

namespace sdk {

/// The bridge to the push service's Android library. The library sends its messages to this object by name, so the
/// game places it in a scene under the name it wants. The push token is never written to the log.
class PushNotificationsAmazon : public Component {
    using Text = const std::string&;

public:
    static inline StaticEvent<Text /*token*/> OnRegisteredForPushNotificationsEvent,
        OnUnRegisteredForPushNotificationsEvent;
    /// Every push, with its payload and how the app met it: "START", "BACKGROUND" or "NORMAL".
    static inline StaticEvent<Text /*payload*/, Text /*launchState*/> ReceivePushEvent;
    /// A push with a title: the title, its extra data and its type, such as "PW_NORMAL".
    static inline StaticEvent<Text /*text*/, Text /*additionalData*/, Text /*type*/> ReceivePushWithParamsEvent;

    /// The token of the last registration; the library's when there is no registration yet.
    static std::string getPushToken();
    static std::string getPushesHWID();

    void registerForPushNotifications();
    void unregisterForPushNotifications();
    void setIntTag(Text tagName, int value);
    void setStringTag(Text tagName, Text value);
    void setListTag(Text tagName, const StringList& values);
    static void clearLocalNotifications();
    void sendLocation(double latitude, double longitude);
    void startTrackingGeoPushes();
    void stopTrackingGeoPushes();
    void scheduleLocalNotification(Text message, int seconds);
    void scheduleLocalNotification(Text message, int seconds, Text userData);
    void setMultiNotificationMode();
    void setSimpleNotificationMode();
    void setSoundNotificationType(int soundNotificationType);
    void setVibrateNotificationType(int vibrateNotificationType);
    void setLightScreenOnNotification(bool lightsOn);
    void setEnableLED(bool ledOn);

    bool IsRegistered() const { return isRegisteredForPushNotifications; }

    // The library's messages.
    void onRegisteredForPushNotifications(Text token);
    void onUnRegisteredForPushNotifications(Text token);
    void onFailedToRegisteredForPushNotifications(Text error);
    void onPushNotificationsReceived(Text payload) { OnReceivePush(payload, "NORMAL"); }
    void onStartPushNotificationsReceived(Text payload) { OnReceivePush(payload, "START"); }
    void onPausePushNotificationsReceived(Text payload) { OnReceivePush(payload, "BACKGROUND"); }

    /// The extra data of a payload, found by its markers: the pieces P, C, O and type, in this order, in braces.
    static std::string AdditionalData(std::string_view payload);

private:
    void OnFirstFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void InitPushes();
    void SetRegistered(bool registered);
    void OnReceivePush(Text payload, Text launchState);

    static inline RunLocal<std::string> pushToken;
    static inline RunLocal<std::optional<JavaObject>> pushes;
    bool isRegisteredForPushNotifications = false;
};

/// The bridge to the push service's iOS side, which sends its messages to the object "PushNotificationsIOS". It also
/// hears the local notifications that reach the app. On Android nothing sends it anything.
class PushNotificationsIOS : public Component {
    using Text = const std::string&;

public:
    static inline StaticEvent<Text /*token*/> OnRegisteredForPushNotificationsEvent;
    static inline StaticEvent<Text /*payload*/, Text /*launchState*/> ReceivePushEvent;
    static inline StaticEvent<Text /*text*/, Text /*additionalData*/, Text /*type*/> ReceivePushWithParamsEvent;
    /// The launch state and the notification's user info; none when the info is JSON but no object.
    static inline StaticEvent<Text /*launchState*/, const std::optional<ValueMap>& /*userInfo*/>
        ReceivedLocalNotifEvent;

    static std::string getPushToken() { return *pushToken; }

    // The native side's messages.
    void onRegisteredForPushNotifications(Text token);
    void onFailedToRegisteredForPushNotifications(Text error);
    void onPushNotificationsReceived(Text payload) { OnReceivePush(payload, "NORMAL"); }
    void onStartPushNotificationsReceived(Text payload) { OnReceivePush(payload, "START"); }
    void onPausePushNotificationsReceived(Text payload) { OnReceivePush(payload, "BACKGROUND"); }
    void onLocalNotificationsReceived(Text userInfo) {
        OnReceiveLocal("PushNotificationIOS :: onLocalNotificationsReceived", userInfo, "NORMAL");
    }
    void onStartLocalNotificationsReceived(Text userInfo) {
        OnReceiveLocal("PushNotificationIOS :: onStartLocalNotificationsReceived", userInfo, "START");
    }
    void onPauseLocalNotificationsReceived(Text userInfo) {
        OnReceiveLocal("PushNotificationIOS :: onPauseLocalNotificationsReceived", userInfo, "BACKGROUND");
    }

    /// Empty text gives an empty map, a JSON object its members, other JSON or none at all no map.
    static std::optional<ValueMap> ParseUserInfo(Text userInfo);

private:
    void OnReceivePush(Text payload, Text launchState);
    void OnReceiveLocal(std::string_view message, Text userInfo, Text launchState);

    static inline RunLocal<std::string> pushToken;
};

/// The provider table's push provider for iOS: it makes the bridge's object and passes its events on as its own.
class IOSPushProvider : public Component, public IProvider {
    using Text = const std::string&;

public:
    Event<Text /*payload*/, Text /*launchState*/> ReceivePushEvent;
    Event<Text /*text*/, Text /*additionalData*/, Text /*type*/> ReceivePushWithParamsEvent;
    Event<Text /*launchState*/, const std::optional<ValueMap>& /*userInfo*/> ReceivedLocalNotifEvent;

    /// The ids are not used.
    void Initialize(Ref<Object> parent, const StringList& ids) override;
};

}  // namespace sdk
