/*
 * Turns what happens in the game into named analytics events. Init subscribes to the menus, store,
 * videos, settings and scene loading, and HandleInstanceInit adds the start, finish, restart and
 * load events of each session it is told about. The handlers share two records: levelData, the
 * parameters describing the chosen level, and currentLevelData, the restarts and rewinds of the
 * level in play. HandleLevelLoaded rebuilds the first and replaces the second when the level or
 * mode differs, and HandleLoadSceneStarted drops the second when a scene load begins. All events
 * end in the string overload of LogEvent, which writes the log line and calls the SDK.
 */
#include "game/sdk_agents/stats_tracking_controller.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/settings/pref_names.h"
#include "game/garage/economy/level_unlocks.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/goals/scores/level_score_data.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/missions/mission_manager.h"
#include "game/rewind/game_state_recorder.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/sdk_agents/social_agent.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "platform/core/text.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

using Event = StatsTrackingController::ActivityEvent;

// The enumerator's name is the event name the SDK receives, so renaming an enumerator renames the
// event.
std::string Name(Event event) { return std::string(EnumName(event)); }

/// The end screen's window is "EndScreen"; its older name "EndGameMenu" is answered to as well.
bool IsEndScreen(std::string_view name) {
    return name == StatsTrackingController::endGameMenuName || name == "EndScreen";
}

}  // namespace

StatsTrackingController& StatsTrackingController::Instance() {
    static RunLocal<StatsTrackingController> instance;
    return *instance;
}

void StatsTrackingController::Init() {
    // A second call returns here. Without the guard each source would hold two subscriptions and
    // every event would be sent twice.
    if (std::exchange(initialized_, true)) return;
    GameManager::InstanceInit->Subscribe(this, &StatsTrackingController::HandleInstanceInit);
    // MenuOpened and MenuOpen are separate events with separate handlers: the first serves only
    // the game mode menu, the second the unlock, settings and store windows. Swapping them changes
    // the moment at which the current menu is read.
    MenuManager::Instance().MenuOpened.Subscribe(this, &StatsTrackingController::HandleMenuOpened);
    MenuManager::Instance().MenuOpen.Subscribe(this, &StatsTrackingController::HandleMenuOpen);
    // The arguments are dropped because HandleLevelUnlocked decides by the window on screen and
    // sends levelData.
    LevelScoreDataManager::Instance().LevelUnlocked.Subscribe(
        this, [this](GameMode, GameDifficulty, VehicleType, int) { HandleLevelUnlocked(); });
    StoreManager& store = StoreManager::Instance();
    store.InAppPurchuaseSuccess.Subscribe(this, [this](const std::string& item) {
        LogEvent(Name(Event::PURCHASE_FINISHED) + "_" + item, CreateEventMenuContext());
    });
    // The store's "started" signal is reported as STORE_POPUP_OPENED; PURCHASE_STARTED comes from
    // the StoreKit signal below. The item is part of the event name, so each item gives an event
    // of its own, while the parameters hold only the screen context.
    store.InAppPurchuaseStarted.Subscribe(this, [this](const std::string& item) {
        LogEvent(Name(Event::STORE_POPUP_OPENED) + "_" + item, CreateEventMenuContext());
    });
    store.InAppPurchuaseStoreKitStarted.Subscribe(this, [this](const std::string& item) {
        LogEvent(Name(Event::PURCHASE_STARTED) + "_" + item, CreateEventMenuContext());
    });
    AdManager::MoreGamesOpen->Subscribe(this, &StatsTrackingController::HandleMoreGamesOpen);
    VideoAdRequest::VideoAdCycleStarted->Subscribe(this, &StatsTrackingController::HandleCycleStarted);
    // The three outcomes differ only in the event, so they go straight to LogVariant. The start
    // has its own handler because it can send more than one event.
    VideoAdRequest::VideoAdCycleCompleted->Subscribe(
        this, [this](VideoAdRequest::VideoAdVariant variant) { LogVariant(Event::VIDEO_AD_SUCCESS, variant); });
    VideoAdRequest::VideoAdCycleCanceled->Subscribe(
        this, [this](VideoAdRequest::VideoAdVariant variant) { LogVariant(Event::VIDEO_AD_CANCEL, variant); });
    VideoAdRequest::VideoAdCycleFailed->Subscribe(
        this, [this](VideoAdRequest::VideoAdVariant variant) { LogVariant(Event::VIDEO_AD_FAIL, variant); });
    GameSettings::Instance().levelSettings.GameModeChanged.Subscribe(this,
                                                                     &StatsTrackingController::HandleGameModeChanged);
    SocialAgent::OpeningSharePanel->Subscribe(this, &StatsTrackingController::HandleSharePanel);
    SocialAgent::OpeningRateThisApp->Subscribe(this, &StatsTrackingController::HandleRateThisApp);
    KalderSceneManager::LoadSceneStarted->Subscribe(this, &StatsTrackingController::HandleLoadSceneStarted);
}

