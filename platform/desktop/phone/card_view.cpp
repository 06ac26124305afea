// Shows the phone's cards to the player, and lets mouse, keyboard and pad answer them.

#include <set>

#include "platform/debug_gui/debug_gui.h"
#include "platform/desktop/phone/phone.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"

namespace platform::desktop {
namespace {

constexpr Vector2 kBannerSize(520, 56);  ///< Pixels on a screen of the designed height.
constexpr float kBannerMargin = 8;
constexpr float kDesignedHeight = 720;

std::string BadgeOf(const Card& card) { return card.source.empty() ? "simulated" : card.source + " \u00B7 simulated"; }

/// `row` counts the banners that are already at the same edge.
Rect BannerRect(bool atBottom, int row) {
    const float scale = Screen::Size().y / kDesignedHeight;
    const Vector2 size(Min(kBannerSize.x * scale, Screen::Size().x), kBannerSize.y * scale);
    const float inset = kBannerMargin * scale + static_cast<float>(row) * (size.y + kBannerMargin * scale);
    return {{(Screen::Size().x - size.x) / 2, atBottom ? Screen::Size().y - size.y - inset : inset}, size};
}

class CardPainter : public Component {
private:
    void OnDebugGui() override {
        PaintBanners();
        if (Card* front = Phone::Instance().Front()) PaintDialog(*front);
    }

    static void PaintBanners() {
        int topRows = 0, bottomRows = 0;
        const Card* clicked = nullptr;
        for (const Card& card : Phone::Instance().Cards()) {
            if (card.IsModal()) continue;
            const bool atBottom = card.style == CardStyle::BottomBanner;
            const Rect rect = BannerRect(atBottom, atBottom ? bottomRows++ : topRows++);
            if (DebugGui::Banner({.badge = BadgeOf(card), .title = card.title}, rect)) clicked = &card;
        }
        if (clicked && !clicked->buttons.empty()) Phone::Instance().Answer(clicked->id, 0);
    }

    void PaintDialog(Card& card) {
        if (std::exchange(paintedId_, card.id) != card.id) scroll_ = {};
        DialogCard dialog{.badge = BadgeOf(card),
                          .title = card.title,
                          .message = card.text,
                          .buttons = {card.buttons.rbegin(), card.buttons.rend()},  // The main one goes on the right.
                          .opaque = card.style == CardStyle::FullScreen,
                          .scroll = scroll_};
        if (card.field) dialog.fields.push_back({card.field->placeholder, card.field->text});

        const std::optional<int> clicked = DebugGui::Dialog(dialog);
        scroll_ = dialog.scroll;
        if (card.field) card.field->text = dialog.fields[0].text;
        if (clicked) Phone::Instance().Answer(card.id, Count(card.buttons) - 1 - *clicked);
    }

    int paintedId_ = 0;
    Vector2 scroll_;
};

/// Keeps a painter in the world while there are cards, and the keys from the game while one of them is modal.
class CardView : public Referable {
public:
    void Start() {
        Engine::On(Phase::Deliver).Subscribe(this, &CardView::ReadKeys);
        Engine::On(Phase::Animate).Subscribe(this, &CardView::KeepPainter);
        Engine::On(Phase::FrameEnd).Subscribe(this, &CardView::ClaimKeys);
    }

private:
    void ReadKeys() {
        for (const KeyChange& change : Input::KeyChanges()) {
            if (!change.down) held_.erase(change.key);
            // The repeats of a key that opened the card must not answer it.
            if (change.down && held_.insert(change.key).second && hasKeys_) HandlePress(change.key);
        }
    }

    static void HandlePress(Key key) {
        Phone& phone = Phone::Instance();
        const Card* front = phone.Front();
        if (key == Key::Escape || key == Key::PadButton1) {
            phone.Dismiss();
        } else if ((key == Key::Return || key == Key::PadButton0) && front && !front->buttons.empty()) {
            phone.Answer(front->id, 0);
        }
    }

    void KeepPainter() {
        const bool needed = !Phone::Instance().Cards().empty();
        if (needed && !painter_) {
            painter_ = Object::Create("SimulatedPhone");
            painter_->KeepAcrossScenes();
            painter_->Add<CardPainter>();
        } else if (!needed && painter_) {
            painter_->DestroyNow();
        }
    }

    void ClaimKeys() {
        const bool modal = Phone::Instance().Front() != nullptr;
        if (std::exchange(hasKeys_, modal) || modal) Input::SetKeysTaken(modal);
    }

    Ref<Object> painter_;
    std::set<Key> held_;
    bool hasKeys_ = false;
};

RunLocal<CardView> view;

const StandIn kCardView("card view", [](Phone&) { view->Start(); });

REGISTER(CardPainter, Component) {}

}  // namespace
}  // namespace platform::desktop
