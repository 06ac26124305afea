#include "game/races/story/story_mission_decription.h"

namespace game {

REGISTER(StoryMissionDecription, Component) { METHODS(OnMissionDescriptionClosed); }

}  // namespace game
