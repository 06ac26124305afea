/*
 * Adds up a mode's stars for each difficulty, clones one panel for each total, and then fades from
 * panel to panel for as long as the component runs. The panels are built and sorted once, on the
 * first frame, so stars earned later do not show. The cycle relies on that order, with the first
 * panel visible and the others transparent.
 */
#include "game/goals/progress/animated_star_display.h"

#include "game/goals/scores/level_score_data_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/ui/widgets/counters.h"
#include "platform/core/text.h"

namespace game {

void AnimatedStarDisplay::OnFirstFrame() {
    std::vector<std::pair<GameDifficulty, int>> totals;
    for (const GameDifficulty difficulty : EnumValues<GameDifficulty>()) {
        int stars = 0;
        for (const auto& record : LevelScoreDataManager::Instance().LoadModeScores(gameMode, difficulty, vehicleType)) {
            stars += record->starCount;
        }
        if (stars > 0) totals.emplace_back(difficulty, stars);
    }
    // Keeps at least one panel, so a mode without stars shows 0 under Normal.
    if (totals.empty()) totals.emplace_back(GameDifficulty::Normal, 0);

    const int maximum = starsPerLevel * Count(LevelDataManager::Instance().GetLevelList(gameMode));
    Object& original = starDisplay->Owner();
    for (const auto& [difficulty, stars] : totals) {
        Object& copy = original.Clone(Owner());
        copy.SetLocalPosition(original.LocalPosition());
        copy.SetLocalScale(original.LocalScale());
        copy.SetActive(true);
        StarDisplay& panel = *copy.Get<StarDisplay>();
        panel.SetTitle(ToUpper(difficultyDisplayName.GetOr(difficulty, EnumName(difficulty))));
        panel.SetStarCount(stars);
        panel.SetStarMax(maximum);
        starLabels.emplace_back(panel);
    }
    original.SetActive(false);

    // Difficulties with equal stars stay in the order of the enum.
    std::ranges::stable_sort(starLabels, std::greater{},
                             [](const Ref<StarDisplay>& panel) { return panel->StarCount(); });
    if (starLabels.size() < 2) return;
    for (int i = 1; i < Count(starLabels); ++i) starLabels[i]->SetOpacity(0);
    StartRoutine(Cycle());
}

Routine AnimatedStarDisplay::Cycle() {
    // The first panel stays half as long again: with 3 seconds, 1.5 + 3 = 4.5.
    co_await RealSeconds(displayTime * 0.5f);
    int index = 0;
    co_await RealSeconds(displayTime);
    for (;;) {
        const int next = (index + 1) % Count(starLabels);
        // Not awaited, so that the old panel fades out while the new one fades in.
        StartRoutine(Fade(starLabels[index], 0));
        co_await StartRoutine(Fade(starLabels[next], 1));
        index = next;
        co_await RealSeconds(displayTime);
    }
}

// Each frame blends on from what the last one left, by the share of the time that had passed at the frame before.
Routine AnimatedStarDisplay::Fade(Ref<StarDisplay> panel, float target) {
    const double start = Time::RealNowExact();
    for (float elapsed = 0; elapsed < animationTime;) {
        // This runs ahead of a straight line: fading from 1 to 0 in one second, shares of 0.25 and
        // 0.5 give 0.75 and then 0.375, not 0.5.
        panel->SetOpacity(Lerp(panel->Opacity(), target, elapsed / animationTime));
        elapsed = static_cast<float>(Time::RealNowExact() - start);
        co_await NextFrame();
    }
    // The loop ends before the share reaches 1, so the exact target is set here.
    panel->SetOpacity(target);
}

REGISTER(AnimatedStarDisplay, Component) {
    FIELDS(starDisplay, gameMode, vehicleType, animationTime, displayTime, starsPerLevel, difficultyDisplayName);
}

}  // namespace game
