/*
 * Plays one message on a label: its height springs open, holds and closes again, with an optional
 * icon beside the text. ApplyStyle has to run before StartAnimation, which uses the scale and icon
 * it chose. Running out and being stopped both end in Hide, which reports the message.
 */
#include "game/session/messages/message_label.h"

#include "game/foundation/utils/util.h"
#include "game/ui/widgets/label.h"
#include "platform/sprites/sprite_font.h"

namespace game {

SpriteFont& MessageLabel::GetFont() const { return Owner().Get<Label>()->GetSpriteFont(); }

void MessageLabel::ApplyStyle(const MessageStyle& style) {
    GetFont().outline = style.outline;
    GetFont().SetColor(style.color);
    scale_ = style.scale;

    const int index = static_cast<int>(style.icon);
    // None is -1 and gives no icon, as does an index past the list: Star is 2 and needs three
    // entries.
    activeIcon_ = index >= 0 && index < Count(icons) ? icons[index] : nullptr;
    canSetIconPlacement_ = activeIcon_ && style.icon != MessageIcon::Default;
    if (activeIcon_) activeIcon_->SetActive(true);
}

void MessageLabel::StartAnimation(float duration, float animationTime, Message message) {
    message_ = std::move(message);
    GetFont().SetEnabled(true);
    Owner().SetPosition(message_->position);
    Owner().Get<Label>()->SetText(message_->text);
    // Measured at the label's own size: the icon is a child, and is scaled with it. The text moves aside by half the
    // icon, so that the two together stand in the middle of the place.
    Owner().SetLocalScale({1, 1, 1});
    // The half width was measured at scale 1: 20 at a scale of 1.5 moves the text by 30.
    if (canSetIconPlacement_) Owner().SetPosition(message_->position + Vector3(PlaceIconBeforeText() * scale_, 0, 0));
    StartRoutine(Display(animationTime, duration));
}

float MessageLabel::PlaceIconBeforeText() {
    const float half = Util::CalculateObjectBounds(*activeIcon_).extents.x;
    Vector3 position = activeIcon_->LocalPosition();
    // For a centred text with a half width of 50 and an icon of 20, the icon goes to -70. The pair
    // then spans -90 to 50, and a shift of 20 centres it.
    position.x = -(GetFont().WorldBounds().extents.x + half);
    activeIcon_->SetLocalPosition(position);
    return half;
}

void MessageLabel::StopAnimation() {
    StopAllRoutines();
    Hide();
}

void MessageLabel::HideAllIcons() {
    for (const Ref<Object>& icon : icons) {
        if (icon) icon->SetActive(false);
    }
}

void MessageLabel::Hide() {
    GetFont().SetEnabled(false);
    HideAllIcons();
    // The message is taken out before the event is raised, so it is reported once, and a second
    // Hide raises nothing.
    if (const std::optional<Message> ended = std::exchange(message_, {})) AnimationFinished.Raise(*ended);
}

Routine MessageLabel::Display(float animationTime, float duration) {
    // With 0.25 for each animation and a duration of 0.5, the message is up for about one second.
    co_await ScaleHeight(0, 1, animationTime, Ease::EaseOutElastic);
    co_await Util::WaitForSecondsRealTime(duration);
    co_await ScaleHeight(1, 0, animationTime, Ease::EaseInElastic);
    Hide();
}

Routine MessageLabel::ScaleHeight(float from, float to, float seconds, Ease ease) {
    const double start = Time::RealNowExact();
    for (float passed = 0; passed < seconds; passed = static_cast<float>(Time::RealNowExact() - start)) {
        Owner().SetLocalScale({scale_, scale_ * Equations::ChangeFloat(passed, from, to - from, seconds, ease), 1});
        co_await NextFrame();
    }
    // The last frame seldom falls on the exact end, so the final height is set here; with zero
    // seconds this is the only step.
    Owner().SetLocalScale({scale_, scale_ * to, 1});
}

REGISTER(MessageLabel, Component) { FIELDS(icons); }

}  // namespace game
