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
    canDisableButtons_ = false;
    for (const auto& button : buttons) {
        if (!button || !button->Interactable()) continue;
        button->Cancel();
        button->SetInteractable(false);
        disabled_.push_back(button);
    }
}

// Only the buttons that the drag disabled come back: a locked one stays locked.
void DisableButtonsOnDrag::HandleEndDrag() {
    canDisableButtons_ = false;
    for (const auto& button : std::exchange(disabled_, {})) {
        if (button) button->SetInteractable(true);
    }
}

REGISTER(DisableButtonsOnDrag, Component) { FIELDS(slideList, buttons); }

}  // namespace game
