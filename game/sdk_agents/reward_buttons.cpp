/*
 * Ties menu buttons to rewarded videos: one pays fuel, one raises the coin reward step by step,
 * one replaces the race set, and small companions show or hide objects to match. Availability
 * arrives through the static VideoAdAvailabilityChange event. The outcome comes either from the
 * SDK's static events or from a button's video condition followed by ButtonUp. Visibility is set
 * on the owner object itself, so a hidden object relies on its component's subscriptions to bring
 * it back.
 */
#include "game/sdk_agents/reward_buttons.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/conditions/button_conditions.h"
#include "game/garage/economy/fuel_manager.h"
#include "game/goals/scores/i_score.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/rewards/rewards_manager.h"
#include "game/races/rotation/rotation_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/stats_tracking_controller.h"
#include "game/session/game_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/visibility/show_element_with.h"
#include "game/ui/widgets/label.h"
#include "game/ui/widgets/text_utils.h"
#include "game/vehicles/vehicle.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

using Variant = VideoAdRequest::VideoAdVariant;

/// The places that a standing can take: 4 less the stars.
constexpr int kStandings = 4;
// Steps are added to REWARD_MULTIPLY_1 as offsets 0 to 4, so the enum must keep those five
// variants consecutive.
constexpr int kVariantSteps = 5;

}  // namespace

// ---- Fuel

void AddFuelForVideo::OnCreate() {
    if (watchVideo) watchVideo->ButtonDown.Subscribe(this, [this](Button&) { HandleButtonDown(); });
}

void AddFuelForVideo::OnDestroy() {
    if (watchVideo) watchVideo->ButtonDown.UnsubscribeAll(this);
    // A touch may still be waiting for its outcome; the handlers capture this and must not outlive
    // it.
    UnsubscribeOutcomes();
}

// A touch listens for the next rewarded-video outcome, whoever started the video; the button's condition starts its
// own when the touch ends on it.
void AddFuelForVideo::HandleButtonDown() {
    // Listened to once however often it is touched: each touch's handlers would pay for the same video.
    UnsubscribeOutcomes();
    // The wait ends before the payment, so one touch pays for one video at most.
    sdk::Quorix::VideoWatchedWithSuccessEvent->Subscribe(this, [this] {
        UnsubscribeOutcomes();
        if (const Ref<FuelManager> fuel = FuelManager::Instance()) fuel->refillFuel(1);
    });
    sdk::Quorix::VideoWatchingCancelledEvent->Subscribe(this, [this] { UnsubscribeOutcomes(); });
    sdk::Quorix::FailWhileWathchingVideoEvent->Subscribe(this, [this] { UnsubscribeOutcomes(); });
}

// Success, cancel and failure are dropped together: whichever comes first ends the wait, and a
// leftover success handler would pay for a later video.
void AddFuelForVideo::UnsubscribeOutcomes() {
    sdk::Quorix::VideoWatchedWithSuccessEvent->UnsubscribeAll(this);
    sdk::Quorix::VideoWatchingCancelledEvent->UnsubscribeAll(this);
    sdk::Quorix::FailWhileWathchingVideoEvent->UnsubscribeAll(this);
}

// The button's own variant is replaced by that of the AddFuelForVideo below it, so that the video
// checked is the one that pays. Inactive children are searched too, since the paying button may be
// hidden at this point. SetState comes last because it needs the adopted variant.
void ShowFuelWatchVideoButton::OnFirstFrame() {
    VideoAdRequest::VideoAdAvailabilityChange->Subscribe(this, [this](bool available, Variant variant) {
        // The event carries news of other variants as well; without the test they would switch
        // this button.
        if (variant == videoAdVariant) Apply(available);
    });
    if (const Ref<FuelManager> fuel = FuelManager::Instance())
        fuel->FuelStatusChanged.Subscribe(this, &ShowFuelWatchVideoButton::SetState);
    if (const Ref<AddFuelForVideo> pays = Owner().GetInChildren<AddFuelForVideo>(Include::Inactive))
        videoAdVariant = pays->videoVariant;
    SetState();
}

void ShowFuelWatchVideoButton::OnDestroy() {
    VideoAdRequest::VideoAdAvailabilityChange->UnsubscribeAll(this);
    if (const Ref<FuelManager> fuel = FuelManager::Instance()) fuel->FuelStatusChanged.UnsubscribeAll(this);
}

// A fuel change says nothing about videos, so availability is asked for again here.
void ShowFuelWatchVideoButton::SetState() { Apply(VideoAdRequest::IsVideoAdAvailable(videoAdVariant)); }

// With no FuelManager the object is hidden, whatever the video's state.
void ShowFuelWatchVideoButton::Apply(bool videoAvailable) {
    const Ref<FuelManager> fuel = FuelManager::Instance();
    Owner().SetActive(videoAvailable && fuel && fuel->CanRefillWithVideoAd());
}

// ---- Multiplying the reward

