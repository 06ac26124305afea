/*
 * Decides when a rewarded video can be offered and runs the show cycle around it. Availability
 * checks keep the SDK's last answer per variant and raise a change event only when the result
 * differs from the last one signalled. A show puts up the wait, subscribes the outcome events and
 * starts the ad; EndCycle undoes this and then raises the outcome. The button condition listens to
 * those cycle events, while the wheel component listens to the SDK directly. Offering windows are
 * registered by name, so that their opening and closing triggers a fresh check.
 */
#include "game/sdk_agents/video_ad_request.h"

#include "game/audio_performance/audio_manager.h"
#include "game/audio_performance/performance/device_performance.h"
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/startup/routine_host.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/game_state_agent.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/ui/widgets/dimm_manager.h"
#include "platform/reflect/register.h"
#include "platform/services/device.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

using Variant = VideoAdRequest::VideoAdVariant;

// Works for 0 to kVariantCount - 1 because the enum's members count up from 0 without gaps; a
// member given its own value would break the loop in RefreshAll.
Variant VariantAt(int index) { return static_cast<Variant>(index); }

bool InMenuScene() { return KalderSceneManager::CurrentSceneEquals(KalderSceneManager::MenuSceneName()); }

}  // namespace

VideoAdRequest& VideoAdRequest::Instance() {
    static RunLocal<VideoAdRequest> instance;
    return *instance;
}

VideoAdRequest::VideoAdRequest() {
    MenuManager::Instance().MenuOpen.Subscribe(this, &VideoAdRequest::HandleMenuChange);
    MenuManager::Instance().MenuClose.Subscribe(this, &VideoAdRequest::HandleMenuChange);
    sdk::Quorix::BackFromBackgroundEvent->Subscribe(this, &VideoAdRequest::RefreshAll);
    // Networks start and load outside play, often after the window that offers a video has asked, and again after
    // each video: without this, its button would stay hidden until that window opened once more, so a video ready to
    // be watched would be shown as none. Not while a video plays, since asking may have a network load over the one
    // on screen; the cycle's end asks again.
    sdk::Quorix::VideoAvailableEvent->Subscribe(this, [this](const std::string&) {
        if (cyclesRunning_ == 0) RefreshAll();
    });
}

void VideoAdRequest::InitVideoAds() { Instance().RefreshAll(); }

void VideoAdRequest::RefreshAll() {
    for (int i = 0; i < kVariantCount; ++i) CheckAvailability(VariantAt(i));
}

// ---- Availability

bool VideoAdRequest::IsVideoAdAvailable(VideoAdVariant variant) { return Instance().CheckAvailability(variant); }

bool VideoAdRequest::CheckAvailability(VideoAdVariant variant) {
    // Requests switched off remotely: no video is offered, but nothing on show is told to change, and the last
    // signalled state stands for when they are switched on again.
    if (QuorixUtil::GetRemoteParameter("DISABLE_AD_REQUESTS") == "TRUE") return false;
    bool available = false;
    // A barred device or a missing connection gives false without asking the SDK. Unlike the
    // remote switch above, this false is signalled, so an offer on show can go away.
    if (!DevicePerformance::Instance().IsFunctionalityDisabledOnDevice(PerformanceFunctionality::VIDEO_ADS) &&
        Device::IsOnline()) {
        UpdateQuorixState(variant);
        // While the SDK is not ready, UpdateQuorixState leaves the map alone and the older answer
        // is used: a stored true still gives true, and a variant without an answer gives false.
        const auto stored = lastQuorixAdAvailable_.find(variant);
        available = stored != lastQuorixAdAvailable_.end() && stored->second;
    }
    SignalAvailabilityChange(available, variant);
    return available;
}

void VideoAdRequest::UpdateQuorixState(VideoAdVariant variant) {
    if (!sdk::Quorix::IsQuorixReady()) return;
    lastQuorixAdAvailable_[variant] = sdk::Quorix::IsAnyVideoAdAvaileable(std::string(EnumName(variant)), true);
}

void VideoAdRequest::SignalAvailabilityChange(bool available, VideoAdVariant variant) {
    const auto last = lastVideoAdAvailability_.find(variant);
    // No entry counts as false: for a new variant a first false raises nothing, a first true
    // raises the event, and a second true is silent again.
    if (available == (last != lastVideoAdAvailability_.end() && last->second)) return;
    // Stored before the event goes out, so a listener that asks again from its handler finds the
    // new state and does not raise the same change twice.
    lastVideoAdAvailability_[variant] = available;
    OnVideoAdAvailabilityChange(available, variant);
}

