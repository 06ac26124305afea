#include "game/menus/end_screen/end_screen.h"

#include "game/audio_performance/audio_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/settings/settings_commands.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/pickups/coins.h"
#include "game/goals/scores/i_score.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/hud/standings.h"
#include "game/races/levels/level_utils.h"
#include "game/races/missions/checkpoint_races.h"
#include "game/races/rewards/end_screen_popups.h"
#include "game/races/rewards/rewards_manager.h"
#include "game/races/rotation/rotation_manager.h"
#include "game/sdk_agents/custom_plugin_agent.h"
#include "game/session/game_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/widgets/counters.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "game/vehicles/vehicle.h"
#include "platform/sprites/sprite_font.h"

namespace game {

namespace {

constexpr float kLineSpacing = -10;  ///< From one line of the standings to the next, in units.
constexpr float kLineDepth = -0.1f;

bool IsTimeRace(RaceType type) { return type == RaceType::TimeTrial || type == RaceType::SpecialTrial; }

/// Whether the player's line gives a time: the HUD's reads the session's clock, which runs on through the end-game
/// show, so the end screen gives the run's own time in its place.
bool LineShowsTime(RaceType type) {
    return IsTimeRace(type) || type == RaceType::None || type == RaceType::Sprint || type == RaceType::Circuit;
}

/// What ended a run cut short, in the words of the standings; empty for a finished run, or one whose goal ended it.
std::string_view FailCauseText(const GameManager& session) {
    if (session.GetGameResult() != GameResult::Failed) return {};
    switch (session.GetFailCause()) {
        case FailCause::Crash: return "CRASHED";
        case FailCause::OutOfTime: return "OUT OF TIME";
        case FailCause::GivenUp: return "GAVE UP";
        case FailCause::NoStar:
        case FailCause::Unnamed: return {};
    }
    return {};
}

void SetAllActive(const std::vector<Ref<Object>>& objects, bool active) {
    for (const Ref<Object>& object : objects) {
        if (object) object->SetActive(active);
    }
}

}  // namespace

void EndScreen::OnFirstFrame() {
    if (GameSettings::Instance().levelSettings.GetGameplayType() != GameplayType::AsyncMultiplayer) {
        GameManager::WhenReady(this, [this](GameManager& session) {
            session.GameFinished.Subscribe(this, &EndScreen::HandleGameFinished);
            session.EndGameAnimationStarted.Subscribe(this, &EndScreen::HandleEndGameAnimationStarted);
        });
    }
    RewardsManager::RewardMultiplierChanged->Subscribe(this, &EndScreen::HandleRewardMultiplierChanged);
}

void EndScreen::HandleEndGameAnimationStarted() {
    // The session's clock runs on through the show, so a failed run's time is taken as it ends.
    const GameManager& session = *GameManager::Instance();
    endTime_ = session.ElapsedTime() + session.PenaltyTime();
}

void EndScreen::HandleGameFinished() {
    MenuManager::Instance().OpenMenu(menuName, true);
    SetUp();
}

void EndScreen::SetUp() {
    // A window that is already open, or that opened without its tween, keeps what it showed.
    const Ref<MenuWindow> window = MenuManager::Instance().GetMenu(menuName);
    if (!window || window->CurrentMenuState() != MenuState::Opening) return;
    GameManager& session = *GameManager::Instance();
    const IScore& score = *session.Score();

    RewardsManager::SetRewardMultiplier(1);
    blockAd = false;
    const int place = PlaceOf(score.StarCount());
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    const CarTier tier = GameManager::RewardTier();
    baseReward = RewardsManager::GetReward(tier, chosen.RaceDifficulty(), place);
    reward = static_cast<int>(std::nearbyint(baseReward * RewardsManager::RewardMultiplier()));

    const bool success = session.GetGameResult() == GameResult::Finished && reward > 0;
    ShowResult(success, place);
    ShowComment(success);
    ShowScore();
    ShowStandings(place);
    ShowRewards();
    StopAllRoutines();
    StartRoutine(ArrangeButtons());
    session.PauseLevel(true);
}

void EndScreen::ShowResult(bool success, int place) {
    SetAllActive(elementsFailed, !success);
    SetAllActive(elementsSuccess, success);
    // The coins of a run are paid in as it ends, won or lost; a failure's zero reward must not read as losing them.
    if (keptLabel) {
        const int kept = PickupCoinManager::Instance().RunCollectedCoinsCount();
        keptLabel->Owner().SetActive(!success && kept > 0);
        keptLabel->SetText(fmt::format("You keep the {} {} you picked up", TextUtils::CoinsText(float(kept)),
                                       kept == 1 ? "coin" : "coins"));
    }
    if (success) {
        if (positionLabel) positionLabel->text = TextUtils::IntOrdinalFormatter(static_cast<float>(place));
        if (const Ref<AudioManager> audio = AudioManager::Instance()) audio->Play(Sound::Cheering);
    }
    const RaceType raceType = MissionManager::CurrentRaceTypeOrNone();
    if (levelTypeLabel) levelTypeLabel->SetText(EnumName(raceType));
    for (const Ref<Object>& icon : levelIcons) {
        if (icon) icon->SetActive(icon->Name() == EnumName(raceType));
    }
}

void EndScreen::ShowComment(bool success) {
    const bool praiseTime = timeComment && success && MissionManager::CurrentRaceTypeOrNone() != RaceType::None;
    if (comment) {
        comment->Owner().SetActive(!praiseTime);
        if (!praiseTime) comment->Show();
    }
    if (timeComment) {
        timeComment->Owner().SetActive(praiseTime);
        if (praiseTime) timeComment->Show();
    }
}

float EndScreen::RunTime() const {
    const GameManager& session = *GameManager::Instance();
    return session.GetGameResult() == GameResult::Failed ? endTime_ : session.Score()->ScoredTime();
}

void EndScreen::ShowScore() {
    const GameManager& session = *GameManager::Instance();
    const IScore& score = *session.Score();
    if (scoreLabel) scoreLabel->SetText(ScoreText(score));
    if (timeLabel) timeLabel->SetText(TextUtils::TimeFormater(RunTime()));
    SetAllActive(elementsHighscore, score.isHighscore && !score.isFirst);
    if (!stars) return;
    for (int i = 0; i < Count(stars->medals); ++i) {
        ObjectAnimation& medal = *At(stars->medals, i);
        medal.Stop();
        medal.SetLastFrameReversed();
        if (i < score.StarCount()) medal.Play();
    }
}

std::string EndScreen::ScoreText(const IScore& score) {
    // A speed trap scores the average speed at its traps, which reads as a speed in the player's unit.
    if (MissionManager::CurrentRaceTypeOrNone() == RaceType::SpeedTrap) {
        if (const Ref<SpeedTrapDefine> trap = SpeedTrapDefine::Instance()) {
            return fmt::format("{} {}", FloorToInt(trap->VehicleAverageSpeed() * VehicleUtils::UnitsMultiplier()),
                               VehicleUtils::UnitsKey());
        }
    }
    // Plain, as the coins beside it are written.
    return fmt::format("{}", score.finalScore);
}

void EndScreen::ShowStandings(int place) {
    const RaceType raceType = MissionManager::CurrentRaceTypeOrNone();
    const bool timeRace = IsTimeRace(raceType);
    IScore& score = *GameManager::Instance()->Score();
    const auto lineAt = [](int line) { return Vector3(0, static_cast<float>(line - 1) * kLineSpacing, kLineDepth); };

    if (playerStandingFrame) {
        StandingFrame& player = *playerStandingFrame;
        player.SetRaceType(raceType);
        player.SetPlace(place);
        const std::function<std::string()>& scoreFunction = *ShowStanding::ScoreFunction;
        // A run that was cut short says what ended it in place of its figure.
        const std::string_view cause = FailCauseText(*GameManager::Instance());
        player.SetLabelText(!cause.empty()            ? std::string(cause)
                            : LineShowsTime(raceType) ? TextUtils::TimeFormater(RunTime())
                            : scoreFunction           ? scoreFunction()
                                                      : std::string());
        // A run lost otherwise is last whatever it measured so far: a speed over the traps passed, or the drift
        // points banked, would read as beating the lines above it.
        const bool lost = GameManager::Instance()->GetGameResult() == GameResult::Failed;
        const bool hideFigure = cause.empty() && lost && !LineShowsTime(raceType) && score.CalculateStarsCount() > 0;
        if (const Ref<Label> figure = player.CurrentLabel()) {
            figure->Owner().SetActive(!hideFigure);
            // A speed's label takes only numbers, so the words go past its own formatting.
            if (!cause.empty()) figure->Label::SetText(cause);
        }
        player.Owner().SetLocalPosition(lineAt(place));
    }

    const std::vector<Ref<StandingFrame>>& hudLines = *ShowStanding::StandingFrames;
    int i = 1;
    int k = 0;
    for (const Ref<StandingFrame>& line : standingFrames) {
        if (i == place) ++i;
        while (!timeRace && k < Count(hudLines) && At(hudLines, k)->PlayerName().empty()) ++k;
        // Outside a timed race the lines copy the HUD's, and there may be fewer of those.
        if (!timeRace && k >= Count(hudLines)) {
            line->Owner().SetActive(false);
            continue;
        }
        line->Owner().SetActive(true);
        line->SetPlayerName(timeRace ? LevelUtils::GetRandomAIName(true) : At(hudLines, k)->PlayerName());
        line->SetRaceType(raceType);
        line->SetLabelText(timeRace ? score.GetStartScore(i > place ? (4 - i) + 1 : 4 - i)
                                    : At(hudLines, k)->LabelText());
        line->SetPlace(i);
        line->Owner().SetLocalPosition(lineAt(i));
        ++i;
        ++k;
    }
}

void EndScreen::HandleRewardMultiplierChanged() {
    blockAd = RewardsManager::RewardMultiplier() > 1;
    reward = static_cast<int>(std::nearbyint(baseReward * RewardsManager::RewardMultiplier()));
    ShowRewards();
}

void EndScreen::ShowRewards() {
    const std::string base = TextUtils::CoinsText(baseReward);
    const std::string multiplied = TextUtils::CoinsText(static_cast<float>(reward));
    // Until a video raises the reward the base is the same number: it shows only beside a different one.
    const bool raised = reward != static_cast<int>(std::nearbyint(baseReward));
    for (const Ref<Label>& label : rewardLabels) {
        label->SetText(base);
        label->Owner().SetActive(raised);
    }
    for (const Ref<Label>& label : multipliedRewardsLabes) label->SetText(multiplied);
}

Routine EndScreen::ArrangeButtons() {
    co_await EndOfFrame();
    std::vector<Ref<Object>> shown;
    for (const Ref<Object>& button : buttons) {
        if (button && button->IsActiveSelf()) shown.push_back(button);
    }
    const float first = -buttonSpacing * static_cast<float>(Count(shown) - 1) / 2;
    for (int i = 0; i < Count(shown); ++i) {
        Object& button = *At(shown, i);
        const Vector3 at = button.LocalPosition();
        button.SetLocalPosition({first + buttonSpacing * static_cast<float>(i), at.y, at.z});
    }
}

void EndScreen::ClaimReward() {
    StoreManager::Instance().EarnCurrency(reward);
    // A lost race stays open on the map: the same buttons leave a won and a lost run.
    const Ref<RotationManager> rotation = RotationManager::Instance();
    const Ref<GameManager> session = GameManager::Instance();
    if (rotation && session && session->GetGameResult() == GameResult::Finished && session->Score() &&
        session->Score()->StarCount() > 0) {
        rotation->SetLevelFinished(GameSettings::Instance().loadedLevelSettings.LevelName());
    }
    ReturnToMenu();
    EndScreenPopups::ShowEndScreenPopup();
}

void EndScreen::ReturnToMenu() {
    MenuManager::Instance().CloseMenu(menuName);
    MenuManager::Instance().OpenMenu("Map");
    // A reward that was multiplied by watching an ad has shown its ad already.
    if (!blockAd) CustomPluginAgent::TryShowingMapContentStatic();
    blockAd = false;
}

void EndScreen::Restart() {
    MenuManager::Instance().CloseMenu(menuName);
    if (const Ref<GameManager> session = GameManager::Instance()) session->RestartLevel();
}

void EndScreenCommand::HandlePressed(Button&) {
    if (!endScreen) endScreen = Find::First<EndScreen>();
    switch (action) {
        case Action::ClaimReward: return endScreen->ClaimReward();
        case Action::ReturnToMenu: return endScreen->ReturnToMenu();
        case Action::Restart: return endScreen->Restart();
    }
}

REGISTER(EndScreen, Component) {
    FIELDS(positionLabel, rewardLabels, multipliedRewardsLabes, levelTypeLabel, levelIcons, playerStandingFrame,
           standingFrames, elementsSuccess, elementsFailed, scoreLabel, timeLabel, stars, elementsHighscore, comment,
           timeComment, keptLabel, buttons, buttonSpacing, baseReward, reward, blockAd);
}
REGISTER_ENUM(EndScreenCommand::Action, ClaimReward, ReturnToMenu, Restart);
REGISTER(EndScreenCommand, ButtonCommand) { FIELDS(endScreen, action); }

}  // namespace game
