/*
 * Answers questions about the app, the phone and the user, with substitutes in the editor and
 * through the Android manager or the app's Java activity on a phone. Identifiers found along the
 * way stay in one state for the run, shared by the static methods. `ParsePlistDict` puts the app's
 * own id there for `HasAppInstalledById`. `GetKorvaneId` keeps its result there with a note of
 * what it was made from, so that a change of consent can be noticed.
 */
#include "sdk/foundation/qx_native_utils.h"

#include "platform/core/digest.h"
#include "platform/core/text.h"
#include "platform/services/device.h"
#include "platform/services/java.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/android/android_utilities_manager.h"
#include "sdk/facade/android/yarvo_android_native.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/lasting_component.h"
#include "sdk/foundation/parameter_keys.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {
namespace {

// Also goes into the hash of `ComputeKorvaneId` when the advertising id may not be used, so
// another text here would change those ids.
constexpr const char* kPlaceholderId = "ABBA";
/// The app's own activity, which answers for the system's advertising settings.
constexpr const char* kActivityClass = "com.korvane.MainActivity";
constexpr const char* kEditorVersion = "1.0";
constexpr int kEditorApiLevel = 4;
/// The maker's one app whose users go by the vendor id.
constexpr std::string_view kVendorIdBundle = "com.korvane.launcher";

struct KnownIds {
    std::optional<std::string> advertisingId;  ///< None until asked, and again after the phone answered none.
    std::string korvaneId;
    bool korvaneIdFromAdvertisingId = false;  ///< Else the placeholder stood in for the advertising id.
    std::optional<std::string> appId;
};

RunLocal<KnownIds> known;

AndroidUtilitiesManager& Android() { return AndroidUtilitiesManager::Instance(); }

// Hashes the bundle with the advertising id, puts the bundle's first two parts in front and hashes
// again. For "com.foo.game" the prefix is "com.foo"; a bundle of a single part is its own prefix.
// The whole bundle is in the inner hash, so apps that share a prefix still hash different texts.
// With the placeholder, the result depends on the bundle alone and is the same for all users of
// that app. Changing the order or the joining changes the ids.
std::string ComputeKorvaneId(bool fromAdvertisingId) {
    const std::string& bundle = Device::Facts().packageName;
    if (bundle == kVendorIdBundle) return QXNativeUtils::GetIdForVendor();
    const std::vector<std::string> parts = Split(bundle, '.', EmptyParts::Drop);
    const std::string prefix = parts.size() >= 2 ? parts[0] + "." + parts[1] : bundle;
    const std::string advertisingId = fromAdvertisingId ? QXNativeUtils::GetAdvertisingId() : kPlaceholderId;
    return Md5Hex(prefix + Md5Hex(bundle + advertisingId));
}

/// The maker's id is the advertising id in another form: it may be made of it only where the id itself may leave.
bool MayUseAdvertisingId() {
    const Ref<ConsentManager> consents = ConsentManager::Instance();
    return !consents || consents->MayShareAdvertisingId();
}

}  // namespace

QXNativeUtils& QXNativeUtils::GetInstance() { return LastingComponent<QXNativeUtils>(); }

std::string QXNativeUtils::GetBundleIdentifier() {
    return Device::IsEditor() ? "com.YarvoMedia.NewQuorix" : Android().GetBundleIdentifier();
}

std::string QXNativeUtils::GetAppVersionString() {
    return Device::IsEditor() ? kEditorVersion : Android().GetAppVersion();
}

Version QXNativeUtils::GetAppVersion() {
    const std::string text = GetAppVersionString();
    const std::optional<Version> version = Version::TryParse(text);
    if (!version) Fail("the app's version \"{}\" is not a version", text);
    return *version;
}

std::string QXNativeUtils::GetBuildVersion() {
    return Device::IsEditor() ? kEditorVersion : Android().GetBuildVersion();
}

std::string QXNativeUtils::GetDocumentsPath() {
    return Device::IsEditor() ? Engine::Options().dataFolder.string() : QXUtils::PersistentDataPath();
}

// The level is a whole number widened to float: the editor gives 4.0.
float QXNativeUtils::GetOSVersion() {
    return static_cast<float>(Device::IsEditor() ? kEditorApiLevel : Android().GetSDKVersion());
}

std::string QXNativeUtils::GetOSVersionString() {
    if (!Device::IsEditor()) return Android().GetOSVersionString();
    const std::string& version = Device::Facts().engineVersion;
    // Cuts at the first "f" or "p", whichever comes sooner: "5.6.1p2" becomes "5.6.1". Without
    // either letter the search gives `npos`, and the whole text is kept.
    return version.substr(0, version.find_first_of("fp"));
}

std::string QXNativeUtils::GetAppstoreLang() { return Device::IsEditor() ? "US" : Android().GetDeviceLanguageISO2(); }
std::string QXNativeUtils::GetDeviceLang() { return Device::IsEditor() ? "EN" : Android().GetDeviceLanguage(); }

void QXNativeUtils::CopyToClipboard(const std::string& text) {
    if (!Device::IsEditor()) YarvoAndroidNative::Instance().CopyToClippboard(text);
}

bool QXNativeUtils::HasAppInstalled(const std::string& productName) {
    return !Device::IsEditor() && Android().HasApp(productName);
}

