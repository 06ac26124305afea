#pragma once

#include "platform/engine.h"

namespace sdk {

/// Receives the messages of the native consent windows, on the object "QXConsentManager".
class QXConsentManager : public Component {
public:
    Event<> ConsentCloseEvent;
    Event<> NativeConsentCloseEvent;  ///< The notice was accepted.
    Event<> ConsentLoadFailEvent;
    /// Carries a JSON object with the lists "requiredConsents" and "consentTypes".
    Event<const std::string&> UserChooseConsentEvent;

    void ConsentClose();
    void NativeConsentClose();
    void LoadConsentFail();
    void UserChooseConsent(const std::string& choice);
};

/// Opens the native consent windows.
class QXConsentBinding {
public:
    /// The web form counts as closed.
    static void Initialize();
    /// Tells the window whether it is the one of the first start.
    static void SetInitialPopup(bool isInitial);
    /// Opens the web form, unless it is open.
    static void ShowConsent(const std::string& consentUrl, float timeout);
    /// Opens the notice in the language of the device's region. Asked to change consents that it has given already, it
    /// reports them again instead.
    static void ShowNativeConsent(bool changeConsents);
    static void OnConsentClosed();
};

}  // namespace sdk
