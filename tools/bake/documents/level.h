#pragma once

#include "game/session/levels/level_data.h"
#include "tools/bake/core/job.h"

namespace tools {

/// Puts a level file together. A generator that uses one runs `Threading::Alone`.
class LevelBuilder {
public:
    /// `resource` is like "Levels/Template/level01".
    LevelBuilder(std::string resource, float targetTime);

    game::levels::LevelSettings& Settings() { return *level_.settings; }

    /// Places one element, and answers its parameters for the caller to fill.
    game::ParameterMap& Add(std::string_view elementPath, Vector3 position, Vector3 eulerAngles = {},
                            Vector3 scale = {1, 1, 1});
    /// Places all that a recipe's list of elements names.
    void AddElements(const Recipe& elements);
    /// Every level keeps its traffic routes, none when it names none, so that the city's traffic can read them.
    void AddTrafficRoutes();
    /// Places the waypoints of a recipe's route. The vehicle and the finish should be there already.
    void AddRoute(const Recipe& route);

    void Write(Job& job) const;

private:
    std::string resource_;
    game::LevelData level_;
};

/// Whether a file of the data folder is a level.
bool IsLevelFile(std::string_view file);
/// A fault unless the level places one vehicle and each of its other elements has a template. Needs an engine.
void CheckLevelFile(std::string_view file);

}  // namespace tools
