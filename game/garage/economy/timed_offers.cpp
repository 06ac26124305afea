/*
 * Runs two offers that depend on time. The daily bonus stores the moment of the last claim, opens
 * its window a frame after creation when a new one is due, and schedules a reminder at each claim.
 * The automatic advert begins with the first game start: one routine measures the interval, opens
 * a pop-up and pauses the level, then a second counts down and shows the video. A result for that
 * video closes the pop-up, and the closing resumes the level. Flags for a running advert and a
 * running purchase tie the routines to the store and video events.
 */
#include "game/garage/economy/timed_offers.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/game_manager.h"
#include "platform/core/text.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

constexpr const char* kClaimKey = "DailyRewardDateTime";
constexpr const char* kDefaultMessage = "Claim your daily reward now!";

}  // namespace

// ---- Daily bonus

void DailyBonusPopup::OnCreate() {
    MenuWindow::OnCreate();
    crystalsAmount_ = QuorixUtil::GetRemoteParameterInt("DAILY_CRYSTALS_REWARD_AMOUNT", 50);
    notificationMessage_ = QuorixUtil::GetRemoteParameter("DAILY_CRYSTALS_REWARD_MESSAGE");
    if (notificationMessage_.empty()) notificationMessage_ = kDefaultMessage;
    const std::optional<DateTime> claimed = DateTime::TryParse(RemotePrefsAgent::GetString(kClaimKey));
    if (claimed) {
        claimTime_ = *claimed;
    } else {
        // A missing or unreadable claim time becomes the earliest date, so the bonus is due at
        // once.
        SetClaimTime(DateTime::Min());
    }
    if (claimRewardButton) claimRewardButton->ButtonUp.Subscribe(this, &DailyBonusPopup::HandleClaim);
    StartRoutine(StartUp());
}

void DailyBonusPopup::SetClaimTime(DateTime time) {
    claimTime_ = time;
    RemotePrefsAgent::SetString(kClaimKey, time.ToText());
}

// Year, month and day are each compared on their own: on a clock that moves forward this is "a later date", and a
// clock set back finds the bonus due again whenever one of the three is smaller.
bool DailyBonusPopup::IsDue(DateTime claimed, DateTime now) {
    // From 31 January to 1 February the month has grown, so it is due; on the same date none of
    // the three has. Claimed on 20 March with the clock set back to 25 February, 20 < 25 makes it
    // due again.
    return claimed.Year() < now.Year() || claimed.Month() < now.Month() || claimed.Day() < now.Day();
}

Routine DailyBonusPopup::StartUp() {
    co_await NextFrame();
    if (IsDue(claimTime_, Calendar::Now())) {
        sdk::Quorix::ClearGameNotifications();
        MenuManager::Instance().OpenMenu(Name());
    }
    if (messageLabel) messageLabel->SetText(notificationMessage_);
    if (crystalAmountLabel) crystalAmountLabel->SetText(fmt::format("{}", crystalsAmount_));
}

void DailyBonusPopup::HandleClaim(Button&) {
    // The claim is recorded before the crystals are paid, so the bonus is no longer due when they
    // arrive. The reminder needs the new time too: a claim at 18:00 schedules it for 18:00 the
    // next day, though the bonus is due from midnight.
    SetClaimTime(Calendar::Now());
    StoreManager::Instance().EarnCrystals(crystalsAmount_);
    sdk::Quorix::ScheduleGameNotification(notificationMessage_, claimTime_.AddDays(1));
    MenuManager::Instance().CloseMenu(Name());
}

void DailyBonusPopup::OnDestroy() {
    if (claimRewardButton) claimRewardButton->ButtonUp.Unsubscribe(this, &DailyBonusPopup::HandleClaim);
    MenuWindow::OnDestroy();
}

// ---- Automatic advert

void AutoAdvertMenu::OnFirstFrame() {
    const Ref<GameManager> session = GameManager::Instance();
    const GameMode mode = GameSettings::Instance().levelSettings.GetGameMode();
    if (!AdManager::ShowAdsCheck() || !session || std::ranges::find(enabledGameModes, mode) == enabledGameModes.end())
        return;
    session->GameStarted.Subscribe(this, &AutoAdvertMenu::HandleGameStarted);
    // This handler removes itself at the first start, while the one above stays for later starts.
    session->GameStarted.Subscribe(this, &AutoAdvertMenu::StartRunning);
    StoreManager& store = StoreManager::Instance();
    store.InAppPurchuaseStarted.Subscribe(this, &AutoAdvertMenu::HandlePurchaseStarted);
    store.InAppPurchuaseStoreKitStarted.Subscribe(this, &AutoAdvertMenu::HandlePurchaseStarted);
    store.InAppPurchuaseFail.Subscribe(this, &AutoAdvertMenu::HandlePurchaseFailed);
    store.InAppPurchuaseSuccess.Subscribe(this, &AutoAdvertMenu::HandlePurchased);
    MenuManager::Instance().MenuClosed.Subscribe(this, &AutoAdvertMenu::HandleMenuClosed);
}

void AutoAdvertMenu::HandleGameStarted() {
    if (Time::Now() - lastAdShow_ < float(advertGameStartDelay))
        lastAdShow_ = Time::Now() + float(advertGameStartDelay);
}

void AutoAdvertMenu::StartRunning() {
    if (const Ref<GameManager> session = GameManager::Instance())
        session->GameStarted.Unsubscribe(this, &AutoAdvertMenu::StartRunning);
    if (!intervalRunning_) interval_ = StartRoutine(Interval());
}

