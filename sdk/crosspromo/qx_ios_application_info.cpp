#include "sdk/crosspromo/qx_ios_application_info.h"

#include "platform/core/digest.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/app_discovery.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {

namespace {

void Debug(std::string_view text) {
    if (KVLogger::DEBUG()) KVLogger::Info(text);
}

bool HasAnalyticsConsent() {
    const Ref<ConsentManager> consent = ConsentManager::Instance();
    return consent && consent->HasAnalyticsConsent();
}

/// The device id is the advertising id in another form: it is made of it only where the id itself may leave.
bool MayShareAdvertisingId() {
    const Ref<ConsentManager> consent = ConsentManager::Instance();
    return consent && consent->MayShareAdvertisingId();
}

}  // namespace

QXIOSApplicationInfo::State& QXIOSApplicationInfo::Shared() {
    static RunLocal<State> state;
    return *state;
}

Ref<QXIOSApplicationInfo> QXIOSApplicationInfo::Instance() { return Shared().instance; }

std::string QXIOSApplicationInfo::CreateMD5(std::string_view text) { return Md5Hex(text); }

bool QXIOSApplicationInfo::AppIsInstalled(const std::string& appId) {
    KVLogger::Info("QXIOSApplicationInfo : IS APP INSTALLED: " + appId, LogPriority::Low);
    const auto& apps = Shared().installedApps;
    if (!apps) return false;
    if (KVLogger::LogsToShow() == ShowLogs::ALL) {
        std::string all;
        for (const std::string& app : *apps) all += app + ", ";
        KVLogger::Info(all, LogPriority::Low);
    }
    return std::ranges::find(*apps, appId) != apps->end();
}

void QXIOSApplicationInfo::UpdateRegisteredApps() {
    if (IsInitialized() && Instance()) Instance()->UpdateInstalledApps();
}

// The scheme list is the same one the ad networks read.
std::string QXIOSApplicationInfo::GetWhitelistConfigUrl() { return WhitelistMechanism::GetWhitelistConfigUrl(); }

std::optional<std::vector<std::string>> QXIOSApplicationInfo::ParseAppsReply(std::string_view reply) {
    const std::optional<Json> parsed = Json::TryParse(reply);
    if (!parsed || !(*parsed)["Ss"].IsBool() || !(*parsed)["Ss"].AsBool()) {
        Debug("Ss not parsed");
        return std::nullopt;
    }
    const Json& apps = (*parsed)["Data"]["As"];
    if (!(*parsed)["Data"].IsObject() || !apps.IsArray()) {
        Debug("No As found");
        return std::nullopt;
    }
    std::vector<std::string> list;
    for (const Json& app : apps.AsArray()) {
        if (!app.IsText()) return std::nullopt;
        list.push_back(app.AsText());
    }
    return list;
}

// ---- Values of the requests

std::string QXIOSApplicationInfo::ServerAddress() {
    if (_serverAddress.empty()) {
        _serverAddress = Quorix::GetRemoteParameter(serverKeyName);
        if (_serverAddress.empty()) _serverAddress = Quorix::GetLocalParameter(serverKeyName);
    }
    return _serverAddress;
}

const std::string& QXIOSApplicationInfo::AppID() {
    if (_appId.empty()) _appId = Quorix::GetLocalParameter(appIdKey);
    return _appId;
}

const std::string& QXIOSApplicationInfo::DeviceUID() {
    if (_deviceUID.empty()) {
        _deviceUID = MayShareAdvertisingId() ? CreateMD5(QXNativeUtils::GetAdvertisingId()) : "NO_CONSENT";
    }
    return _deviceUID;
}

std::string QXIOSApplicationInfo::Secret() const { return ServiceSetting(secretKeyName); }

std::string QXIOSApplicationInfo::RegisterAddress() {
    const std::string signature = CreateMD5(Secret() + DeviceUID() + "_" + AppID() + "_");
    return fmt::format(fmt::runtime(registerAppInstallRequest), ServerAddress(), DeviceUID(), AppID(), signature);
}

std::string QXIOSApplicationInfo::ReadAddress() {
    const std::string signature = CreateMD5(Secret() + DeviceUID() + "_");
    return fmt::format(fmt::runtime(getAppsInstalledRequest), ServerAddress(), DeviceUID(), signature);
}

// ---- Start and reads

