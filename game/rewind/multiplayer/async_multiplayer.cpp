/*
 * Turns a challenge's texts into level settings and a ghost to race, and reports the result of a
 * finished run. `PlayChallenge` parses and stores the match, a routine checks it after a short
 * pause and loads the level, and the handlers for the session's start and the loaded vehicle then
 * set up the ghost. The end of the game leads to the report, which collects score, time, vehicle,
 * seed and recorded drive. The match and the pending vehicle name live in the one manager, where
 * the static routines read them after their wait.
 */
#include "game/rewind/multiplayer/async_multiplayer.h"

#include <charconv>

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/routine_host.h"
#include "game/foundation/storage/serializer.h"
#include "game/goals/scores/i_score.h"
#include "game/menus/end_screen/end_game_animation.h"
#include "game/menus/stack/menu_manager.h"
#include "game/rewind/ghosts/ghost_manager.h"
#include "game/rewind/ghosts/ghost_player.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/session/levels/level_loader.h"
#include "game/ui/touch/drag_observer.h"
#include "game/ui/widgets/text_utils.h"
#include "platform/core/random.h"

namespace game {

namespace {

constexpr float kLoadingPause = 0.35f;  ///< Real seconds for the loading screen to come up.

// Keeps empty parts: "a::b" gives "a", "" and "b", and an empty text gives one empty part. The
// parts are views into `text`, so they are valid only as long as its characters are.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        // Without a further separator `end` is `npos`, and `substr` cuts the huge length down to
        // what is left of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12x" is refused, as are a leading plus or space and a
    // number too large for an int. A leading minus is accepted, which negative seeds need.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// A member by its exact name; numbers and other spellings are none.
template <class E>
std::optional<E> MemberNamed(std::string_view name) {
    // `std::isalpha` is undefined for negative values, which a plain `char` can hold for letters
    // outside ASCII; hence the cast.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return std::nullopt;
    return TryParseEnum<E>(name);
}

/// Whether a value is one of the enumeration's members, not a number outside them.
template <class E>
bool IsMember(E value) {
    const std::string name = EnumName(value);
    return !name.empty() && std::isalpha(static_cast<unsigned char>(name.front()));
}

RunLocal<YarvoAsyncMultiplayerManager> manager;

}  // namespace

// ---- MultiplayerData

std::string MultiplayerData::GeneratePrimaryData() const {
    // Vehicle number 2 with seed -17 gives "2:-17", the form that `TryParsePrimaryData` reads
    // back. Level and mode are not in it; they travel in the category.
    return fmt::format("{}:{}", static_cast<int>(enemyVehicle), randomSeed);
}

// Resets `data` first, so nothing of an earlier match remains, its ghost bytes included. A failure
// can leave it partly filled: "3:x" returns false with the vehicle already set to number 3.
// Callers must therefore not use `data` after false without resetting it.
bool MultiplayerData::TryParsePrimaryData(std::string_view value, std::string_view category, MultiplayerData& data) {
    data = MultiplayerData();
    if (value.empty()) return false;
    const std::vector<std::string_view> parts = Split(value, ':');
    if (parts.size() != 2) return false;
    const std::optional<int> vehicle = WholeNumber(parts[0]);
    if (!vehicle) return false;
    // The number is not compared with the known vehicles here; `IsPlayable` does that before a
    // level is loaded.
    data.enemyVehicle = static_cast<VehicleType>(*vehicle);
    const std::optional<int> seed = WholeNumber(parts[1]);
    if (!seed) return false;
    data.randomSeed = *seed;
    return TryParseCategory(category, data.gameMode, data.levelName);
}

// "Sandbox_Canyon" gives the mode Sandbox and the level "Canyon". Exactly one underscore is
// allowed, so a level name that contains one makes three parts and is refused. Whether the level
// exists is not looked at here.
bool MultiplayerData::TryParseCategory(std::string_view category, GameMode& gameMode, std::string& levelName) {
    const std::vector<std::string_view> parts = Split(category, '_');
    std::optional<GameMode> mode;
    if (parts.size() == 2) mode = MemberNamed<GameMode>(parts[0]);
    if (!mode) {
        // On failure both outputs are overwritten with the values of a fresh `MultiplayerData`, so
        // the caller never keeps an older mode or level.
        gameMode = static_cast<GameMode>(-1);
        levelName.clear();
        return false;
    }
    gameMode = *mode;
    levelName = std::string(parts[1]);
    return true;
}

// ---- The bridge

YarvoAsyncMultiplayerManager& YarvoAsyncMultiplayerManager::Instance() { return *manager; }

void YarvoAsyncMultiplayerManager::Init() {
    YarvoAsyncMultiplayerManager& self = Instance();
    // Unsubscribing first keeps each handler subscribed once when `Init` runs again; otherwise a
    // scene load would be handled twice.
    KalderSceneManager::LoadSceneStarted->Unsubscribe(&self, &YarvoAsyncMultiplayerManager::HandleLoadSceneStarted);
    KalderSceneManager::LoadSceneFinished->Unsubscribe(&self, &YarvoAsyncMultiplayerManager::HandleLoadSceneFinished);
    KalderSceneManager::LoadSceneStarted->Subscribe(&self, &YarvoAsyncMultiplayerManager::HandleLoadSceneStarted);
    KalderSceneManager::LoadSceneFinished->Subscribe(&self, &YarvoAsyncMultiplayerManager::HandleLoadSceneFinished);
}

void YarvoAsyncMultiplayerManager::StartMultiplayerGame() { Log::Info("£££££££££££££ ASYNC MULTI START GAME"); }

void YarvoAsyncMultiplayerManager::PlayChallenge(bool isChallenged, std::string primaryData,
                                                 std::optional<Bytes> additionalData, std::optional<float> score,
                                                 std::string opponentName, std::string category, std::string avatar) {
    // The menu opens before anything is parsed, and `PlayChallengeLater` closes it again if the
    // challenge turns out not to be playable.
    MenuManager::Instance().OpenMenu(LevelLoader::kLoadingMenu);
    // The text is built here, ahead of its use in the routine, because `additionalData` is moved
    // away below and its length would then be lost. `isChallenged`, `score` and `opponentName`
    // serve this log line alone.
    const std::string log = fmt::format(
        ">>>>> PLAY CHALLENGE:  isChallenged = {}, category = {}, primaryData = {}, additionalData.Length = {}, score "
        "= "
        "{}, opponentName = {}",
        isChallenged ? "True" : "False", category, primaryData, additionalData ? additionalData->size() : 0,
        score ? fmt::format("{}", *score) : "", opponentName);
    if (!MultiplayerData::TryParsePrimaryData(primaryData, category, lastMatchData)) {
        // Unreadable primary data does not end the challenge. The half-filled match is dropped and
        // the category is tried by itself, so the level can still be played, with vehicle `Car0`
        // and seed 0.
        lastMatchData = MultiplayerData();
        if (!MultiplayerData::TryParseCategory(category, lastMatchData.gameMode, lastMatchData.levelName)) {
            Log::Error("Category parsing error. Cannot parse '{}' into valid category", category);
        }
    }
    // This must follow the parsing, which replaces the whole match and would wipe the ghost bytes.
    lastMatchData.additionalData = std::move(additionalData);
    pendingAvatar_ = std::move(avatar);
    RoutineHost::HostRoutine(PlayChallengeLater(log));
}

bool YarvoAsyncMultiplayerManager::IsPlayable(std::string_view avatar) const {
    const std::string mode = EnumName(lastMatchData.gameMode);
    // The mode is checked before the level list is asked for, so `GetLevelList` is called only
    // with a real mode.
    if (!IsMember(lastMatchData.gameMode)) {
        Log::Error("The challenge's level is none of its mode's: {} {}", mode, lastMatchData.levelName);
        return false;
    }
    const std::vector<std::string>& levels = LevelDataManager::Instance().GetLevelList(lastMatchData.gameMode);
    if (std::ranges::find(levels, lastMatchData.levelName) == levels.end()) {
        Log::Error("The challenge's level is none of its mode's: {} {}", mode, lastMatchData.levelName);
        return false;
    }
    // An empty avatar passes, since it means that the player's vehicle stays as chosen in the
    // settings. A non-empty one must be the exact name of a vehicle.
    if (!IsMember(lastMatchData.enemyVehicle) || (!avatar.empty() && !MemberNamed<VehicleType>(avatar))) {
        Log::Error("The challenge's vehicle is no vehicle: {} {}", static_cast<int>(lastMatchData.enemyVehicle),
                   avatar);
        return false;
    }
    return true;
}

Routine YarvoAsyncMultiplayerManager::PlayChallengeLater(std::string log) {
    // The wait counts real seconds, and the match is checked only after it, when the loading menu
    // has had time to appear.
    co_await RealSeconds(kLoadingPause);
    YarvoAsyncMultiplayerManager& self = Instance();
    Log::Info("{}", log);
    if (!self.IsPlayable(self.pendingAvatar_)) {
        MenuManager::Instance().CloseMenu(LevelLoader::kLoadingMenu);
        co_return;
    }
    LevelSettings& chosen = GameSettings::Instance().levelSettings;
    chosen.SetGameplayType(GameplayType::AsyncMultiplayer);
    chosen.SetGameDifficulty(GameDifficulty::Normal);
    chosen.SetGameMode(self.lastMatchData.gameMode);
    chosen.SetLevelName(self.lastMatchData.levelName);
    // The avatar names the vehicle that the player drives. The opponent's, `enemyVehicle`, is used
    // later for the ghost.
    if (const std::optional<VehicleType> vehicle = MemberNamed<VehicleType>(self.pendingAvatar_)) {
        chosen.SetVehicleType(*vehicle);
    }
    GameManager::InstanceInit->Unsubscribe(&self, &YarvoAsyncMultiplayerManager::HandleInstanceInit);
    // Subscribed before the load starts, so that the new session's start is not missed. The line
    // above keeps it to one subscription if an earlier challenge never got that far.
    GameManager::InstanceInit->Subscribe(&self, &YarvoAsyncMultiplayerManager::HandleInstanceInit);
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

// Runs for one session start and then unsubscribes, so that later sessions begin without these
// ghost settings. The run is recorded and a ghost played, but nothing is saved at the end and no
// ghost asset loaded, because the ghost comes with the challenge.
void YarvoAsyncMultiplayerManager::HandleInstanceInit() {
    GameManager::InstanceInit->Unsubscribe(this, &YarvoAsyncMultiplayerManager::HandleInstanceInit);
    if (const Ref<GhostManager> ghosts = GhostManager::Instance()) {
        ghosts->recordOnStart = ghosts->playOnStart = true;
        ghosts->saveOnGameFinish = ghosts->loadGhostAssetOnStart = false;
    }
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->VehicleLoaded.Unsubscribe(this, &YarvoAsyncMultiplayerManager::HandleVehicleLoaded);
        session->VehicleLoaded.Subscribe(this, &YarvoAsyncMultiplayerManager::HandleVehicleLoaded);
    }
}

// Gives the opponent's drive to the ghost manager once the player's vehicle is there. Without
// ghost bytes it changes nothing. If the bytes cannot be read as a table, a ghost car that is
// already present is removed, so that the player does not race a drive from elsewhere.
void YarvoAsyncMultiplayerManager::HandleVehicleLoaded() {
    if (!lastMatchData.additionalData) return;
    const Ref<GhostManager> ghosts = GhostManager::Instance();
    if (!ghosts) return;
    if (const std::shared_ptr<GhostRecordsTable> table =
            Serializer::Deserialize<GhostRecordsTable>(*lastMatchData.additionalData)) {
        ghosts->LoadGhost(lastMatchData.enemyVehicle, *table);
    } else if (ghosts->ghostCar()) {
        ghosts->DestroyCurrentGhost();
    }
}

void YarvoAsyncMultiplayerManager::BackFromBattleScreen() {
    // The loading menu is needed only when the game scene has to be left; `BackLater` runs in
    // either case and decides by the session's state.
    if (KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName())) {
        MenuManager::Instance().OpenMenu(LevelLoader::kLoadingMenu);
    }
    RoutineHost::HostRoutine(BackLater());
}