Variant MultiplyRewardButton::SelectAdVariant() const {
    // The count is clamped to 0 to 4: a count of 2 gives the third variant, and a count of 6 gives
    // offset 4, the fifth.
    return static_cast<Variant>(static_cast<int>(Variant::REWARD_MULTIPLY_1) +
                                std::min(std::max(videoAdsCount, 0), kVariantSteps - 1));
}

// Without a video condition the setup stops here, with no press handler and no multipliers loaded.
// References already set on the component win over those found on the object.
void MultiplyRewardButton::OnCreate() {
    if (!videoAdCondition) videoAdCondition = Owner().Get<WatchVideoAdCondition>();
    if (!videoAdCondition) return;
    if (!conditionalButton) conditionalButton = Owner().Get<ConditionalButton>();
    if (conditionalButton) {
        conditionalButton->ButtonUp.Subscribe(this, [this](Button&) { IncreaseMultiplier(); });
    }
    videoAdCondition->ConditionFailedEvent.Subscribe(this, [this](ButtonConditionAsync&) { HandleConditionFailed(); });
    if (!adsAvailableChecker) adsAvailableChecker = Owner().Get<ShowElementWithVideoAdAvailable>();
    // The fallback applies only when there is no remote value. An empty remote list is kept, which
    // puts the button at its maximum at once and hides it.
    multipliers = QuorixUtil::GetRemoteParamIntArray(RemoteParamName::VIDEO_AD_REWARD_MULTIPLIERS)
                      .value_or(std::vector<int>{2, 4, 8});
    AskForEveryStep();
    videoAdsCount = 0;
    SetAdsChecker();
    videoAdCondition->ChangeAdVariant(SelectAdVariant());
    // A finished game starts the steps again from the first multiplier.
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.GameFinished.Subscribe(this, &MultiplyRewardButton::ResetVideoAdCounter);
    });
    // After the availability checker, which comes first on the object: past the last step the button stays hidden
    // whatever it hears.
    VideoAdRequest::VideoAdAvailabilityChange->Subscribe(this, &MultiplyRewardButton::HandleAvailabilityChange);
    SetLabel();
}

void MultiplyRewardButton::OnDestroy() {
    if (conditionalButton) conditionalButton->ButtonUp.UnsubscribeAll(this);
}

// Asks about the video of each step ahead of its use and drops the answers. Three multipliers ask
// for offsets 0, 1 and 2; seven ask for offset 4 three times, because the later steps share it.
void MultiplyRewardButton::AskForEveryStep() const {
    for (int step = 0; step < static_cast<int>(multipliers.size()); ++step) {
        const int variant = static_cast<int>(Variant::REWARD_MULTIPLY_1) + std::min(step, kVariantSteps - 1);
        VideoAdRequest::IsVideoAdAvailable(static_cast<Variant>(variant));
    }
}

// Has to run after each change of videoAdsCount, or the checker would go on judging by the
// previous step's video.
void MultiplyRewardButton::SetAdsChecker() {
    if (!adsAvailableChecker) return;
    adsAvailableChecker->videoAdVariant = SelectAdVariant();
    VideoAdRequest::IsVideoAdAvailable(SelectAdVariant());
}

// The count is zeroed before the checker and the condition are updated, as both take their variant
// from it. The object is activated before SetLabel, which hides it again if there are no
// multipliers.
void MultiplyRewardButton::ResetVideoAdCounter() {
    AskForEveryStep();
    videoAdsCount = 0;
    SetAdsChecker();
    if (videoAdCondition) videoAdCondition->ChangeAdVariant(SelectAdVariant());
    Owner().SetActive(true);
    SetLabel();
}

// Previews the reward after the next video. With a reward of 100 and multipliers 2, 4, 8 it shows
// the text for 200, then 400, then 800; after the third video the text is MAX and the object is
// hidden. The IsAtMax test also keeps the index inside the list.
void MultiplyRewardButton::SetLabel() {
    const Ref<GameManager> session = GameManager::Instance();
    std::string text = "MAX";
    if (!IsAtMax()) {
        const LevelSettings& chosen = GameSettings::Instance().levelSettings;
        const CarTier tier = GameManager::RewardTier();
        const int stars = session && session->Score() ? session->Score()->StarCount() : 0;
        // Three stars give standing 1 and no stars give 4; a missing session or score counts as no
        // stars.
        const float reward = RewardsManager::GetReward(tier, chosen.RaceDifficulty(), kStandings - stars);
        text = TextUtils::CoinsText(reward * static_cast<float>(multipliers[videoAdsCount]));
    } else {
        Owner().SetActive(false);
    }
    for (const Ref<Label>& label : multiplierValues)
        if (label) label->SetText(text);
}

