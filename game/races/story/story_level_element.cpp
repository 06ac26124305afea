/*
 * Moves a story's end and start dialogs between typed fields and the element's keyed parameters,
 * each time after the base class has done its own part. The registrations give the nested types
 * and their fields the names used for storage, so those strings must keep matching the saved data.
 */
#include "game/races/story/story_level_element.h"

namespace game {

void StoryLevelElement::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    // Both keys are always written, a missing dialog as an empty value, so that every saved story has both.
    SetParameter(kEndDialogKey, storyData ? Any(storyData) : Any());
    SetParameter(kStartDialogKey, storyStartData ? Any(storyStartData) : Any());
}

void StoryLevelElement::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    // Both fields are overwritten even when a key is absent, so no dialog from an earlier load
    // stays behind.
    storyData = ReadDialog(kEndDialogKey);
    storyStartData = ReadDialog(kStartDialogKey);
}

std::shared_ptr<StoryLevelElement::StoryData> StoryLevelElement::ReadDialog(const char* key) const {
    if (!elementParameters) return nullptr;
    const Any* value = elementParameters->Find(Any(key));
    // An empty value is what saving writes for a missing dialog. It comes back as null, like an
    // absent key, and only a filled value reaches the typed read.
    if (!value || !value->HasValue()) return nullptr;
    return Parameter<std::shared_ptr<StoryData>>(key);
}

REGISTER(StoryLevelElement::LineData) {
    type.Named("RevuzurAdiz.Story.StoryLevelElement+LineData")
        .Storable()
        .Stored("characterName", &StoryLevelElement::LineData::characterName)
        .Stored("lines", &StoryLevelElement::LineData::lines);
}

REGISTER(StoryLevelElement::AvatarTextures) {
    type.Named("RevuzurAdiz.Story.StoryLevelElement+AvatarTextures")
        .Storable()
        .Stored("characterName", &StoryLevelElement::AvatarTextures::characterName)
        .Stored("avatarTexturePath", &StoryLevelElement::AvatarTextures::avatarTexturePath);
}

REGISTER(StoryLevelElement::StoryData) {
    type.Named("RevuzurAdiz.Story.StoryLevelElement+StoryData")
        .Storable()
        .Stored("dialogText", &StoryLevelElement::StoryData::dialogText)
        .Stored("avatars", &StoryLevelElement::StoryData::avatars)
        .Stored("backgroundTexturePath", &StoryLevelElement::StoryData::backgroundTexturePath);
}

REGISTER(StoryLevelElement, LevelElement) {}

}  // namespace game
