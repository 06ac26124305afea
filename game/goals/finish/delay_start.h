#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteFont;
}

namespace game {

class Car;

/// Start lights: they hold the player's car, and count down to "GO!" once the level has loaded.
class DelayStart : public Component {
public:
    Ref<SpriteFont> number;
    int timeToStart = 3;                 ///< Seconds.
    std::vector<Ref<Object>> RedLights;  ///< One for each second.
    std::vector<Ref<Object>> GreenLights;
    std::vector<Ref<Object>> LightFrames;
    Color greenCol = Color::Green();
    Color redCol = Color::Red();

private:
    void OnCreate() override;
    void HoldCar();
    Routine CountDown();

    Ref<Car> car_;
};

}  // namespace game
