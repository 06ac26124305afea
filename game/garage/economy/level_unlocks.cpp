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

constexpr const char* kVideoCanceledMenu = "VideoAdCanceledMenu";
constexpr const char* kVideoNotAvailableMenu = "VideoAdNotAvailableMenu";

using enum IAPItemID;

void UnlockIndex(int index) {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    LevelScoreDataManager::Instance().UnlockLevel(chosen.GetGameMode(), chosen.GetGameDifficulty(),
                                                  chosen.GetVehicleType(), index);
}

int NextLevelIndex() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->LevelIndex() + 1 : 0;
}

}  // namespace

// ---- Waiting for a purchase or a video

// The handlers wait for the item that the button asked for; a video leaves no purchase handler behind it.
void LevelUnlockOffer::AwaitPurchase(std::string item) {
    StopWaiting();
    awaited_ = std::move(item);
    StoreManager& store = StoreManager::Instance();
    store.InAppPurchuaseSuccess.Subscribe(this, [this](const std::string& bought) {
        if (bought != awaited_) return;
        StopWaiting();
        HandlePurchased(bought);
    });
    store.InAppPurchuaseFail.Subscribe(this, [this](const std::string& failed) {
        if (failed == awaited_) StopWaiting();
    });
}

void LevelUnlockOffer::AwaitVideo() {
    StopWaiting();
    VideoAdRequest::VideoAdCycleCompleted->Subscribe(this, [this](VideoAdVariant) {
        StopWaitingForVideo();
        HandleVideoCompleted();
    });
    VideoAdRequest::VideoAdCycleCanceled->Subscribe(this, [this](VideoAdVariant) {
        StopWaitingForVideo();
        HandleVideoCanceled();
    });
    VideoAdRequest::VideoAdCycleFailed->Subscribe(this, [this](VideoAdVariant) {
        StopWaitingForVideo();
        HandleVideoFailed();
    });
    VideoAdRequest::ShowVideoAdOnly(VideoAdVariant::UNLOCK_LEVEL);
}

void LevelUnlockOffer::StopWaiting() {
    StoreManager::Instance().InAppPurchuaseSuccess.UnsubscribeAll(this);
    StoreManager::Instance().InAppPurchuaseFail.UnsubscribeAll(this);
    awaited_.clear();
    StopWaitingForVideo();
}

void LevelUnlockOffer::StopWaitingForVideo() {
    VideoAdRequest::VideoAdCycleCompleted->UnsubscribeAll(this);
    VideoAdRequest::VideoAdCycleCanceled->UnsubscribeAll(this);
    VideoAdRequest::VideoAdCycleFailed->UnsubscribeAll(this);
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

void UnlockLevel::OpenMenu(int levelID, bool autoLoad) {
    autoLoadAfterUnlock = autoLoad;
    SetLevel(levelID);
    MenuManager::Instance().OpenMenu(menuName, true);
}

void UnlockLevel::HandleUnlockAll(Button&) {
    AwaitPurchase(EnumName(iap_level_all));
    StoreManager::Instance().TryPurchuase(iap_level_all);
}

void UnlockLevel::HandleUnlockOne(Button&) { AwaitVideo(); }

void UnlockLevel::HandlePurchased(const std::string& item) { StartRoutine(Unlock(item)); }

void UnlockLevel::HandleVideoCanceled() {
    MenuManager::Instance().CloseMenu(menuName);
    MenuManager::Instance().OpenMenu(kVideoCanceledMenu, true);
}

void UnlockLevel::HandleVideoFailed() {
    MenuManager::Instance().CloseMenu(menuName);
    MenuManager::Instance().OpenMenu(kVideoNotAvailableMenu, true);
}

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
    const ScoreList scores = LevelScoreDataManager::Instance().LoadModeScores(
        chosen.GetGameMode(), chosen.GetGameDifficulty(), chosen.GetVehicleType());
    // A level that is still locked, or none at all, is not loaded.
    if (index < 0 || index >= int(levels.size()) || index >= int(scores.size()) ||
        scores[index]->levelState == LevelState::Locked)
        co_return;
    chosen.SetGameplayType(GameplayType::SinglePlayer);
    chosen.SetLevelName(levels[index]);
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

// ---- Skipping a level

void SkipLevel::OnFirstFrame() {
    if (skipLevelIAP) {
        skipLevelIAP->ButtonUp.Subscribe(this, [this](Button&) {
            AwaitPurchase(EnumName(iap_skip_level));
            StoreManager::Instance().TryPurchuase(iap_skip_level);
        });
    }
    if (skipLevelWithAd) skipLevelWithAd->ButtonUp.Subscribe(this, [this](Button&) { AwaitVideo(); });
    VideoAdRequest::RegisterVideoAdMenu(menuName, VideoAdVariant::UNLOCK_LEVEL);
}

void SkipLevel::OnDestroy() {
    VideoAdRequest::RemoveVideoAdMenu(menuName);
    LevelUnlockOffer::OnDestroy();
}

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
    if (next >= int(scores.size())) return Owner().SetActive(state);
    const bool locked = scores[next]->levelState == LevelState::Locked;
    Owner().SetActive(state != locked);
}

void OpenUnlockLevelMenu::HandlePressed(Button&) {
    const Ref<GameManager> session = GameManager::Instance();
    if (const Ref<UnlockLevel> window = UnlockLevel::Instance(); window && session)
        window->OpenMenu(session->LevelIndex() + 2, autoLoadLevel);
}

void UnlockNextLevelCommand::OnCreate() {
    ButtonCommand::OnCreate();
    if (const Ref<GameManager> session = GameManager::Instance()) {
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
    if (session->LevelIndex() + 1 >= int(LevelDataManager::Instance().GetLevelList(mode).size()))
        Owner().SetActive(false);
}

void UnlockNextLevelCommand::HandlePressed(Button&) {
    UnlockIndex(NextLevelIndex());
    StoreManager::Instance().UseConsumableItem(iap_skip_level);
    Owner().SetActive(false);
}

void UnlockAllLevelsCommand::HandlePressed(Button&) {
    if (StoreManager::Instance().ItemPurchuaseCheck(iap_level_all)) LevelScoreDataManager::Instance().UnlockAllLevels();
}

REGISTER(LevelUnlockOffer, Component) {}
REGISTER(UnlockLevel, LevelUnlockOffer) {
    FIELDS(missionDisplayName, unlockLevel, unlockAllLevels, menuName, unlockOneText, autoLoadAfterUnlock);
}
REGISTER(SkipLevel, LevelUnlockOffer) { FIELDS(skipLevelIAP, skipLevelWithAd, menuName); }
REGISTER(SkipButtonDisabler, Component) { FIELDS(state); }
REGISTER(OpenUnlockLevelMenu, ButtonCommand) { FIELDS(autoLoadLevel); }
REGISTER(UnlockNextLevelCommand, ButtonCommand) {}
REGISTER(UnlockAllLevelsCommand, ButtonCommand) {}

}  // namespace game
