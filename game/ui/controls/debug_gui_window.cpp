/*
 * Registers the developer windows with their fields; the pixel size of a button is not among them.
 */
#include "game/ui/controls/debug_gui_window.h"

namespace game {

REGISTER(DebugGUIWindowStyle) { FIELDS(buttonRelativeSize); }
REGISTER(DebugGUIWindow, Component) { FIELDS(id, screenRect, title, isDefault, style); }
REGISTER(DebugGUISelectionWindow, DebugGUIWindow) {}
REGISTER(DebugGUIWindowManager, Component) {}

}  // namespace game
