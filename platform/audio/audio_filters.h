#pragma once

#include "platform/scene/component.h"

namespace platform {

/// While enabled, muffles the audio sources on its object.
class LowPassFilter : public Component {
public:
    float cutoffFrequency = 5000;  ///< Hertz.
    float resonanceQ = 1;          ///< How much it rings at the cutoff, from 1 (not at all) to 10.
};

/// While enabled, overdrives the audio sources on its object, after the low-pass filter.
class DistortionFilter : public Component {
public:
    float distortionLevel = 0.5f;  ///< 0..1.
};

}  // namespace platform
