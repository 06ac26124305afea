#pragma once

#include "platform/engine.h"

namespace sdk {

/// Shows the platform's own message boxes and prompts. The answers come as events of `QXPopupManager`.
class QXPopup {
public:
    /// With one or two buttons; any other number shows nothing. Closing a dialog counts as its second button.
    static void ShowNativePopup(const std::string& title, const std::string& message,
                                const std::vector<std::string>& buttons);
    /// A prompt with one text field. Android has no use for `autocomplete`.
    static void ShowNativePromt(const std::string& title, const std::string& message, const std::string& placeholder,
                                bool autocomplete = false);

    /// The handles of the last message box and the last two-button dialog, kept until the next one replaces them.
    static inline RunLocal<int> androidMessage;
    static inline RunLocal<int> androidDialog;
};

/// Relays the answers of native popups and prompts. The platform manager makes it at start-up.
class QXPopupManager : public Component {
public:
    /// The one that was created last; absent before that.
    static Ref<QXPopupManager> Instance();

    Event<const std::string&> NativePopupActionEvent;  ///< With the text of the button that closed a popup.
    Event<const std::string&> NativePromtAcceptEvent;  ///< With the text that was entered.
    Event<> NativePromtCancelEvent;

    /// A handler that fails is logged, and the handlers after it are skipped.
    void NativePopupAction(const std::string& argument);
    void NativePromtAccept(const std::string& text) { NativePromtAcceptEvent.Raise(text); }
    void NativePromtCancel(const std::string& /*argument*/) { NativePromtCancelEvent.Raise(); }

private:
    void OnCreate() override;
};

}  // namespace sdk
