/*
 * Passes the master volume and the pause on to the one SoundStage, and keeps its list of listeners
 * in the order of enabling. Sources hear through the last, so disabling that one hands over to the
 * one before.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/sound_stage.h"
#include "platform/engine.h"

namespace platform {

float AudioListener::Volume() { return SoundStage::Instance().masterVolume; }
void AudioListener::SetVolume(float volume) { SoundStage::Instance().masterVolume = ClampVolume(volume); }
bool AudioListener::IsPaused() { return SoundStage::Instance().paused; }
void AudioListener::SetPaused(bool paused) { SoundStage::Instance().paused = paused; }

void AudioListener::OnEnable() { SoundStage::Instance().listeners.push_back(this); }
void AudioListener::OnDisable() { std::erase(SoundStage::Instance().listeners, this); }

REGISTER(AudioListener, Component) { type.CreatedFirst(); }

}  // namespace platform
