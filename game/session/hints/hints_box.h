#pragma once

#include "game/session/hints/hints_data_manager.h"
#include "game/ui/widgets/text_utils.h"

namespace platform {
class SpriteBorder;
class SpriteFont;
}  // namespace platform

namespace game {

class Button;
class MenuWindow;

/// The speech bubble that shows a tip whenever the loading screen opens.
class HintsBox : public Component {
public:
    TextDisplayMode displayMode = TextDisplayMode::Default;
    Ref<SpriteBorder> border;
    Ref<SpriteFont> hintFont;
    Vector2 bubblePaddingSize{300, 150};  ///< GUI pixels.
    Ref<Button> nextHintButton;           ///< Shows another tip; may be left out.

    void ChangeHintToRandom();
    /// Fits the bubble to the text.
    void UpdateVisuals();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleMenuOpened(MenuWindow& window);
    void HandleNextHint(Button&) { ChangeHintToRandom(); }
    void Show(const Hint& hint);

    std::optional<HintsDataManager> hintDataManager_;
    int loadingScreenCounter_ = 0;
};

}  // namespace game