void VideoAdRequest::RegisterVideoAdMenu(const std::string& menuName, VideoAdVariant variant) {
    // An empty name is not listed, yet its variant is still checked. Names may repeat, and
    // RemoveVideoAdMenu takes out one entry, so each registration needs its own removal.
    if (!menuName.empty()) Instance().videoAdMenus_.push_back({menuName, variant});
    IsVideoAdAvailable(variant);
}

void VideoAdRequest::RemoveVideoAdMenu(const std::string& menuName) {
    if (menuName.empty()) return;
    auto& menus = Instance().videoAdMenus_;
    const auto entry = std::find_if(menus.begin(), menus.end(), [&](const auto& m) { return m.menuName == menuName; });
    if (entry != menus.end()) menus.erase(entry);
}

void VideoAdRequest::HandleMenuChange(MenuWindow& window) {
    // With several entries of one name, the oldest decides which variant is checked. A window that
    // is not registered is ignored.
    const auto entry = std::find_if(videoAdMenus_.begin(), videoAdMenus_.end(),
                                    [&](const VideoAdMenuData& m) { return m.menuName == window.Name(); });
    if (entry != videoAdMenus_.end()) CheckAvailability(entry->videoAdVariant);
}

// ---- Show cycle

void VideoAdRequest::ShowVideoAdOnly(VideoAdVariant variant) {
    VideoAdRequest& self = Instance();
    // A second request during a cycle subscribes the outcome a second time: the first outcome then ends both.
    self.lastVideoAdVariant_ = variant;
    self.ShowWait();
    self.PauseAudioForVideoAd();
    // The subscriptions and the count come before the ad is started, so an outcome raised inside
    // ShowVideoAd is already handled and brings cyclesRunning_ back down.
    AdManager::VideoAdWatchingSuccess->Subscribe(&self, &VideoAdRequest::HandleSuccess);
    AdManager::VideoAdWatchingFailure->Subscribe(&self, &VideoAdRequest::HandleFailure);
    AdManager::VideoAdWatchingCancel->Subscribe(&self, &VideoAdRequest::HandleCancel);
    ++self.cyclesRunning_;
    const bool outcomeCanCome = static_cast<bool>(sdk::Quorix::Platform());
    AdManager::ShowVideoAd(std::string(EnumName(variant)));
    OnVideoAdCycleStarted(variant);
    // With no platform object to answer, the cycle has to be ended from here, or the wait would
    // stay up. The routine first waits for the end of the frame, so listeners hear the start
    // before this failure.
    if (!outcomeCanCome) RoutineHost::HostRoutine(self.FailAtEndOfFrame());
}

Routine VideoAdRequest::FailAtEndOfFrame() {
    co_await EndOfFrame();
    if (cyclesRunning_ > 0) HandleFailure();
}

void VideoAdRequest::ShowWait() {
    if (const Ref<DimmManager> dimmer = DimmManager::Instance()) dimmer->EnableDimm(true, DimmLayer::Everything);
    ActivityViewWrapper::ShowActivityView();
}

void VideoAdRequest::HideWait() {
    if (const Ref<DimmManager> dimmer = DimmManager::Instance()) dimmer->DisableDimm(true, DimmLayer::Everything);
    ActivityViewWrapper::HideActivityView();
}

void VideoAdRequest::PauseAudioForVideoAd() {
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (!audio || !InMenuScene()) return;
    // The result is kept for the end of the cycle: after true, UnpauseAudioForVideoAd leaves the
    // audio as it is; after false, the audio is paused at once here and the pause is lifted there.
    audioPauseState_ = audio->Pause();
    if (!audioPauseState_) audio->PauseImmediate();
}

void VideoAdRequest::UnpauseAudioForVideoAd() {
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio && InMenuScene() && !audioPauseState_) audio->SetPause(false);
}