void MultiplyRewardButton::IncreaseMultiplier() {
    // Past the last step there is nothing to raise: the press changes nothing.
    if (IsAtMax()) return;
    StatsTrackingController::LogActivityEvent("MULTIPLY_REWARD");
    // The multiplier is read before the count goes up, so the player gets the step that the label
    // showed. It is the list's own value, not a product of the earlier ones.
    RewardsManager::SetRewardMultiplier(static_cast<float>(multipliers[videoAdsCount]));
    ++videoAdsCount;
    SetAdsChecker();
    if (videoAdCondition) videoAdCondition->ChangeAdVariant(SelectAdVariant());
    SetLabel();
}

void MultiplyRewardButton::HandleConditionFailed() {
    if (videoAdCondition) MenuManager::Instance().OpenMenu(videoAdCondition->videosMenuName);
}

void MultiplyRewardButton::HandleAvailabilityChange(bool, Variant) {
    if (IsAtMax()) Owner().SetActive(false);
}

// ---- Reroll

void RerollButton::OnFirstFrame() { StartRoutine(Hookup(), "Hookup"); }

// Subscribing happens only after two frames, so race events raised before then are missed; the
// Enable at the end catches up with the current state.
Routine RerollButton::Hookup() {
    // The map's buttons and the rotation settle in over the first frames.
    co_await NextFrame();
    co_await NextFrame();
    if (!videoAdCondition) videoAdCondition = Owner().Get<WatchVideoAdCondition>();
    if (videoAdCondition) {
        if (!conditionalButton) conditionalButton = Owner().Get<ConditionalButton>();
        // The press is hooked up only beside a video condition; without one a press would reroll
        // for free.
        if (conditionalButton) conditionalButton->ButtonUp.Subscribe(this, [this](Button&) { RerollSet(); });
    }
    RotationManager::RacesLoaded->Subscribe(this, &RerollButton::Enable);
    RotationManager::RaceFInished->Subscribe(this, &RerollButton::HandleRaceFinished);
    // A video that loads while the map is open offers the reroll then: until the next race event the button would
    // show that there is none.
    VideoAdRequest::VideoAdAvailabilityChange->Subscribe(this, [this](bool, Variant variant) {
        if (videoAdCondition && variant == videoAdCondition->videoAdVariant) Enable();
    });
    Enable();
}

void RerollButton::OnDestroy() {
    if (conditionalButton) conditionalButton->ButtonUp.UnsubscribeAll(this);
    RotationManager::RacesLoaded->UnsubscribeAll(this);
    RotationManager::RaceFInished->UnsubscribeAll(this);
    VideoAdRequest::VideoAdAvailabilityChange->UnsubscribeAll(this);
}

// All of these must hold: a video condition, an available video of its variant, and a rotation
// that allows a reroll. A missing component or manager hides the button.
bool RerollButton::Offerable() const {
    const Ref<RotationManager> rotation = RotationManager::Instance();
    return videoAdCondition && VideoAdRequest::IsVideoAdAvailable(videoAdCondition->videoAdVariant) && rotation &&
           rotation->IsRerollAvalable();
}

void RerollButton::Enable() { Owner().SetActive(Offerable()); }

void RerollButton::RerollSet() {
    Log::Error("Reroll");
    StatsTrackingController::LogActivityEvent("RACES_REROLLED");
    if (const Ref<RotationManager> rotation = RotationManager::Instance()) rotation->GetRandomRaceSet();
    // Asked after the new set is drawn, since the rotation may not allow another reroll.
    Owner().SetActive(Offerable());
}

void ShowElementOnMissionsReroll::OnCreate() {
    RotationManager::DelayedRacesLoaded->Subscribe(this, &ShowElementOnMissionsReroll::OnRacesLoaded);
    RotationManager::RacesLoaded->Subscribe(this, &ShowElementOnMissionsReroll::OnRacesLoaded);
}

// Starts in the opposite of the final state: with stateAfterReroll true the object is hidden until
// a race set loads.
void ShowElementOnMissionsReroll::OnFirstFrame() { Apply(!stateAfterReroll); }

void ShowElementOnMissionsReroll::OnDestroy() {
    RotationManager::DelayedRacesLoaded->UnsubscribeAll(this);
    RotationManager::RacesLoaded->UnsubscribeAll(this);
}

void ShowElementOnMissionsReroll::Apply(bool shown) {
    Owner().SetActive(shown);
    if (!anim) return;
    if (shown) {
        anim->Play();
    } else {
        // Rewound as well as stopped, so the next showing plays from the start.
        anim->Stop();
        anim->Rewind();
    }
}

REGISTER(AddFuelForVideo, Component) { FIELDS(watchVideo, videoVariant); }
REGISTER(ShowFuelWatchVideoButton, Component) { FIELDS(videoAdVariant); }
// multipliers and videoAdsCount are not listed as fields, because OnCreate sets both.
REGISTER(MultiplyRewardButton, Component) {
    FIELDS(conditionalButton, videoAdCondition, adsAvailableChecker, multiplierValues);
}

REGISTER(RerollButton, Component) { FIELDS(conditionalButton, videoAdCondition); }
REGISTER(ShowElementOnMissionsReroll, Component) { FIELDS(stateAfterReroll, anim); }

}  // namespace game
