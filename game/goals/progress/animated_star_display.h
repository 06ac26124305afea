#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"

namespace game {

class StarDisplay;

/// The stars earned in a mode, one panel for each difficulty that has any, shown in turn with a cross-fade. It runs on
/// real time, so it goes on while the game is paused.
class AnimatedStarDisplay : public Component {
public:
    Ref<StarDisplay> starDisplay;  ///< The panel to copy; it is hidden.
    GameMode gameMode = GameMode::Template;
    VehicleType vehicleType = VehicleType::Car0;
    float animationTime = 1;  ///< Of a cross-fade, in seconds.
    float displayTime = 3;    ///< That a panel stays, in seconds.
    int starsPerLevel = 3;
    OrderedMap<GameDifficulty, std::string> difficultyDisplayName{{GameDifficulty::Normal, "Normal"},
                                                                  {GameDifficulty::Fun, "Fun"},
                                                                  {GameDifficulty::Kids, "Easy"},
                                                                  {GameDifficulty::Baby, "Invincible"}};
    std::vector<Ref<StarDisplay>> starLabels;  ///< The panels, the most stars first.

private:
    void OnFirstFrame() override;
    Routine Cycle();
    Routine Fade(Ref<StarDisplay> panel, float target);
};

}  // namespace game
