#pragma once

#include "game/rewind/crash_context.h"
#include "game/session/config/game_config.h"
#include "game/session/game_state.h"
#include "game/session/levels/level_data.h"

namespace game {

class EndGameAnimation;
class GameFinishMonitor;
class IScore;
class MenuWindow;
class Trailer;
class Vehicle;
struct LevelScoreData;

/// The boxes round the player's vehicle, measured with its level element at the origin and unturned.
struct VehicleSize {
    Bounds totalBounds;  ///< With the trailers.
    Bounds cabBounds;
    std::vector<Bounds> trailersBounds;  ///< In the order of `GameManager::Trailers`.
};

/// The level session: it loads the chosen level, waits for the player, keeps the clock, hands crashes to the
/// second-chance logic and ends the level. Nearly everything in a level follows its events, which come in this order:
///
///     load:     LevelDataReloaded, (LoadingLevel), LevelPreload, VehicleLoaded
///     restart:  GameRestart, (RestartingLevel), VehicleLoaded
///     then:     (WaitingForPlayer), LevelLoaded, (Playing), GameStarted,
///               (EndGameAnimation), EndGameAnimationStarted, (EndGameScreen), GameFinished
///
/// The names in brackets are `GameStateChanged`.
class GameManager : public Component {
public:
    /// A session has registered itself.
    static inline StaticEvent<> InstanceInit;

    Event<> LevelDataReloaded;  ///< The level list and the saved results have been read again.
    Event<> LevelPreload;       ///< A load begins; the last level's elements are still there.
    Event<> VehicleLoaded;      ///< There is a new vehicle.
    Event<> LevelLoaded;        ///< A load or a restart has ended.
    Event<> GameRestart;
    Event<> GameStarted;
    Event<GameState> GameStateChanged;  ///< Only when the value changes.
    Event<float> TimePenaltyApplied;    ///< Seconds.
    Event<> TimeUp;                     ///< From every read of `TimeLeft` that finds none left.
    Event<> EndGameAnimationStarted;
    Event<> GameFinished;  ///< The end screen is due. The vehicle is destroyed after it.

    float unitToKm = 1.8f;         ///< From the engine's speeds to the km/h that traffic shows and keeps to.
    float bulletTimeDuration = 3;  ///< Real seconds.
    std::string levelURL = "https://levels.kalder.invalid/AdManager/Levels/";

    /// Absent outside the game scene.
    static Ref<GameManager> Instance();

    /// Calls `function(GameManager&)` once: now when there is a session, or else when one registers, provided that
    /// `subscriber` is still there. For what may be created before the game scene, as a scenery is.
    static void WhenReady(const Referable* subscriber, std::function<void(GameManager&)> function);

    // ---- State

    GameState GetGameState() const { return gameState_; }
    void SetGameState(GameState state);
    /// A load or a restart has been completed.
    bool IsLevelLoaded() const { return isLevelLoaded_; }
    bool IsLoadingLevel() const { return isLoadingLevel_; }
    /// From the start of play to its end, also while a crash is being handled.
    bool IsGameStarted() const { return isGameStarted_; }
    GameResult GetGameResult() const { return gameResult_; }
    /// What ended the run, when it failed.
    FailCause GetFailCause() const { return failCause_; }

    // ---- What is in the level

    /// Absent until `VehicleLoaded`, during a restart, and after `GameFinished`.
    Ref<Vehicle> GetVehicle() const { return vehicle_; }
    /// The same, and also absent without a session.
    static Ref<Vehicle> PlayerVehicle() { return Instance() ? Instance()->vehicle_ : Ref<Vehicle>(); }
    /// The tier a run's coins are paid for: the session vehicle's, also once the vehicle is gone after the finish, so
    /// that the end screen and its video button, which may first show later, agree on the reward.
    static CarTier RewardTier();
    /// The first trailer, if there is one.
    Ref<Trailer> GetTrailer() const { return trailers_.empty() ? Ref<Trailer>() : trailers_.front(); }
    /// By rising trailer index.
    const std::vector<Ref<Trailer>>& Trailers() const { return trailers_; }
    const VehicleSize& GetVehicleSize() const { return vehicleSize_; }
    Ref<GameFinishMonitor> FinishMonitor() const { return finishMonitor_; }
    Ref<EndGameAnimation> GetEndGameAnimation() const { return endGameAnimation_; }
    /// The loaded level's settings, adjusted for the difficulty. There from just before `VehicleLoaded`.
    const levels::LevelSettings& CurrentLevelSettings() const { return currentLevelSettings_; }

    // ---- Loading (game_manager_loading.cpp)

