#pragma once

#include "game/foundation/storage/data_managers.h"
#include "game/session/config/game_config.h"

namespace game {

/// Holds the game configuration, which is read once and then serves the whole run.
class GameConfigDataManager : public BinaryResourcesDataManager {
public:
    static GameConfigDataManager& Instance();
    GameConfigDataManager() { LoadGameConfig(); }

    /// The defaults when the resource is missing or unreadable.
    std::shared_ptr<GameConfig> config;
    /// Of the last mode chosen that has one; null until then.
    std::shared_ptr<GameModeConfig> modeConfig;

    GameConfig& LoadGameConfig();
    /// Reads the configuration first when it has been taken away. A mode without a configuration keeps the last.
    std::shared_ptr<GameModeConfig> LoadGameModeConfig(GameMode mode);
};

}  // namespace game
