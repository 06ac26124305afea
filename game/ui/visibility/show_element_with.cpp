/*
 * Switches objects on or off, and in one class swaps a material, by asking the store, the social
 * agent, the pads, the chosen level or another service whether a condition holds. The usual shape
 * is an Evaluate that asks and compares the answer with a flag on the component, so one class can
 * serve either side of the condition. OnCreate or OnFirstFrame links it to the events that can
 * change the answer, and OnEnable, where present, asks again. An event that already carries the
 * answer goes straight to Apply.
 */
#include "game/ui/visibility/show_element_with.h"

#include <algorithm>

#include "game/audio_performance/performance/device_performance.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/leaderboards/leaderboard_manager.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/input/pads/input_manager.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/sdk_agents/social_agent.h"
#include "game/session/game_manager.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

LevelSettings& Chosen() { return GameSettings::Instance().levelSettings; }

/// Whether a purchase reported by name makes `item` owned: it is the item, or one that the store lists as unlocking it.
/// A name that is no store item unlocks nothing.
bool PurchaseUnlocks(IAPItemID item, const std::string& purchasedID) {
    if (purchasedID == EnumName(item)) return true;
    const std::optional<IAPItemID> purchased = TryParseEnum<IAPItemID>(purchasedID);
    // The item that may be unlocked goes first, the bought one second; the other way round asks
    // the opposite question.
    return purchased && StoreManager::ItemDependencyCheck(item, *purchased);
}

/// The flag that a value match gives. The own flag, not the hierarchy's, decides: an element under a hidden parent
/// has to be hidden too when its value no longer matches, or it shows for the wrong value once the parent comes back.
void ShowWhen(Object& object, bool matches) { object.SetActive(matches); }

/// For the members that need not wait for the start-up: they ask at once, and again when it ends.
template <class T>
void EvaluateNowAndAfterStartUp(T* element, void (T::*evaluate)()) {
    (element->*evaluate)();
    if (!ApplicationInitialization::IsInitialized()) {
        ApplicationInitialization::InitializedEvent->Subscribe(element, evaluate);
    }
}

}  // namespace

// ---- Behind the start-up

void ShowElementWithRateThisAppAvailable::OnCreate() {
    // This gives the first answer, however late the start-up ends; OnEnable renews it when the
    // object comes back after being off.
    ApplicationInitialization::WhenInitialized(this, &ShowElementWithRateThisAppAvailable::Evaluate);
}

void ShowElementWithRateThisAppAvailable::OnEnable() {
    // Before the start-up ends the object keeps the state it has, and the call registered in
    // OnCreate settles it.
    if (ApplicationInitialization::IsInitialized()) Evaluate();
}

void ShowElementWithRateThisAppAvailable::Evaluate() {
    // Comparing, instead of using the answer directly, lets the flag choose the side: with
    // stateWithRateThisApp false, the object is shown just when rating is unavailable, as false ==
    // false.
    Owner().SetActive(sdk::Quorix::CanShowRateThisApp() == stateWithRateThisApp);
}

void ShowElementInReview::OnCreate() {
    ApplicationInitialization::WhenInitialized(this, &ShowElementInReview::Evaluate);
}

void ShowElementInReview::OnEnable() {
    if (ApplicationInitialization::IsInitialized()) Evaluate();
}

void ShowElementInReview::Evaluate() { Owner().SetActive(sdk::Quorix::IsInReview() == stateInReview); }

void ShowElementWithAdIconsAvailable::OnCreate() {
    ApplicationInitialization::WhenInitialized(this, &ShowElementWithAdIconsAvailable::Evaluate);
}

void ShowElementWithAdIconsAvailable::OnEnable() {
    if (ApplicationInitialization::IsInitialized()) Evaluate();
}

void ShowElementWithAdIconsAvailable::Evaluate() {
    // Both tests have to pass. Icons that exist but do not suit adScreenVariant count as
    // unavailable, so with stateWithMoreGames true the object is hidden and with false it is
    // shown.
    const bool available =
        AdvertIconManager::IconsAvailable() && AdvertIconManager::ScreenVariantMatch(adScreenVariant);
    Owner().SetActive(available == stateWithMoreGames);
}

void ShowElementWithGameCenterAvailable::OnCreate() {
    ApplicationInitialization::WhenInitialized(this, &ShowElementWithGameCenterAvailable::Evaluate);
}

