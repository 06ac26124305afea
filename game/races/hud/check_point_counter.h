#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteFont;
}

namespace game {

/// The HUD's big count-down text, which checkpoints and races share. It hides whenever a level starts.
class CheckPointCounter : public Component {
public:
    Ref<SpriteFont> font;  ///< On a child, which is what is shown and hidden.

    /// Absent outside the game scene.
    static Ref<CheckPointCounter> Instance();

    bool GetFontActive() const;
    void SetFontActive(bool active);
    const std::string& GetText() const;
    void SetText(std::string_view text);
    void SetColors(Color top, Color bottom);
    void SetColor(Color color) { SetColors(color, color); }

    /// With a `time`, also shows the text and hides it after that many seconds, whatever it says by then.
    void SetMessage(Color top, Color bottom, std::string_view text, std::optional<float> time = {});
    void SetMessage(Color color, std::string_view text, std::optional<float> time = {}) {
        SetMessage(color, color, text, time);
    }
    void Restart() { SetFontActive(false); }

private:
    void OnFirstFrame() override;
};

}  // namespace game
