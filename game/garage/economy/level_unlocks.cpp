/*
 * Unlocks levels in the score data after a purchase or a rewarded video. A button press attaches
 * handlers to the shared store and video events; the first result detaches its own group and
 * reaches the window through virtual handlers, which start a routine that unlocks and then closes
 * the window. A cancelled or failed video leads to a message window instead. Level numbers start
 * at 1 while indexes into names and scores start at 0, so the code converts between them. The
 * buttons at the end unlock directly or open the window.
 */
#include "game/garage/economy/level_unlocks.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/level_list/level_list_manager.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/session/levels/level_loader.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

constexpr const char* kUnlockLevelMenu = "UnlockLevel";
constexpr const char* kVideoCanceledMenu = "VideoAdCanceledMenu";
constexpr const char* kVideoNotAvailableMenu = "VideoAdNotAvailableMenu";

using enum IAPItemID;

// Takes an index from 0. Mode, difficulty and vehicle are read at the moment of the call, so a
// routine that waits first unlocks for whatever is chosen when it resumes.
void UnlockIndex(int index) {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    LevelScoreDataManager::Instance().UnlockLevel(chosen.GetGameMode(), chosen.GetGameDifficulty(),
                                                  chosen.GetVehicleType(), index);
}

// In the fifth level LevelIndex is 4 and this gives 5, the index of the sixth. Without a session
// it gives 0, the first level.
int NextLevelIndex() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->LevelIndex() + 1 : 0;
}

}  // namespace

// ---- Waiting for a purchase or a video

void LevelUnlockOffer::AttachPurchaseHandlers() {
    // Attached once however often the buttons are pressed, so that one result does not unlock, and load, twice.
    DetachPurchaseHandlers();
    StoreManager& store = StoreManager::Instance();
    store.InAppPurchuaseSuccess.Subscribe(this, &LevelUnlockOffer::HandlePurchaseSuccess);
    store.InAppPurchuaseFail.Subscribe(this, &LevelUnlockOffer::HandlePurchaseFail);
}

void LevelUnlockOffer::DetachPurchaseHandlers() {
    StoreManager& store = StoreManager::Instance();
    store.InAppPurchuaseSuccess.Unsubscribe(this, &LevelUnlockOffer::HandlePurchaseSuccess);
    store.InAppPurchuaseFail.Unsubscribe(this, &LevelUnlockOffer::HandlePurchaseFail);
}

void LevelUnlockOffer::HandlePurchaseSuccess(const std::string& item) {
    // Detached before the item is handed on, so that handlers attached again during that call are
    // not removed afterwards.
    DetachPurchaseHandlers();
    HandlePurchased(item);
}

void LevelUnlockOffer::AwaitVideo() {
    // A second press replaces the earlier subscriptions instead of adding to them. They are in
    // place before the video is asked for, so a result that comes at once is still heard.
    StopWaitingForVideo();
    VideoAdRequest::VideoAdCycleCompleted->Subscribe(this, &LevelUnlockOffer::HandleCompleted);
    VideoAdRequest::VideoAdCycleCanceled->Subscribe(this, &LevelUnlockOffer::HandleCanceled);
    VideoAdRequest::VideoAdCycleFailed->Subscribe(this, &LevelUnlockOffer::HandleFailed);
    VideoAdRequest::ShowVideoAdOnly(VideoAdVariant::UNLOCK_LEVEL);
}

void LevelUnlockOffer::HandleCompleted(VideoAdVariant) {
    StopWaitingForVideo();
    HandleVideoCompleted();
}

void LevelUnlockOffer::HandleCanceled(VideoAdVariant) {
    StopWaitingForVideo();
    HandleVideoCanceled();
}

void LevelUnlockOffer::HandleFailed(VideoAdVariant) {
    StopWaitingForVideo();
    HandleVideoFailed();
}

// The store and video events do not belong to the window, so its end has to take its handlers off
// both.
void LevelUnlockOffer::StopWaiting() {
    DetachPurchaseHandlers();
    StopWaitingForVideo();
}

void LevelUnlockOffer::StopWaitingForVideo() {
    VideoAdRequest::VideoAdCycleCompleted->Unsubscribe(this, &LevelUnlockOffer::HandleCompleted);
    VideoAdRequest::VideoAdCycleCanceled->Unsubscribe(this, &LevelUnlockOffer::HandleCanceled);
    VideoAdRequest::VideoAdCycleFailed->Unsubscribe(this, &LevelUnlockOffer::HandleFailed);
}

// ---- Unlocking a level

Ref<UnlockLevel> UnlockLevel::Instance() { return SceneSingleton<UnlockLevel>(); }

