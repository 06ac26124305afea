#pragma once

#include "platform/engine.h"

namespace game {

/// Shows or hides its object by which scene is current.
class ShowElementOnScene : public Component {
public:
    std::string sceneName;     ///< The current scene's name has to contain it.
    bool stateOnScene = true;  ///< Whether the object is active there. Elsewhere it is the opposite.

private:
    void OnFirstFrame() override;

    void Apply();
};

}  // namespace game
