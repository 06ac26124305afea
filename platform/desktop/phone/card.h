#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::desktop {

/// The button that ends a visit to another app.
inline constexpr const char* kBackToGame = "Back to the game";

enum class CardStyle {
    Dialog,      ///< A box over the dimmed game.
    FullScreen,  ///< Another app or an ad: the game is paused until the card closes.
    TopBanner,   ///< A strip at the edge of the screen. It shows only its title; a click is its first button.
    BottomBanner,
    Toast,  ///< A notice like a top banner: give it `secondsLeft` and no button.
};

/// The one line of text that a card may ask for.
struct CardField {
    std::string placeholder;
    std::string text;
};

/// How a card was left.
struct CardAnswer {
    static constexpr int kDismissed = -1;

    int button = kDismissed;  ///< The index of the pressed button, unless it was the back key or the card timed out.
    std::string text;         ///< What the field held.
};

/// Whatever the simulated phone puts in front of the player, as plain data that tests can read and answer too.
struct Card {
    std::string source;  ///< Who shows it, such as "Browser" or "Store".
    CardStyle style = CardStyle::Dialog;
    std::string title;
    std::string text;
    std::vector<std::string> buttons;  ///< The first is the main one.
    std::optional<CardField> field;
    std::optional<float> secondsLeft;  ///< Real time until the card dismisses itself.
    /// Called through the answer queue once the card has closed, and after the resume of one that left the app.
    std::function<void(const CardAnswer&)> answered;
    int id = 0;  ///< Given by `Phone::Show`.

    /// Whether it keeps the player's input from the game.
    bool IsModal() const { return style == CardStyle::Dialog || style == CardStyle::FullScreen; }
};

}  // namespace platform::desktop