void ShowElementWithGameCenterAvailable::OnEnable() {
    if (ApplicationInitialization::IsInitialized()) Evaluate();
}

void ShowElementWithGameCenterAvailable::Evaluate() {
    Owner().SetActive(LeaderboardManager::IsLeaderboardsAvailable() == stateWithGameCenter);
}

void ShowElementWithMoreGamesAvailable::OnCreate() {
    ApplicationInitialization::WhenInitialized(this, &ShowElementWithMoreGamesAvailable::Evaluate);
}

void ShowElementWithMoreGamesAvailable::OnEnable() {
    if (ApplicationInitialization::IsInitialized()) Evaluate();
}

void ShowElementWithMoreGamesAvailable::Evaluate() {
    Owner().SetActive(AdManager::IsMoreGamesAvailable() == stateWithMoreGames);
}

void ShowElementWithVideoAdAvailable::OnCreate() {
    // This event is not held back by the start-up: news for the right variant acts at once, even
    // before the first Evaluate.
    VideoAdRequest::VideoAdAvailabilityChange->Subscribe(this,
                                                         &ShowElementWithVideoAdAvailable::HandleAvailabilityChange);
    ApplicationInitialization::WhenInitialized(this, &ShowElementWithVideoAdAvailable::Evaluate);
}

void ShowElementWithVideoAdAvailable::OnEnable() {
    if (ApplicationInitialization::IsInitialized()) Evaluate();
}

void ShowElementWithVideoAdAvailable::Evaluate() {
    Owner().SetActive(VideoAdRequest::IsVideoAdAvailable(videoAdVariant) == stateWithVideoAdSupport);
}

void ShowElementWithVideoAdAvailable::HandleAvailabilityChange(bool available, VideoAdRequest::VideoAdVariant variant) {
    // The event carries the new answer, so it is used without asking again; news of another
    // variant says nothing about this object.
    if (variant == videoAdVariant) Owner().SetActive(available == stateWithVideoAdSupport);
}

void ShowElementWithRemoteParameterValue::OnCreate() {
    ApplicationInitialization::WhenInitialized(this, &ShowElementWithRemoteParameterValue::Evaluate);
    ApplicationInitialization::Refresh->Subscribe(this, &ShowElementWithRemoteParameterValue::Evaluate);
}

// Not behind the start-up: it asks whenever it is enabled, also before then.
void ShowElementWithRemoteParameterValue::OnEnable() { Evaluate(); }

void ShowElementWithRemoteParameterValue::Evaluate() {
    // Two comparisons in a row: the inner one asks whether the value is the target, the outer one
    // whether that is wanted. With stateWithValue false, a matching value gives true == false and
    // hides the object, while a different value shows it.
    Owner().SetActive((QuorixUtil::GetRemoteParameter(paramName) == targetValue) == stateWithValue);
}

void ShowElementWithOfferWall::OnCreate() {
    ApplicationInitialization::WhenInitialized(this, &ShowElementWithOfferWall::Evaluate);
    ApplicationInitialization::Refresh->Subscribe(this, &ShowElementWithOfferWall::Evaluate);
}

void ShowElementWithOfferWall::OnEnable() {
    if (ApplicationInitialization::IsInitialized()) Evaluate();
}

void ShowElementWithOfferWall::Evaluate() {
    Owner().SetActive(StoreManager::IsOfferWallAvailable() == stateWithOfferWall);
}

void ShowElementWithGameItemCount::OnCreate() {
    StoreManager& store = StoreManager::Instance();
    // Buying and using move the count in opposite directions, and either can cross requiredCount.
    store.GameItemPurchased.Subscribe(this, &ShowElementWithGameItemCount::HandleItemChanged);
    store.GameItemUsed.Subscribe(this, &ShowElementWithGameItemCount::HandleItemChanged);
    ApplicationInitialization::WhenInitialized(this, &ShowElementWithGameItemCount::Evaluate);
}

void ShowElementWithGameItemCount::OnEnable() {
    if (ApplicationInitialization::IsInitialized()) Evaluate();
}

void ShowElementWithGameItemCount::Evaluate() {
    // Reaching the count is enough: with requiredCount 3, the object changes as the count goes
    // from 2 to 3 and changes back when it falls to 2.
    const bool enough = StoreManager::Instance().GetGameItemCount(itemID) >= requiredCount;
    Owner().SetActive(enough == stateWithRequiredCount);
}