Routine YarvoAsyncMultiplayerManager::BackLater() {
    co_await RealSeconds(kLoadingPause);
    Log::Info(">>>> YAMP BackFromBattleScreen");
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) co_return;
    const GameState state = session->GetGameState();
    Log::Info("{}", EnumName(state));
    // The menu scene is loaded only from one of the three end states. In any other state the
    // session simply goes on.
    if (state == GameState::EndGameAnimation || state == GameState::EndGameScreen || state == GameState::EndGameStory) {
        LevelLoader::LoadLevel(KalderSceneManager::MenuSceneName());
    }
}

void YarvoAsyncMultiplayerManager::HandleDisableTouchesInGame() {
    ++touchCounter;
    DragObserver::SetBlockTouches(true);
    Log::Info("YAMP Block Touches {}", touchCounter);
}

void YarvoAsyncMultiplayerManager::HandleEnableTouchesInGame() {
    --touchCounter;
    DragObserver::SetBlockTouches(false);
    Log::Info("YAMP Unblock Touches {}", touchCounter);
}

void YarvoAsyncMultiplayerManager::HandleLoadSceneFinished(const std::string& sceneName) {
    if (GameSettings::Instance().levelSettings.GetGameplayType() != GameplayType::AsyncMultiplayer) return;
    Log::Info(">>> MULTIPLAYER SCENE LOADING FINISHED {}", sceneName);
    if (!KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName())) return;
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    // With an end animation the report waits until it has finished; without one it follows the end
    // of the game directly. Just one of the two events is subscribed, so a session is not reported
    // through both.
    if (const Ref<EndGameAnimation> animation = session->GetEndGameAnimation()) {
        animation->AnimationFinished.Subscribe(this, &YarvoAsyncMultiplayerManager::HandleGameFinished);
    } else {
        session->GameFinished.Subscribe(this, &YarvoAsyncMultiplayerManager::HandleGameFinished);
    }
}

