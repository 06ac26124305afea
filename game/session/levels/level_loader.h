#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The one way in which menus start a level, or leave one.
class LevelLoader {
public:
    /// The window that covers a load. The session closes it.
    static constexpr std::string_view kLoadingMenu = "Loading";

    /// Goes to a scene behind the loading screen. For the game scene, choose the level in `GameSettings` first; when
    /// its scenery is loaded already, only the level is exchanged.
    static void LoadLevel(const std::string& sceneName);

    /// The number in a level's name: 7 for "level07".
    static std::optional<int> LevelNumber(std::string_view levelName);
};

}  // namespace game
