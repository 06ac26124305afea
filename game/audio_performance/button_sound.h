#pragma once

#include "game/audio_performance/object_sound.h"

namespace game {

/// Plays its effect when a finger lands on the button of its object.
class ButtonSound : public ObjectSound {
private:
    void OnCreate() override;
};

}  // namespace game