void UnlockLevel::OnFirstFrame() {
    if (unlockLevel) unlockLevel->ButtonUp.Subscribe(this, &UnlockLevel::HandleUnlockOne);
    if (unlockAllLevels) unlockAllLevels->ButtonUp.Subscribe(this, &UnlockLevel::HandleUnlockAll);
    VideoAdRequest::RegisterVideoAdMenu(menuName, VideoAdVariant::UNLOCK_LEVEL);
    // The level list opens this window by name for a locked level; the number comes just before.
    LevelButton::LockedLevelPressed->Subscribe(this, &UnlockLevel::SetLevel);
}

void UnlockLevel::OnDestroy() {
    VideoAdRequest::RemoveVideoAdMenu(menuName);
    LevelUnlockOffer::OnDestroy();
}

void UnlockLevel::SetLevel(int levelID) {
    levelID_ = levelID;
    if (missionDisplayName) missionDisplayName->text = fmt::format("{} {} FOR", unlockOneText, levelID);
}

// The auto-load choice is overwritten at each call, so one from an earlier opening does not carry
// over.
void UnlockLevel::OpenMenu(int levelID, bool autoLoad) {
    autoLoadAfterUnlock = autoLoad;
    SetLevel(levelID);
    MenuManager::Instance().OpenMenu(kUnlockLevelMenu, true);
}

void UnlockLevel::HandleUnlockAll(Button&) {
    AttachPurchaseHandlers();
    StoreManager::Instance().TryPurchuase(iap_level_all);
}

void UnlockLevel::HandleUnlockOne(Button&) {
    AttachPurchaseHandlers();
    AwaitVideo();
}

void UnlockLevel::HandlePurchased(const std::string& item) { StartRoutine(Unlock(item)); }

void UnlockLevel::HandleVideoCanceled() {
    MenuManager::Instance().CloseMenu(menuName);
    MenuManager::Instance().OpenMenu(kVideoCanceledMenu, true);
}

void UnlockLevel::HandleVideoFailed() {
    MenuManager::Instance().CloseMenu(menuName);
    MenuManager::Instance().OpenMenu(kVideoNotAvailableMenu, true);
}

// The item is taken by value because the routine outlives the event call that handed it over. A
// finished video passes an empty item, which differs from the all-levels name and so opens the
// single level. Loading, if asked for, waits one more frame after the window is closed.
Routine UnlockLevel::Unlock(std::string item) {
    co_await Frames(2);
    if (item == EnumName(iap_level_all)) {
        LevelScoreDataManager::Instance().UnlockAllLevels();
    } else {
        UnlockIndex(levelID_ - 1);
    }
    MenuManager::Instance().CloseMenu(menuName, true);
    co_await NextFrame();
    if (!autoLoadAfterUnlock) co_return;
    LevelSettings& chosen = GameSettings::Instance().levelSettings;
    const std::vector<std::string>& levels = LevelDataManager::Instance().GetLevelList(chosen.GetGameMode());
    const int index = levelID_ - 1;
    // A level still locked, or outside the list, goes to the loader with no name, which reports it as missing.
    std::string levelName;
    if (index >= 0 && index < int(levels.size())) {
        const Ref<GameManager> session = GameManager::Instance();
        // With no session the list is empty, so the test below fails and the name stays empty.
        // Names and scores are separate lists that may differ in length, which is why the index is
        // tested against both.
        const auto& scores = session ? session->CurrentModeScoreData() : ScoreList();
        if (index < int(scores.size()) && scores[index]->levelState != LevelState::Locked) levelName = levels[index];
    }
    chosen.SetGameplayType(GameplayType::SinglePlayer);
    chosen.SetLevelName(levelName);
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

// ---- Skipping a level

void SkipLevel::OnFirstFrame() {
    if (skipLevelIAP) {
        skipLevelIAP->ButtonUp.Subscribe(this, [this](Button&) {
            AttachPurchaseHandlers();
            StoreManager::Instance().TryPurchuase(iap_skip_level);
        });
    }
    if (skipLevelWithAd) {
        skipLevelWithAd->ButtonUp.Subscribe(this, [this](Button&) {
            AttachPurchaseHandlers();
            AwaitVideo();
        });
    }
    VideoAdRequest::RegisterVideoAdMenu(menuName, VideoAdVariant::UNLOCK_LEVEL);
}

void SkipLevel::OnDestroy() {
    VideoAdRequest::RemoveVideoAdMenu(menuName);
    LevelUnlockOffer::OnDestroy();
}

// Passes the skip item's name because Skip gives up on any other; a finished video thus takes the
// same path as a purchase.
void SkipLevel::HandleVideoCompleted() {
    Log::Info("COMPLETED SKIP");
    StartRoutine(Skip(EnumName(iap_skip_level)));
}

void SkipLevel::HandleVideoCanceled() {
    MenuManager::Instance().CloseMenu(menuName);
    Log::Info("CANCELED SKIP");
    MenuManager::Instance().OpenMenu(kVideoCanceledMenu, true);
}

void SkipLevel::HandleVideoFailed() {
    MenuManager::Instance().CloseMenu(menuName);
    Log::Info("FAILED SKIP");
    MenuManager::Instance().OpenMenu(kVideoNotAvailableMenu, true);
}

Routine SkipLevel::Skip(std::string item) {
    co_await Frames(2);
    // The purchase handlers answer to any item, so a different one can arrive here; it unlocks
    // nothing and leaves the window open.
    if (item != EnumName(iap_skip_level)) co_return;
    UnlockIndex(NextLevelIndex());
    StoreManager::Instance().UseConsumableItem(iap_skip_level);
    MenuManager::Instance().CloseMenu(menuName);
}

// ---- Buttons

void SkipButtonDisabler::OnCreate() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameFinished.Subscribe(this, &SkipButtonDisabler::Check);
        session->LevelDataReloaded.Subscribe(this, &SkipButtonDisabler::Check);
    }
}