void YarvoAsyncMultiplayerManager::HandleGameFinished() {
    const GameplayType type = GameSettings::Instance().levelSettings.GetGameplayType();
    Log::Info("GAME FINISHED IN GAMEPLAY TYPE: {}", EnumName(type));
    const Ref<GameManager> session = GameManager::Instance();
    // Single-player runs are let through as well, although `HandleLoadSceneFinished` subscribes in
    // the asynchronous type only.
    if (session && (type == GameplayType::AsyncMultiplayer || type == GameplayType::SinglePlayer)) {
        reportAsyncMultiplayerScore(session->GetGameResult());
    }
}

// Collects the report and hands it to the overload below. A failed run, or a missing session,
// keeps score 0 and the text "Unfinished". Otherwise the penalty is added to the time: 60 seconds
// driven with a penalty of 5 are shown as 65 seconds.
void YarvoAsyncMultiplayerManager::reportAsyncMultiplayerScore(GameResult result) {
    const Ref<GameManager> session = GameManager::Instance();
    int score = 0;
    std::string scoreText = "Unfinished";
    if (result != GameResult::Failed && session) {
        score = session->Score() ? session->Score()->finalScore : 0;
        scoreText = TextUtils::TimeFormater(session->ElapsedTime() + session->PenaltyTime());
    }
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    MultiplayerData data;
    data.levelName = chosen.LevelName();
    data.gameMode = chosen.GetGameMode();
    // The player's own vehicle goes into `enemyVehicle`, because the player is the opponent for
    // whoever receives this data.
    data.enemyVehicle = chosen.GetVehicleType();
    // The run's random seed as it stands: read, not drawn, so reporting changes no later random outcome.
    data.randomSeed = static_cast<int>(static_cast<uint32_t>(Random::Stream().State()));
    // Stays empty when there is no ghost manager or no recorded drive; the score is reported all
    // the same.
    std::optional<Bytes> secondary;
    if (const Ref<GhostManager> ghosts = GhostManager::Instance()) {
        if (const std::optional<GhostRecordsTable> drive = ghosts->GetRecordedGhost()) {
            secondary = Serializer::Serialize(*drive);
        }
    }
    const std::string primary = data.GeneratePrimaryData();
    Log::Info(">>> REPORTING SCORE WITH PRIMARY DATA: {}", primary);
    reportAsyncMultiplayerScore(score, scoreText, data.levelName, primary, secondary);
}

