#pragma once

#include "platform/scene/component.h"

namespace platform {

/// The player's ears, usually on a camera. Of several, the one enabled last hears; with none, sounds are not placed.
/// The master volume and the pause belong to the run, not to one listener.
class AudioListener : public Component {
public:
    /// The master volume, 0..1.
    static float Volume();
    static void SetVolume(float volume);

    /// While paused, sources are silent and keep their places, but for those that ignore it.
    static bool IsPaused();
    static void SetPaused(bool paused);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
