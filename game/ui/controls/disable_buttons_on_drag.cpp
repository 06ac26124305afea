#include "game/ui/controls/disable_buttons_on_drag.h"

#include "game/ui/lists/slide_list.h"

namespace game {
namespace {

/// How far the list may move, in units, with the touch still counting as a tap.
constexpr float kTapTravel = 3.75f;

}  // namespace

void DisableButtonsOnDrag::OnFirstFrame() {
    if (!slideList) return;
    slideList->BeginMove.Subscribe(this, &DisableButtonsOnDrag::HandleBeginMove);
    slideList->EndDrag.Subscribe(this, &DisableButtonsOnDrag::HandleEndDrag);
}

void DisableButtonsOnDrag::HandleBeginMove() {
    lastListPosition_ = slideList->DesiredPosition();
    canDisableButtons_ = true;
}

void DisableButtonsOnDrag::OnAfterFrame() {
    if (!canDisableButtons_ || Distance(slideList->DesiredPosition(), lastListPosition_) <= kTapTravel) return;
    for (const auto& button : buttons) {
        if (!button) continue;
        button->Cancel();
        button->SetInteractable(false);
    }
    canDisableButtons_ = false;
    lastListPosition_ = slideList->DesiredPosition();
}

// Every listed button comes back, also one that was off before the drag: the list's owner sets its buttons up again
// whenever it fills the list.
void DisableButtonsOnDrag::HandleEndDrag() {
    canDisableButtons_ = false;
    for (const auto& button : buttons) {
        if (button) button->SetInteractable(true);
    }
}

REGISTER(DisableButtonsOnDrag, Component) { FIELDS(slideList, buttons); }

}  // namespace game
