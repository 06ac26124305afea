/*
 * Hands short messages to a ring of labels and keeps a list of those on the screen. A message
 * enters the list when its label starts, and leaves it when the label reports its end, whether it
 * ran out or was stopped. The pool is built once the camera is loaded; until then requests are
 * refused.
 */
#include "game/session/messages/message_display_manager.h"

#include <algorithm>

#include "game/foundation/startup/component_singleton.h"
#include "game/session/game_manager.h"
#include "game/ui/layout/placement_manager.h"
#include "platform/core/text.h"
#include "platform/render/camera.h"

namespace game {

Ref<MessageDisplayManager> MessageDisplayManager::Instance() { return SceneSingleton<MessageDisplayManager>(); }

void MessageDisplayManager::OnFirstFrame() {
    PlacementManager::Instance().WhenCameraLoaded(this, [this] { Initialize(); });
}

void MessageDisplayManager::Initialize() {
    // The camera gives x and y; the depth stays that of this object.
    defaultPosition_ = PlacementManager::Instance().Cam()->Owner().Position();
    defaultPosition_.z = Owner().Position().z;

    for (int i = 0; i < messageElementPool; ++i) {
        const Ref<MessageLabel> copy = labels_.emplace_back(CloneWithObject(label, Owner()));
        copy->AnimationFinished.Subscribe(this, &MessageDisplayManager::HandleMessageEnded);
    }
    // Fresh copies have no message yet, so this just hides their text and icons.
    StopAllMessages();

    GameManager::WhenReady(this, [this](GameManager& session) {
        session.GameFinished.Subscribe(this, &MessageDisplayManager::StopAllMessages);
        session.LevelLoaded.Subscribe(this, &MessageDisplayManager::StopAllMessages);
    });
}

int MessageDisplayManager::DisplayMessage(std::string_view text, const MessageStyle& style, Vector3 position,
                                          float textAnimationTime, float duration) {
    const Message message{
        .position = position, .text = TextUtils::ApplyDisplayMode(text, textDisplayMode), .index = labelIndex_};
    const auto inTheWay = std::ranges::find(messages_, position, &Message::position);
    // Without labels the slot lookup and the modulo below would fail. Every message here has
    // priority 1, so one at exactly the same position refuses the next.
    if (labels_.empty() || (inTheWay != messages_.end() && inTheWay->priority >= message.priority)) return kRefused;

    MessageLabel& slot = *labels_[message.index];
    // Must come before the push: the label reports its old message as ended, and
    // HandleMessageEnded erases by slot, which would take the new entry too. It also hides the
    // icons, so the style has to follow.
    slot.StopAnimation();
    messages_.push_back(message);
    slot.ApplyStyle(style);
    slot.StartAnimation(duration, textAnimationTime, message);
    // With 10 labels, slot 9 is followed by 0, so an id comes round again after ten messages.
    labelIndex_ = (labelIndex_ + 1) % Count(labels_);
    return message.index;
}

void MessageDisplayManager::StopMessageDisplay(int messageId) {
    if (messageId >= 0 && messageId < Count(labels_)) labels_[messageId]->StopAnimation();
}

bool MessageDisplayManager::Shows(int messageId, std::string_view text) const {
    // The list holds texts after the case change, so the text asked for is changed likewise.
    const std::string shown = TextUtils::ApplyDisplayMode(text, textDisplayMode);
    return std::ranges::any_of(
        messages_, [&](const Message& message) { return message.index == messageId && message.text == shown; });
}

void MessageDisplayManager::StopAllMessages() {
    for (const Ref<MessageLabel>& each : labels_) each->StopAnimation();
}

void MessageDisplayManager::HandleMessageEnded(const Message& message) {
    // The slot is enough to find the entry, since a slot is emptied before it is filled again.
    std::erase_if(messages_, [&](const Message& shown) { return shown.index == message.index; });
}

std::string MessageDisplayManager::ShownText() const {
    std::vector<std::string> texts;
    for (const Message& message : messages_) texts.push_back(message.text);
    return Join(texts, "\n");
}

REGISTER(MessageDisplayManager, Component) {
    FIELDS(textDisplayMode, label, messageElementPool).Probe("ShownText", &MessageDisplayManager::ShownText);
}

}  // namespace game