void ShowElementWithGameItemCount::HandleItemChanged(GameItemID item) {
    if (item == itemID) Evaluate();
}

// ---- Asked at once, and again when the start-up ends

void ShowElementWithAds::OnCreate() {
    EvaluateNowAndAfterStartUp(this, &ShowElementWithAds::Evaluate);
    // The name of the purchase is ignored: ShowAdsCheck is asked afresh after each reported
    // purchase, so nothing here has to know which items remove the ads.
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, [this](const std::string&) { Evaluate(); });
    // What took the ads away is known only once the platform store has started, which may be after the start-up:
    // asked before, a player who bought it would be offered it again at every launch.
    StoreManager::Instance().StoreInitialized.Subscribe(this, &ShowElementWithAds::Evaluate);
}

void ShowElementWithAds::OnEnable() { Evaluate(); }

void ShowElementWithAds::Evaluate() { Owner().SetActive(AdManager::ShowAdsCheck() == stateWithAds); }

void ShowElementWithIAP::OnCreate() {
    EvaluateNowAndAfterStartUp(this, &ShowElementWithIAP::Evaluate);
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, &ShowElementWithIAP::HandlePurchase);
    // The platform store knows what was bought only once it has started, which may be after the start-up: asked
    // before, an owned item would go on looking unowned.
    StoreManager::Instance().StoreInitialized.Subscribe(this, &ShowElementWithIAP::Evaluate);
}

void ShowElementWithIAP::OnEnable() { Evaluate(); }

bool ShowElementWithIAP::StoreCheck() const {
    return StoreManager::Instance().ItemOrDependenciesPurchaseCheck(itemID, xmlControlled);
}

void ShowElementWithIAP::Evaluate() { Apply(StoreCheck()); }

// With stateWithIAP false the object is shown while the item is not owned, and goes once it is.
void ShowElementWithIAP::Apply(bool owned) { Owner().SetActive(owned == stateWithIAP); }

bool ShowElementWithIAP::Unlocks(IAPItemID item) const {
    return item == itemID || StoreManager::ItemDependencyCheck(itemID, item);
}

void ShowElementWithIAP::HandlePurchase(const std::string& purchasedID) {
    // Acts only on a purchase that counts. Another purchase takes nothing away, so it must not
    // lead to Apply(false). The store is not asked again, as the event itself gives the answer.
    if (PurchaseUnlocks(itemID, purchasedID)) Apply(true);
}

void ShowElementWithIAPAndStars::OnCreate() {
    // Stars unlock through their own event, which the base class does not listen to.
    StoreManager::Instance().ItemUnlockedWithStars.Subscribe(this, [this](IAPItemID item) {
        if (Unlocks(item)) Apply(true);
    });
    // The base call is needed: it gives the first answer and links the purchase and store events.
    ShowElementWithIAP::OnCreate();
}

bool ShowElementWithIAPAndStars::StoreCheck() const {
    if (ShowElementWithIAP::StoreCheck()) return true;
    const int required = StoreManager::GetRequiredStarCount(itemID);
    // A negative requirement means that stars cannot unlock the item. Without the first test, -1
    // would be met by a player with no stars at all; a requirement of 0 is met by that player.
    return required >= 0 && StoreManager::Instance().GetCurencyStarCount() >= required;
}

void ShowElementWithStoreInitialized::OnCreate() {
    EvaluateNowAndAfterStartUp(this, &ShowElementWithStoreInitialized::Evaluate);
    StoreManager::Instance().StoreInitialized.Subscribe(this, &ShowElementWithStoreInitialized::Evaluate);
}

void ShowElementWithStoreInitialized::OnEnable() { Evaluate(); }

void ShowElementWithStoreInitialized::Evaluate() {
    Owner().SetActive(StoreManager::Instance().IsInitialized() == stateWithStoreInitialized);
}

// ---- After the start-up, and on the social agent's news

void ShowElementWithFacebookLiked::OnCreate() {
    // Nothing is evaluated here: the object keeps its state until the start-up ends or the social
    // agent reports.
    ApplicationInitialization::InitializedEvent->Subscribe(this, &ShowElementWithFacebookLiked::Evaluate);
    SocialAgent::FacebookLiked->Subscribe(this, &ShowElementWithFacebookLiked::Evaluate);
}