void StatsTrackingController::LogActivityEvent(const std::string& name) { Instance().LogEvent(name); }

void StatsTrackingController::LogEvent(ActivityEvent event, const std::optional<sdk::StringMap>& parameters) {
    LogEvent(Name(event), parameters);
}

// The key=value pairs serve the log line alone; the SDK gets the parameters as passed, including
// an absent map. Handlers can therefore pass levelData before it has been built, and the event
// then goes out without parameters.
void StatsTrackingController::LogEvent(const std::string& name, const std::optional<sdk::StringMap>& parameters) {
    std::vector<std::string> pairs;
    if (parameters)
        for (const auto& [key, value] : *parameters) pairs.push_back(key + "=" + value);
    Log::Info("Activity event {} {}", name, Join(pairs, " "));
    sdk::Quorix::LogEvent(name, parameters);
}

// ---- Records

std::string StatsTrackingController::OverallLevel(GameMode mode, const std::string& levelName) {
    // Numbers the levels across modes by adding up the modes that come earlier in gameModeOrder.
    // With 10 levels in the first mode and 12 in the second, "level3" of the second mode gives 10
    // + 3, so "13".
    const GameConfig& config = *GameConfigDataManager::Instance().config;
    int before = 0;
    bool reached = false;
    for (const GameMode each : config.gameModeOrder) {
        if (each == mode) {
            reached = true;
            break;
        }
        // A mode with no entry, or with an empty one, adds nothing to the offset.
        if (const auto* found = config.modeConfigs.Find(each); found && *found) before += (*found)->levelsConfig.size();
    }
    // A mode missing from the order is numbered after all configured levels. The sum restarts from
    // 0 because the loop above has already added the ordered modes, which would otherwise count
    // twice.
    if (!reached) {
        before = 0;
        for (const auto& [each, modeConfig] : config.modeConfigs)
            if (modeConfig) before += static_cast<int>(modeConfig->levelsConfig.size());
    }
    // Each lower-case "level" is cut out, so "level12" leaves "12". If the rest is no number, the
    // untouched name is returned and the offset is not used.
    std::string number = levelName;
    for (size_t at = number.find("level"); at != std::string::npos; at = number.find("level")) number.erase(at, 5);
    const std::optional<int> parsed = TryParseInt(number);
    return parsed ? std::to_string(before + *parsed) : levelName;
}

// Takes a snapshot of the chosen settings. It does not follow later changes by itself, so it has
// to run again whenever a session or level begins, or events would carry the previous choice.
void StatsTrackingController::BuildLevelData() {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    const std::string mode(EnumName(chosen.GetGameMode()));
    // "Level" holds the number counted across modes, while "GameMode_Level" keeps the level's own
    // name behind the mode.
    levelData = sdk::StringMap{{"GameMode", mode},
                               {"GameDifficulty", std::string(EnumName(chosen.GetGameDifficulty()))},
                               {"Vehicle", std::string(EnumName(chosen.GetVehicleType()))},
                               {"Level", OverallLevel(chosen.GetGameMode(), chosen.LevelName())},
                               {"GameMode_Level", mode + "_" + chosen.LevelName()}};
}

// Drops "_Low" from the scene name so that both forms of a scene report alike, then appends the
// windows. With scene "Menu_Low", a lone popup "Shop" gives "Menu_Popup_Shop", and no window at
// all gives "Menu_NONE".
sdk::StringMap StatsTrackingController::CreateEventMenuContext() {
    std::string scene = KalderSceneManager::CurrentSceneName();
    for (size_t at = scene.find("_Low"); at != std::string::npos; at = scene.find("_Low")) scene.erase(at, 4);
    const MenuManager& menus = MenuManager::Instance();
    const Ref<MenuWindow> window = menus.CurrentMenu();
    const Ref<MenuWindow> popup = menus.CurrentPopupMenu();
    std::string part = "NONE";
    if (window && popup) {
        part = window->Name() + "_Popup_" + popup->Name();
    } else if (window) {
        part = window->Name();
    } else if (popup) {
        part = "Popup_" + popup->Name();
    }
    return {{"MenuWindow", scene + "_" + part}};
}