// An absent own id equals no text, so until `ParsePlistDict` has met the app id key this is the
// same as `HasAppInstalled`. Afterwards the own id is answered without asking the system, in the
// editor too.
bool QXNativeUtils::HasAppInstalledById(const std::string& appId) {
    return appId == known->appId || HasAppInstalled(appId);
}

// Three outcomes on a phone. An answer is cached and returned. An exception leaves the cache
// untouched, so the caller gets the last answer, or "ABBA" if there was none. A call that succeeds
// without an id empties the cache and returns an empty text.
std::string QXNativeUtils::GetAdvertisingId() {
    if (Device::IsEditor()) return kPlaceholderId;
    // Must come before the call: if that throws, the assignment never happens and this is the
    // value left to return.
    if (!known->advertisingId) known->advertisingId = kPlaceholderId;
    try {
        // No answer empties the cache: the next call starts again from the placeholder.
        known->advertisingId = JavaClass(kActivityClass).CallStatic<std::optional<std::string>>("GetAdvertisingID");
        KVLogger::Info("GetAdvertisingId is " + known->advertisingId.value_or(""));
    } catch (const JavaError&) {
        KVLogger::Info("GetAdvertisingId ERROR!");
    }
    const std::string id = known->advertisingId.value_or("");
    KVLogger::Info("ADVERTISING_ID=" + id, LogPriority::Low);
    return id;
}

bool QXNativeUtils::IsLimitedAdTracking() {
    if (Device::IsEditor()) return false;
    try {
        return JavaClass(kActivityClass).CallStatic<bool>("IsLimitAdTrackingEnabled");
    } catch (const JavaError&) {
        KVLogger::Info("IsLimitedAdTracking ERROR!");
        return false;
    }
}

std::string QXNativeUtils::GetIdForVendor() {
    if (!Device::IsEditor()) KVLogger::Info(fmt::format("ID FOR VENDOR={}", kPlaceholderId), LogPriority::Low);
    return kPlaceholderId;
}

// The id and its flag must be written together, since the flag tells whether the cached id still
// fits. If permission goes from true to false, the flags differ and the id is made again with the
// placeholder. A new advertising id alone does not cause this: the cached id stays for the run.
std::string QXNativeUtils::GetKorvaneId() {
    // Made once, and again only when the player's answer or the phone's limit-ad-tracking setting changes.
    if (const bool fromAdvertisingId = MayUseAdvertisingId();
        known->korvaneId.empty() || known->korvaneIdFromAdvertisingId != fromAdvertisingId) {
        known->korvaneId = ComputeKorvaneId(fromAdvertisingId);
        known->korvaneIdFromAdvertisingId = fromAdvertisingId;
    }
    KVLogger::Info("QXNativeUtils :: GetKorvaneId :: " + known->korvaneId);
    return known->korvaneId;
}

std::optional<StringTable> QXNativeUtils::GetPlistDict(std::string_view /*filename*/) { return ParsePlistDict(""); }

std::optional<StringTable> QXNativeUtils::ParsePlistDict(std::string_view text) {
    const std::vector<std::string> parts = Split(text, "<;;;>");
    // Each key needs a value, so the number of parts must be even: "a<;;;>1<;;;>b" has three and
    // is refused before anything is stored.
    if (parts.size() % 2 != 0) return std::nullopt;
    StringTable table;
    for (size_t i = 0; i < parts.size(); i += 2) {
        const std::string key = Trim(parts[i]);
        const std::string value = Trim(parts[i + 1]);
        KVLogger::Info(key + " === ***", LogPriority::Low);  // The values include the providers' secrets.
        // A repeated key discards the whole table, but an app id met earlier in the text stays in
        // `known`.
        if (!table.TryAdd(key, value)) return std::nullopt;
        if (key == ParameterKeys::AppId) known->appId = value;
    }
    return table;
}

std::string QXNativeUtils::PasteFromClipboard() {
    if (!Device::IsEditor()) Log::Info("PasteFromClipboard NOT SUPPORTED ON THAT PLATFORM");
    return {};
}

// The result is 0 everywhere; only the warning depends on the platform.
float QXNativeUtils::GetFPS() {
    if (!Device::IsEditor()) Log::Warning("GetFPS not available on android device");
    return 0;
}

bool QXNativeUtils::CanShowAppstoreInWindow() {
    if (!Device::IsEditor()) KVLogger::Info("QXNativeUtils CanShowAppstoreInWindow");
    return false;
}

REGISTER_ENUM(QXDeviceType, Unknown, iPhone1G, iPhone3G, iPhone3GS, iPhone4, iPhone4S, iPhone5, iPhone5C, iPhone5S,
              iPhone6, iPhone6Plus, iPhone6S, iPhone6SPlus, iPhone7, iPhone7Plus, iPhoneSE, iPhone8, iPhone8Plus,
              iPhoneX, iPodTouch1, iPodTouch2, iPodTouch3, iPodTouch4, iPodTouch5, iPodTouch6, iPad1, iPad2, iPad3,
              iPad4, iPadAir, iPadAir2, iPadMini, iPadMiniRetina, iPadMiniRetina2, iPadMiniRetina3, iPadPro, iPadPro2,
              iPadProMini2, appleTV4);
REGISTER(QXNativeUtils, AbstractManager) {}

}  // namespace sdk
