/*
 * Registers the two filter components with the fields that set them up.
 */
#include "platform/audio/audio_filters.h"

#include "platform/engine.h"

namespace platform {

REGISTER(LowPassFilter, Component) { FIELDS(cutoffFrequency, resonanceQ); }
REGISTER(DistortionFilter, Component) { FIELDS(distortionLevel); }

}  // namespace platform
