/*
 * Registers the names of the device classes, from None up to Fast.
 */
#include "game/audio_performance/performance/device_performance_class.h"

#include "platform/engine.h"

namespace game {

REGISTER_ENUM(DevicePerformanceClass, None, Slow, Medium_Slow, Medium, Medium_Fast, Fast);

}  // namespace game
