#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteBorder;
class SpriteFont;
}  // namespace platform

namespace game {

class ObjectAnimation;

/// Sizes a speech bubble to its text, with a margin in GUI pixels.
void FitBubbleToText(SpriteBorder& border, const SpriteFont& text, Vector2 margin);

/// A speech bubble that slides in with a text.
class MessageBubble : public Component {
public:
    Ref<SpriteFont> font;
    Ref<SpriteBorder> border;
    Ref<ObjectAnimation> offscreenAnimation;  ///< Its object has a box collider, which is sized with the bubble.
    Ref<ObjectAnimation> idleAnimation;
    Vector2 margin;

    /// `duration` is game time, and counts from the end of the slide.
    void DisplayMessage(std::string text, float duration);
    void HideMessage();
    void HideMessageImmediate();

private:
    RoutineHandle timer_;
};

}  // namespace game
