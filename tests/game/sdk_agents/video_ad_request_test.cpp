/*
 * Runs video ad cycles without a real ad by raising the SDK's outcome events, and checks what
 * follows: the cycle events with their variant, the blocking of touches, the popups, and the
 * buttons that wait for a reward. Two fixtures are used, one without a running SDK, where the
 * tests play the outcomes, and one on the simulated phone, where availability comes from the SDK.
 * A cycle begins with a request, blocks touches, and ends with the first outcome that arrives. The
 * events are static and shared, so the order in which a test raises them is the order in which the
 * listeners act.
 */
#include "game/sdk_agents/video_ad_request.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/ui/touch/drag_observer.h"
#include "game/ui/widgets/dimm_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/gui_test.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

using Variant = VideoAdRequest::VideoAdVariant;

/// Without a running SDK, so that the test plays the SDK's outcomes itself.
class VideoAdRequestTest : public GuiTest {
public:
    VideoAdRequestTest() {
        AdManager::InitStatic();
        // The four cycle events write into one list, so a test can compare their order as well as
        // their number.
        Listen(VideoAdRequest::VideoAdCycleStarted, "started");
        Listen(VideoAdRequest::VideoAdCycleCompleted, "completed");
        Listen(VideoAdRequest::VideoAdCycleFailed, "failed");
        Listen(VideoAdRequest::VideoAdCycleCanceled, "canceled");
    }

    // The name is captured by value because the handler outlives this call, while the parameter
    // does not.
    void Listen(StaticEvent<Variant>& event, std::string name) {
        event->Subscribe(
            this, [this, name](Variant variant) { heard.push_back(name + " " + std::string(EnumName(variant))); });
    }

    // Windows are made under the exact names that the ad code looks up in the menu manager; the
    // kit decides between a full page and a popup.
    MenuWindow& Window(std::string_view name, std::string_view kit = "Page") {
        return *SpawnKit(kit, fmt::format(R"("name": "{}", "tag": "")", name)).Get<MenuWindow>();
    }

    // With no window open there is no current menu, and the answer is false.
    bool IsCurrent(std::string_view name) const { return menus.CurrentMenu() && menus.CurrentMenu()->Name() == name; }

    MenuManager& menus = MenuManager::Instance();
};

TEST_F(VideoAdRequestTest, ACycleWithNoSdkFailsAtTheEndOfTheFrameAndFreesTheScreen) {
    // The start is told within the call, the failure only at the end of the frame. In between, a
    // caller sees a running cycle and blocked touches even though no ad can come.
    VideoAdRequest::ShowVideoAdOnly(Variant::GET_FUEL_MENU);
    // Taking the list also empties it, so the next comparison sees just what was added since.
    EXPECT_EQ(TakeHeard(), std::vector<std::string>{"started GET_FUEL_MENU"});
    EXPECT_TRUE(DragObserver::BlockTouches());
    RunFrames(1);
    EXPECT_EQ(TakeHeard(), std::vector<std::string>{"failed GET_FUEL_MENU"});
    EXPECT_FALSE(DragObserver::BlockTouches());
    EXPECT_FALSE(VideoAdRequest::IsCycleRunning());
}

// Nothing keeps a second cycle from starting during the first: the first outcome ends both, with the later variant,
// and a later outcome finds no cycle.
TEST_F(VideoAdRequestTest, ASecondRequestDuringACycleIsEndedWithTheFirstByTheFirstOutcome) {
    VideoAdRequest::ShowVideoAdOnly(Variant::CRASH);
    // The later request replaces the remembered variant, which is why CRASH has a start but no
    // outcome of its own.
    VideoAdRequest::ShowVideoAdOnly(Variant::MORE_TIME);
    sdk::Quorix::VideoWatchedWithSuccessEvent->Raise(1);
    EXPECT_FALSE(DragObserver::BlockTouches());
    // The second outcome is still told, with the variant left over from the last request, so
    // listeners must cope with a completion that belongs to no running cycle.
    sdk::Quorix::VideoWatchedWithSuccessEvent->Raise(1);
    RunFrames(2);
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"started CRASH", "started MORE_TIME", "completed MORE_TIME",
                                                     "completed MORE_TIME"}));
    EXPECT_FALSE(VideoAdRequest::IsCycleRunning());
}