void SkipButtonDisabler::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameFinished.Unsubscribe(this, &SkipButtonDisabler::Check);
        session->LevelDataReloaded.Unsubscribe(this, &SkipButtonDisabler::Check);
    }
}

void SkipButtonDisabler::Check() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    const int next = session->LevelIndex() + 1;
    const auto& scores = session->CurrentModeScoreData();
    // Past the last level nothing is locked, so the end counts as open: with 10 scores and index
    // 9, next is 10 and the object follows state.
    if (next >= int(scores.size())) return Owner().SetActive(state);
    const bool locked = scores[next]->levelState == LevelState::Locked;
    // For a locked level the inequality turns state round: true hides the object and false shows
    // it. For an open level state is used as it is.
    Owner().SetActive(state != locked);
}

void OpenUnlockLevelMenu::HandlePressed(Button&) {
    const Ref<GameManager> session = GameManager::Instance();
    // Adding 2 turns the current index into the next level's number: index 4 gives number 6, which
    // Unlock lowers to index 5.
    if (const Ref<UnlockLevel> window = UnlockLevel::Instance(); window && session)
        window->OpenMenu(session->LevelIndex() + 2, autoLoadLevel);
}

void UnlockNextLevelCommand::OnCreate() {
    ButtonCommand::OnCreate();
    if (const Ref<GameManager> session = GameManager::Instance()) {
        // The game may have ended before this button was created, with GameFinished already
        // raised; the direct check covers that case.
        if (session->GetGameState() == GameState::EndGameScreen) Check();
        session->GameFinished.Subscribe(this, &UnlockNextLevelCommand::Check);
    }
}

void UnlockNextLevelCommand::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance())
        session->GameFinished.Unsubscribe(this, &UnlockNextLevelCommand::Check);
}

void UnlockNextLevelCommand::Check() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    const GameMode mode = GameSettings::Instance().levelSettings.GetGameMode();
    // In the last of 10 levels this is 10 >= 10 and the button goes. Check only hides, so nothing
    // in this class shows it again.
    if (session->LevelIndex() + 1 >= int(LevelDataManager::Instance().GetLevelList(mode).size()))
        Owner().SetActive(false);
}

void UnlockNextLevelCommand::HandlePressed(Button&) {
    UnlockIndex(NextLevelIndex());
    StoreManager::Instance().UseConsumableItem(iap_skip_level);
    // Hidden after one use, so that another press does not spend a second item on the same level.
    Owner().SetActive(false);
}

void UnlockAllLevelsCommand::HandlePressed(Button&) {
    if (StoreManager::Instance().ItemPurchuaseCheck(iap_level_all)) LevelScoreDataManager::Instance().UnlockAllLevels();
}

REGISTER(LevelUnlockOffer, Component) {}
// levelID_ is not listed, as it is set through SetLevel while the game runs.
REGISTER(UnlockLevel, LevelUnlockOffer) {
    FIELDS(missionDisplayName, unlockLevel, unlockAllLevels, menuName, unlockOneText, autoLoadAfterUnlock);
}
REGISTER(SkipLevel, LevelUnlockOffer) { FIELDS(skipLevelIAP, skipLevelWithAd, menuName); }
REGISTER(SkipButtonDisabler, Component) { FIELDS(state); }
REGISTER(OpenUnlockLevelMenu, ButtonCommand) { FIELDS(autoLoadLevel); }
REGISTER(UnlockNextLevelCommand, ButtonCommand) {}
REGISTER(UnlockAllLevelsCommand, ButtonCommand) {}

}  // namespace game