std::string StatsTrackingController::RaceTypeName() {
    return std::string(EnumName(MissionManager::CurrentRaceTypeOrNone()));
}

// LevelIndex counts from 0, so index 4 gives "5". Without a session the result is "1", the same
// text as for the first level.
std::string StatsTrackingController::LevelIndexText() {
    const Ref<GameManager> session = GameManager::Instance();
    return std::to_string((session ? session->LevelIndex() : 0) + 1);
}

// The session is part of the test because callers go on to send LevelIndexText, which would fall
// back to "1" without one.
bool StatsTrackingController::EndScreenActivityWithLevel() {
    const Ref<MenuWindow> window = MenuManager::Instance().CurrentMenu();
    return KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName()) && window &&
           IsEndScreen(window->Name()) && GameManager::Instance();
}

bool StatsTrackingController::MainMenuActivity() {
    return KalderSceneManager::CurrentSceneEquals(KalderSceneManager::MenuSceneName());
}

// ---- The session

void StatsTrackingController::HandleInstanceInit() {
    // Built before the session check and before any level load, so that an early GameStarted
    // already has parameters. currentLevelData is left alone here; it is filled by
    // HandleLevelLoaded.
    BuildLevelData();
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    session->GameStarted.Subscribe(this, &StatsTrackingController::HandleGameStarted);
    session->GameFinished.Subscribe(this, &StatsTrackingController::HandleGameFinished);
    session->GameRestart.Subscribe(this, &StatsTrackingController::HandleGameRestart);
    session->LevelLoaded.Subscribe(this, &StatsTrackingController::HandleLevelLoaded);
    FollowRecorder();
}

// Called at session start and again on every level load, so the same recorder can be met many
// times. A plain Subscribe would add a handler each time and count one rewind several times over.
void StatsTrackingController::FollowRecorder() {
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance())
        recorder->StateChanged.SubscribeUnique(this, &StatsTrackingController::HandleRecorderState);
}

// Counts changes into Rewinding, not the length of a rewind. Rewinds that happen while no level
// record exists are not counted.
void StatsTrackingController::HandleRecorderState(RecorderState state) {
    if (state == RecorderState::Rewinding && currentLevelData) ++currentLevelData->rewindCounter;
}

void StatsTrackingController::HandleGameStarted() { LogEvent(Event::STARTED, levelData); }

// Sends the general result first, then the race type, then the tutorial event, and last the
// per-level totals. Any result other than Failed takes the success path.
void StatsTrackingController::HandleGameFinished() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    // The mode comes from the record made at level load, so without a record no tutorial event is
    // sent.
    const bool tutorial = currentLevelData && currentLevelData->gameMode == GameMode::Tutorial;
    const std::string level = ToUpper(GameSettings::Instance().levelSettings.LevelName());
    if (session->GetGameResult() == GameResult::Failed) {
        LogEvent(Event::CRASHED, levelData);
        LogEvent("FAILED_" + RaceTypeName());
        if (tutorial) LogEvent("TUTORIAL_RACE_FAILED_" + level);
        // A failure reports the progress but leaves the record open: wasFinished stays false and
        // the counters go on through the next attempt.
        LogLevelFailProgress();
        return;
    }
    LogEvent(Event::FINISHED, levelData);
    LogEvent("SUCCESS_" + RaceTypeName());
    if (tutorial) LogEvent("TUTORIAL_RACE_FINISHED_" + level);
    // The totals are sent for the first win only. wasFinished is set at the end of the block, so
    // winning the same level again, or leaving it afterwards, sends no further totals or skip
    // event.
    if (currentLevelData && !currentLevelData->wasFinished) {
        LogEvent(Event::TRIES_FINISHED_LEVEL,
                 sdk::StringMap{{"LevelIndex", LevelIndexText()},
                                {"triesCount", std::to_string(currentLevelData->restartCounter)}});
        LogEvent(Event::REWINDS_USED_LEVEL,
                 sdk::StringMap{{"LevelIndex", LevelIndexText()},
                                {"rewindCount", std::to_string(currentLevelData->rewindCounter)}});
        currentLevelData->wasFinished = true;
    }
}

