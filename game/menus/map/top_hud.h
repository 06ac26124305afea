#pragma once

#include "game/ui/controls/button.h"

namespace game {

class MenuElement;
class SmoothCountDisplay;

/// The bar along the top of the vehicle screens: the coin balance, the way to the store and the way home.
class TopHUD : public Component {
public:
    Ref<SmoothCountDisplay> coinsDisplay;
    std::string storeWindow = "CurrencyStore";
    std::vector<Ref<MenuElement>> menuElements;  ///< Their tweens play each time the bar is switched on.
    Ref<Button> backToMainButton;                ///< Calls `BackToMain`.

    /// Out of the store, back to where it was opened from; from anywhere else, to the main menu.
    void BackToMain();
    void OnCurrencyChanged(int value);

private:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    Routine PlayMenuElements();
    void HandleBackToMain(Button&) { BackToMain(); }
};

}  // namespace game