Routine AutoAdvertMenu::Interval() {
    float last = Time::Now();
    int interval = QuorixUtil::GetRemoteParameterInt("FREE_DRIVE_AUTO_ADVERT_INTERVAL", defaultIntervalSeconds);
    intervalRunning_ = true;
    while (intervalRunning_) {
        const Ref<GameManager> session = GameManager::Instance();
        // While an advert is in progress the starting point moves along, so a full interval has to
        // pass after it ends.
        if (adInProgress_) {
            last = Time::Now();
        } else if (Time::Now() - last >= float(interval)) {
            if (VideoAdRequest::IsVideoAdAvailable(videoAdVariant) && session &&
                session->GetGameState() == GameState::Playing) {
                // Read again at each advert, so a changed remote value can take effect while the
                // routine runs.
                interval = QuorixUtil::GetRemoteParameterInt("FREE_DRIVE_AUTO_ADVERT_INTERVAL", defaultIntervalSeconds);
                last = Time::Now();
                adInProgress_ = true;
                MenuManager::Instance().OpenMenu(autoAdvertPopupName);
                session->PauseLevel(true);
                countDown_ = StartRoutine(CountDown());
            } else {
                // With an interval of 120 the starting point lies 60 seconds ahead, so the next
                // try comes after 180 seconds rather than in the next frame.
                last = Time::Now() + 0.5f * float(interval);
            }
        }
        co_await NextFrame();
    }
}

Routine AutoAdvertMenu::CountDown() {
    // Kept as double and narrowed only after subtracting, since a float clock loses fractions of a
    // second as it grows. Real time is used because the level is paused meanwhile.
    double start = Time::RealNowExact();
    while (static_cast<float>(Time::RealNowExact() - start) < float(autoAdvertPopupDelay)) {
        if (!purchaseInProgress_) {
            // Rounded up: with a delay of 5 and 0.2 seconds gone, 4.8 shows as 5.
            const int left =
                int(std::ceil(float(autoAdvertPopupDelay) - (static_cast<float>(Time::RealNowExact() - start))));
            if (timeUntilAdLabel) timeUntilAdLabel->SetText(FormatText(delayCountdownFormat, left));
            co_await NextFrame();
            continue;
        }
        const double pausedAt = Time::RealNowExact();
        while (purchaseInProgress_) co_await NextFrame();
        // Moves the start by the length of the purchase: started at 100 and held from 102 to 112,
        // it becomes 110, and 2 seconds still count as gone.
        start += Time::RealNowExact() - pausedAt;
    }
    // These handlers are lambdas with no name to unsubscribe by, so UnsubscribeVideo removes them
    // by their owner.
    VideoAdRequest::VideoAdCycleCompleted->Subscribe(
        this, [this](VideoAdVariant variant) { HandleVideoResult(variant, true); });
    VideoAdRequest::VideoAdCycleCanceled->Subscribe(
        this, [this](VideoAdVariant variant) { HandleVideoResult(variant, false); });
    VideoAdRequest::VideoAdCycleFailed->Subscribe(
        this, [this](VideoAdVariant variant) { HandleVideoResult(variant, false); });
    VideoAdRequest::ShowVideoAdOnly(videoAdVariant);
}

// Only a video watched to its end frees the interval: after one that was cancelled or failed no further automatic
// advert comes while this menu lives.
void AutoAdvertMenu::HandleVideoResult(VideoAdVariant variant, bool completed) {
    // The video events are shared with other offers, so a result for another variant is ignored
    // and the wait goes on.
    if (variant != videoAdVariant) return;
    UnsubscribeVideo();
    if (completed) adInProgress_ = false;
    MenuManager::Instance().CloseMenu(autoAdvertPopupName);
}

void AutoAdvertMenu::UnsubscribeVideo() {
    VideoAdRequest::VideoAdCycleCompleted->UnsubscribeAll(this);
    VideoAdRequest::VideoAdCycleCanceled->UnsubscribeAll(this);
    VideoAdRequest::VideoAdCycleFailed->UnsubscribeAll(this);
}

// The pause ends however the pop-up was closed, not only after a video.
void AutoAdvertMenu::HandleMenuClosed(MenuWindow& window) {
    if (window.Name() != autoAdvertPopupName) return;
    if (const Ref<GameManager> session = GameManager::Instance()) session->PauseLevel(false);
}

void AutoAdvertMenu::HandlePurchaseStarted(const std::string& item) {
    if (item == EnumName(removeAdsIAP)) purchaseInProgress_ = true;
}

void AutoAdvertMenu::HandlePurchaseFailed(const std::string& item) {
    if (item == EnumName(removeAdsIAP)) purchaseInProgress_ = false;
}

void AutoAdvertMenu::HandlePurchased(const std::string& item) {
    if (item != EnumName(removeAdsIAP)) return;
    // Stopped here so that no video follows the purchase that removes adverts.
    if (adInProgress_) countDown_.Stop();
    interval_.Stop();
    purchaseInProgress_ = false;
    intervalRunning_ = false;
}

void AutoAdvertMenu::OnDestroy() {
    // Drops both game start handlers, whether or not StartRunning has already removed itself.
    if (const Ref<GameManager> session = GameManager::Instance()) session->GameStarted.UnsubscribeAll(this);
    UnsubscribeVideo();
}

// The amount and the message are not listed, since OnCreate takes them from the remote settings.
REGISTER(DailyBonusPopup, MenuWindow) { FIELDS(claimRewardButton, crystalAmountLabel, messageLabel); }
REGISTER(AutoAdvertMenu, Component) {
    FIELDS(defaultIntervalSeconds, advertGameStartDelay, autoAdvertPopupName, autoAdvertPopupDelay,
           delayCountdownFormat, timeUntilAdLabel, removeAdsIAP, videoAdVariant, enabledGameModes);
}

}  // namespace game
