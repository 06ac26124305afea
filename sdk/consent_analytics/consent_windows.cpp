/*
 * Opens two native consent windows through static calls to a Java class and passes their answers
 * on as events. The answers arrive as messages to QXConsentManager, whose handlers log them and
 * raise the matching event. The web form is guarded by a shared visibility flag, which ShowConsent
 * sets and Initialize or OnConsentClosed clears. The native notice does not use that flag.
 */
#include "sdk/consent_analytics/consent_windows.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"
#include "platform/services/java.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/qx_localization_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {
namespace {

struct LangData {
    std::string lang;  ///< A country code.
    std::string title, message, accept, privacy, tos;
};

struct ConsentLanguages : Asset {
    std::vector<LangData> languages;
};

RunLocal<bool> isConsentVisible;

JavaClass Window() { return JavaClass("com.yarvo.webview.WebViewConsent"); }

// A non-empty Quorix parameter wins; an empty one falls back to the service setting.
std::string PageAddress(std::string_view parameter, std::string_view setting) {
    const std::string configured = Quorix::GetParameter(parameter);
    return configured.empty() ? ServiceSetting(setting) : configured;
}

}  // namespace

void QXConsentManager::ConsentClose() {
    KVLogger::Info("QXWKTagsManager : ConsentClose");
    ConsentCloseEvent.Raise();
}

void QXConsentManager::NativeConsentClose() {
    KVLogger::Info("QXWKTagsManager : NativeConsentClose");
    NativeConsentCloseEvent.Raise();
}

void QXConsentManager::LoadConsentFail() {
    KVLogger::Info("QXWKTagsManager : LoadConsentFail");
    ConsentLoadFailEvent.Raise();
}

void QXConsentManager::UserChooseConsent(const std::string& choice) {
    KVLogger::Info("QXWKTagsManager : UserChooseConsent : " + choice);
    UserChooseConsentEvent.Raise(choice);
}

void QXConsentBinding::Initialize() { *isConsentVisible = false; }

void QXConsentBinding::SetInitialPopup(bool isInitial) { Window().CallStatic("SetInitialPopup", isInitial); }

void QXConsentBinding::ShowConsent(const std::string& consentUrl, float timeout) {
    // The device facts are appended with `&`, so `consentUrl` must already carry a query, as in
    // `page?id=1`.
    const std::string url = fmt::format(
        "{}&lang={}&device={}&width={}&height={}&os=Android", consentUrl, UrlEscape(Device::Facts().language),
        QXNativeUtils::IsTablet() ? "tablet" : "phone", Screen::Width(), Screen::Height());
    KVLogger::Info("QXConsentBinding _QXConsentShow: " + url + " timeout=" + ToText(timeout));
    // The exchange sets the flag and tests its former value in one step: a second call finds true
    // and does not reach Java until the flag is cleared.
    if (!std::exchange(*isConsentVisible, true)) Window().CallStatic("Show", url, timeout);
}

void QXConsentBinding::ShowNativeConsent(bool changeConsents) {
    if (changeConsents && StoredSettings::GetInt("QX_NATIVE_CONSENT_CLOSED") == 1) {
        // The stored answer takes the same path as a fresh one, so listeners of
        // NativeConsentCloseEvent need no separate case.
        SendMessage("QXConsentManager", "NativeConsentClose", "");
        return;
    }
    const auto notices = Resources::Require<ConsentLanguages>("Quorix/common/consent_languages");
    // Entries are matched by region, not by language. Without a match the first entry serves, so
    // the list needs at least one entry and its order decides the default.
    const auto local = std::ranges::find(notices->languages, QXLocalizationManager::DeviceRegion(), &LangData::lang);
    const LangData& texts = local != notices->languages.end() ? *local : At(notices->languages, 0);
    Window().CallStatic("ShowNativePopup", texts.title, texts.message, texts.accept, texts.privacy, texts.tos,
                        PageAddress("PRIVACY_URL", "privacyPolicyUrl"), PageAddress("TOS_URL", "termsOfServiceUrl"));
}

void QXConsentBinding::OnConsentClosed() { *isConsentVisible = false; }

REGISTER(LangData) { FIELDS(lang, title, message, accept, privacy, tos); }
REGISTER(ConsentLanguages, Asset) { FIELDS(languages); }
// SendMessage above names its method by text, so renaming NativeConsentClose means changing that
// string too.
REGISTER(QXConsentManager, Component) { METHODS(ConsentClose, NativeConsentClose, LoadConsentFail, UserChooseConsent); }

}  // namespace sdk
