// The cross-promotion and the interactive icons.

#include <algorithm>

#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/crosspromo/qx_ios_application_info.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/facade/switches.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

void PlatformQuorix::AfterCrossPromoInit(void (PlatformQuorix::*step)()) {
    if (!crossPromo_ || crossPromo_->IsAfterInitialization()) {
        (this->*step)();
    } else if (std::ranges::count(stepsAfterCrossPromoInit_, step) == 0) {
        stepsAfterCrossPromoInit_.push_back(step);
    }
}

void PlatformQuorix::TryShowFirstCP() { TryShowFirstCrossPromo(); }

void PlatformQuorix::TryShowFirstCrossPromo() {
    if (!crossPromo_) return;
    if (crossPromo_->IsAfterInitialization()) return AfterInitCrossPromo();
    // Each early try waits on its own: the mechanism itself shows its start-up ad once at most.
    stepsAfterCrossPromoInit_.push_back(&PlatformQuorix::AfterInitCrossPromo);
}

void PlatformQuorix::ShowFirstCrossPromoWhenApplicationInfoIsReady() {
    QXIOSApplicationInfo::RegisteredAppsUpdatedEvent->Unsubscribe(
        this, &PlatformQuorix::ShowFirstCrossPromoWhenApplicationInfoIsReady);
    TryShowFirstCrossPromo();
}

void PlatformQuorix::AfterInitCrossPromo() {
    // A start-up video plays over the banner; an interstitial takes its place.
    if (StoredSettings::GetText(StoredPrefsKeys::QX_CP_START_IS_VIDEO, "FALSE") != "TRUE") HideBannerIfShowed();
    crossPromo_->InitFirstAd(blockAllAds_);
}

// Each waits for the cross-promotion once at most, and a second call moves it behind whatever waits already.
void PlatformQuorix::ShowScreenAd() {
    if (!crossPromo_) return;
    std::erase(stepsAfterCrossPromoInit_, &PlatformQuorix::ShowScreenAd);
    if (crossPromo_->IsAfterInitialization()) return crossPromo_->ShowScreenAd("DEFAULT");
    stepsAfterCrossPromoInit_.push_back(&PlatformQuorix::ShowScreenAd);
}

void PlatformQuorix::HideScreenAd() {
    if (!crossPromo_) return;
    std::erase(stepsAfterCrossPromoInit_, &PlatformQuorix::HideScreenAd);
    if (crossPromo_->IsAfterInitialization()) return crossPromo_->HideScreenAd();
    stepsAfterCrossPromoInit_.push_back(&PlatformQuorix::HideScreenAd);
}

// ---- Interactive icons

void PlatformQuorix::InitInteractiveIcons() {
    interactiveIcons_ = CreatePart("InteractiveIconsManager", "QXInteractiveIconsManager").As<IInteractiveIcons>();
    if (!interactiveIcons_) return;
    interactiveIcons_->Initialize(Owner());
    interactiveIcons_->InteractiveIconWasHiddenEvent.Subscribe(this, &PlatformQuorix::OnInteractiveIconWasHidden);
    interactiveIcons_->InteractiveIconWasShownEvent.Subscribe(this, &PlatformQuorix::OnInteractiveIconWasShown);
}

void PlatformQuorix::LoadIconsList() {
    const std::string address = Quorix::GetRemoteParameter("INTERACTIVE_ICONS_URL");
    if (interactiveIcons_ && !address.empty()) interactiveIcons_->LoadRemoteIconsList(address);
}

bool PlatformQuorix::IsIconsFunctionalityEnabled() {
    const bool isEnabled = IsFunctionalityEnable(QXFunctionality::interactive_icons);
    if (!isEnabled) KVLogger::Info("Can't show Interactive Icon, functionality disabled!");
    return isEnabled;
}

bool PlatformQuorix::CanUseIcons() {
    return !IsTrue(Quorix::GetRemoteParameter("QX_INTERACTIVE_ICON_KILL")) &&
           StoredSettings::GetInt(StoredPrefsKeys::HAVE_XML_FROM_SERVER, 1) != 0 && IsIconsFunctionalityEnabled() &&
           interactiveIcons_;
}

bool PlatformQuorix::CanRegisterIcon() {
    if (!CanUseIcons()) return false;
    const bool isTooEarly = firstFirstLaunch_ && Time::RealNow() < timeOfLaunch_;
    if (isTooEarly) KVLogger::Info("CAN'T SHOW INTERACTIVE ICON, first launch");
    return !isTooEarly;
}

int PlatformQuorix::GetAvailableIconsCount() {
    return interactiveIcons_ ? interactiveIcons_->GetAvailableIconsCount() : 0;
}

void PlatformQuorix::RegisterInteractiveIconPlace(int x, int y, int iconSize) {
    if (CanRegisterIcon()) interactiveIcons_->RegisterIconPlace(x, y, iconSize);
}

void PlatformQuorix::RegisterSceneInteractiveIcon(int iconID) {
    if (CanRegisterIcon()) interactiveIcons_->RegisterSceneInteractiveIcon(iconID);
}

void PlatformQuorix::UnregisterInteractiveIconPlace(int x, int y, float timeToHide) {
    if (CanUseIcons()) interactiveIcons_->UnregisterIconPlace(x, y, timeToHide);
}

void PlatformQuorix::UnregisterSceneInteractiveIcon(int iconID, float timeToHide) {
    if (CanUseIcons()) interactiveIcons_->UnregisterSceneInteractiveIcon(iconID, timeToHide);
}

void PlatformQuorix::UnregisterAllInteractiveIconPlaces(float timeToHide) {
    if (CanUseIcons()) interactiveIcons_->UnregisterAllIconPlaces(timeToHide);
}

void PlatformQuorix::UnregisterAllInteractiveIcons(float timeToHide) { UnregisterAllInteractiveIconPlaces(timeToHide); }

}  // namespace sdk
