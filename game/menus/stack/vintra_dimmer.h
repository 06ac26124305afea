#pragma once

#include "game/ui/widgets/dimmer.h"

namespace game {

class MenuWindow;

/// The colour that goes with one window.
struct DimHelperClass {
    std::string menuName;
    Color dimColor;
    bool goToDefaultOnMenuClose = false;
    std::vector<Color> DimColors;  ///< `dimColor` for each of the quad's four vertices, from the dimmer's creation on.
};

/// A coloured quad behind the windows, which fades to the colour of each listed window as that opens.
class VintraDimmer : public MeshFader {
public:
    Color defaultColor;
    std::vector<DimHelperClass> menus;
    std::vector<Color> colorsDefault;  ///< `defaultColor` for each of the four vertices, from creation on.

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    const DimHelperClass* EntryOf(const MenuWindow& window) const;
};

}  // namespace game