    /// Loads the level that is chosen in `GameSettings`. Refused while a load runs. When the level or its vehicle
    /// cannot be loaded, that is logged and the game goes back to the menu.
    void LoadLevel();
    void LoadLevel(std::string levelName, std::string sceneryName, GameMode gameMode, GameDifficulty gameDifficulty,
                   VehicleType vehicleType);
    /// Resets every element where it stands, and makes the vehicle anew.
    void RestartLevel();
    /// Fetches a level from `levelURL` and builds it. The callback gets the downloaded text and then nothing, or
    /// "Serialization error" and then the text; after a failed request it is not called.
    Routine LoadLevelWWW(std::string levelName, std::function<void(std::optional<std::string>)> downloadCallback);
    /// Enters play at once, whatever the state.
    void StartGame();
    /// Enters play in the first frame in which the vehicle may drive. Nothing starts it.
    Routine WaitForVehicleToDrive();

    // ---- The clock, in seconds of game time (game_manager_time.cpp)

    float ElapsedTime() const { return elapsedTime_; }
    void SetElapsedTime(float seconds) { elapsedTime_ = seconds; }
    float PenaltyTime() const { return penaltyTime_; }
    /// The level's target time.
    float BestTime() const { return bestTime_; }
    float TimeLimit() const { return timeLimit_; }
    /// The same two without any extra time.
    float BestTimeDefault() const { return bestTimeDefault_; }
    float TimeLimitDefault() const { return timeLimitDefault_; }
    bool IsInfiniteTime() const { return isInfiniteTime_; }
    /// Never negative. Raises `TimeUp` when there is none left of a finite limit.
    float TimeLeft();

    /// Only adds the frame's step to the clock; the session's own frame does that and more. Nothing calls it.
    void UpdateElapsedTime() { elapsedTime_ += Time::Delta(); }
    /// Ignored when the level has no time limit.
    void ApplyTimePenalty(float penalty);
    void IncreaseTimeLimit(float value) { timeLimit_ += value; }

    // ---- Pause and slow motion (game_manager_time.cpp)

    void PauseLevel(bool pause) { PauseLevel(pause, pause); }
    void PauseLevel(bool pauseGameplay, bool pauseAudio);
    /// Pauses without fading the sound.
    void PauseLevelImmediate();
    bool IsPaused() const;
    /// Opens the menu "Help" the first time ever that it is called, and pauses until that closes.
    void OpenHelpFirstTime();

    /// Resumes, and eases the game's speed up from a tenth over `bulletTimeDuration`.
    void StartBulletTime();
    /// The same over some real seconds, without resuming. A negative duration eases the speed down instead.
    void StartBulletTime(float duration);
    void StopBulletTime();

    // ---- Crashes and the end of play (game_manager_ending.cpp)

    /// Hands a crash over during play, unless one is pending. Being stuck and leaving the level have rules of their
    /// own.
    void StartCrashHandlingProcess(CrashContext crashContext, float crashHandlingDelay = 0);
    /// Hands a crash over without those rules.
    void CallCrashHandling(CrashContext context);
    /// Ends play. A finish that earns no star is a failure.
    void PlayEndGameAnimation(GameResult result = GameResult::Finished);
    /// Ends play, naming what ended a failed run.
    void PlayEndGameAnimation(GameResult result, FailCause cause);
    /// What follows the end-game animation: any story, and then the end screen.
    void LevelFinished();
    /// Turns the car camera back once its look at a crash is over. Nothing subscribes it.
    void HandleCameraLookAtFinished();

    // ---- Results and the level list (game_manager_progress.cpp)

    /// Of this run; made anew by every load and restart.
    const std::shared_ptr<IScore>& Score() const { return score_; }
    /// The saved results of the chosen mode, one for each level.
    const std::vector<std::shared_ptr<LevelScoreData>>& CurrentModeScoreData() const { return currentModeScoreData_; }
    /// The chosen level's; a copy of the first level's when it is not in the list; null when the list is empty.
    std::shared_ptr<LevelScoreData> CurrentScoreData();
    /// The chosen level's place in its mode's list, or -1.
    int LevelIndex() const { return levelIndex_; }
    /// Whether the level after this one can be played. False during play.
    bool NextUnlocked() const { return nextUnlocked_; }

    /// The mode after `mode` in the configured order.
    static std::optional<GameMode> GetNextMode(GameMode mode);
    /// The level after `levelIndex` in the chosen mode. When that is the next mode's first, `gameMode` becomes that
    /// mode.
    static std::optional<std::string> GetNextLevelName(GameMode& gameMode, int levelIndex);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnApplicationQuit() override { PauseLevel(false); }
    void OnDestroy() override { Time::SetScale(1); }

