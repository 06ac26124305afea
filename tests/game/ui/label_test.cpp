/*
 * Pins down how times, ordinals and names are written out, and how a label and a wrapping layout
 * turn a given text into the shown one. The label tests spawn objects from JSON, set a text and
 * read the result back.
 */
#include "game/ui/widgets/label.h"

#include "platform/sprites/sprite_font.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

TEST(TextUtilsTest, WritesTimesOrdinalsAndNames) {
    // Hundredths are cut off, not rounded, so 59.999 stays below a minute. Hours are dropped:
    // 3725.5 seconds are 62 minutes and 5.5 seconds, shown as 2:05.50.
    for (const auto& [seconds, text] :
         {std::pair(0.0f, "0:00.00"), {59.999f, "0:59.99"}, {65.43f, "1:05.43"}, {3725.5f, "2:05.50"}}) {
        EXPECT_EQ(TextUtils::TimeFormater(seconds), text);
    }
    // The value is rounded first, with 2.5 going down to 2. 11 and 113 take TH in spite of their
    // last digit, 1021 takes ST.
    for (const auto& [value, text] : {std::pair(1.0f, "1ST"),
                                      {2.5f, "2ND"},
                                      {2.6f, "3RD"},
                                      {11.0f, "11TH"},
                                      {113.0f, "113TH"},
                                      {24.0f, "24TH"},
                                      {1021.0f, "1,021ST"}}) {
        EXPECT_EQ(TextUtils::IntOrdinalFormatter(value), text);
    }
    EXPECT_EQ(TextUtils::SplitAtUpper("SandboxMode2", ' '), "Sandbox Mode2");
}

using LabelTest = EngineTest;

TEST_F(LabelTest, FormatsNumbersAndLetsOtherTextsThrough) {
    using enum Label::TextFormat;
    Label& label =
        *Spawn(R"({"components": {"SpriteFont": {}, "Label": {"textDisplayMode": "Uppercase"}}})").Get<Label>();
    // The whole text must parse, so 12x is not cut to 12. What does not parse still gets the
    // display mode.
    for (const auto& [format, given, shown] : {std::tuple(Float, "2.5", "2.50"),
                                               {Float, "abc", "ABC"},
                                               {Int, "007", "7"},
                                               {Int, "12x", "12X"},
                                               {Time, "125", "2:05.00"},
                                               {IntCommaSeparated, "1234567", "1,234,567"}}) {
        label.textFormat = format;
        label.SetText(given);
        EXPECT_EQ(label.Text(), shown);
    }
}

TEST_F(LabelTest, ShrinksToItsBoxAndGrowsBackNoFurtherThanItBegan) {
    Label& label = *Spawn(R"({"components": {"SpriteFont": {}, "Label": {"scaleToArea": true}}})").Get<Label>();
    label.SetText("A caption that is far too long");
    EXPECT_NEAR(label.spriteFont->WorldBounds().Size().x, 20, 0.01);
    // An empty text has no width to derive a scale from, yet must restore it too.
    for (const char* fits : {"OK", ""}) {
        label.SetText(fits);
        EXPECT_EQ(label.spriteFont->scale, Vector2::One());
    }
}

TEST_F(LabelTest, ATextShrunkWhileTheLabelWasInactiveStillGrowsBackToTheScaleItBeganAt) {
    Object& object = Spawn(R"({"active": false, "components": {"SpriteFont": {}, "Label": {"scaleToArea": true}}})");
    Label& label = *object.Get<Label>();
    // Shrinks the font before the label is first active. A starting scale read at activation would
    // be the shrunk one, and OK would stay small.
    label.SetText("A caption that is far too long");
    object.SetActive(true);
    label.SetText("OK");
    EXPECT_EQ(label.spriteFont->scale, Vector2::One());
}

TEST_F(LabelTest, LayoutBreaksBetweenWordsAndLeavesNoBlankLine) {
    auto& layout =
        *Spawn(R"({"components": {"SpriteFont": {}, "SpriteFontLayout": {"MaxWidth": 150}}})").Get<SpriteFontLayout>();
    // The break goes after the space, which stays in the text, and a word wider than a row is kept
    // whole. Rows is one more than the number of breaks, so an empty text has one.
    for (const auto& [given, shown, rows] : {std::tuple("één two three", "één two \nthree", 2),
                                             {"Incomprehensibilities ok", "\nIncomprehensibilities \nok", 3},
                                             {"", "", 1}}) {
        layout.SetText(given);
        EXPECT_EQ(layout.Text(), shown);
        EXPECT_EQ(layout.Rows(), rows);
    }
}

}  // namespace
}  // namespace game
