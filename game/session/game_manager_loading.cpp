// Loading and restarting a level. The frames between the steps give what one step made the time to start.

#include "game/audio_performance/performance/device_performance.h"
#include "game/cameras/settings/vehicle_settings_manager.h"
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/utils/util.h"
#include "game/garage/config/garage_config.h"
#include "game/goals/finish/game_finish_monitor.h"
#include "game/menus/end_screen/end_game_animation.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/story/story_manager.h"
#include "game/rewind/crash_handling.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/session/levels/level_element_manager.h"
#include "game/session/levels/level_loader.h"
#include "game/session/levels/scenery_data_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/net/web_request.h"

namespace game {
namespace {

/// Seconds of game time in which the vehicle settles on its springs behind the loading screen.
constexpr float kSettleSeconds = 1.5f;

}  // namespace

// Takes the player's choice from levelSettings and hands it to the overload below. From there a
// load runs through LoadRoutine, StartBuiltLevel and EndOfLoad, and SignalEndOfLoading ends it,
// while a restart goes through RestartRoutine and joins the same path at EndOfLoad.
void GameManager::LoadLevel() {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    LoadLevel(chosen.LevelName(), chosen.SceneryName(), chosen.GetGameMode(), chosen.GetGameDifficulty(),
              chosen.GetVehicleType());
}

void GameManager::LoadLevel(std::string levelName, std::string sceneryName, GameMode gameMode,
                            GameDifficulty gameDifficulty, VehicleType vehicleType) {
    // The refusal stands before AbandonRun, which would otherwise stop the load in progress and
    // leave its flag raised, with no step left to lower it.
    if (isLoadingLevel_)
        return Log::Warning("Loading of level already in progress. Wait for it to finish to load again");
    AbandonRun();
    isFirstStart_ = true;
    lastTimeScale_ = 1;
    Time::SetScale(1);
    // This looks the level up through levelSettings and not through the arguments, so the chosen
    // settings must already name the level being loaded.
    ReloadCurrentLevelsData();
    SetGameState(GameState::LoadingLevel);
    Log::Info("Load level {} Mode:{} Difficulty{} Vehicle:{}", levelName, EnumName(gameMode), EnumName(gameDifficulty),
              EnumName(vehicleType));

    // What is being loaded is recorded apart from what is chosen: LoadRoutine reads the difficulty
    // and vehicle type back from here after its waits, so a new choice in the menus meanwhile does
    // not alter this load.
    LevelSettings& loaded = GameSettings::Instance().loadedLevelSettings;
    loaded.SetGameDifficulty(gameDifficulty);
    loaded.SetGameMode(gameMode);
    loaded.SetLevelName(levelName);
    loaded.SetVehicleType(vehicleType);
    GarageConfigDataManager::Instance().Config().SetCurrentVehicleType(vehicleType);

    // While this flag is up, LoadLevel and RestartLevel refuse to run. SignalEndOfLoading lowers
    // it after a good load and GiveUpLoading after a failed one, so a new way out of the load has
    // to pass through one of them.
    isLoadingLevel_ = true;
    sequence_ = StartRoutine(LoadRoutine(std::move(levelName), std::move(sceneryName), gameMode));
}

// Whatever the last run was waiting for must not reach into the next.
void GameManager::AbandonRun() {
    // Stopping the sequence first keeps a half-done load or restart from resuming after the state
    // below has been cleared.
    sequence_.Stop();
    StopWaitingForPlayer();
    StopBulletTime();
    isGameStarted_ = false;
    if (endGameAnimation_) endGameAnimation_->Stop();
    // A crash or time-out question may still be open. Without this, its answer would arrive in the
    // next run and could end it.
    if (const Ref<CrashHandling> crashes = CrashHandling::Instance()) crashes->ShouldGameEnd.UnsubscribeAll(this);
}

// The strings are taken by value because the routine outlives the call that starts it: a reference
// to the caller's string could dangle after the first wait.
Routine GameManager::LoadRoutine(std::string levelName, std::string sceneryName, GameMode gameMode) {
    LevelPreload.Raise();
    // Scenery is loaded only when no previous scene is recorded and the name differs from the last
    // one loaded here, so loading a second level in the same scenery skips this step and its extra
    // frame.
    if (KalderSceneManager::PreviousSceneName().empty() && sceneryName != lastLoadedScenery_) {
        co_await Util::WaitForFrames(1);
        SceneryDataManager::Instance().LoadScenery(sceneryName);
        lastLoadedScenery_ = sceneryName;
    }
    co_await Util::WaitForFrames(2);

    LevelDataManager::Instance().LoadLevel(levelName, gameMode);
    // LoadLevel's outcome is read from the data it leaves behind. This check has to come before
    // StartBuiltLevel, because ResetStateParams uses that data without testing it.
    if (!LevelDataManager::Instance().LastLoadedLevelData()) {
        co_await GiveUpLoading(LevelDataManager::CreateDataPath(levelName, gameMode) + " is missing or unreadable");
        co_return;
    }
    const LevelSettings& loaded = GameSettings::Instance().loadedLevelSettings;
    VehicleSettingsManager::Instance().LoadVehicleSettings(loaded.GetGameDifficulty(), loaded.GetVehicleType());
    VehicleSettingsManager::Instance().UseCamerasOf(LevelDataManager::ChosenVehicleTemplate(),
                                                    loaded.GetGameDifficulty());
    co_await StartBuiltLevel();
}

// The common second half for levels loaded by name and levels downloaded. The level's data must
// already be in LevelDataManager when it starts.
Routine GameManager::StartBuiltLevel() {
    // The monitor is looked up only while none is held, so loading again with the same monitor
    // does not subscribe twice and have one finish handled two times.
    if (!finishMonitor_) {
        finishMonitor_ = Find::First<GameFinishMonitor>();
        if (finishMonitor_) finishMonitor_->FinishGame.Subscribe(this, &GameManager::HandleFinishGame);
    }
    co_await Util::WaitForFrames(3);
    ResetStateParams();
    co_await Util::WaitForFrames(4);
    co_await EndOfLoad();
}

void GameManager::RestartLevel() {
    // Both refusals come before anything changes: a restart that cannot run must not leave the player behind the
    // loading window, and one during a load would stop that load before it clears its flag.
    if (isLoadingLevel_) return Log::Warning("Cannot restart. Level is still being loaded");
    if (!LevelDataManager::Instance().LastLoadedLevelData()) return Log::Error("Cannot restart. Level was not loaded");

    StopWaitingForPlayer();
    GameRestart.Raise();
    SetGameState(GameState::RestartingLevel);
    // The loading window goes up before the vehicle is destroyed and the elements are reset, so it
    // is there while the level is put back together. SignalEndOfLoading closes it.
    MenuManager::Instance().OpenMenu(LevelLoader::kLoadingMenu);
    AbandonRun();
    LevelDataManager::Instance().DestroyVehicle();
    sequence_ = StartRoutine(RestartRoutine());
}

// Puts the loaded level back without reading it again: first the run's clock and score, then the
// elements, and last the vehicle, so that the new vehicle is placed among elements already back at
// their starting positions.
Routine GameManager::RestartRoutine() {
    ResetStateParams();
    co_await Util::WaitForFrames(3);
    ResetElements();
    co_await Util::WaitForFrames(3);
    LevelDataManager::Instance().ReloadVehicle();
    co_await EndOfLoad();
}

void GameManager::ResetElements() {
    for (const Ref<LevelElement>& element : LevelElementManager::Instance().Elements()) {
        if (!element) continue;
        Engine::Guard(element->elementPath, [&] {
            element->SetCollidersState(true);
            element->ResetTransformToDefault();
            element->ResetObjectState();
        });
    }
    for (const Ref<NestedLevelElement>& element : SceneryDataManager::GetAllElements()) element->ResetObjectState();
}

Routine GameManager::EndOfLoad() {
    // This step is shared by first loads and restarts, so a missing vehicle sends the player back
    // to the menu scene in both cases.
    if (!LoadVehicle()) {
        co_await GiveUpLoading("it has no vehicle");
        co_return;
    }
    if (isFirstStart_) {
        co_await Util::WaitForFrames(2);
        DevicePerformance::Instance().SetShaders();
    }
    co_await Util::WaitForFrames(3);
    // Setting the remembered speed first matters, because PauseLevel(false) restores exactly that
    // value. The settling wait further down counts game time and needs the clock to be moving.
    lastTimeScale_ = 1;
    PauseLevel(false);
    // Reads the flag and clears it in one step, so later restarts of this level skip both the
    // shader setup and the opening story.
    const bool firstStart = std::exchange(isFirstStart_, false);
    // A restart does not tell the level's story again.
    const Ref<StoryManager> story = StoryManager::Instance();
    if (firstStart && story && story->HasStartStory()) {
        story->DialogFinished.Subscribe(this, &GameManager::HandleStartStoryFinished);
        story->PlayDialog(DialogType::Start);
        // The routine ends here with the load still unfinished. HandleStartStoryFinished completes
        // it when the dialog is over, and until then isLoadingLevel_ stays up and a restart is
        // refused.
        co_return;
    }
    co_await Seconds(kSettleSeconds);
    SignalEndOfLoading();
}

void GameManager::HandleStartStoryFinished() {
    if (const Ref<StoryManager> story = StoryManager::Instance()) story->DialogFinished.UnsubscribeAll(this);
    SignalEndOfLoading();
}

void GameManager::SignalEndOfLoading() {
    SetGameState(GameState::WaitingForPlayer);
    isLevelLoaded_ = true;
    isLoadingLevel_ = false;
    MenuManager& menus = MenuManager::Instance();
    // Noted before LevelLoaded is raised, so that a window opened by one of its handlers can be
    // told from one that was already there. If window A was open before and is still on top, play
    // begins at once; if a handler has put B on top, play waits for B.
    const Ref<MenuWindow> popupBefore = menus.CurrentPopupMenu();
    Engine::Guard("LevelLoaded", [this] { LevelLoaded.Raise(); });
    menus.CloseMenu(LevelLoader::kLoadingMenu);
    // The count-down and the clock must not run behind a window the player is still reading.
    const Ref<MenuWindow> introduction = menus.CurrentPopupMenu();
    if (introduction && introduction != popupBefore && introduction->CurrentMenuState() != MenuState::Closed) {
        introductionWait_ = StartRoutine(BeginPlayAfter(introduction));
        return;
    }
    BeginPlay();
}

// Holds the vehicle and checks the window once a frame. A reference that has become null ends the
// wait just as a closed window does.
Routine GameManager::BeginPlayAfter(Ref<MenuWindow> introduction) {
    if (vehicle_) vehicle_->SetCanDrive(false);
    while (introduction && introduction->CurrentMenuState() != MenuState::Closed) co_await NextFrame();
    // The handle is emptied before BeginPlay, so that whatever runs from there does not find this
    // wait still recorded as pending.
    introductionWait_ = {};
    BeginPlay();
}

// Waits out a scene change already under way before asking for the menu scene, and lowers the flag
// first so that the next level can be loaded from there.
Routine GameManager::GiveUpLoading(std::string reason) {
    Log::Error("Cannot load the level: {}", reason);
    while (KalderSceneManager::IsLoading()) co_await NextFrame();
    isLoadingLevel_ = false;
    LevelLoader::LoadLevel(KalderSceneManager::MenuSceneName());
}

Routine GameManager::LoadLevelWWW(std::string levelName,
                                  std::function<void(std::optional<std::string>)> downloadCallback) {
    GameSettings::Instance().levelSettings.SetLevelName(levelName);
    FindLevelIndex();
    LevelPreload.Raise();
    isLevelLoaded_ = false;

    // The address is joined without a separator, so levelURL has to end with its own.
    const std::string url = levelURL + levelName + ".txt";
    Log::Info("START REQUEST:{}", url);
    const std::shared_ptr<WebRequest> request = WebRequest::Get(url);
    co_await request;
    if (!request->Succeeded()) co_return;

    const std::shared_ptr<LevelData> level = Serializer::Deserialize<LevelData>(AsBytes(request->Body()));
    if (!level) downloadCallback("Serialization error");
    downloadCallback(request->Text());
    if (!level) co_return;

    // The current run is given up only once the download has arrived and been read, so a failed
    // request does not stop its routines. It must still happen before the level's data is
    // replaced.
    AbandonRun();
    LevelDataManager::Instance().LoadLevel(level);
    // An empty optional tells the caller that the level was accepted; the calls before it carry
    // text.
    downloadCallback(std::nullopt);
    sequence_ = StartRoutine(StartBuiltLevel());
}

}  // namespace game
