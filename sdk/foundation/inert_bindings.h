#pragma once

#include "sdk/foundation/string_utils.h"

// Bindings whose native side exists only on another platform. On Android they do nothing.

namespace sdk {

struct QXPasteboard {
    static void SendInfoThatAppExist(std::string_view /*appid*/) {}
    static bool CheckThatAppExist(std::string_view /*appid*/) { return false; }
};

struct QXTrackerBinding {
    static void QXTryOpenUrl(std::string_view urlString) { _QXTryOpenUrl(urlString); }
    static void _QXTryOpenUrl(std::string_view /*urlString*/) {}
};

struct QXWWWBinding {
    static void QXDownloadXml(std::string_view urlString, float timeout, int id) {
        _QXDownloadXml(urlString, timeout, id);
    }
    static void _QXDownloadXml(std::string_view /*urlString*/, float /*timeout*/, int /*id*/) {}
};

struct Firebase {
    static void StartFirebase() { _StartFirebase(); }
    static void LogEvent(std::string_view eventName) { _FirebaseLogEvent(eventName); }
    static void LogEvent(std::string_view eventName, const StringTable& parameters) {
        _FirebaseLogEventWithParameters(eventName, parameters);
    }
    static void SetConsent(bool hasConsent) { _FirebaseSetConsent(hasConsent); }

    static void _StartFirebase() {}
    static void _FirebaseLogEvent(std::string_view /*eventName*/) {}
    static void _FirebaseLogEventWithParameters(std::string_view /*eventName*/, const StringTable& /*parameters*/) {}
    static void _FirebaseSetConsent(bool /*hasConsent*/) {}
};

/// Takes the native side's message that a notification was clicked.
class FirebaseMessagingManager : public Component {
public:
    void FIRNotificationClicked(const std::string& message);
};

/// What the system says about an installed package.
class PackageAppInfo : public Component {
public:
    std::string versionName, versionCode, packageName, sharedUserId, sharedUserLabel;
    int64_t lastUpdateTime = 0;
};

}  // namespace sdk