// The counter goes up in the record, which survives the restart because HandleLevelLoaded keeps it
// when the same level and mode load again. The retry event is added only when the restart came
// from the end screen.
void StatsTrackingController::HandleGameRestart() {
    LogEvent(Event::RESTARTED, levelData);
    if (currentLevelData && currentLevelData->gameMode == GameMode::Tutorial)
        LogEvent("TUTORIAL_RACE_RESTARTED_" + ToUpper(GameSettings::Instance().levelSettings.LevelName()));
    if (EndScreenActivityWithLevel())
        LogEvent(Event::END_SCREEN_RETRY_LEVEL, sdk::StringMap{{"LevelIndex", LevelIndexText()}});
    if (currentLevelData) ++currentLevelData->restartCounter;
}

// Handles three cases: the first load, where there is no record yet; a reload of the same level,
// where the record stays; and a move to another level, where an unfinished one is reported as
// skipped before being replaced.
void StatsTrackingController::HandleLevelLoaded() {
    // A level change inside the game scene makes no new session, so the record follows each load: kept from the
    // session's start, every event of the next level would name the level left.
    BuildLevelData();
    FollowRecorder();
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    if (currentLevelData) {
        Log::Info("Curr lvl Data = {}, {}", currentLevelData->levelName,
                  currentLevelData->gameMode ? EnumName(*currentLevelData->gameMode) : "-1");
        // Both name and mode must match, since two modes can use the same level name. Returning
        // here is what carries the restart and rewind counts over.
        if (currentLevelData->levelName == chosen.LevelName() && currentLevelData->gameMode == chosen.GetGameMode())
            return;
        if (!currentLevelData->wasFinished) {
            // Told once the next level is there, so the index and the progress are those of the level now loaded.
            LogEvent(Event::TRIES_SKIPPED_LEVEL,
                     sdk::StringMap{{"LevelIndex", LevelIndexText()},
                                    {"triesCount", std::to_string(currentLevelData->restartCounter + 1)}});
            LogLevelFailProgress();
        }
    }
    const Ref<GameManager> session = GameManager::Instance();
    const auto score = session ? session->CurrentScoreData() : nullptr;
    // The counters start at 0. A level that already has a star starts as finished, so replaying it
    // sends neither finish totals nor a skip event.
    currentLevelData = CurrentLevelData{.levelName = chosen.LevelName(),
                                        .gameMode = chosen.GetGameMode(),
                                        .wasFinished = score && score->starCount >= 1};
}

std::optional<StatsTrackingController::ActivityEvent> StatsTrackingController::FailProgress() {
    const Ref<WaypointManager> waypoints = WaypointManager::Instance();
    // Besides levels without a route, this rules out a division by zero.
    if (!waypoints || waypoints->Count() < 1) return std::nullopt;
    // The bounds belong to the lower quarter: with 8 waypoints, index 2 gives 0.25 and the first
    // quarter, index 3 gives 0.375 and the second, and index 7 gives 0.875 and the fourth.
    const float share = static_cast<float>(waypoints->ActiveWaypointIndex()) / static_cast<float>(waypoints->Count());
    return share <= 0.25f   ? Event::FAILED_IN_FIRST_QUARTER_LEVEL
           : share <= 0.5f  ? Event::FAILED_IN_SECOND_QUARTER_LEVEL
           : share <= 0.75f ? Event::FAILED_IN_THIRD_QUARTER_LEVEL
                            : Event::FAILED_IN_FOURTH_QUARTER_LEVEL;
}

void StatsTrackingController::LogLevelFailProgress() {
    if (const auto event = FailProgress()) LogEvent(*event, sdk::StringMap{{"LevelIndex", LevelIndexText()}});
}

