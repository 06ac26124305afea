#pragma once

#include <optional>

#include "platform/core/version.h"
#include "sdk/foundation/abstract_manager.h"
#include "sdk/foundation/string_utils.h"

namespace sdk {

/// Device models. Android only ever gives `Unknown`.
// clang-format off
enum class QXDeviceType {
    Unknown,
    iPhone1G, iPhone3G, iPhone3GS, iPhone4, iPhone4S, iPhone5, iPhone5C, iPhone5S, iPhone6, iPhone6Plus, iPhone6S,
    iPhone6SPlus, iPhone7, iPhone7Plus, iPhoneSE, iPhone8, iPhone8Plus, iPhoneX,
    iPodTouch1, iPodTouch2, iPodTouch3, iPodTouch4, iPodTouch5, iPodTouch6,
    iPad1, iPad2, iPad3, iPad4, iPadAir, iPadAir2, iPadMini, iPadMiniRetina, iPadMiniRetina2, iPadMiniRetina3, iPadPro,
    iPadPro2, iPadProMini2,
    appleTV4,
};
// clang-format on

/// The SDK's one door to what only the operating system knows. In the editor it answers with fixed substitutes.
class QXNativeUtils : public AbstractManager {
public:
    static QXNativeUtils& GetInstance();

    // ---- The app

    static std::string GetBundleIdentifier();
    static std::string GetAppVersionString();
    /// A version text that does not parse is a fault.
    static Version GetAppVersion();
    static std::string GetBuildVersion();
    static std::string GetDocumentsPath();

    // ---- The system

    /// The Android API level.
    static float GetOSVersion();
    static std::string GetOSVersionString();
    static std::string GetAppstoreLang();
    static std::string GetDeviceLang();
    static void CopyToClipboard(const std::string& text);

    // ---- Other apps

    static bool HasAppInstalled(const std::string& productName);
    static bool HasAppInstalledByScheme(const std::string& schemeName) { return HasAppInstalled(schemeName); }
    /// Also true for the own id, once the native configuration has given it.
    static bool HasAppInstalledById(const std::string& appId);

    // ---- Identifiers

    /// Asks the system each time. When it gives none: the last known id, or the placeholder "ABBA".
    static std::string GetAdvertisingId();
    static std::string GetIdForVendor();
    /// The phone's limit-ad-tracking setting, asked each time: while it is on, the advertising id must not leave the
    /// app. False in the editor, and when the system cannot say.
    static bool IsLimitedAdTracking();
    /// The maker's id for this user and app, worked out once a run from the bundle identifier and the advertising id.
    static std::string GetKorvaneId();

    // ---- The native configuration

    /// The table in a native configuration file. Android has none, so the answer there is always absent.
    static std::optional<StringTable> GetPlistDict(std::string_view filename);
    /// Reads keys and values that alternate between "<;;;>". Absent when a key repeats or has no value.
    static std::optional<StringTable> ParsePlistDict(std::string_view text);

    // ---- What only another platform knows or does

    static std::string PasteFromClipboard();
    static float GetFPS();
    static bool CanShowAppstoreInWindow();
    static std::string GetMCC() { return {}; }
    static bool IsTablet() { return true; }
    static bool IsOpenGL2Enabled() { return true; }
    static QXDeviceType GetDeviceType() { return QXDeviceType::Unknown; }
    static std::string GetDeviceTypeString() { return "Unknown"; }
    static int64_t GetFreeVirtualMemory() { return 0; }
    static int64_t GetTotalUsedMemory() { return 0; }
    static int64_t GetAppUsedMemory() { return 0; }
    static bool IsWhatsAppAvailable() { return false; }
    static void SendWhatsAppMessage(std::string_view /*message*/) {}
    static void QXClearLocalNotifications() {}
    static void FunWithViews() {}
    static void ConsentChange(bool /*hasConsent*/) {}
};

}  // namespace sdk
