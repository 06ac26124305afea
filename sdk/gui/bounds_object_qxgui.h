#pragma once

#include "common/layout_bounds.h"

namespace sdk {

/// The layout box of an object of the SDK's GUI. It has no margin and no fixed box.
class BoundsObjectQXGUI : public LayoutBounds {};

}  // namespace sdk