// Relies on the current scene still being the one that is left while sceneName is the one to come.
// The skip report further down is not tied to the menu: it is sent for a load of any scene, as
// long as an unfinished record exists.
void StatsTrackingController::HandleLoadSceneStarted(const std::string& sceneName) {
    const Ref<GameManager> session = GameManager::Instance();
    if (KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName()) &&
        KalderSceneManager::SceneEquals(sceneName, KalderSceneManager::MenuSceneName())) {
        // Success needs both the end screen state and the Finished result. Leaving in mid-level,
        // or with no session, counts as a failure.
        const bool success = session && session->GetGameState() == GameState::EndGameScreen &&
                             session->GetGameResult() == GameResult::Finished;
        LogEvent(success ? Event::BACK_TO_MAIN_MENU_SUCCESS_LEVEL : Event::BACK_TO_MAIN_MENU_FAIL_LEVEL,
                 sdk::StringMap{{"LevelNumber", LevelIndexText()}});
    }
    if (currentLevelData && !currentLevelData->wasFinished) {
        LogEvent(Event::TRIES_SKIPPED_LEVEL,
                 sdk::StringMap{{"LevelIndex", LevelIndexText()},
                                {"TriesCount", std::to_string(currentLevelData->restartCounter)}});
        LogLevelFailProgress();
    }
    // Dropped on every scene load, so that the next HandleLevelLoaded starts afresh and does not
    // report the same level as skipped a second time.
    currentLevelData.reset();
}

// ---- Menus, videos, store and social

void StatsTrackingController::HandleMenuOpened(MenuWindow& window) {
    if (window.Name() == gameModeMenuName &&
        KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName()))
        LogEvent(Event::RESTART_GAME_MODE_OPENED, levelData);
}

void StatsTrackingController::HandleMenuOpen(MenuWindow& window) {
    // window is the one being opened, while current is expected to be the menu it is opened from.
    // That menu tells an unlock from the level list apart from one offered on the end screen.
    const MenuManager& menus = MenuManager::Instance();
    const Ref<MenuWindow> current = menus.CurrentMenu();
    const Ref<UnlockLevel> unlock = UnlockLevel::Instance();
    if (current && unlock && window.Name() == unlock->menuName) {
        const sdk::StringMap level{{"LevelID", std::to_string(unlock->LevelID())}};
        if (current->Name() == levelsMenuName) {
            LogEvent(Event::UNLOCK_FOR_FREE_LEVEL, level);
        } else if (IsEndScreen(current->Name())) {
            LogEvent(Event::END_SCREEN_NEXT_LEVEL, level);
        }
    }
    if (MainMenuActivity()) {
        if (window.Name() == settingsMenuName) LogEvent(Event::MAIN_MENU_OPTIONS);
        if (window.Name() == storeMenuName) LogEvent(Event::MAIN_MENU_STORE);
    } else if (KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName()) &&
               window.Name() == storeMenuName && !menus.WindowsCycle().empty()) {
        const Ref<MenuWindow>& last = menus.WindowsCycle().back();
        if (last && IsEndScreen(last->Name()))
            LogEvent(Event::END_SCREEN_STORE_LEVEL, sdk::StringMap{{"LevelIndex", LevelIndexText()}});
    }
}

// The window on screen chooses the event, and since the names differ at most one is sent. With no
// window open nothing is logged.
void StatsTrackingController::HandleLevelUnlocked() {
    const Ref<MenuWindow> window = MenuManager::Instance().CurrentMenu();
    if (!window) return;
    if (window->Name() == levelsMenuName) LogEvent(Event::VIDEO_AD_UNLOCK, levelData);
    if (IsEndScreen(window->Name())) LogEvent(Event::VIDEO_AD_SKIP_LEVEL, levelData);
}

void StatsTrackingController::LogVariant(ActivityEvent event, VideoAdRequest::VideoAdVariant variant) {
    LogEvent(Name(event) + "_" + std::string(EnumName(variant)), CreateEventMenuContext());
}

// Can send up to three events in this order. A CRASH video started while the session is in
// CheckingContinue sends VIDEO_AD_CRASH, then VIDEO_AD_REQUESTED with the variant's name, then
// VIDEO_AD_CONTINUE. The first depends on the session's state, the last on the variant.
void StatsTrackingController::HandleCycleStarted(VideoAdRequest::VideoAdVariant variant) {
    const Ref<GameManager> session = GameManager::Instance();
    if (session && session->GetGameState() == GameState::CheckingContinue) LogEvent(Event::VIDEO_AD_CRASH, levelData);
    LogVariant(Event::VIDEO_AD_REQUESTED, variant);
    if (variant == VideoAdRequest::VideoAdVariant::CRASH && session) LogEvent(Event::VIDEO_AD_CONTINUE, levelData);
}

void StatsTrackingController::HandleMoreGamesOpen() {
    const Ref<MenuWindow> window = MenuManager::Instance().CurrentMenu();
    // The event is sent even with no window open; "menu" is then empty.
    LogEvent(Event::MORE_GAMES, sdk::StringMap{{"menu", window ? window->Name() : ""}});
    if (EndScreenActivityWithLevel())
        LogEvent(Event::END_SCREEN_MORE_GAMES_LEVEL, sdk::StringMap{{"LevelIndex", LevelIndexText()}});
}

