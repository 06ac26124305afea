#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteFont;
}

namespace game {

/// The passengers' comfort points on the HUD, on levels that are scored by them.
class ComfortBar : public Component {
public:
    Ref<SpriteFont> scores;

private:
    void OnCreate() override;
    void OnFrame() override;
    void HandleVehicleLoaded();
};

}  // namespace game
