/*
 * Shows a text in a bubble that is sized to it, and runs the slide and idle animations around it.
 * Showing and both ways of hiding stop the one timer, so the end of an earlier text cannot fall
 * into a later one.
 */
#include "game/session/messages/message_bubble.h"

#include "game/ui/animation/object_animation.h"
#include "platform/physics/collider.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"

namespace game {

void FitBubbleToText(SpriteBorder& border, const SpriteFont& text, Vector2 margin) {
    const Vector3 size = text.WorldBounds().Size();
    // The margin is added once to the whole size: 20 widens the bubble by 20, not by 20 on each
    // side.
    border.size = Vector2(size.x, size.y) * kPixelsPerUnit + margin;
}

void MessageBubble::DisplayMessage(std::string text, float duration) {
    font->text = std::move(text);
    FitBubbleToText(*border, *font, margin);
    // Back from pixels to world units, margin included.
    offscreenAnimation->Owner().Get<BoxCollider>()->SetSize(Vector3(border->size / kPixelsPerUnit, 0));

    offscreenAnimation->Play();
    idleAnimation->Play();
    timer_.Stop();
    // With a slide of 0.5 and a duration of 2, this runs 2.5 after the call.
    timer_ = CallAfter(duration + offscreenAnimation->animationTime, [this] {
        offscreenAnimation->Play();
        idleAnimation->Stop();
    });
}

void MessageBubble::HideMessage() {
    timer_.Stop();
    idleAnimation->Stop();
    offscreenAnimation->PlayReverse();
}

void MessageBubble::HideMessageImmediate() {
    timer_.Stop();
    offscreenAnimation->Rewind();
    idleAnimation->Rewind();
}

REGISTER(MessageBubble, Component) { FIELDS(font, border, offscreenAnimation, idleAnimation, margin); }

}  // namespace game
