#pragma once

#include "game/audio_performance/volume_controls.h"

namespace game {

/// The menus' name for a switch of the music or of the effects.
class MusicSwitchButtonCommand : public AudioSwitchButtonCommand {};

/// On is miles per hour, off kilometres per hour.
class UnitsSwitchButtonCommand : public PrefSwitchButtonCommand {
protected:
    void SetValue(bool on) override;
};

}  // namespace game
