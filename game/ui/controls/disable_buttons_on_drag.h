#pragma once

#include "game/ui/controls/button.h"

namespace game {

class SlideList;

/// Keeps the buttons on a list from firing when the finger that pressed one goes on to drag the list.
class DisableButtonsOnDrag : public Component {
public:
    Ref<SlideList> slideList;
    std::vector<Ref<Button>> buttons;

private:
    void OnFirstFrame() override;
    void OnAfterFrame() override;
    void HandleBeginMove();
    void HandleEndDrag();

    bool canDisableButtons_ = false;
    Vector3 lastListPosition_;
};

}  // namespace game
