#pragma once

#include "platform/engine.h"

namespace game {

class CarControllerAI;
class PathAI;

/// Turns a player's car into a computer-driven one.
class AIBuilder : public Component {
public:
    enum class AIType { None, Fighting, Path, Score, Idle };

    Ref<CarControllerAI> controller;
    Ref<PathAI> pathAI;

    /// Puts a computer driver in place of the car's controller, and switches the car off until it is activated.
    void BuildAI(AIType aiType);
    /// Switches the controller and then the driver.
    void SetActive(bool val);
};

}  // namespace game
