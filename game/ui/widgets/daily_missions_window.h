#pragma once

#include "game/ui/animation/object_animation.h"
#include "game/ui/lists/slide_list.h"

namespace game {

/// One mission of the daily missions window. Its object also carries a `ListElement`.
class DailyMissionPanel : public Component {
public:
    Ref<Sprite> progressbar;
    Ref<SpriteFont> progressLabel;
    Ref<SpriteFont> descriptionLabel;

    /// An aim of 0 or less shows an empty bar.
    void UpdatePanel(int currentState, int aim, const std::string& description);
};

/// Lists the day's missions afresh each time that it starts opening.
class DailyMissionsWindow : public Component {
public:
    Ref<ObjectAnimation> animationObject;
    std::vector<Ref<DailyMissionPanel>> dailyMissionPanels;
    Ref<SlideList> slideList;

    static constexpr int GetDailyMissionsCount() { return 3; }

private:
    void OnFirstFrame() override;
    void HandleOpening();
};

}  // namespace game
