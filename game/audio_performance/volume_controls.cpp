#include "game/audio_performance/volume_controls.h"

#include "game/audio_performance/audio_manager.h"

namespace game {

void AudioSwitchButtonCommand::SetValue(bool on) {
    if (const auto audio = AudioManager::Instance()) audio->ChangeVolume(pref, on ? valueOn : 0);
}

REGISTER(AudioSwitchButtonCommand, FloatPrefSwitchButtonCommand) { FIELDS(valueOn); }

}  // namespace game
