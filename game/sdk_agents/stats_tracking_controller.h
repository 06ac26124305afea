#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/sdk_agents/video_ad_request.h"
#include "sdk/facade/quorix_types.h"

namespace game {

class GameManager;
enum class RecorderState;
class MenuWindow;

/// The attempts at the level being played, kept across its restarts.
struct CurrentLevelData {
    std::string levelName;
    std::optional<GameMode> gameMode;
    bool wasFinished = false;
    int restartCounter = 0;
    int rewindCounter = 0;
};

/// The game's gameplay and monetisation analytics: it turns what the session, the menus, the videos, the store and the
/// social actions do into named events for the SDK.
class StatsTrackingController : public Referable {
public:
    enum class ActivityEvent {
        STARTED,
        RESTARTED,
        CRASHED,
        FINISHED,
        RESTART_GAME_MODE_OPENED,
        VIDEO_AD_UNLOCK,
        VIDEO_AD_CRASH,
        VIDEO_AD_SKIP_LEVEL,
        VIDEO_AD_REQUESTED,
        VIDEO_AD_SUCCESS,
        VIDEO_AD_FAIL,
        VIDEO_AD_CANCEL,
        STORE_POPUP_OPENED,
        PURCHASE_STARTED,
        PURCHASE_FINISHED,
        MORE_GAMES,
        VIDEO_AD_CONTINUE,
        PLAY_BUTTON,
        UNLOCK_FOR_FREE_LEVEL,
        MAIN_MENU_OPTIONS,
        MAIN_MENU_SHARE,
        END_SCREEN_SHARE_LEVEL,
        MAIN_MENU_STORE,
        END_SCREEN_STORE_LEVEL,
        MAIN_MENU_RATE_ME,
        END_SCREEN_RATE_ME_LEVEL,
        END_SCREEN_RETRY_LEVEL,
        END_SCREEN_NEXT_LEVEL,
        BACK_TO_MAIN_MENU_SUCCESS_LEVEL,
        BACK_TO_MAIN_MENU_FAIL_LEVEL,
        END_SCREEN_MORE_GAMES_LEVEL,
        PLAY_BUTTON_FIRST_LAUNCH,
        TRIES_FINISHED_LEVEL,
        TRIES_SKIPPED_LEVEL,
        REWINDS_USED_LEVEL,
        FAILED_IN_FIRST_QUARTER_LEVEL,
        FAILED_IN_SECOND_QUARTER_LEVEL,
        FAILED_IN_THIRD_QUARTER_LEVEL,
        FAILED_IN_FOURTH_QUARTER_LEVEL,
    };

    static constexpr const char* levelsMenuName = "Levels";
    static constexpr const char* endGameMenuName = "EndGameMenu";
    static constexpr const char* settingsMenuName = "Settings";
    static constexpr const char* storeMenuName = "Shop";
    static constexpr const char* gameModeMenuName = "GameMode";

    static StatsTrackingController& Instance();
    /// Follows the game from now on. Once a run, after the SDK is ready.
    void Init();

    /// For other game code: an event of any name, without parameters.
    static void LogActivityEvent(const std::string& name);
    void LogEvent(ActivityEvent event, const std::optional<sdk::StringMap>& parameters = std::nullopt);
    void LogEvent(const std::string& name, const std::optional<sdk::StringMap>& parameters = std::nullopt);

    /// "Level" of the level record: the overall number of the mode's level, or its name when it has no number.
    static std::string OverallLevel(GameMode mode, const std::string& levelName);
    /// The scene and the windows on screen, such as "Game_EndGameMenu_Popup_Shop".
    static sdk::StringMap CreateEventMenuContext();

    const std::optional<sdk::StringMap>& LevelData() const { return levelData; }
    const std::optional<CurrentLevelData>& CurrentLevel() const { return currentLevelData; }

private:
    void HandleInstanceInit();
    void BuildLevelData();
    void HandleGameStarted();
    void HandleGameFinished();
    void HandleGameRestart();
    void HandleLevelLoaded();
    /// Counts the rewinds of the level being played.
    void FollowRecorder();
    void HandleRecorderState(RecorderState state);
    void HandleMenuOpen(MenuWindow& window);
    void HandleMenuOpened(MenuWindow& window);
    void HandleLevelUnlocked();
    void HandleCycleStarted(VideoAdRequest::VideoAdVariant variant);
    void HandleMoreGamesOpen();
    void HandleGameModeChanged(GameMode mode);
    void HandleSharePanel();
    void HandleRateThisApp();
    void HandleLoadSceneStarted(const std::string& sceneName);

    /// How far along the route the player is, when the level has waypoints.
    static std::optional<ActivityEvent> FailProgress();
    /// Logs how far along the route the player failed.
    void LogLevelFailProgress();
    /// The end screen of a level is on screen.
    static bool EndScreenActivityWithLevel();
    static bool MainMenuActivity();
    /// The mission manager's race type, None outside races.
    static std::string RaceTypeName();
    /// The session's level, counted from 1.
    static std::string LevelIndexText();
    void LogVariant(ActivityEvent event, VideoAdRequest::VideoAdVariant variant);

    std::optional<sdk::StringMap> levelData;
    std::optional<CurrentLevelData> currentLevelData;
    bool initialized_ = false;
};

}  // namespace game