void YarvoAsyncMultiplayerManager::reportAsyncMultiplayerScore(int score, const std::string&, const std::string&,
                                                               const std::string&, const std::optional<Bytes>&) {
    Log::Info("£££££££££££££ YARVO ASYNC MULTI REPORT SCORE {}", score);
}

// Narrows the modes first and then the levels of the drawn mode. Vehicle, seed and ghost bytes
// keep their defaults. If no mode is left the result is a default match, and if the mode has no
// level left the name stays empty, so callers must check both.
MultiplayerData YarvoAsyncMultiplayerManager::SelectRandomMatchData() {
    MultiplayerData data;
    std::vector<GameMode> modes;
    for (const GameMode mode : {GameMode::Template, GameMode::Sandbox, GameMode::Tutorial}) {
        if (std::ranges::find(YarvoAsyncMultiplayerData::ignoredGameModes, mode) ==
            YarvoAsyncMultiplayerData::ignoredGameModes.end()) {
            modes.push_back(mode);
        }
    }
    // An index cannot be drawn from an empty list; the check on `levels` below has the same
    // purpose.
    if (modes.empty()) return data;
    data.gameMode = modes[Random::Range(0, Count(modes))];
    std::vector<std::string> levels;
    for (const std::string& level : LevelDataManager::Instance().GetLevelList(data.gameMode)) {
        const bool ignored = std::ranges::any_of(
            YarvoAsyncMultiplayerData::ignoredLevels,
            [&](const IgnoredLevel& each) { return each.gameMode == data.gameMode && each.levelName == level; });
        if (!ignored) levels.push_back(level);
    }
    if (!levels.empty()) data.levelName = levels[Random::Range(0, Count(levels))];
    return data;
}

