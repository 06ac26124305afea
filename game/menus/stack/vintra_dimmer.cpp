/*
 * Fades a quad between colours as windows open and close. Creation turns each configured colour
 * into vertex colours and shows the default; from the first frame on, the menu manager's events
 * look the window up by name and start the fade.
 */
#include "game/menus/stack/vintra_dimmer.h"

#include <algorithm>

#include "game/menus/stack/menu_manager.h"

namespace game {
namespace {

std::vector<Color> QuadColors(Color color) { return {color, color, color, color}; }

}  // namespace

void VintraDimmer::OnCreate() {
    // Built once from dimColor, so a dimColor changed later has no effect on the fades.
    for (DimHelperClass& entry : menus) entry.DimColors = QuadColors(entry.dimColor);
    colorsDefault = QuadColors(defaultColor);
    Show(colorsDefault);
}

void VintraDimmer::OnFirstFrame() {
    MenuManager::Instance().MenuOpen.Subscribe(this, [this](const MenuWindow& window) {
        if (const auto* entry = EntryOf(window)) FadeTo(entry->DimColors, false);
    });
    MenuManager::Instance().MenuClose.Subscribe(this, [this](const MenuWindow& window) {
        const auto* entry = EntryOf(window);
        if (entry && entry->goToDefaultOnMenuClose) FadeTo(colorsDefault, false);
    });
}

const DimHelperClass* VintraDimmer::EntryOf(const MenuWindow& window) const {
    // With duplicate names the first entry wins. A window that is not listed gives null and leaves
    // the colour as it is.
    const auto entry = std::ranges::find(menus, window.Name(), &DimHelperClass::menuName);
    return entry == menus.end() ? nullptr : &*entry;
}

REGISTER(DimHelperClass) { FIELDS(menuName, dimColor, goToDefaultOnMenuClose); }
REGISTER(VintraDimmer, MeshFader) { FIELDS(defaultColor, menus); }

}  // namespace game