    void Register();
    void BeginPlay();
    void StopWaitingForPlayer();
    Routine WaitForPedal();
    void HandleCountdownFinished();
    void ClearGo();
    /// The level's finish monitor has seen its condition met.
    void HandleFinishGame() { PlayEndGameAnimation(GameResult::Finished); }
    void LetPlayerGo();

    void AbandonRun();
    Routine LoadRoutine(std::string levelName, std::string sceneryName, GameMode gameMode);
    Routine StartBuiltLevel();
    Routine RestartRoutine();
    Routine EndOfLoad();
    Routine GiveUpLoading(std::string reason);
    void SignalEndOfLoading();
    /// Starts play once a window that the level's start opened (a lesson's introduction) has been read and closed.
    Routine BeginPlayAfter(Ref<MenuWindow> introduction);
    void HandleStartStoryFinished();
    void HandleEndStoryFinished();
    static void ResetElements();

    // The vehicle (game_manager_vehicle.cpp).
    /// False when the level has no vehicle.
    bool LoadVehicle();
    void MeasureVehicle();

    void ResetStateParams();
    void SetTimeTargets();
    float TimeToLimit() const { return timeLimit_ - (elapsedTime_ + penaltyTime_); }
    bool HasTimedOut();
    void HandleTimeoutAnswer(CrashHandlingResult result);
    float ExtraTimeAfterTimeout() const;
    void PauseGamePlay(bool pauseGameplay);
    Routine BulletTime(float duration);

    /// Outside play an answer to go on would enter `Playing` with no play running.
    bool CanHandOverCrash() const { return isGameStarted_ && gameState_ != GameState::CheckingContinue; }
    void HandleVehicleCollision();
    void HandleCrashAnswer(CrashHandlingResult result);
    void HandleCollisionAnswer(CrashHandlingResult result);
    void FollowAnswer(CrashHandlingResult result);
    void ShowEndScreen();

    static std::shared_ptr<IScore> MakeScore(ScoringMode mode);
    void FindLevelIndex();
    void ReloadCurrentLevelsData();
    void CheckNextUnlocked();
    void SaveLevelScore();
    void SubmitTotalScore();

    static RunLocal<Ref<GameManager>> instance_;

    GameState gameState_ = GameState::LoadingKalderScene;
    GameResult gameResult_ = GameResult::Finished;
    FailCause failCause_ = FailCause::Unnamed;
    bool isLevelLoaded_ = false;
    bool isLoadingLevel_ = false;
    bool isGameStarted_ = false;
    bool isFirstStart_ = true;  ///< The level has been loaded and not yet restarted.
    bool wasFinished_ = false;  ///< Some run of this session has been finished.
    std::string lastLoadedScenery_;
    RoutineHandle sequence_;  ///< The load or the restart that runs.
    RoutineHandle pedalWait_;
    RoutineHandle introductionWait_;
    int goMessageId_ = -1;  ///< The "GO!" that started the play, while it may still show.

    Ref<Vehicle> vehicle_;
    CarTier finishedVehicleTier_ = CarTier::None;  ///< The vehicle's at the last finish, for once it is gone.
    std::vector<Ref<Trailer>> trailers_;
    VehicleSize vehicleSize_;
    Ref<GameFinishMonitor> finishMonitor_;
    Ref<EndGameAnimation> endGameAnimation_;
    levels::LevelSettings currentLevelSettings_;

    float elapsedTime_ = 0;
    float penaltyTime_ = 0;
    float bestTime_ = 0;
    float bestTimeDefault_ = 0;
    float timeLimit_ = 0;
    float timeLimitDefault_ = 0;
    bool isInfiniteTime_ = false;
    bool outOfTimeIAPState_ = false;  ///< The more-time item was owned when the scene started.
    TimeFlow timeFlow_ = TimeFlow::Increase;
    TimeoutBehaviour timeoutBehaviour_ = TimeoutBehaviour::DoNothing;

    float lastTimeScale_ = 1;  ///< What a resume, or the end of slow motion, returns to.
    RoutineHandle bulletTimeActive_;

    ScoringMode scoringMode_ = ScoringMode::DefaultTime;
    std::shared_ptr<IScore> score_;
    std::vector<std::shared_ptr<LevelScoreData>> currentModeScoreData_;
    std::shared_ptr<LevelScoreData> unlistedScoreData_;
    int levelIndex_ = 0;
    bool isLevelListed_ = false;  ///< Unlike `levelIndex_`, reading `CurrentScoreData` leaves it alone.
    bool nextUnlocked_ = false;
};

}  // namespace game