void ShowElementWithFacebookLiked::Evaluate() {
    // With the bribe switched off there is nothing left to ask for, so it counts as liked. Only a
    // bribe that is enabled and not yet taken gives the opposite of stateWithFacebookLiked.
    const bool settled = !SocialAgent::IsFacebookBribeEnabled() || SocialAgent::IsFacebookLiked();
    Owner().SetActive(settled ? stateWithFacebookLiked : !stateWithFacebookLiked);
}

void ShowElementWithTwitterFollowed::OnCreate() {
    ApplicationInitialization::InitializedEvent->Subscribe(this, &ShowElementWithTwitterFollowed::Evaluate);
    SocialAgent::TwitterFollowed->Subscribe(this, &ShowElementWithTwitterFollowed::Evaluate);
}

void ShowElementWithTwitterFollowed::Evaluate() {
    const bool settled = !SocialAgent::IsTwitterBribeEnabled() || SocialAgent::IsTwitterFollowed();
    Owner().SetActive(settled ? stateWithTwitterFollowed : !stateWithTwitterFollowed);
}

// ---- Once, at the first frame

void ShowElementWithCloudAvailable::OnFirstFrame() {
    const bool target = RemotePrefsAgent::IsRemotePrefsAvailable() ? stateWithCloudAvailable : !stateWithCloudAvailable;
    // Compared with the object's own flag, since under an inactive parent the object can be
    // inactive while its flag is still set.
    if (Owner().IsActiveSelf() != target) Owner().SetActive(target);
}

void ShowWithInternetReady::OnFirstFrame() {
    const Ref<sdk::ConsentManager> consent = sdk::ConsentManager::Instance();
    // Readiness is asked only when there is a consent manager and it reports IsUE. In the other
    // cases the object gets the same state as when the answer is not ready: with
    // showWithInternetReady true it is hidden.
    if (consent && consent->IsUE()) {
        Owner().SetActive(sdk::Quorix::IsQuorixReady() == showWithInternetReady);
    } else {
        Owner().SetActive(!showWithInternetReady);
    }
}

// ---- The device

namespace {

/// The keyboard counts among the devices, but it is no game pad: a desktop always has one, and its player still
/// chooses among the on-screen layouts.
int ConnectedPads() {
    return static_cast<int>(std::ranges::count_if(InputManager::ConnectedDevices(),
                                                  [](const InputDevicePtr& device) { return !device->IsKeyboard(); }));
}

}  // namespace

void ShowElementWithPadConnected::OnCreate() {
    InputManager::DeviceConnected->Subscribe(this, &ShowElementWithPadConnected::HandleConnected);
    InputManager::DeviceDisconnected->Subscribe(this, &ShowElementWithPadConnected::HandleDisconnected);
    // Pads connected before this object subscribed raise no event for it, so the present count
    // gives the first state.
    Owner().SetActive((ConnectedPads() > 0) == stateWithPadConnected);
}

void ShowElementWithPadConnected::HandleConnected(const InputDevicePtr& device) {
    // Only the step from no pad to one matters; a second pad leaves the object alone. The test
    // needs the new device to be in the list already when the event comes.
    if (!device->IsKeyboard() && ConnectedPads() == 1) Owner().SetActive(stateWithPadConnected);
}

void ShowElementWithPadConnected::HandleDisconnected(const InputDevicePtr& device) {
    // The reverse step: the device that left must be gone from the list by now, or the last pad
    // would still count as 1.
    if (!device->IsKeyboard() && ConnectedPads() == 0) Owner().SetActive(!stateWithPadConnected);
}

// ---- The chosen level

void ShowElementWithDifficulty::OnFirstFrame() {
    // The event tells only of changes, so the current difficulty is applied by hand once.
    Chosen().GameDifficultyChanged.Subscribe(this, &ShowElementWithDifficulty::Apply);
    Apply(Chosen().GetGameDifficulty());
}

void ShowElementWithDifficulty::Apply(GameDifficulty difficulty) {
    // With an empty difficultiesActive no difficulty is listed, and the object is active only if
    // stateWithDifficulty is false.
    const bool listed = std::ranges::find(difficultiesActive, difficulty) != difficultiesActive.end();
    Owner().SetActive(listed == stateWithDifficulty);
}

void ShowElementWithMode::OnFirstFrame() {
    Chosen().GameModeChanged.Subscribe(this, &ShowElementWithMode::Apply);
    Apply(Chosen().GetGameMode());
}