/// With the SDK on the simulated phone, whose network fills every video.
using VideoAvailabilityTest = PhoneTest;

TEST_F(VideoAvailabilityTest, ItIsSignalledOnChangeAndNeverWhileAdRequestsAreOffRemotely) {
    std::vector<std::string> changes;
    // Each signal is kept as text such as "true CRASH", which holds the new answer and the variant
    // together.
    VideoAdRequest::VideoAdAvailabilityChange->Subscribe(this, [&](bool available, Variant variant) {
        changes.push_back(fmt::format("{} {}", available, EnumName(variant)));
    });
    const auto requestsOff = [](const char* value) {
        OrderedMap<std::string, Any> diff;
        diff["DISABLE_AD_REQUESTS"] = Any(std::string(value));
        sdk::RemoteConfig::Instance().UpdateConfigWithDiff(diff);
    };
    // Before the SDK runs the answer is no, and a first no is no change.
    EXPECT_FALSE(VideoAdRequest::IsVideoAdAvailable(Variant::CRASH));
    EXPECT_THAT(changes, testing::IsEmpty());

    sdk::Quorix::StartQuorix();
    ASSERT_TRUE(RunUntil([] { return VideoAdRequest::IsVideoAdAvailable(Variant::CRASH); }, 60));
    // The check asks for this entry among others, because signals for further variants may be in
    // the list as well.
    EXPECT_THAT(changes, testing::Contains("true CRASH"));

    changes.clear();
    requestsOff("TRUE");
    EXPECT_FALSE(VideoAdRequest::IsVideoAdAvailable(Variant::CRASH));
    // Starting the video ads again and letting two seconds pass give the code a chance to signal
    // the change; it must not, although the direct question now answers no.
    VideoAdRequest::InitVideoAds();
    RunSeconds(2);
    EXPECT_THAT(changes, testing::IsEmpty()) << "what follows only the signal stays as it was";

    requestsOff("FALSE");
    // The last signalled answer was yes and still is, so switching requests back on brings no
    // signal either. Whoever needs the remote switch has to ask directly.
    EXPECT_TRUE(VideoAdRequest::IsVideoAdAvailable(Variant::CRASH));
    EXPECT_THAT(changes, testing::IsEmpty()) << "nothing had changed";
}

