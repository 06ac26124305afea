#pragma once

#include "platform/engine.h"

namespace game {

class MenuWindow;
class ObjectAnimation;

/// Shows its object while one of the named windows is the current one, playing its animation forward to show and in
/// reverse to hide. A change of mind half way turns the animation round where it stands.
class ShowElementOnMenu : public Component {
public:
    std::vector<std::string> menuNames;    ///< Of the windows' objects, compared exactly.
    Ref<ObjectAnimation> objectAnimation;  ///< None: the one on this object, if any; else it just shows and hides.
    bool shown = false;                    ///< What the animation last did.
    bool ignorePopUpMenus = true;          ///< Pop-ups and independent windows leave it as it is.

private:
    void OnFirstFrame() override;
    void Evaluate(const Ref<MenuWindow>& window);
    void Apply(bool state);
    void HandleMenuOpen(MenuWindow& window);
    void HandleMenuClose(MenuWindow& window);
    bool IsListed(const Ref<MenuWindow>& window) const;
};

}  // namespace game