void ShowElementWithYarvoAsyncMultiplayerAvailable::OnCreate() {
    // Applied at once, because the event may come much later or not at all; the subscription then
    // catches a change in availability.
    Apply();
    YarvoAsyncMultiplayerManager::MultiplayerInitializedEvent->Subscribe(
        this, &ShowElementWithYarvoAsyncMultiplayerAvailable::Apply);
}

void ShowElementWithYarvoAsyncMultiplayerAvailable::OnDestroy() {
    // The event is static and outlives this component, so its handler must be taken off before the
    // component goes.
    YarvoAsyncMultiplayerManager::MultiplayerInitializedEvent->UnsubscribeAll(this);
}

void ShowElementWithYarvoAsyncMultiplayerAvailable::Apply() {
    // The two flags must agree: while multiplayer is unavailable, an object with
    // `stateWithMultiplayer` true is hidden and one with false is shown.
    const bool shown = YarvoAsyncMultiplayerManager::IsMultiplayerAvailable() == stateWithMultiplayer;
    if (shown != Owner().IsActiveSelf()) Owner().SetActive(shown);
}

REGISTER(ShowElementWithYarvoAsyncMultiplayerAvailable, Component) { FIELDS(stateWithMultiplayer); }
REGISTER(StartYarvoAsyncMultiplayerGameCommand, ButtonCommand) {}

}  // namespace game
