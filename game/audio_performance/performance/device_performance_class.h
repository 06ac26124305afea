#pragma once

namespace game {

/// How fast a device is, from slow to fast. Level files store it.
enum class DevicePerformanceClass { None = -1, Slow, Medium_Slow, Medium, Medium_Fast, Fast };

}  // namespace game
