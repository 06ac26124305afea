#pragma once

#include "game/session/messages/message_label.h"
#include "game/ui/widgets/text_utils.h"

namespace game {

/// Pops up short texts in the middle of the screen, on a fixed pool of labels that are used in turn.
class MessageDisplayManager : public Component {
public:
    static constexpr float displayMessageDurationDefault = 0.5f;
    static constexpr float messageTextAnimationTimeDefault = 0.25f;
    /// The id of a message that was not shown.
    static constexpr int kRefused = -1;

    TextDisplayMode textDisplayMode = TextDisplayMode::Default;
    Ref<MessageLabel> label;  ///< What the pool is copied from.
    int messageElementPool = 10;

    /// Absent outside the game scene.
    static Ref<MessageDisplayManager> Instance();

    /// Shows a text for `duration` real seconds between two animations, and answers its id. It is refused while another
    /// stands at that position.
    int DisplayMessage(std::string_view text, const MessageStyle& style, Vector3 position,
                       float textAnimationTime = messageTextAnimationTimeDefault,
                       float duration = displayMessageDurationDefault);
    int DisplayMessage(std::string_view text, const MessageStyle& style = MessageStyle::Default(),
                       float textAnimationTime = messageTextAnimationTimeDefault,
                       float duration = displayMessageDurationDefault) {
        return DisplayMessage(text, style, defaultPosition_, textAnimationTime, duration);
    }
    int DisplayMessage(std::string_view text, Vector3 position) {
        return DisplayMessage(text, MessageStyle::Default(), position);
    }
    int DisplayMessage(std::string_view text, float textAnimationTime, float duration) {
        return DisplayMessage(text, MessageStyle::Default(), textAnimationTime, duration);
    }

    /// Ends whatever that slot shows by now. Does nothing for `kRefused`.
    void StopMessageDisplay(int messageId);
    /// Whether the slot `messageId` still shows `text` (before the case change of the display mode).
    bool Shows(int messageId, std::string_view text) const;

    /// The middle of the screen.
    Vector3 DefaultPosition() const { return defaultPosition_; }
    /// The texts on the screen, oldest first, one to a line.
    std::string ShownText() const;

private:
    void OnFirstFrame() override;
    void Initialize();
    void StopAllMessages();
    void HandleMessageEnded(const Message& message);

    std::vector<Ref<MessageLabel>> labels_;
    int labelIndex_ = 0;  ///< The next slot to use.
    Vector3 defaultPosition_;
    std::vector<Message> messages_;
};

}  // namespace game