void ShowElementWithMode::Apply(GameMode mode) { ShowWhen(Owner(), mode == gameModeActive); }

void ShowElementWithVehicle::OnFirstFrame() {
    Chosen().VehicleTypeChanged.Subscribe(this, &ShowElementWithVehicle::Apply);
    Apply(Chosen().GetVehicleType());
}

// Despite its name, gameModeActive is compared with the vehicle type here; it holds no game mode.
void ShowElementWithVehicle::Apply(VehicleType type) { ShowWhen(Owner(), type == gameModeActive); }

void ShowElementWithGameplayType::OnCreate() {
    Chosen().GameplayTypeChanged.Subscribe(this, &ShowElementWithGameplayType::Apply);
    Apply(Chosen().GetGameplayType());
}

void ShowElementWithGameplayType::Apply(GameplayType type) { ShowWhen(Owner(), type == gameplayTypeEnabled); }

// Only hides. It does not watch the mode and does not bring the object back, so something else has
// to activate it after the mode changes; OnEnable then checks again.
void DisableObjectInMode::OnCreate() { OnEnable(); }

void DisableObjectInMode::OnEnable() {
    if (std::ranges::find(gameMode, Chosen().GetGameMode()) != gameMode.end()) Owner().SetActive(false);
}

// ---- The level session and its rewind

void ShowElementWithGameRecorder::OnFirstFrame() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &ShowElementWithGameRecorder::Evaluate);
    }
    Evaluate();
}

void ShowElementWithGameRecorder::Evaluate() {
    const bool recording = GameStateRecorder::Instance() && GameStateRecorder::RecordingEnabled();
    Owner().SetActive(recording == stateWithGameRecording);
}

void ShowElementWithGameRecorderState::OnFirstFrame() {
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    if (!recorder || !GameStateRecorder::RecordingEnabled()) {
        // With nothing to record, the state is taken to be Idle for good: an object meant for Idle
        // is shown, one for another state is hidden, and no event is awaited.
        Owner().SetActive(stateEnabled == RecorderState::Idle);
        return;
    }
    recorder->StateChanged.Subscribe(this, &ShowElementWithGameRecorderState::Apply);
}

void ShowElementWithGameRecorderState::Apply(RecorderState state) { Owner().SetActive(state == stateEnabled); }

void ShowElementWithNextLevelAvailable::OnCreate() {
    GameManager::Instance()->LevelLoaded.Subscribe(this, &ShowElementWithNextLevelAvailable::Evaluate);
}

void ShowElementWithNextLevelAvailable::Evaluate() {
    GameMode mode = Chosen().GetGameMode();
    const std::optional<std::string> next = GameManager::GetNextLevelName(mode, GameManager::Instance()->LevelIndex());
    // A missing name and an empty one both mean that there is no next level.
    Owner().SetActive((next && !next->empty()) == stateWithNextLevelAvailable);
}

// ---- Progress, shown by material

void ShowElementWithCarrerCompleted::OnCreate() {
    EvaluateNowAndAfterStartUp(this, &ShowElementWithCarrerCompleted::Evaluate);
    // Apply weighs the performance class, so a change of class can alter the material with the
    // progress unchanged.
    DevicePerformance::Instance().PerformanceClassChanged.Subscribe(this, &ShowElementWithCarrerCompleted::Evaluate);
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, &ShowElementWithCarrerCompleted::HandlePurchase);
}

void ShowElementWithCarrerCompleted::OnEnable() { Evaluate(); }

void ShowElementWithCarrerCompleted::Evaluate() {
    // The scores are those of Normal difficulty and Car0, whatever the player has chosen; only the
    // mode is configurable.
    const ScoreList scores =
        LevelScoreDataManager::Instance().LoadModeScores(gameMode, GameDifficulty::Normal, VehicleType::Car0);
    // One locked level is enough to fail. An empty list passes, as none_of holds when there is
    // nothing to test.
    const bool allOpen =
        std::ranges::none_of(scores, [](const auto& score) { return score->levelState == LevelState::Locked; });
    Apply(allOpen || StoreManager::Instance().ItemOrDependenciesPurchaseCheck(itemID, xmlControlled));
}

void ShowElementWithCarrerCompleted::HandlePurchase(const std::string& purchasedID) {
    if (PurchaseUnlocks(itemID, purchasedID)) Apply(true);
}

