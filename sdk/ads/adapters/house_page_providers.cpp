/*
 * Runs full-screen shows that end without a closing message from an ad network: a timer or a press
 * on a pop-up button decides the end. A show that starts returns true, and EndOfAdEvent follows
 * later. AdBuddiz and Everbadge wait in a routine on real time, while the link pop-up holds
 * isAdShow until one of its own two buttons is pressed. Initialize has to come first, because it
 * creates the listener that caches ads, stores the page id or subscribes to the pop-up events.
 */
#include "sdk/ads/adapters/house_page_providers.h"

#include "platform/core/text.h"
#include "platform/services/ad_networks.h"
#include "platform/services/device.h"
#include "platform/services/service.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"

namespace sdk {
namespace {

/// How long the player is taken to be on the more-games page before the show ends, in seconds.
constexpr float kPageSeconds = 0.2f;

platform::IAdBuddiz& AdBuddiz() { return Service<platform::IAdBuddiz>::Get(); }

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

}  // namespace

// ---- AdBuddiz

void AdBuddizBinding::cacheAds() { AdBuddiz().CacheAds(); }
void AdBuddizBinding::showAd() { AdBuddiz().ShowAd(); }
void AdBuddizBinding::showToast(const std::string& text) { AdBuddiz().ShowToast(text); }

// The ids are not used. Adding the listener enables it, and its OnEnable requests ads, so caching
// begins here and not at the first show.
void AndroidAdbuddizProvider::Initialize(Ref<Object> parent, const StringList&) {
    Debug("Start AdBuddiz Initialization");
    if (parent) Owner().SetParent(parent);
    Object& listener = Object::Create("AdBuddizListener");
    if (parent) listener.SetParent(parent);
    listener.Add<AdBuddizListener>();
    Debug("Finish AdBuddiz Initialization");
}

bool AndroidAdbuddizProvider::ShowAd(const std::string&) {
    Log::Info("ShowAd AdBuddiz android");
    isAdShow = true;
    AdBuddizBinding::showAd();
    StartRoutine(instantFinish());
    return true;
}

bool AndroidAdbuddizProvider::ShowMoreGames(const std::string&) {
    AdBuddizBinding::showAd();
    isAdShow = true;
    StartRoutine(instantFinish());
    return true;
}

// The end time is a member shared by all running routines, so a second show extends the first:
// with shows at 10 s and 12 s, both routines wait until 17 s. The one that resumes first raises
// the event and clears isAdShow, and the other then finds it cleared and raises nothing.
Routine AndroidAdbuddizProvider::instantFinish() {
    Debug("Start InstantFinish");
    startAdTime = Time::RealNow();
    endAdTime = startAdTime + kAdSeconds;
    Debug("instantFinish: TMP SOLUTION");
    while (Time::RealNow() < endAdTime) co_await NextFrame();
    if (isAdShow) EndOfAdEvent.Raise();
    isAdShow = false;
    Debug("instantFinish: END");
}

// ---- Everbadge

void AndroidEverbadgeProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Debug("Start Everbadge Initialization");
    if (parent) Owner().SetParent(parent);
    if (!ids.empty()) everbadgeId = ids[0];
    Debug("Finish Everbadge Initialization");
}

// The id and the app name come from configuration and are escaped, so that neither can change where the address goes.
std::string AndroidEverbadgeProvider::PageAddress() const {
    // Without an id from Initialize, everbadgeId is empty and "?source=" follows the base address
    // directly.
    return ParameterValues::EverbadgeUrlDefault() + UrlEscape(everbadgeId) +
           "?source=" + UrlEscape(Quorix::GetLocalParameter("app_name"));
}

bool AndroidEverbadgeProvider::ShowMoreGames(const std::string&) {
    Device::OpenUrl(PageAddress());
    FalseBackFromBackgroundEvent.Raise();
    Debug("EVERBADGE");
    StartRoutine(EndOfAdAfterDelay());
    return true;
}

// Waiting in a routine lets ShowMoreGames return true before the end is reported.
Routine AndroidEverbadgeProvider::EndOfAdAfterDelay() {
    co_await RealSeconds(kPageSeconds);
    EndOfAdEvent.Raise();
}

// ---- Link pop-up

void AndroidLinkPopupProvider::Initialize(Ref<Object> parent, const StringList&) {
    Debug("Start LinkPopup Initialization");
    if (parent) Owner().SetParent(parent);
    // The remote parameters are read at once when the SDK is ready, otherwise when it announces
    // that it is.
    if (Quorix::IsQuorixReady()) {
        CheckPopupContent();
    } else {
        Quorix::QuorixIsReadyEvent->Subscribe(this, &AndroidLinkPopupProvider::CheckPopupContent);
    }
    Quorix::PopupButtonClickEvent->Subscribe(this, &AndroidLinkPopupProvider::ClickButton);
    Debug("Finish LinkPopup Initialization");
}

// All three values are needed: with a title and a text but no address, haveContent stays false and
// ShowAd refuses. Once set, the flag is not cleared again.
void AndroidLinkPopupProvider::CheckPopupContent() {
    if (!Quorix::GetRemoteParameter("LINK_POPUP_TITLE").empty() &&
        !Quorix::GetRemoteParameter("LINK_POPUP_TEXT").empty() && !Quorix::GetRemoteParameter("LINK_POPUP_URL").empty())
        haveContent = true;
}

bool AndroidLinkPopupProvider::ShowAd(const std::string&) {
    if (!Quorix::IsQuorixReady()) return false;
    if (!haveContent) {
        Debug(
            "You dont have content for link popup on server,please ad tags : LINK_POPUP_TITLE LINK_POPUP_TEXT "
            "LINK_POPUP_URL");
        return false;
    }
    Quorix::ShowPopup(Quorix::GetRemoteParameter("LINK_POPUP_TITLE"), Quorix::GetRemoteParameter("LINK_POPUP_TEXT"),
                      buttons);
    isAdShow = true;
    return true;
}

void AndroidLinkPopupProvider::ClickButton(const std::string& button) {
    // Every pop-up of the SDK reports its presses here: only the one that this provider shows is its answer.
    if (!isAdShow) return;
    // The second label opens the link and the first only closes. Any other label leaves the show
    // running.
    if (button == buttons[1]) {
        Device::OpenUrl(Quorix::GetRemoteParameter("LINK_POPUP_URL"));
    } else if (button != buttons[0]) {
        return;
    }
    // Cleared before the event, so that a handler already sees this show as over and can start
    // another.
    isAdShow = false;
    EndOfAdEvent.Raise();
}

REGISTER(AdBuddizListener, Component) { METHODS(failToLoadAd); }
REGISTER(AndroidAdbuddizProvider, Component) {}
REGISTER(AndroidEverbadgeProvider, Component) {}
REGISTER(AndroidLinkPopupProvider, Component) {}

}  // namespace sdk
