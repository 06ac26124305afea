#pragma once

#include "game/session/levels/level_element.h"

namespace game {

/// The story of a level: a dialog before the player drives and one after a won level. The records keep the type names
/// that level files carry.
class StoryLevelElement : public LevelElement {
public:
    /// One speaker's turn: lines shown one after another.
    struct LineData {
        std::string characterName;
        std::vector<std::string> lines;
    };

    /// The picture shown beside a speaker's lines.
    struct AvatarTextures {
        std::string characterName;
        std::string avatarTexturePath;  ///< A resource path.
    };

    struct StoryData {
        std::vector<std::shared_ptr<LineData>> dialogText;  ///< In speaking order.
        std::vector<std::shared_ptr<AvatarTextures>> avatars;
        std::string backgroundTexturePath;  ///< A resource path; may be empty.
    };

    static constexpr const char* kEndDialogKey = "dialogData";
    static constexpr const char* kStartDialogKey = "dialogStartData";

    std::shared_ptr<StoryData> storyData;       ///< Played after a won level.
    std::shared_ptr<StoryData> storyStartData;  ///< Played before the player drives.

protected:
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

private:
    std::shared_ptr<StoryData> ReadDialog(const char* key) const;
};

}  // namespace game
