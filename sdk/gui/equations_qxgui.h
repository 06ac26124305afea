#pragma once

#include "common/easing.h"

namespace sdk {

/// The toolkit eases along the same curves as the game.
using EaseQXGUI = common::Ease;
using EquationsQXGUI = common::Equations;

}  // namespace sdk
