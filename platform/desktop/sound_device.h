#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class Mixer;
}

namespace platform::desktop {

class SdlSubsystem;

/// Plays the run's sound on the system's default output. Without one the run goes on silently.
class SoundDevice {
public:
    /// Needs a running engine.
    SoundDevice();
    ~SoundDevice();

    void SetPaused(bool paused);

private:
    std::unique_ptr<SdlSubsystem> audio_;
    std::shared_ptr<Mixer> mixer_;
    uint32_t device_ = 0;
};

}  // namespace platform::desktop
