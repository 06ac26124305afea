/*
 * Registers the layout box with its base and no fields.
 */
#include "sdk/gui/bounds_object_qxgui.h"

namespace sdk {

REGISTER(BoundsObjectQXGUI, LayoutBounds) {}

}  // namespace sdk
