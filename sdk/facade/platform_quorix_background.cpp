// Leaving the app and coming back.

#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/facade/switches.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/remote_config.h"

namespace sdk {
namespace {

constexpr float kFirstSessionSeconds = 15;
constexpr float kSecondsBeforeBackgroundAd = 1;

TimeSpan Since(DateTime moment) { return Calendar::Now() - moment; }

}  // namespace

void PlatformQuorix::OnAppPauseChanged(bool pause) {
    if (pause) {
        AccumulateSessionTime();
        backgroundBeginTime_ = Calendar::Now();
        SetLocalNotifications();
    } else {
        sessionStartTime_ = Time::RealNow();
        ClearLocalNotifications();
    }
}

void PlatformQuorix::AccumulateSessionTime() {
    const RemoteConfig& config = RemoteConfig::Instance();
    const bool isNeeded = config.NoAdsInFirstSession || config.DelayBeforeFirstAd > 0;
    if (!isNeeded || !isQXReady_) return;
    sessionTime_ = PlayTime();
    sessionStartTime_ = Time::RealNow();
    StoredSettings::SetFloat(StoredPrefsKeys::QX_SESSION_TIME, sessionTime_);
    if (sessionTime_ >= kFirstSessionSeconds) firstSession_ = false;
}

void PlatformQuorix::OnBackFromBackground() {
    KVLogger::Info("OnBackFromBackground", this);
    RefreshConfigIfPossible();
    RefreshCrossPromoAndIconsIfPossible();
    ClearLocalNotifications();
    BackFromBackgroundEvent.Raise();
    if (!IsBackgroundAdDue()) return;
    if (!crossPromo_ || crossPromo_->IsAfterInitialization()) return HandleBackFromBackground();
    // Each return that is due waits on its own.
    stepsAfterCrossPromoInit_.push_back(&PlatformQuorix::AfterInitCPAndBeforeBackground);
}

void PlatformQuorix::AfterInitCPAndBeforeBackground() { HandleBackFromBackground(); }

void PlatformQuorix::RefreshConfigIfPossible() {
    if (Since(RemoteConfig::Instance().LastConfigRefresh()).TotalMinutes() > configRefreshDelay_) RefreshConfig();
}

void PlatformQuorix::RefreshCrossPromoAndIconsIfPossible() {
    if (!crossPromo_ || Since(crossPromo_->lastRefreshTime).TotalMinutes() <= cpRefreshTime_) return;
    crossPromo_->RefreshConfig(Quorix::GetRemoteParameter(RemoteParameterKeys::QX_CROSS_PROMO_CONFIG));
    LoadIconsList();
}

bool PlatformQuorix::IsBackgroundAdDue() const {
    if (IsTrue(Quorix::GetRemoteParameter("DISABLE_QX_BACKGROUND")) || HasBoughtNoAds()) return false;
    if (gameState_ == QXGameState::gameplay && Quorix::GetRemoteParameter("QX_BCKG_ON_GAMEPLAY") != "TRUE")
        return false;
    return Since(backgroundBeginTime_).TotalSeconds() > qxBackgroundDelayAd_;
}

void PlatformQuorix::HandleBackFromBackground() {
    if (!Quorix::IsBackgroundAdActive()) return;
    std::string variant = Quorix::GetLocalParameter("background_sequence");
    if (variant.empty()) variant = "FROM_BACKGROUND";
    CallAfter(
        kSecondsBeforeBackgroundAd, [variant] { Quorix::ShowAdWithVariant(variant); }, "DelayInv");
}

}  // namespace sdk