// The three subscriptions go before the outcome is raised, so a listener that starts another video
// from its handler keeps the new cycle's subscriptions.
void VideoAdRequest::EndCycle(Raiser outcome) {
    HideWait();
    UnpauseAudioForVideoAd();
    AdManager::VideoAdWatchingSuccess->Unsubscribe(this, &VideoAdRequest::HandleSuccess);
    AdManager::VideoAdWatchingFailure->Unsubscribe(this, &VideoAdRequest::HandleFailure);
    AdManager::VideoAdWatchingCancel->Unsubscribe(this, &VideoAdRequest::HandleCancel);
    // Lowered before the event as well, so IsCycleRunning is false for listeners once the last
    // cycle has ended. The floor at 0 covers an outcome with no counted cycle.
    cyclesRunning_ = Max(0, cyclesRunning_ - 1);
    // The function pointer doubles as the kind of outcome. Only a completed video is followed by a
    // check here, and it comes first so that listeners of the outcome find the new availability.
    if (outcome == &OnVideoAdCycleCompleted) CheckAvailability(lastVideoAdVariant_);
    outcome(lastVideoAdVariant_);
}

void VideoAdRequest::HandleSuccess() { EndCycle(&OnVideoAdCycleCompleted); }
void VideoAdRequest::HandleFailure() { EndCycle(&OnVideoAdCycleFailed); }
void VideoAdRequest::HandleCancel() { EndCycle(&OnVideoAdCycleCanceled); }

// ---- The button condition

void WatchVideoAdCondition::OnCreate() { VideoAdRequest::RegisterVideoAdMenu(videosMenuName, videoAdVariant); }

void WatchVideoAdCondition::OnDestroy() { VideoAdRequest::RemoveVideoAdMenu(videosMenuName); }

void WatchVideoAdCondition::ChangeAdVariant(VideoAdRequest::VideoAdVariant variant) {
    // The old entry goes first: HandleMenuChange takes the oldest match for a name, so a leftover
    // would keep the window tied to the former variant.
    VideoAdRequest::RemoveVideoAdMenu(videosMenuName);
    videoAdVariant = variant;
    VideoAdRequest::RegisterVideoAdMenu(videosMenuName, variant);
}

bool WatchVideoAdCondition::IsFullfiled() { return VideoAdRequest::VideoAdCredit() > 0; }

void WatchVideoAdCondition::TryFulfilling() {
    // Subscribed first, so that a cycle that ends inside the show call is heard as well.
    SubscribeCycle();
    VideoAdRequest::ShowVideoAdOnly(videoAdVariant);
}

void WatchVideoAdCondition::SubscribeCycle() {
    VideoAdRequest::VideoAdCycleCompleted->Subscribe(this, &WatchVideoAdCondition::HandleCompleted);
    VideoAdRequest::VideoAdCycleCanceled->Subscribe(this, &WatchVideoAdCondition::HandleCanceled);
    VideoAdRequest::VideoAdCycleFailed->Subscribe(this, &WatchVideoAdCondition::HandleFailed);
}

// The cycle events are static and shared by all buttons, so each outcome handler calls this first;
// a video started elsewhere later would otherwise answer this button too.
void WatchVideoAdCondition::UnsubscribeCycle() {
    VideoAdRequest::VideoAdCycleCompleted->Unsubscribe(this, &WatchVideoAdCondition::HandleCompleted);
    VideoAdRequest::VideoAdCycleCanceled->Unsubscribe(this, &WatchVideoAdCondition::HandleCanceled);
    VideoAdRequest::VideoAdCycleFailed->Unsubscribe(this, &WatchVideoAdCondition::HandleFailed);
}

void WatchVideoAdCondition::HandleCompleted(VideoAdRequest::VideoAdVariant /*variant*/) {
    UnsubscribeCycle();
    if (closeMenuWhenFinished) MenuManager::Instance().CloseMenu(videosMenuName);
    VideoAdRequest::UseVideoAdCredit();
    OnConditionFullfilled();
}

void WatchVideoAdCondition::HandleCanceled(VideoAdRequest::VideoAdVariant /*variant*/) {
    UnsubscribeCycle();
    // Closed before WaitForPopupClose subscribes to MenuClose: a close event raised inside this
    // call would otherwise use up the single wait meant for the pop-up. HandleFailed keeps the
    // same order.
    MenuManager::Instance().CloseMenu(videosMenuName);
    WaitForPopupClose(popupCanceledName);
}

void WatchVideoAdCondition::HandleFailed(VideoAdRequest::VideoAdVariant /*variant*/) {
    UnsubscribeCycle();
    MenuManager::Instance().CloseMenu(videosMenuName);
    WaitForPopupClose(popupFailedName);
}

void WatchVideoAdCondition::WaitForPopupClose(const std::string& popup) {
    MenuManager::Instance().MenuClose.Subscribe(this, &WatchVideoAdCondition::HandlePopupClose);
    MenuManager::Instance().OpenMenu(popup, true);
}

