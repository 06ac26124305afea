/*
 * A press runs the base command first and then closes the dialog through SkipDialog; with no
 * manager to be had, the base command is all that runs.
 */
#include "game/races/story/story_skip_button_command.h"

#include "game/races/story/story_manager.h"

namespace game {

void StorySkipButtonCommand::HandlePressed(Button& pressed) {
    ButtonCommand::HandlePressed(pressed);
    const Ref<StoryManager> manager = storyManager ? storyManager : StoryManager::Instance();
    if (manager) manager->SkipDialog();
}

REGISTER(StorySkipButtonCommand, ButtonCommand) {
    FIELDS(storyManager).Named("RevuzurAdiz.Story.StorySkipButtonCommand");
}

}  // namespace game
