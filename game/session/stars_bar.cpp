/*
 * Shows the run's clock on each frame and keeps the star count that SaveStars writes to the
 * level's record. HandleStarsChanged sets that count, which also decides the medal time shown.
 */
#include "game/session/stars_bar.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/goals/scores/level_score_data.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/label.h"

namespace game {
namespace {

constexpr int kMostStars = 3;

}  // namespace

Ref<StarsBar> StarsBar::Instance() { return SceneSingleton<StarsBar>(); }

void StarsBar::OnFrame() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !session->IsLevelLoaded()) return;

    if (GameConfigDataManager::Instance().config->timeSettings->timeFlow == TimeFlow::Decrease) {
        // Returns before the medal time, which is left untouched while the clock counts down.
        return elapsedTime->SetText(TextUtils::TimeFormater(session->TimeLeft()));
    }
    elapsedTime->SetText(TextUtils::TimeFormater(session->ElapsedTime() + session->PenaltyTime()));
    if (!medalTime) return;
    // One star doubles the best time: with a best time of 40 seconds it shows 80, and two or three
    // stars show 40.
    medalTime->SetText(currentStar == 0 ? "-"
                                        : TextUtils::TimeFormater(session->BestTime() * (currentStar == 1 ? 2 : 1)));
}

void StarsBar::HandleStarsChanged(int count) {
    if (count < 1 || count > kMostStars) return;
    currentStar = count;
    // The list runs from three stars down, so a count of 3 lights entry 0 and a count of 1 lights
    // entry 2.
    for (int i = 0; i < Count(stars); ++i) stars[i].starOn->SetActive(i == kMostStars - count);
}

void StarsBar::SaveStars() {
    // Needs a live game manager, as the reference is taken without a test.
    GameManager& session = *GameManager::Instance();
    const std::shared_ptr<LevelScoreData> record = session.CurrentScoreData();
    // Keeps the better result: a record of 3 stays 3 after a run worth 2.
    if (record && session.GetGameResult() != GameResult::Failed)
        record->starCount = Max(record->starCount, currentStar);
}

REGISTER(StarsBar::Star) { FIELDS(starAnimation, starOff, starOn); }
REGISTER(StarsBar, Component) { FIELDS(elapsedTime, medalTime, stars, timeFlow, currentStar, playerPlace); }

}  // namespace game