void WatchVideoAdCondition::HandlePopupClose(MenuWindow& window) {
    // Spent on the next window that closes, whichever it is.
    MenuManager::Instance().MenuClose.Unsubscribe(this, &WatchVideoAdCondition::HandlePopupClose);
    if (videosMenuName.empty()) return;
    // Either way the window that offered the video comes back, so that the player can choose again: an offer that
    // must be answered, such as more time, would otherwise leave the level waiting with nothing to answer.
    if (window.Name() == popupFailedName) {
        MenuManager::Instance().OpenMenu(videosMenuName, true);
        OnConditionFailedEvent();
    } else if (window.Name() == popupCanceledName) {
        MenuManager::Instance().OpenMenu(videosMenuName, true);
    }
}

// ---- Window registration

void RegisterVideoAdMenuWindow::OnFirstFrame() {
    menu = Owner().Get<MenuWindow>();
    if (!menu) return;
    // The owner's name is the key, so it has to match what the window's Name gives, or
    // HandleMenuChange does not find the entry.
    menuName = Owner().Name();
    VideoAdRequest::RegisterVideoAdMenu(menuName, videoAdVariant);
}

void RegisterVideoAdMenuWindow::OnDestroy() { VideoAdRequest::RemoveVideoAdMenu(menuName); }

// ---- The wheel

void WatchVideoForWheelRoll::OnCreate() {
    if (watchVideo) watchVideo->ButtonDown.Subscribe(this, &WatchVideoForWheelRoll::HandleButtonDown);
}

void WatchVideoForWheelRoll::OnDestroy() {
    if (watchVideo) watchVideo->ButtonDown.Unsubscribe(this, &WatchVideoForWheelRoll::HandleButtonDown);
    // A video may still be running. Its outcome lambdas hold this object's pointer and must not
    // outlive it.
    Unsubscribe();
}

// Any one of the three outcomes ends all three subscriptions. They are removed by owner, because a
// lambda cannot be named again later for a single removal.
void WatchVideoForWheelRoll::HandleButtonDown() {
    sdk::Quorix::VideoWatchedWithSuccessEvent->Subscribe(this, [this] { Unsubscribe(); });
    sdk::Quorix::VideoWatchingCancelledEvent->Subscribe(this, [this] {
        Unsubscribe();
        Log::Error("on video watched Cancelled");
    });
    sdk::Quorix::FailWhileWathchingVideoEvent->Subscribe(this, [this] { Unsubscribe(); });
}

void WatchVideoForWheelRoll::Unsubscribe() {
    sdk::Quorix::VideoWatchedWithSuccessEvent->UnsubscribeAll(this);
    sdk::Quorix::VideoWatchingCancelledEvent->UnsubscribeAll(this);
    sdk::Quorix::FailWhileWathchingVideoEvent->UnsubscribeAll(this);
}

int WatchVideoForWheelRoll::GaveRewardBasedOnVehicleType(int vehicleType) {
    const std::optional<std::vector<int>> rewards = QuorixUtil::GetRemoteParamIntArray("GRIND_REWARD_ARRAY");
    // The type is an index into the list: with {10, 20, 30}, type 2 gives 30, while 3 and -1 give
    // 0.
    if (!rewards || vehicleType < 0 || vehicleType >= static_cast<int>(rewards->size())) return 0;
    return (*rewards)[vehicleType];
}

REGISTER_ENUM(VideoAdRequest::VideoAdVariant, VIDEO, CRASH, UNLOCK_LEVEL, EXTRA_STAR, FREE_ROAM_AUTO_AD,
              CURRENCY_REWARD, CURRENCY_REWARD_DOUBLE, REWARD_MULTIPLY_1, REWARD_MULTIPLY_2, REWARD_MULTIPLY_3,
              REWARD_MULTIPLY_4, REWARD_MULTIPLY_5, GET_FUEL_MENU, GET_FUEL_POPUP, MORE_TIME);
REGISTER(WatchVideoAdCondition, ButtonConditionAsync) {
    FIELDS(videosMenuName, popupCanceledName, popupFailedName, closeMenuWhenFinished, videoAdVariant);
}
REGISTER(RegisterVideoAdMenuWindow, Component) { FIELDS(videoAdVariant, menu, menuName); }
REGISTER(WatchVideoForWheelRoll, Component) { FIELDS(watchVideo); }

}  // namespace game