void StatsTrackingController::HandleGameModeChanged(GameMode mode) {
    // Mode changes outside the main menu are ignored, so only a choice made there counts as a
    // press of the play button.
    if (!MainMenuActivity()) return;
    const MenuManager& menus = MenuManager::Instance();
    const Ref<MenuWindow> window = menus.CurrentMenu();
    if (!window) return;
    // Accepts a lone window that is fully open, or a second one that is still opening. In other
    // states, such as a lone window still opening, the change sends no event and leaves the
    // first-launch flag unset.
    const bool settled = (menus.WindowsInCycle() == 1 && window->CurrentMenuState() == MenuState::Open) ||
                         (menus.WindowsInCycle() == 2 && window->CurrentMenuState() == MenuState::Opening);
    if (!settled) return;
    const std::string modeName = ToUpper(EnumName(mode));
    LogEvent(Name(Event::PLAY_BUTTON) + "_" + modeName);
    const std::string key = PrefKey(PrefNamesInt::FirstModeSelectLogged);
    // The key does not contain the mode, so the first-launch event is sent for the first mode
    // chosen and not once per mode. The flag is written after the event and stops it from then on.
    if (RemotePrefsAgent::GetInt(key) == 0) {
        LogEvent(Name(Event::PLAY_BUTTON_FIRST_LAUNCH) + "_" + modeName);
        RemotePrefsAgent::SetInt(key, 1);
    }
}

// Each test asks for a different scene, so one press is reported for the main menu or for the end
// screen; anywhere else it sends nothing. HandleRateThisApp follows the same pattern.
void StatsTrackingController::HandleSharePanel() {
    if (MainMenuActivity()) LogEvent(Event::MAIN_MENU_SHARE);
    if (EndScreenActivityWithLevel())
        LogEvent(Event::END_SCREEN_SHARE_LEVEL, sdk::StringMap{{"LevelIndex", LevelIndexText()}});
}

void StatsTrackingController::HandleRateThisApp() {
    if (MainMenuActivity()) LogEvent(Event::MAIN_MENU_RATE_ME);
    if (EndScreenActivityWithLevel())
        LogEvent(Event::END_SCREEN_RATE_ME_LEVEL, sdk::StringMap{{"LevelIndex", LevelIndexText()}});
}

// Lists the same names as the enum in the header, in the same order. A new event has to be added
// in both places, because Name takes the event's text from EnumName.
REGISTER_ENUM(StatsTrackingController::ActivityEvent, STARTED, RESTARTED, CRASHED, FINISHED, RESTART_GAME_MODE_OPENED,
              VIDEO_AD_UNLOCK, VIDEO_AD_CRASH, VIDEO_AD_SKIP_LEVEL, VIDEO_AD_REQUESTED, VIDEO_AD_SUCCESS, VIDEO_AD_FAIL,
              VIDEO_AD_CANCEL, STORE_POPUP_OPENED, PURCHASE_STARTED, PURCHASE_FINISHED, MORE_GAMES, VIDEO_AD_CONTINUE,
              PLAY_BUTTON, UNLOCK_FOR_FREE_LEVEL, MAIN_MENU_OPTIONS, MAIN_MENU_SHARE, END_SCREEN_SHARE_LEVEL,
              MAIN_MENU_STORE, END_SCREEN_STORE_LEVEL, MAIN_MENU_RATE_ME, END_SCREEN_RATE_ME_LEVEL,
              END_SCREEN_RETRY_LEVEL, END_SCREEN_NEXT_LEVEL, BACK_TO_MAIN_MENU_SUCCESS_LEVEL,
              BACK_TO_MAIN_MENU_FAIL_LEVEL, END_SCREEN_MORE_GAMES_LEVEL, PLAY_BUTTON_FIRST_LAUNCH, TRIES_FINISHED_LEVEL,
              TRIES_SKIPPED_LEVEL, REWINDS_USED_LEVEL, FAILED_IN_FIRST_QUARTER_LEVEL, FAILED_IN_SECOND_QUARTER_LEVEL,
              FAILED_IN_THIRD_QUARTER_LEVEL, FAILED_IN_FOURTH_QUARTER_LEVEL);

}  // namespace game
