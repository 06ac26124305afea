#pragma once

#include "platform/engine.h"

namespace platform {
class AudioSource;
}  // namespace platform

namespace game {

class HeliController;

/// The helicopter's engine: the sound on its own object grows louder and higher with the engine force.
class HeliSounds : public Component {
protected:
    void OnCreate() override { heli_ = Owner().Parent(); }
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Ref<Object> heli_;
    Ref<HeliController> controller_;
    Ref<AudioSource> source_;
};

}  // namespace game
