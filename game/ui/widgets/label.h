#pragma once

#include "game/ui/widgets/text_utils.h"
#include "platform/engine.h"

namespace platform {
class SpriteFont;
}

namespace game {

/// What screens write their texts through: gives a text its case and number format, and can shrink it to fit a box.
class Label : public Component {
public:
    /// A text that does not read as a number passes through each of these unchanged.
    enum class TextFormat { Default, Time, Currency, Int, Float, IntCommaSeparated };

    Ref<SpriteFont> spriteFont;  ///< None: the one on this object.
    TextDisplayMode textDisplayMode = TextDisplayMode::Default;
    TextFormat textFormat = TextFormat::Default;
    bool scaleToArea = false;
    Vector2 limitBoxSize{20, 10};  ///< In units, for `scaleToArea`.

    SpriteFont& GetSpriteFont();
    /// The text as it is shown.
    const std::string& Text();
    virtual void SetText(std::string_view text);

protected:
    void OnCreate() override;

private:
    std::string Format(std::string text) const;
    void ShrinkToFit();

    Vector2 startScale_;
};

/// Breaks a sprite font's text into lines, between words.
class SpriteFontLayout : public Component {
public:
    Ref<SpriteFont> spriteFont;  ///< None: the one on this object.
    float MaxWidth = 400;        ///< In GUI pixels. A wider word stays whole, on a line of its own.

    const std::string& Text();
    void SetText(std::string_view text);
    /// How many lines the last text took.
    int Rows() const { return rows_; }

private:
    void OnFirstFrame() override;
    SpriteFont& GetSpriteFont();

    int rows_ = 0;
};

/// Base of components that comment on a value with a random text from the group that the value falls in.
class ConditionalText : public Component {
public:
    using TextGroup = std::vector<std::string>;

    virtual std::vector<TextGroup> Texts() const = 0;
    virtual std::string GetText(float value) const;
    /// An empty group is a fault.
    virtual std::string GetRandomText(const TextGroup& texts) const;
    /// The index of the group for a value.
    virtual int ConditionSelector(float input) const = 0;
};

}  // namespace game
