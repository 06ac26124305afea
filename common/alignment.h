#pragma once

namespace common {

/// The axis of a list or a bar. The value is its index in a vector.
enum class Alignment { Horizontal, Vertical };

/// The order of a list's entries. `Increasing` is that of reading: left to right, or top to bottom.
enum class Direction { Increasing = 1, Decreasing = -1 };

}  // namespace common
