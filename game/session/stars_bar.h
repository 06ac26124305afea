#pragma once

#include "game/session/config/game_config.h"
#include "platform/engine.h"

namespace game {

class Label;

/// The HUD's clock, with the stars that the run is worth.
class StarsBar : public Component {
public:
    struct Star {
        Ref<Object> starAnimation;
        Ref<Object> starOff;
        Ref<Object> starOn;
    };

    Ref<Label> elapsedTime;                  ///< The time taken, or the time left when the clock counts down.
    Ref<Label> medalTime;                    ///< Optional: the time that keeps the present stars.
    std::vector<Star> stars;                 ///< For three stars, for two and for one.
    TimeFlow timeFlow = TimeFlow::Increase;  ///< Not read: the clock goes by the configuration's.
    int currentStar = 3;
    int playerPlace = 0;  ///< Not read.

    /// The bar made last.
    static inline RunLocal<Ref<StarsBar>> ins;

    /// Absent when the HUD has none.
    static Ref<StarsBar> Instance();

    /// Counts other than 1, 2 and 3 are ignored.
    void HandleStarsChanged(int count);
    /// Raises the stars of the level's record to `currentStar`, unless the run has failed.
    void SaveStars();

private:
    void OnCreate() override { *ins = this; }
    void OnFrame() override;
};

}  // namespace game
