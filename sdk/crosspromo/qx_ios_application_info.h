#pragma once

// The maker's apps installed on this device, as the app-info server knows them: each app registers its installation
// under the device's id, and reading the server lists the others.

#include "sdk/facade/quorix_types.h"

namespace sdk {

class QXIOSApplicationInfo : public Component {
public:
    static constexpr std::string_view lastAppInfoPref = "QX_LastInstallList";
    static constexpr std::string_view wasRegisteredPref = "QX_WasInstallationRegistered";
    static constexpr std::string_view serverKeyName = "app_info_server";
    static constexpr std::string_view appIdKey = "appId";
    /// The service setting that holds the salt shared with the server.
    static constexpr std::string_view secretKeyName = "appInfoSigningText";
    static constexpr std::string_view registerAppInstallRequest = "{0}/cpdev/register?D={1}&A={2}&r={3}";
    static constexpr std::string_view getAppsInstalledRequest = "{0}/cpdev/read?D={1}&r={2}";

    /// A read of the server has ended.
    static inline StaticEvent<> RegisteredAppsUpdatedEvent;

    static Ref<QXIOSApplicationInfo> Instance();
    static bool RegisteredAppsUpdated() { return Shared().registeredAppsUpdated; }
    static bool IsInitialized() { return Shared().isInitialized; }
    static bool AppIsInstalled(const std::string& appId);
    static void UpdateRegisteredApps();
    /// 32 lower-case hexadecimal digits.
    static std::string CreateMD5(std::string_view text);
    static std::string GetWhitelistConfigUrl();

    /// A list from a read reply, or none when the reply does not hold one.
    static std::optional<std::vector<std::string>> ParseAppsReply(std::string_view reply);

    void Initialize(Ref<Object> parent, const std::string& serverUrl);
    void UpdateInstalledApps();
    void UpdateServerAddress();

    std::string ServerAddress();
    const std::string& AppID();
    const std::string& DeviceUID();
    /// The signed request addresses. The app id is escaped; the signature is made over the plain values.
    std::string RegisterAddress();
    std::string ReadAddress();

private:
    struct State {
        std::optional<std::vector<std::string>> installedApps;
        bool registeredAppsUpdated = false;
        bool isInitialized = false;
        Ref<QXIOSApplicationInfo> instance;
    };
    static State& Shared();

    /// Runs `step` once the consents are known; nothing without analytics consent.
    void WhenConsentReady(void (QXIOSApplicationInfo::*step)());
    void ContinueInitialize();
    void RegisterAppInstallation();
    void ReadInstalledApps();
    void ReadServerAddressAgain();
    std::string Secret() const;
    Routine Register(std::string address);
    Routine Read(std::string address);

    std::string _serverAddress, _deviceUID, _appId;
    std::vector<void (QXIOSApplicationInfo::*)()> waitingForConsent_;
};

}  // namespace sdk
