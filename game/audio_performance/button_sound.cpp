#include "game/audio_performance/button_sound.h"

#include "game/ui/controls/button.h"

namespace game {

void ButtonSound::OnCreate() {
    if (const auto button = Owner().Get<Button>()) button->ButtonDown.Subscribe(this, &ButtonSound::Play);
}

REGISTER(ButtonSound, ObjectSound) {}

}  // namespace game
