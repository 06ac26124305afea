/*
 * Bridges the game to a Java utilities object: it answers questions about the device and shows
 * native prompts and popups. Requests go out on Android's UI thread, and the player's answers come
 * back as messages addressed to this object by name, which are passed to QXPopupManager. The
 * plugin handle is fetched once, on creation; in the editor it stays empty, and the methods that
 * need it then return an empty answer or do nothing.
 */
#include "sdk/facade/android/android_utilities_manager.h"

#include "platform/core/text.h"
#include "platform/services/device.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/lasting_component.h"
#include "sdk/foundation/qx_popup.h"

namespace sdk {

namespace {
constexpr std::string_view kFieldSeparator = "YarvoAndroidNative";
}

// The editor has no Java side, so an empty object is returned there; callers test it before use.
JavaObject ConnectNativeUtilities() {
    if (Device::IsEditor()) return {};
    const auto plugin = JavaClass(Java::kUtilitiesClass).CallStatic<JavaObject>("instance");
    if (KVLogger::DEBUG()) plugin.Call("DebugMode");
    return plugin;
}

AndroidUtilitiesManager& AndroidUtilitiesManager::Instance() { return LastingComponent<AndroidUtilitiesManager>(); }

void AndroidUtilitiesManager::OnCreate() {
    Owner().SetName("AndroidUtilitiesManager");  // The native side sends its messages to this name.
    Owner().KeepAcrossScenes();
    Initialize();
}

void AndroidUtilitiesManager::Initialize() {
    if (KVLogger::DEBUG()) Log::Info("AndroidUtilitiesManager Initialize");
    plugin_ = ConnectNativeUtilities();
}

std::string AndroidUtilitiesManager::GetDeviceLanguageISO2() const {
    if (!plugin_) return {};
    const auto locale = JavaClass("java.util.Locale").CallStatic<JavaObject>("getDefault");
    return locale ? locale.Call<std::string>("getLanguage") : "";
}

float AndroidUtilitiesManager::GetOSVersion() const {
    std::vector<std::string> parts = Split(GetOSVersionString(), '.');
    // Only major and minor are kept, since a second dot would not parse as a number: "8.1.0"
    // becomes "8.1" and then 8.1, while "13" stays 13. Text that can't be parsed gives 0.
    if (parts.size() > 2) parts.resize(2);
    const float version = TryParseFloat(Join(parts, ".")).value_or(0);
    Log::Info(ToText(version));
    return version;
}

bool AndroidUtilitiesManager::HasApp(const std::string& productName) const {
    if (!plugin_) return false;
    const auto packages = Java::CurrentActivity().Call<JavaObject>("getPackageManager");
    try {
        // Android returns null when the package is missing or has nothing to launch, so an
        // installed app without a launchable activity also counts as absent.
        return static_cast<bool>(packages.Call<JavaObject>("getLaunchIntentForPackage", productName));
    } catch (const JavaError&) {
        KVLogger::Info("HasApp: " + productName + " not found.", this);
        return false;
    }
}

void AndroidUtilitiesManager::ShowPrompt(const std::string& title, const std::string& msg,
                                         const std::string& placeholder) {
    ShowNativeView("ShowPrompt", {title, msg, placeholder, nullptr, "OK", "NO"});
}

void AndroidUtilitiesManager::ShowPopUp(const std::string& title, const std::string& msg,
                                        const std::vector<std::string>& buttons) {
    // The native popup takes one or two buttons; any other count shows nothing and raises no
    // event.
    if (buttons.size() != 1 && buttons.size() != 2) return;
    // With a single button, a null takes the place of the second label, so the native method still
    // gets four arguments.
    ShowNativeView("ShowPopup", {title, msg, buttons[0], buttons.size() == 2 ? JavaValue(buttons[1]) : JavaValue()});
}

void AndroidUtilitiesManager::ShowNativeView(const char* method, JavaArray args) {
    if (!plugin_) return;
    // Raised before the view is queued, so subscribers are prepared by the time it appears.
    FalseBackFromBackgroundEvent.Raise();
    // The task may run after this method has returned, so it holds copies of the class, the method
    // pointer and the arguments. The pointer itself isn't copied deeply: method has to be a
    // literal or otherwise outlive the task.
    Java::RunOnUiThread([utilities = plugin_.Class(), method, args] { utilities.InvokeStatic(method, args); });
}

void AndroidUtilitiesManager::onPromptPositiveButtonPressed(const std::string& payload) {
    if (KVLogger::DEBUG()) Log::Info("Prompt accepted");  // Never the text: reward codes are typed here.
    // The native side joins the fields of a prompt with several by the separator; an answer holding it is not the
    // one field of this prompt.
    if (payload.find(kFieldSeparator) != std::string::npos) return;
    QXPopupManager::Instance()->NativePromtAccept(payload);
}

void AndroidUtilitiesManager::onPromptCanceled() { QXPopupManager::Instance()->NativePromtCancel(""); }

void AndroidUtilitiesManager::onPopupButtonPressed(const std::string& label) {
    QXPopupManager::Instance()->NativePopupAction(label);
}

REGISTER(AndroidUtilitiesManager, Component) {
    // Messages from the native side find their method by name, so a handler has to be listed here,
    // and renaming one means changing the Java side as well.
    METHODS(onPromptPositiveButtonPressed, onPromptNegativeButtonPressed, onPromptBackButtonPressed, onPromptCanceled,
            onPopupButtonPressed, OnFalseBackFromBackground);
}

}  // namespace sdk
