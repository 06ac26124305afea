/*
 * Story events and end-of-game events are turned into calls on one tween. A dialog jumps the
 * element to the tween's last frame and plays it back afterwards; the end of a game plays it
 * forwards and can then put it back at its start. The end-of-game subscriptions last only while
 * the component is enabled, whereas those to the story are made once at creation.
 */
#include "game/ui/animation/hud_element_animation_controller.h"

#include "game/races/story/story_manager.h"
#include "game/races/story/story_mission_decription.h"
#include "game/session/game_manager.h"

namespace game {

void HUDElementAnimationController::OnCreate() {
    const auto story = StoryManager::Instance();
    if (!story) return;
    const auto description = StoryMissionDecription::Instance();
    // Where a mission description exists, the element waits for that to close and not for the
    // dialog to finish.
    Event<>& finished = description ? description->MissionDescriptionClosed : story->DialogFinished;
    story->DialogStarted.Subscribe(this, &HUDElementAnimationController::HandleDialogStarted);
    finished.Subscribe(this, &HUDElementAnimationController::HandleDialogFinished);
}

void HUDElementAnimationController::OnEnable() {
    const auto session = GameManager::Instance();
    if (!session) return;
    session->EndGameAnimationStarted.Subscribe(this, &HUDElementAnimationController::HandleAnimationStarted);
    session->GameFinished.Subscribe(this, &HUDElementAnimationController::HandleGameFinished);
}

void HUDElementAnimationController::OnFirstFrame() {
    if (!objectAnimation) objectAnimation = Owner().Get<ObjectAnimation>();
    // Puts the element at its place on the screen, which is the tween's start.
    if (objectAnimation) objectAnimation->Rewind();
    for (const Ref<GUIMember>& member : guiMembers) {
        if (member) member->Initialize();
    }
}

void HUDElementAnimationController::OnDisable() {
    const auto session = GameManager::Instance();
    if (!session) return;
    session->EndGameAnimationStarted.UnsubscribeAll(this);
    session->GameFinished.UnsubscribeAll(this);
}

void HUDElementAnimationController::HandleAnimationStarted() {
    if (objectAnimation) objectAnimation->Play();
}

void HUDElementAnimationController::HandleGameFinished() {
    if (!objectAnimation || !placeOnScreenAtEndGame) return;
    // Stop comes first, since a routine still running would overwrite the rewound pose on a later
    // frame.
    objectAnimation->Stop();
    objectAnimation->Rewind();
}

void HUDElementAnimationController::HandleDialogStarted() {
    // OnDisable leaves the dialog subscriptions in place, so this can be called on an inactive
    // object, which must not be animated.
    if (objectAnimation && Owner().IsActive()) objectAnimation->SetLastFrame();
}

void HUDElementAnimationController::HandleDialogFinished() {
    if (objectAnimation && Owner().IsActive()) objectAnimation->PlayReverse();
}

REGISTER(HUDElementAnimationController, Component) { FIELDS(objectAnimation, placeOnScreenAtEndGame, guiMembers); }

}  // namespace game
