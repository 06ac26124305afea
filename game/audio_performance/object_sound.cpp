/*
 * Passes the stored effect to the audio manager, and registers Play by name.
 */
#include "game/audio_performance/object_sound.h"

namespace game {

void ObjectSound::Play() {
    if (const Ref<AudioManager> manager = AudioManager::Instance()) manager->Play(sound);
}

REGISTER(ObjectSound, Component) {
    FIELDS(sound);
    METHODS(Play);
}

}  // namespace game
