#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Reachability { NotReachable, Carrier, LocalNetwork };

/// What the system says about the device and the app. The defaults describe the simulated phone, not the computer it
/// runs on, so that a run replays the same anywhere.
struct DeviceFacts {
    // The app.
    std::string packageName = "com.korvane.kalderdrive";
    std::string productName = "Kalder Drive";
    std::string appVersion = "1.0.0";
    std::string buildVersion = "1";
    std::string engineVersion = "1.0.0f1";

    // The hardware.
    std::string deviceName = "Simulated phone";
    std::string deviceModel = "Kalder Desktop";
    std::string deviceType = "Handheld";
    std::string processorType = "ARM64";
    int processorCores = 8;
    int processorMhz = 2400;
    int memoryMb = 4096;
    std::string graphicsName = "Simulated GPU";
    std::string graphicsVendor = "Kalder";
    std::string graphicsApi = "OpenGLES3";
    std::string graphicsVersion = "OpenGL ES 3.0";
    int graphicsMemoryMb = 1024;
    bool supportsShadows = true;
    bool isTelevision = false;

    // The system.
    std::string osVersion = "8.1.0";
    int apiLevel = 27;
    std::string osFamily = "Other";
    std::vector<std::string> installedApps;  ///< Package names, this app's aside.

    // The user.
    std::string language = "English";   ///< The system language by its English name.
    std::string languageCode = "en";    ///< ISO 639-1.
    std::string languageCode3 = "eng";  ///< ISO 639-2.
    std::string countryCode3 = "USA";   ///< ISO 3166-1 alpha-3.
    std::string uniqueId = "5f1c0d2e9b7a48c3a6e4d8f01b3c7a92";
    std::string advertisingId = "7d3a51c8-2f64-4e0b-9c17-a85be6f04d23";  ///< Empty when the system gives none.
    bool adTrackingEnabled = true;

    Reachability reachability = Reachability::LocalNetwork;

    /// Such as "Android OS 8.1.0 / API-27".
    std::string OperatingSystem() const;
    /// Whether a package is this app or one of the installed ones.
    bool HasApp(std::string_view package) const;
};

/// The answer to `IDeviceActions::RequestAdvertisingId`.
struct AdvertisingIdentity {
    std::string id;
    bool trackingEnabled = false;
    std::string error;  ///< Empty on success.
};

/// How a native two-button dialog was left.
enum class DialogResult { Positive, Negative, Closed };

/// What the system does for the app. Answers come in a later frame, never inside the call; a handler that may outlive
/// its component holds a `Ref` to it.
class IDeviceActions {
public:
    virtual ~IDeviceActions() = default;

    /// Hands a web, mail or store address to the system. The app is paused until the player returns.
    virtual void OpenUrl(const std::string& url) = 0;

    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string Clipboard() = 0;

    virtual void Vibrate(int milliseconds) = 0;

    virtual void RequestAdvertisingId(std::function<void(const AdvertisingIdentity&)> answered) = 0;

    /// Shows the system's message box, and gives its handle.
    virtual int ShowMessage(const std::string& title, const std::string& text, const std::string& button,
                            std::function<void()> closed) = 0;
    /// Shows the system's two-button dialog, and gives its handle.
    virtual int ShowDialog(const std::string& title, const std::string& text, const std::string& positive,
                           const std::string& negative, std::function<void(DialogResult)> closed) = 0;
};

/// The device that the app runs on.
class Device {
public:
    /// This run's facts. Only the program that starts the engine, a test or a play script changes them.
    static DeviceFacts& Facts();

    /// Whether the app runs as it does in the editor, where the SDK leaves the native side alone.
    static bool IsEditor();

    static bool IsOnline() { return Facts().reachability != Reachability::NotReachable; }

    /// A fault when no phone is installed.
    static IDeviceActions& Actions();
    static void OpenUrl(const std::string& url) { Actions().OpenUrl(url); }
};

}  // namespace platform
