#pragma once

#include "game/foundation/settings/settings_asset.h"

namespace game {

class Button;
class ButtonHighlightController;
class MenuWindow;

/// How a pad finds its way round one window. A window without a row starts at its first button in reading order and
/// skips none.
struct MenuConfiguration {
    std::string menuName;
    std::string defaultButtonName;
    std::vector<std::string> ignoredButtons;
};

struct ControllerMenuSupportSettings : SettingsAsset {
    std::vector<MenuConfiguration> menuConfigurations;

    static std::shared_ptr<ControllerMenuSupportSettings> LoadSettings();
};

/// Works the menus from the active pad: a direction selects the nearest button that way, and action 1 presses it. A
/// window starts at its row's button, or else at the first button in reading order.
/// Nothing is selected, and no frame shows, until a direction is pushed in a window; action 1 before that presses the
/// window's main button. Only a direction pushed from rest counts, so keys held for driving walk no focus.
class ControllerMenuSupportAgent {
public:
    /// The selected button is being pressed.
    static inline StaticEvent<> ButtonActivate;
    /// The selection has been dropped.
    static inline StaticEvent<> AllButtonsDeactivate;

    static void Init();
    static void OnButtonActivate() { ButtonActivate->Raise(); }
    static void OnAllButtonsDeactivate() { AllButtonsDeactivate->Raise(); }

private:
    Routine Run();
    void Navigate();
    /// A way that has just been pushed, or zero.
    Vector2 NewDirection();
    std::vector<Ref<Button>> ButtonsOf(const MenuWindow& window) const;
    MenuConfiguration ConfigurationOf(const MenuWindow& window) const;
    void SelectDefault(const MenuWindow& window);
    void SelectTowards(const MenuWindow& window, Vector2 direction);
    void Press();
    void Highlight();

    std::shared_ptr<ControllerMenuSupportSettings> settings_;
    Ref<ButtonHighlightController> highlight_;
    Ref<Button> selected_;
    std::optional<Bounds> highlighted_;
    Vector2 heldDirection_;  ///< The ways pushed now, one unit on each axis.
};

}  // namespace game
