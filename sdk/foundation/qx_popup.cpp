/*
 * Shows native messages, dialogs and prompts, and passes the text of the pressed button to
 * listeners. The callbacks of messages and dialogs go through `Report` to the one
 * `QXPopupManager`, which raises its event. That manager must therefore exist by the time a button
 * is pressed.
 */
#include "sdk/foundation/qx_popup.h"

#include "platform/services/device.h"
#include "sdk/facade/android/android_utilities_manager.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

RunLocal<Ref<QXPopupManager>> instance;

void Report(const std::string& button) { QXPopupManager::Instance()->NativePopupAction(button); }

}  // namespace

// Any other number of buttons shows nothing. The callbacks hold their own copy of `buttons`, as
// they may run after the caller's list is gone. With {"Yes", "No"}, `Positive` reports "Yes" and
// every other result "No".
void QXPopup::ShowNativePopup(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons) {
    if (buttons.size() != 1 && buttons.size() != 2) return;
    AndroidUtilitiesManager& android = AndroidUtilitiesManager::Instance();
    if (android.IsAndroidTV()) {
        android.ShowPopUp(title, message, buttons);
    } else if (buttons.size() == 1) {
        *androidMessage = Device::Actions().ShowMessage(title, message, buttons[0], [buttons] { Report(buttons[0]); });
    } else {
        *androidDialog = Device::Actions().ShowDialog(
            title, message, buttons[0], buttons[1],
            [buttons](DialogResult result) { Report(buttons[result == DialogResult::Positive ? 0 : 1]); });
    }
}

void QXPopup::ShowNativePromt(const std::string& title, const std::string& message, const std::string& placeholder,
                              bool /*autocomplete*/) {
    AndroidUtilitiesManager::Instance().ShowPrompt(title, message, placeholder);
}

Ref<QXPopupManager> QXPopupManager::Instance() { return *instance; }

// The manager created last becomes the one that gets the answers.
void QXPopupManager::OnCreate() { *instance = this; }

// A standard exception from a listener ends here as a log line and doesn't reach the native
// callback.
void QXPopupManager::NativePopupAction(const std::string& argument) {
    try {
        NativePopupActionEvent.Raise(argument);
    } catch (const std::exception& error) {
        KVLogger::Info(fmt::format("Native popup exception: {}", error.what()));
    }
}

REGISTER(QXPopupManager, Component) { METHODS(NativePopupAction, NativePromtAccept, NativePromtCancel); }

}  // namespace sdk
