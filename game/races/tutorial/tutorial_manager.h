#pragma once

#include "platform/engine.h"

namespace game {

class MenuWindow;

/// Walks a new player through three lessons, with the choice of a first car between the first two, and then hands over
/// to the map with the first tutorial races. The step is kept in stored settings, so a player who leaves resumes it.
///
///     0 lesson "tutorial01"   1 the choice of a car   2 lesson "tutorial02"   3 lesson "tutorial03"
///     4 first tutorial races, then the garage          5 and on: the race rotation takes over
class TutorialManager : public Referable {
public:
    static constexpr std::string_view kSceneName = "tutorial";
    static constexpr std::string_view kChoiceSceneName = "choice";
    static constexpr int kLessonsDone = 4;

    /// The step, read once from the stored settings.
    static int TutorialState();
    /// Written to the stored settings at once, flushed by the next save.
    static void SetTutorialState(int state);

    /// The running manager, or none.
    static TutorialManager* Instance();
    /// Makes a manager, loads the tutorial's windows, and a frame later runs the stored step.
    static void Initialize();
    /// Whether the game starts with the tutorial rather than the menu.
    static bool IsDue() { return TutorialState() < kLessonsDone; }

    void SelectState();
    /// Counts the step done and runs the next.
    void CompleteTutorialState();
    /// Runs the step again, as after a lesson that was not passed.
    void RepeatTutorialState();
    void Dispose();

private:
    void LoadTutorialLevel(std::string levelName, std::string_view menuName, int steeringSetup);
    void HandleMenuOpen(MenuWindow& window);
    void HandleSessionInit();
    void HandleLevelLoaded();
    static Routine SelectAfterAFrame();

    std::function<void()> waitForLevelLoaded_;
};

}  // namespace game
