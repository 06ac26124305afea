// The maker's native utilities class: app facts, other apps, the clipboard, popups and prompts.

#include "platform/desktop/phone/phone.h"
#include "platform/services/device.h"
#include "platform/services/java_definition.h"

namespace platform::desktop {
namespace {

/// The object that takes this class's messages.
constexpr const char* kListener = "AndroidUtilitiesManager";

// Shows a popup with one or two buttons and reports the answer by label, not by number. Without a
// second label the popup has a single button.
void ShowPopup(std::string title, std::string text, std::string first, std::optional<std::string> second) {
    std::vector<std::string> buttons{first};
    if (second) buttons.push_back(*second);
    // The labels are captured by value because the answer comes after this function has returned.
    const auto answered = [buttons](const CardAnswer& answer) {
        // Dismissing the popup counts as pressing its last button: "No" for a Yes/No popup, "OK"
        // for one with only OK. The dismissed case must be tested first, as it is not an index
        // into the labels.
        const std::string& label = answer.button == CardAnswer::kDismissed ? buttons.back() : buttons[answer.button];
        Phone::Instance().PostMessage(kListener, "onPopupButtonPressed", label);
    };
    Phone::Instance().Show(
        {.source = "System", .title = title, .text = text, .buttons = buttons, .answered = answered});
}

// Shows a card with one text field. The fourth argument is accepted so that the call matches, but
// is not used.
void ShowPrompt(std::string title, std::string text, std::string placeholder, JavaValue /*secondField*/,
                std::string accept, std::string cancel) {
    const auto answered = [](const CardAnswer& answer) {
        Phone& phone = Phone::Instance();
        // The typed text is sent only when the accept button, number 0, is pressed; the other two
        // messages carry none.
        if (answer.button == 0) return phone.PostMessage(kListener, "onPromptPositiveButtonPressed", answer.text);
        // Unlike a popup, a prompt tells leaving by the back button apart from pressing cancel,
        // with a message for each.
        const bool back = answer.button == CardAnswer::kDismissed;
        phone.PostMessage(kListener, back ? "onPromptBackButtonPressed" : "onPromptNegativeButtonPressed");
    };
    Phone::Instance().Show({.source = "System",
                            .title = title,
                            .text = text,
                            .buttons = {accept, cancel},
                            .field = CardField{placeholder},
                            .answered = answered});
}

void OpenApp(std::string package) {
    // For an app that the device facts don't list, the call ends quietly: no card appears and the
    // game is sent no message.
    if (!Device::Facts().HasApp(package)) return;
    Phone::Instance().Show({.source = "Another app",
                            .style = CardStyle::FullScreen,
                            .title = "The game opened an app",
                            .text = package,
                            .buttons = {kBackToGame}});
}

// Builds the Java class that the game calls by name. Facts are read inside the handlers, at each
// call, so a later change to the device's facts shows in the next answer.
const StandIn kNativeUtilities("native utilities", [](Phone&) {
    JavaDefinition& utilities = JavaDefinition::Of(Java::kUtilitiesClass);
    // The one object is made here, and "instance" below reads it back from this field, so both
    // routes lead to the same object. Handlers added with Method take that object as their first
    // parameter, while those added with Static take just the call's own arguments.
    utilities.StaticField("singleton", JavaClass(Java::kUtilitiesClass).New())
        .Static("instance", [] { return JavaClass(Java::kUtilitiesClass).GetStatic<JavaObject>("singleton"); })
        .Method("DebugMode", [](JavaObject) {})  // Every call is in the call log anyway.
        .Method("GetBundleIdentifier", [](JavaObject) { return Device::Facts().packageName; })
        .Method("GetAppVersion", [](JavaObject) { return Device::Facts().appVersion; })
        .Method("GetBuildVersion", [](JavaObject) { return Device::Facts().buildVersion; })
        .Method("GetDeviceLanguage", [](JavaObject) { return Device::Facts().languageCode; })
        .Method("copyToClipboard", [](JavaObject, std::string text) { Device::Actions().SetClipboard(text); })
        .Static("IsAndroidTV", [] { return Device::Facts().isTelevision; })
        .Static("IsKindleFire", [] { return false; })
        .Static("IsFromAmazonStore", [] { return false; })
        .Static("GetSDKVersion", [] { return Device::Facts().apiLevel; })
        .Static("GetOSVersion", [] { return Device::Facts().osVersion; })
        .Static("getISOCountry", [] { return Device::Facts().countryCode3; })
        .Static("getISOLanguage", [] { return Device::Facts().languageCode3; })
        .Static("OpenApp", OpenApp)
        .Static("ShowPopup", ShowPopup)
        .Static("ShowPrompt", ShowPrompt);
});

}  // namespace
}  // namespace platform::desktop
