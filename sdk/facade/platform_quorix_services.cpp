// The small operations: device facts, links, the store, the clipboard and the testers' touch lock.

#include <algorithm>

#include "platform/net/web_address.h"
#include "platform/services/device.h"
#include "sdk/consent_analytics/exponea_provider.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/facade/switches.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"

namespace sdk {

void PlatformQuorix::SetInGameplay(bool inGameplay) { inGameplay_ = inGameplay; }

bool PlatformQuorix::displayGameCenterIcon() { return !IsTrue(Quorix::GetRemoteParameter("HIDE_GAMECENTER_ICON")); }

// ---- The device

std::string PlatformQuorix::GetDeviceLocalization() { return androidLang_; }
std::string PlatformQuorix::GetDeviceLanguage() { return QXNativeUtils::GetDeviceLang(); }
void PlatformQuorix::CopyToClipboard(const std::string& text) { QXNativeUtils::CopyToClipboard(text); }
std::string PlatformQuorix::PasteFromClipboard() { return QXNativeUtils::PasteFromClipboard(); }

// Tier "1" reads QX_COUNTRIES_TIER_1, a list such as "US;CA". The country must equal an entry
// exactly, and a missing list contains nobody.
bool PlatformQuorix::IsInTier(const std::string& tier) {
    const StringList countries = Split(Quorix::GetRemoteParameter("QX_COUNTRIES_TIER_" + tier), ';', EmptyParts::Drop);
    return std::ranges::count(countries, ExponeaProvider::Country()) > 0;
}

// ---- Links

bool PlatformQuorix::MayOpenPage(const std::string& url) {
    // Parsing as a web address is the whole test. Addresses of other schemes are refused with a
    // warning, and the caller then does nothing.
    const bool isWebAddress = WebAddress::Parse(url).has_value();
    if (!isWebAddress) Log::Warning("Quorix opens only http and https pages, not: {}", url);
    return isWebAddress;
}

void PlatformQuorix::OpenWebView(const std::string& url) {
    if (MayOpenPage(url)) Device::OpenUrl(url);
}

void PlatformQuorix::OpenSupport() {
    std::string url = Quorix::GetRemoteParameter("QX_SUPPORT_URL");
    // The built-in address steps in only for an empty parameter, not for one that MayOpenPage
    // refuses. Both go through the same check.
    if (url.empty()) url = ParameterValues::SupportUrlDefault();
    if (MayOpenPage(url)) Device::OpenUrl(url);
}

void PlatformQuorix::ShowMailComposer(const std::string& recipient, const std::string& subject,
                                      const std::string& message) {
    KVLogger::Info("ShowMailComposer - send to: " + recipient);
    // Subject and message are escaped because a raw & or ? in them would be read as part of the
    // address. The link skips MayOpenPage, which lets only web pages through.
    Device::OpenUrl(fmt::format("mailto:{}?subject={}&body={}", recipient, UrlEscape(subject), UrlEscape(message)));
}

// ---- The store

void PlatformQuorix::DisplayAppInStore(const std::string& appId, const std::string& /*banner*/) {
    KVLogger::Info(
        "Displaying Store with banner is not implemented for this platformQuorix will show Dtore without banner");
    // Calls the overload with one argument, so the banner is dropped and the store page opens all
    // the same.
    DisplayAppInStore(appId);
}

void PlatformQuorix::DisplayAppReviewPage(const std::string& appId) {
    KVLogger::Info("DisplayAppReviewPage");
    DisplayAppInStore(appId);
}

bool PlatformQuorix::CanShowRateThisApp() {
    // Only the exact text "TRUE" disables the prompt, so a missing parameter leaves it allowed.
    return IsQuorixReady() && Quorix::GetRemoteParameter("QX_RATE_ME_DISABLE") != "TRUE" && !IsInReview();
}

// Does not ask CanShowRateThisApp itself; a caller that wants those conditions checks them first.
void PlatformQuorix::ShowRateThisApp() { DisplayAppReviewPage(Quorix::GetLocalParameter(ParameterKeys::AppId)); }

// ---- Native dialogs and touches

void PlatformQuorix::OnPopupClickSA(AndroidDialogResult result) {
    KVLogger::Info("OnPopupClickSA");
    // A result other than NO or YES raises nothing.
    if (result == AndroidDialogResult::NO) OnPopupCancelled();
    if (result == AndroidDialogResult::YES) OnPopupClick("YES");
}

void PlatformQuorix::OnMessageClickSA() {
    KVLogger::Info("OnMessageClickSA");
    // A message box offers no choice, so closing it is reported as a cancelled popup.
    OnPopupCancelled();
}

void PlatformQuorix::DisableTouchesforTesterGUI() {
    // The flag makes the lock count once: a second call finds it already true and does not disable
    // touches again. Without an instance nothing happens.
    if (Instance() && !std::exchange(Instance()->backdoorSemafor_, true)) Instance()->OnDisableAllTouches();
}

void PlatformQuorix::EnableTouchesforTesterGUI() {
    // Acts only if the tester lock was taken before, so a stray call cannot enable touches that
    // something else has disabled.
    if (Instance() && std::exchange(Instance()->backdoorSemafor_, false)) Instance()->OnEnableAllTouches();
}

}  // namespace sdk