// There are three outcomes: normalMaterial when completed, dissabledMaterial when not completed
// and the device's class is above performanceClass, and otherwise, an equal class included, the
// material stays as it is.
void ShowElementWithCarrerCompleted::Apply(bool completed) {
    const Ref<Renderer> renderer = Owner().Get<Renderer>();
    if (!renderer) return;
    if (completed) {
        renderer->SetSharedMaterial(normalMaterial);
    } else if (DevicePerformance::Instance().PerformanceClass() > performanceClass) {
        renderer->SetSharedMaterial(dissabledMaterial);
    }
}

// ---- One picture

void DestroyOnGameManagerAwake::OnFirstFrame() {
    if (!rendCamera) rendCamera = Owner().Get<Camera>();
    StartRoutine(RenderOnce());
}

Routine DestroyOnGameManagerAwake::RenderOnce() {
    // The camera draws with the frame; the object goes once that frame is drawn.
    if (rendCamera) rendCamera->SetEnabled(true);
    // Destroying the object before this point would take away a camera on it before it has drawn.
    co_await EndOfFrame();
    Owner().Destroy();
}

REGISTER(ShowElementWithRateThisAppAvailable, Component) { FIELDS(stateWithRateThisApp); }
REGISTER(ShowElementInReview, Component) { FIELDS(stateInReview); }
REGISTER(ShowElementWithAdIconsAvailable, Component) { FIELDS(stateWithMoreGames, adScreenVariant); }
REGISTER(ShowElementWithGameCenterAvailable, Component) { FIELDS(stateWithGameCenter); }
REGISTER(ShowElementWithMoreGamesAvailable, Component) { FIELDS(stateWithMoreGames); }
REGISTER(ShowElementWithVideoAdAvailable, Component) { FIELDS(videoAdVariant, stateWithVideoAdSupport); }
REGISTER(ShowElementWithRemoteParameterValue, Component) { FIELDS(paramName, targetValue, stateWithValue); }
REGISTER(ShowElementWithOfferWall, Component) { FIELDS(stateWithOfferWall); }
REGISTER(ShowElementWithGameItemCount, Component) { FIELDS(itemID, requiredCount, stateWithRequiredCount); }
REGISTER(ShowElementWithAds, Component) { FIELDS(stateWithAds); }
REGISTER(ShowElementWithIAP, Component) { FIELDS(itemID, stateWithIAP, xmlControlled); }
// The fields itemID, stateWithIAP and xmlControlled belong to the base and are registered there,
// so none are listed here.
REGISTER(ShowElementWithIAPAndStars, ShowElementWithIAP) {}
REGISTER(ShowElementWithStoreInitialized, Component) { FIELDS(stateWithStoreInitialized); }
REGISTER(ShowElementWithFacebookLiked, Component) { FIELDS(stateWithFacebookLiked); }
REGISTER(ShowElementWithTwitterFollowed, Component) { FIELDS(stateWithTwitterFollowed); }
REGISTER(ShowElementWithCloudAvailable, Component) { FIELDS(stateWithCloudAvailable); }
REGISTER(ShowWithInternetReady, Component) { FIELDS(showWithInternetReady); }
REGISTER(ShowElementWithPadConnected, Component) { FIELDS(stateWithPadConnected); }
REGISTER(ShowElementWithDifficulty, Component) { FIELDS(difficultiesActive, stateWithDifficulty); }
REGISTER(ShowElementWithMode, Component) { FIELDS(gameModeActive); }
REGISTER(ShowElementWithVehicle, Component) { FIELDS(gameModeActive); }
REGISTER(ShowElementWithGameplayType, Component) { FIELDS(gameplayTypeEnabled); }
REGISTER(ShowElementWithGameRecorder, Component) { FIELDS(stateWithGameRecording); }
REGISTER(ShowElementWithGameRecorderState, Component) { FIELDS(stateEnabled); }
REGISTER(ShowElementWithNextLevelAvailable, Component) { FIELDS(stateWithNextLevelAvailable); }
REGISTER(DisableObjectInMode, Component) { FIELDS(gameMode); }
REGISTER(ShowElementWithCarrerCompleted, Component) {
    FIELDS(itemID, xmlControlled, gameMode, normalMaterial, dissabledMaterial, performanceClass);
}
REGISTER(DestroyOnGameManagerAwake, Component) { FIELDS(rendCamera); }

}  // namespace game
