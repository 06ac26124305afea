/*
 * Turns a switch or a slider position into a volume for the audio manager.
 */
#include "game/audio_performance/volume_controls.h"

#include "game/audio_performance/audio_manager.h"

namespace game {

void AudioSwitchButtonCommand::SetValue(bool on) {
    if (const auto audio = AudioManager::Instance()) audio->ChangeVolume(pref, on ? valueOn : 0);
}

void AudioSlider::UpdatePrefValue(float value) {
    // The base gets the bar's position, the manager the volume: 0.25 on a bar from 0 to 2 becomes
    // 0.5.
    PrefSlider::UpdatePrefValue(value);
    if (const auto audio = AudioManager::Instance())
        audio->ChangeVolume(pref, Lerp(minSensitivity, maxSensitivity, value));
}

REGISTER(AudioSlider, PrefSlider) { FIELDS(minSensitivity, maxSensitivity); }
REGISTER(AudioSwitchButtonCommand, FloatPrefSwitchButtonCommand) { FIELDS(valueOn); }

}  // namespace game
