// Start-up, and the return from the background.

#include "sdk/facade/android/android_quorix.h"

#include "platform/services/java.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/android/android_sharing_provider.h"
#include "sdk/facade/android/android_utilities_manager.h"
#include "sdk/facade/android/native_listeners.h"
#include "sdk/facade/quorix.h"
#include "sdk/facade/switches.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/plist_local_config.h"

namespace sdk {
namespace {

constexpr const char* kLocalConfigPath = "Quorix/AndroidParams/androidLocalParameters";

}  // namespace

// The order matters: the local configuration is read before the base class starts, and a failure
// there returns early, with neither the base start-up nor the subscription to the ready event
// done.
void AndroidQuorix::Initialize() {
    KVLogger::Info("{QX} AndroidQuorix Initialize 1");
    *IsWaitingForConsent = false;
    // Under the manager's object, which outlives every scene, so that the native side can always reach it by name.
    auto& pauses = Object::Create("AndroidPauseCollector", Owner()).Add<AndroidPauseCollector>();
    pauses.QXMakePauseEvent.Subscribe(this, &AndroidQuorix::OnQuorixMakePause);

    KVLogger::Info("{QX} AndroidQuorix Initialize 2");
    if (!InitPlist()) return;
    KVLogger::Info("{QX} AndroidQuorix Initialize 3");

    KVLogger::Info("{QX} AndroidQuorix Initialize 4");
    PlatformQuorix::Initialize();
    Quorix::QuorixIsReadyEvent->Subscribe(this, &AndroidQuorix::OnXmlIsReady);
    KVLogger::Info("{QX} AndroidQuorix Initialize 5");
}

bool AndroidQuorix::InitPlist() {
    KVLogger::Info(fmt::format("InitPlist path: {}", kLocalConfigPath), this);
    const std::optional<std::string> text = Resources::LoadText(kLocalConfigPath);
    // The next line dereferences text, so Fail must not return.
    if (!text) Fail("the SDK's local configuration {} is missing", kLocalConfigPath);
    localParameters_ = PlistLocalConfig::LoadPlist(*text);
    KVLogger::Info(fmt::format("InitPlist entries: {}", localParameters_ ? localParameters_->size() : 0));

    if (!ParsePlist(localParameters_)) {
        // Integrators know the line by this text, though the file here lives under content/.
        Log::Error(
            "ERROR parsing local config for Android! Check config: "
            "Assets/Quorix/Quorix/Resources/Quorix/AndroidParams/androidLocalParameters.xml");
        Log::Error("Application quit!");
        // This only asks for the quit and the code runs on, so the false result is what stops
        // Initialize.
        Engine::RequestQuit();
        return false;
    }
    KVLogger::Info("LocalParameters set");
    return true;
}

// Both the Facebook and the Google Analytics entry are required. Each is stored as a list of one
// key under the short tag that GetProviderKeys looks up.
bool AndroidQuorix::ParsePlist(const std::optional<StringMap>& table) {
    // The lines below dereference the table without a test, so they rely on this call returning
    // false when there is none.
    if (!PlistLocalConfig::Instance().ParsePlist(table)) return false;
    if (const std::string* value = table->Find("Facebook_appId")) {
        providerKey_.Set("FB", {*value});
    } else {
        Log::Error("ERROR! Missing value in plist: Facebook_appId");
        return false;
    }
    KVLogger::Info("GA ID");
    if (const std::string* value = table->Find("GoogleTrackingID")) {
        providerKey_.Set("GA", {*value});
        return true;
    }
    Log::Error("ERROR! Missing value in plist: GoogleTrackingID");
    return false;
}

const StringList& AndroidQuorix::GetProviderKeys(Text prov) const {
    if (!providerKey_.contains(prov)) Log::Error("ERROR Provider {} key not found in plist !!!", prov);
    return providerKey_.At(prov);
}

void AndroidQuorix::InitUtilityProviders() {
    InitFacebook();
    InitGameCenter();

    sharing_ = Object::Create("Sharing").Add<AndroidSharingProvider>();
    sharing_->Initialize(Owner());
    // Both sources announce that the SDK itself is about to send the app to the background. Each
    // such event blocks the semaphore once, so the resume that follows is not taken for the
    // player's return.
    sharing_->FalseBackFromBackgroundEvent.Subscribe(this, &AndroidQuorix::BlockBackFromBackground);
    AndroidUtilitiesManager::Instance().FalseBackFromBackgroundEvent.Subscribe(this,
                                                                               &AndroidQuorix::BlockBackFromBackground);
    InitOwnAdProviders();
}

void AndroidQuorix::OnXmlIsReady() {
    // Dropped first, so that a later ready event does not sign in a second time.
    Quorix::QuorixIsReadyEvent->Unsubscribe(this, &AndroidQuorix::OnXmlIsReady);
    try {
        JavaClass("com.korvane.MainActivity").CallStatic("OnQXReadyEvent");
    } catch (const JavaError& error) {
        // An app whose activity lacks the class or the method still starts: the error is only
        // logged, and the sign-in below goes ahead.
        Log::Info("DEEPLINK ERROR no OnQXReadyEvent class with exception: {}", error.what());
    }

    // The stored switch is the player's last word, and wins over the configuration.
    const bool signInByDefault = !IsFalse(Quorix::GetParameter(ParameterKeys::QX_GPGS_AUTO_LOGIN));
    // The bool serves as a default of 1 or 0. With nothing stored, a parameter that counts as
    // false gives 0 and ends here; a stored 1 signs in whatever the parameter says.
    if (StoredSettings::GetInt("GPGS_ENABLED", signInByDefault) != 1) return;
    // While the consent window is pending, the sign-in is put off to LoginGCAfterConsent.
    if (!*IsWaitingForConsent) return GameCenterLogIn();
    ConsentManager::Instance()->ConsentsReadyEvent.Subscribe(this, &AndroidQuorix::LoginGCAfterConsent);
}

// Runs once: it unsubscribes itself, then clears the waiting flag before it signs in, so that the
// flag no longer reports a pending consent during the login.
void AndroidQuorix::LoginGCAfterConsent() {
    ConsentManager::Instance()->ConsentsReadyEvent.Unsubscribe(this, &AndroidQuorix::LoginGCAfterConsent);
    *IsWaitingForConsent = false;
    GameCenterLogIn();
}

void AndroidQuorix::OnAppPauseChanged(bool pause) {
    KVLogger::Info("{QX} OVERRIDED ON APPLICATION PAUSE");
    if (!pause) {
        // The test must come before Unblock. If sharing blocked once, the first resume finds the
        // semaphore blocked, skips the call and uses the block up; the second resume counts as a
        // real return.
        if (!backgroundQXSemafor_.IsBlocked()) OnBackFromBackground();
        backgroundQXSemafor_.Unblock();
    }
    // The base class hears of each pause and resume, even of a resume that the semaphore has held
    // back above.
    PlatformQuorix::OnAppPauseChanged(pause);
}

REGISTER(AndroidQuorix, PlatformQuorix) { METHODS(AfterDeepLink, onStartWithShortcutItem); }

}  // namespace sdk
