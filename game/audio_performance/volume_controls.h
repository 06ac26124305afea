#pragma once

#include "game/ui/controls/pref_commands.h"

// Controls for the volume that their `pref` stands for. Without an audio manager they only store it, for the next one.

namespace game {

class AudioSwitchButtonCommand : public FloatPrefSwitchButtonCommand {
public:
    float valueOn = 1;  ///< The volume while the switch is on.

protected:
    void SetValue(bool on) override;
};

class AudioSlider : public PrefSlider {
public:
    float minSensitivity = 0;  ///< The volumes at the two ends of the bar.
    float maxSensitivity = 1;

protected:
    void UpdatePrefValue(float value) override;
};

}  // namespace game
