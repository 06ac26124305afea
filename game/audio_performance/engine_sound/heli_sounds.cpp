/*
 * Sets the volume and pitch of its own AudioSource each frame from the parent's engine force as a
 * share of its maximum.
 */
#include "game/audio_performance/engine_sound/heli_sounds.h"

#include "game/vehicles/aircraft/heli_controller.h"
#include "platform/audio/audio_source.h"

namespace game {
namespace {

// Keeps the pitch above zero at no force; half force gives 0.6.
constexpr float kPitchFloor = 0.1f;

}  // namespace

void HeliSounds::OnFirstFrame() {
    controller_ = heli_->Get<HeliController>();
    source_ = Owner().Get<AudioSource>();
}

void HeliSounds::OnFrame() {
    const float value = controller_->CurEngineForce / controller_->MaxEngineForce;
    source_->SetVolume(value);
    source_->SetPitch(value + kPitchFloor);
}

REGISTER(HeliSounds, Component) {}

}  // namespace game