void QXIOSApplicationInfo::WhenConsentReady(void (QXIOSApplicationInfo::*step)()) {
    const Ref<ConsentManager> consent = ConsentManager::Instance();
    if (!consent || consent->ConsentsReady()) {
        if (HasAnalyticsConsent()) (this->*step)();
        return;
    }
    if (waitingForConsent_.empty()) {
        consent->ConsentsReadyEvent.Subscribe(this, [this] {
            if (const Ref<ConsentManager> ready = ConsentManager::Instance())
                ready->ConsentsReadyEvent.UnsubscribeAll(this);
            for (const auto waiting : std::exchange(waitingForConsent_, {})) {
                if (HasAnalyticsConsent()) (this->*waiting)();
            }
        });
    }
    waitingForConsent_.push_back(step);
}

void QXIOSApplicationInfo::Initialize(Ref<Object> parent, const std::string& serverUrl) {
    Debug("Start Application Info Initialization");
    Shared().instance = Ref<QXIOSApplicationInfo>(this);
    if (parent) Owner().SetParent(parent);
    if (!serverUrl.empty()) _serverAddress = serverUrl;
    WhenConsentReady(&QXIOSApplicationInfo::ContinueInitialize);
}

void QXIOSApplicationInfo::ContinueInitialize() {
    auto& apps = Shared().installedApps;
    if (!apps) apps = ParseAppsReply(StoredSettings::GetText(lastAppInfoPref));
    if (!apps) apps.emplace();
    apps->push_back(AppID());
    if (StoredSettings::GetInt(wasRegisteredPref, 0) != 0) {
        ReadInstalledApps();
    } else {
        Debug("QXIOSApplicationInfo :: Initialize :: RegisterAppInstallation");
        RegisterAppInstallation();
    }
    Shared().isInitialized = true;
}

void QXIOSApplicationInfo::RegisterAppInstallation() {
    if (ServerAddress().empty())
        return Debug(fmt::format("Set '{}' in plist to be able to detect installed apps", serverKeyName));
    StartRoutine(Register(RegisterAddress()));
}

void QXIOSApplicationInfo::UpdateInstalledApps() { WhenConsentReady(&QXIOSApplicationInfo::ReadInstalledApps); }

void QXIOSApplicationInfo::ReadInstalledApps() {
    Debug("QXIOSApplicationInfo : UpdateInstalledApps");
    Shared().registeredAppsUpdated = false;
    if (ServerAddress().empty()) {
        Debug(fmt::format("Set '{}' in plist to be able to detect installed apps", serverKeyName));
        Shared().registeredAppsUpdated = true;
        return;
    }
    StartRoutine(Read(ReadAddress()));
}

void QXIOSApplicationInfo::UpdateServerAddress() { WhenConsentReady(&QXIOSApplicationInfo::ReadServerAddressAgain); }

void QXIOSApplicationInfo::ReadServerAddressAgain() {
    std::string address = Quorix::GetRemoteParameter(serverKeyName);
    if (address.empty()) address = Quorix::GetLocalParameter(serverKeyName);
    if (address == _serverAddress) return;
    _serverAddress = address;
    Debug("QXIOSApplicationInfo :: UpdateServerAddress :: RegisterAppInstallation");
    ReadInstalledApps();
    RegisterAppInstallation();
}

// The addresses carry the device id and the signature, so they are not written to the log.
Routine QXIOSApplicationInfo::Register(std::string address) {
    Debug(")))MakeRequest: register");
    const auto request = WebRequest::Get(std::move(address));
    co_await request;
    if (!request->Succeeded() || request->Body().empty()) {
        Debug("WWW Register error: " + request->Error());
        co_return;
    }
    const std::optional<Json> reply = Json::TryParse(request->Text());
    if (reply && (*reply)["Ss"].IsBool() && (*reply)["Ss"].AsBool()) {
        Debug("=== App Registration success");
        StoredSettings::SetInt(wasRegisteredPref, 1);
    } else {
        Debug("=== App Registration failed");
    }
}

Routine QXIOSApplicationInfo::Read(std::string address) {
    Debug(")))MakeRequest: read");
    const auto request = WebRequest::Get(std::move(address));
    co_await request;
    Debug("QXIOSApplicationInfo : GetAppsRequestCallback");
    if (!request->Succeeded()) {
        Debug("WWW error: " + request->Error());
    } else {
        Debug(")))RESPONSE IS: " + request->Text());
        if (auto apps = ParseAppsReply(request->Text())) {
            apps->push_back(AppID());
            Shared().installedApps = std::move(apps);
            StoredSettings::SetText(lastAppInfoPref, request->Text());
        }
    }
    Shared().registeredAppsUpdated = true;
    RegisteredAppsUpdatedEvent->Raise();
}

REGISTER(QXIOSApplicationInfo, Component) {}

}  // namespace sdk