TEST_F(VideoAdRequestTest, TheConditionFollowsThePopupWhenItIsTheNextWindowToClose) {
    for (const char* name : {"CrashVideoAdMenu", "Other"}) Window(name);
    // These two are the popups for a cancelled and for a failed video; they must exist before the
    // outcomes are raised.
    for (const char* name : {"VideoAdCanceledMenu", "VideoAdNotAvailableMenu"}) Window(name, "Popup");
    Object& holder = Spawn(R"({"name": "Continue"})");
    WatchVideoAdCondition& condition = holder.Add<WatchVideoAdCondition>();
    int failed = 0, fulfilled = 0;
    condition.ConditionFailedEvent.Subscribe(this, [&](ButtonConditionAsync&) { ++failed; });
    condition.ConditionFullfilledEvent.Subscribe(this, [&](ButtonConditionAsync&) { ++fulfilled; });

    // Other lies beneath the offer, so that there is an unrelated window to close while the popup
    // is up.
    menus.OpenMenu("Other", false);
    menus.OpenMenu("CrashVideoAdMenu", false);
    condition.TryFulfilling();
    // A cancelled video opens its popup, and the follow-up waits for the next window to close,
    // whichever that is.
    sdk::Quorix::VideoWatchingCancelledEvent->Raise();
    RunSeconds(1);
    EXPECT_TRUE(menus.GetMenu("VideoAdCanceledMenu")->IsOpenOrOpening());
    menus.CloseMenu("Other", false);  // An unrelated window that closes first takes the follow-up with it.
    menus.CloseMenu("VideoAdCanceledMenu", false);
    RunSeconds(1);
    // Closing Other used up that wait, so closing the popup afterwards does not bring the offer
    // back.
    EXPECT_FALSE(menus.GetMenu("CrashVideoAdMenu")->IsOpenOrOpening());

    // The same steps without the unrelated window: now the popup is the next to close, and the
    // offer returns.
    menus.OpenMenu("CrashVideoAdMenu", false);
    condition.TryFulfilling();
    sdk::Quorix::VideoWatchingCancelledEvent->Raise();
    RunSeconds(1);
    menus.CloseMenu("VideoAdCanceledMenu", false);
    RunSeconds(1);
    EXPECT_TRUE(IsCurrent("CrashVideoAdMenu")) << "the player may try again";

    condition.TryFulfilling();
    sdk::Quorix::FailWhileWathchingVideoEvent->Raise();
    RunSeconds(1);
    EXPECT_TRUE(menus.GetMenu("VideoAdNotAvailableMenu")->IsOpenOrOpening());
    // A failed video is reported late: the count is still 0 while its popup is open and becomes 1
    // once the popup is closed.
    EXPECT_EQ(failed, 0);
    menus.CloseMenu("VideoAdNotAvailableMenu", false);
    RunSeconds(1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(IsCurrent("CrashVideoAdMenu")) << "the offer stays to be answered";

    // The credit is static, so it is compared with its value just before and not with a fixed
    // number.
    const int credit = VideoAdRequest::VideoAdCredit();
    condition.TryFulfilling();
    sdk::Quorix::VideoWatchedWithSuccessEvent->Raise(1);
    RunFrames(2);
    EXPECT_EQ(fulfilled, 1);
    EXPECT_EQ(VideoAdRequest::VideoAdCredit(), credit - 1);
    // The condition does not stay fulfilled after it has told its listeners, so one video answers
    // one request.
    EXPECT_FALSE(condition.IsFullfiled());
}

// Each touch on the wheel's button listens for the next outcome; the first outcome ends every such wait.
TEST_F(VideoAdRequestTest, TheWheelFollowsTheNextOutcomeOncePerTouch) {
    Object& holder = Spawn(R"({"name": "Wheel", "components": {"ConditionalButton": {}}})");
    ConditionalButton& button = *holder.Get<ConditionalButton>();
    // The button is handed over in the callback of Add, so the component has it from the
    // beginning.
    holder.Add<WatchVideoForWheelRoll>([&](WatchVideoForWheelRoll& made) { made.watchVideo = &button; });
    button.ButtonDown.Raise(button);
    button.ButtonDown.Raise(button);
    sdk::Quorix::VideoWatchingCancelledEvent->Raise();
    // The first outcome runs both waiting handlers, which gives two lines; the second finds none
    // and adds nothing.
    sdk::Quorix::VideoWatchingCancelledEvent->Raise();
    EXPECT_EQ(CountLogged("on video watched Cancelled"), 2) << "both touches' handlers, then none";
}

TEST_F(VideoAdRequestTest, TheWheelRewardIsZeroWithoutItsList) {
    EXPECT_EQ(WatchVideoForWheelRoll::GaveRewardBasedOnVehicleType(0), 0);
    // Without a list even an index below zero yields 0 and is not used for a lookup.
    EXPECT_EQ(WatchVideoForWheelRoll::GaveRewardBasedOnVehicleType(-1), 0);
}

TEST_F(VideoAdRequestTest, AnAdThatOpensDuringASceneLoadKeepsTheLoadedSceneUntouchable) {
    ASSERT_TRUE(DimmManager::Instance());
    // Stands for an ad that opens: touches are blocked until the matching enable event.
    sdk::Quorix::DisableAllTouchesEvent->Raise();
    // A scene load lifts the block while it runs. Since the ad is still open, the end of the load
    // has to put it back, or the new scene could be touched behind the ad.
    KalderSceneManager::LoadSceneStarted->Raise("Menu");
    EXPECT_FALSE(DragObserver::BlockTouches());
    KalderSceneManager::LoadSceneFinished->Raise("Menu");
    EXPECT_TRUE(DragObserver::BlockTouches());
    sdk::Quorix::EnableAllTouchesEvent->Raise();
    EXPECT_FALSE(DragObserver::BlockTouches());
    // Once the ad is gone, the next load leaves the touches free.
    KalderSceneManager::LoadSceneStarted->Raise("Menu");
    KalderSceneManager::LoadSceneFinished->Raise("Menu");
    EXPECT_FALSE(DragObserver::BlockTouches());
}

}  // namespace
}  // namespace game
