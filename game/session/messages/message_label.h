#pragma once

#include "common/easing.h"
#include "game/session/messages/message_style.h"

namespace platform {
class SpriteFont;
}

namespace game {

/// One text on the screen.
struct Message {
    Vector3 position;  ///< In the world of the GUI camera.
    int priority = 1;
    std::string text;
    int index = 0;  ///< The slot of the label that shows it.
};

/// One of the `MessageDisplayManager`'s labels: it springs open, holds and snaps shut, all in real time.
/// Its object carries a `Label` and that label's font.
class MessageLabel : public Component {
public:
    std::vector<Ref<Object>> icons;  ///< By `MessageIcon`; any may be left out.

    /// The message has ended, in whatever way.
    Event<const Message&> AnimationFinished;

    void ApplyStyle(const MessageStyle& style);
    void StartAnimation(float duration, float animationTime, Message message);
    void StopAnimation();
    void HideAllIcons();

private:
    SpriteFont& GetFont() const;
    /// Answers half the icon's width.
    float PlaceIconBeforeText();
    void Hide();
    Routine Display(float animationTime, float duration);
    Routine ScaleHeight(float from, float to, float seconds, Ease ease);

    std::optional<Message> message_;
    Ref<Object> activeIcon_;
    bool canSetIconPlacement_ = false;
    float scale_ = 1;
};

}  // namespace game
