#pragma once

#include "platform/engine.h"
#include "platform/services/java.h"

namespace sdk {

/// The SDK's door to the native utilities on Android. Off Android it answers "", 0 or false and does nothing.
class AndroidUtilitiesManager : public Component {
public:
    static AndroidUtilitiesManager& Instance();

    /// Raised just before a native view is put in front of the app.
    Event<> FalseBackFromBackgroundEvent;

    /// Fetches the native utilities object. Creation does it.
    void Initialize();

    // ---- Facts

    std::string GetBundleIdentifier() const { return Call<std::string>("GetBundleIdentifier"); }
    std::string GetAppVersion() const { return Call<std::string>("GetAppVersion"); }
    std::string GetBuildVersion() const { return Call<std::string>("GetBuildVersion"); }
    std::string GetDeviceLanguage() const { return Call<std::string>("GetDeviceLanguage"); }
    /// The language code of the default locale.
    std::string GetDeviceLanguageISO2() const;
    bool IsAndroidTV() const { return CallStatic<bool>("IsAndroidTV"); }
    bool IsKindleFire() const { return CallStatic<bool>("IsKindleFire"); }
    bool IsFromAmazonStore() const { return CallStatic<bool>("IsFromAmazonStore"); }
    /// The API level.
    int GetSDKVersion() const { return CallStatic<int>("GetSDKVersion"); }
    std::string GetOSVersionString() const { return CallStatic<std::string>("GetOSVersion"); }
    /// The first two numbers of the Android version: 8.1 for "8.1.0", 9 for "9", 0 for what is no version.
    float GetOSVersion() const;
    /// Three letters.
    std::string getISOCountry() const { return CallStatic<std::string>("getISOCountry"); }
    std::string getISOLanguage() const { return CallStatic<std::string>("getISOLanguage"); }

    // ---- Other apps, by package name

    bool HasApp(const std::string& productName) const;
    void OpenApp(const std::string& appID) const { CallStatic<void>("OpenApp", appID); }

    // ---- Native views. Their answers go to `QXPopupManager`.

    void ShowPrompt(const std::string& title, const std::string& msg, const std::string& placeholder);
    /// With one or two buttons; any other number does nothing.
    void ShowPopUp(const std::string& title, const std::string& msg, const std::vector<std::string>& buttons);

    // ---- Messages from the native side

    void onPromptPositiveButtonPressed(const std::string& payload);
    void onPromptNegativeButtonPressed() { onPromptCanceled(); }
    void onPromptBackButtonPressed() { onPromptCanceled(); }
    void onPromptCanceled();
    void onPopupButtonPressed(const std::string& label);
    void OnFalseBackFromBackground() { FalseBackFromBackgroundEvent.Raise(); }

private:
    void OnCreate() override;
    void ShowNativeView(const char* method, JavaArray args);

    template <class Result>
    Result Call(const char* method) const {
        return plugin_ ? plugin_.Call<Result>(method) : Result();
    }

    template <class Result, class... Args>
    Result CallStatic(const char* method, const Args&... args) const {
        return plugin_ ? plugin_.Class().CallStatic<Result>(method, args...) : Result();
    }

    JavaObject plugin_;
};

/// The native utilities object, told to log when the SDK does; null off Android.
JavaObject ConnectNativeUtilities();

}  // namespace sdk
