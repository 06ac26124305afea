/*
 * Refills the slide list from the panels whenever the window's opening animation starts, and turns
 * a mission's state and aim into a bar scale and a text.
 */
#include "game/ui/widgets/daily_missions_window.h"

#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"

namespace game {

void DailyMissionPanel::UpdatePanel(int currentState, int aim, const std::string& description) {
    descriptionLabel->text = description;
    // A mission without an aim shows an empty bar, not a scale that is not a number.
    const float done = aim > 0 ? static_cast<float>(currentState) / static_cast<float>(aim) : 0;
    // A state of 3 with an aim of 12 gives an x scale of 0.25, and the label reads "3 | 12".
    progressbar->Owner().SetLocalScale({done, 1, 1});
    progressLabel->text = fmt::format("{} | {}", currentState, aim);
}

void DailyMissionsWindow::OnFirstFrame() {
    animationObject->AnimationStarted.Subscribe(this, &DailyMissionsWindow::HandleOpening);
}

void DailyMissionsWindow::HandleOpening() {
    std::vector<Ref<ListElement>> shown;
    for (const Ref<DailyMissionPanel>& panel : dailyMissionPanels) {
        // The size of `shown` before the push serves as the index: with a count of 3, the first
        // three panels turn active and later ones inactive.
        const bool isShown = std::ssize(shown) < GetDailyMissionsCount();
        panel->Owner().SetActive(isShown);
        if (isShown) shown.push_back(panel->Owner().Get<ListElement>());
    }
    slideList->ClearList();
    slideList->AddElementRange(shown);
}

REGISTER(DailyMissionPanel, Component) { FIELDS(progressbar, progressLabel, descriptionLabel); }
REGISTER(DailyMissionsWindow, Component) { FIELDS(animationObject, dailyMissionPanels, slideList); }

}  // namespace game
