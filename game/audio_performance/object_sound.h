#pragma once

#include "game/audio_performance/audio_manager.h"

namespace game {

/// Plays one listed effect when asked to, by a derived class or by a message such as a clip's event.
class ObjectSound : public Component {
public:
    Sound sound = Sound::Default;

    /// Does nothing in a scene without an `AudioManager`.
    virtual void Play();
};

}  // namespace game
