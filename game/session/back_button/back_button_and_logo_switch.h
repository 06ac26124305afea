#pragma once

#include "platform/engine.h"

namespace game {

class MenuWindow;
class ObjectAnimation;

/// Shows the logo on the main menu, and a back button in its place on the menus below.
class BackButtonAndLogoSwitch : public Component {
public:
    // Each shows its object when played forwards. Either may be left out.
    Ref<ObjectAnimation> logo;
    Ref<ObjectAnimation> backButton;

private:
    void OnFirstFrame() override;
    void HandleMenuOpen(MenuWindow& window);

    bool isBackButtonShown_ = false;
};

}  // namespace game
