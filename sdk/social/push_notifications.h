#pragma once

#include <optional>

#include "platform/engine.h"
#include "platform/services/java.h"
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

}  // namespace sdk
