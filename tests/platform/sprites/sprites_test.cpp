/*
 * Checks sprites, bordered pictures, text, clipping and distance fields by the numbers they yield,
 * without drawing anything. Most tests change fields of a component and then read its bounds or
 * the Drawable that Prepare returns, which must reflect the change at once. The expected values
 * rest on 10 pixels to a unit.
 */
#include "platform/render/camera.h"
#include "platform/sprites/distance_field.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

class SpritesTest : public EngineTest {
public:
    SpriteFont& AddText(std::string text) {
        return Object::Create("Text").Add<SpriteFont>([&](SpriteFont& font) { font.text = text; });
    }
    // Each call makes a new camera, so a plane can be prepared repeatedly within a test without
    // sharing one.
    Drawable Prepare(SpritePlane& plane) { return plane.Prepare(Object::Create("Camera").Add<Camera>()); }
};

TEST_F(SpritesTest, BoundsFollowSizeAnchorAndBothScalesAtOnce) {
    Sprite& sprite = *Spawn(R"({"position": [5, 0, 2], "scale": [2, 2, 1],
                                "components": {"Sprite": {"picture": "circle"}}})")
                          .Get<Sprite>();
    EXPECT_EQ(sprite.WorldBounds().Size(), Vector3(25.6f, 25.6f, 0));

    sprite.size = {40, 20};
    sprite.anchor = Anchor::TopLeft;
    sprite.scale = {-1, 3};
    // The width is 40 / 10 * 2 * -1 = -8 and the height 20 / 10 * 2 * 3 = 12. From the top left
    // anchor at (5, 0) the negative scale mirrors the sprite to the left, to x = -3, and it hangs
    // down to y = -12.
    EXPECT_EQ(sprite.WorldBounds().Min(), Vector3(-3, -12, 2));
    EXPECT_EQ(sprite.WorldBounds().Max(), Vector3(5, 0, 2));
}

TEST_F(SpritesTest, ABorderKeepsItsCornersAndShrinksThemWhenTooSmall) {
    auto& border =
        *Spawn(R"({"components": {"SpriteBorder": {"picture": "panel", "corner": 20, "anchor": "BottomLeft"}}})")
             .Get<SpriteBorder>();
    // Two corners of 20 need 40 pixels. A height of 50 has room for them, so they stay 2 units; a
    // height of 10 leaves 5 pixels each, 0.5 units, and the corner shrinks in both directions
    // though the width has room.
    for (const auto& [size, corner] : {std::pair(Vector2(300, 100), 2.0f), {{900, 50}, 2.0f}, {{300, 10}, 0.5f}}) {
        border.size = size;
        const Vector3 innerCorner = Prepare(border).mesh->Positions()[2];
        EXPECT_EQ(innerCorner, Vector3(corner, corner, 0));
        EXPECT_EQ(border.WorldBounds().Size().XY(), size / kPixelsPerUnit);
    }
}

TEST_F(SpritesTest, PicturesAreFoundByNameAndAWrongNameIsAFault) {
    EXPECT_EQ(Picture::Named("icon:pause")->size, Vector2(48, 48));
    EXPECT_NE(Picture::Named("icon:pause")->uv, Picture::Named("icon:pause_circle")->uv);
    // A name may carry its atlas in front; both forms lead to the same picture.
    EXPECT_EQ(Picture::Named("Common/panel")->uv, Picture::Named("panel")->uv);
    for (const char* name : {"no_such_picture", "icon:paus", "NoAtlas/panel"})
        EXPECT_THROW(Picture::Named(name), Fault);
}

TEST_F(SpritesTest, CharacterBoxesAddUpToTheBoundsAndCountCodePoints) {
    SpriteFont& font = AddText("Zażółć 5 €");
    float width = 0;
    for (const Rect& box : font.CharacterBoxes()) width += box.width;
    // Ten code points, although the text takes 16 bytes in UTF-8.
    EXPECT_EQ(font.CharacterBoxes().size(), 10u);
    EXPECT_NEAR(font.WorldBounds().Size().x * kPixelsPerUnit, width, 1e-3f);
    // Kerning draws A and V together, so the pair is narrower than the two letters measured apart.
    EXPECT_LT(AddText("AV").PixelBox().width, AddText("A").PixelBox().width + AddText("V").PixelBox().width);

    font.text.clear();
    EXPECT_EQ(font.WorldBounds().Size(), Vector3::Zero());
    // Text without letters has no mesh at all, so whoever draws a Drawable has to expect null.
    EXPECT_EQ(Prepare(font).mesh, nullptr);
}

TEST_F(SpritesTest, LinesBreakWrapAndAlign) {
    SpriteFont& font = AddText("a long line\nend");
    font.anchor = Anchor::TopRight;
    EXPECT_EQ(font.LineCount(), 2);
    // Box 10 is the last letter of the first line, "a long line". With a right anchor each line
    // ends at x = 0, not just the longest.
    EXPECT_NEAR(font.CharacterBoxes()[10].XMax(), 0, 1e-3f);
    EXPECT_NEAR(font.CharacterBoxes().back().XMax(), 0, 1e-3f);
    EXPECT_NEAR(font.CharacterBoxes().back().y, font.PixelBox().y, 1e-3f);

    // The first width just fits "a long", which gives "a long", "line" and "end". At width 1 no
    // two letters fit together, so each of the 12 letters gets a line and the spaces get none.
    for (const auto& [wrapWidth, lines] : {std::pair(AddText("a long").PixelBox().width + 1, 3), {1.0f, 12}}) {
        font.wrapWidth = wrapWidth;
        EXPECT_EQ(font.LineCount(), lines);
    }
    // With multiLine off, neither the line break nor the narrow wrapWidth still set counts.
    font.multiLine = false;
    EXPECT_EQ(font.LineCount(), 1);
}

TEST_F(SpritesTest, EvenDigitsKeepANumberStill) {
    SpriteFont& font = AddText("1:11");
    font.evenDigits = true;
    const Rect before = font.PixelBox();
    font.text = "4:07";
    // Without even digits the narrow 1s would make the first text smaller, and a running clock
    // would jitter.
    EXPECT_EQ(font.PixelBox(), before);
}

TEST_F(SpritesTest, TheMeshFollowsTextGradientAndOutlineAlsoAfterTheBoundsWereRead) {
    SpriteFont& font = AddText("H");
    Prepare(font);
    font.text = "H H";
    // Reading the bounds between the change and Prepare must not make the old mesh pass for
    // current. The new one has 4 corners for each H and none for the space.
    font.WorldBounds();
    EXPECT_EQ(Prepare(font).mesh->VertexCount(), 8);

    font.topColor = Color::Red();
    font.bottomColor = Color::Blue();
    font.outline = true;
    const std::vector<Color32>& colors = Prepare(font).mesh->Data().colors;
    // The outline doubles the 8 corners. Its own come first, in black, and the letters' follow
    // from index 8, where the first corner is a bottom one and the second a top one.
    ASSERT_EQ(colors.size(), 16u);
    EXPECT_EQ(colors[7], Color32(0, 0, 0));
    EXPECT_EQ(colors[8], Color32(0, 0, 255));
    EXPECT_EQ(colors[9], Color32(255, 0, 0));
}

TEST_F(SpritesTest, AFullSheetIsLeftToTheTextsThatUseIt) {
    SpriteFont& early = AddText("early");
    const Texture* first = Prepare(early).texture;
    // A copy is needed, since the sheet itself may be painted on further below.
    const std::vector<Color32> pixels(first->Pixels().begin(), first->Pixels().end());
    std::u32string many;
    for (char32_t c = 0x100; c < 0x300; ++c) many += c;

    EXPECT_NE(Font::Default()->Paint(many).get(), first);
    EXPECT_EQ(Prepare(early).texture, first);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Pixels that were empty may have been filled by the new letters; only what was painted
        // before has to stay.
        if (pixels[i].a != 0) {
            ASSERT_EQ(first->Pixels()[i], pixels[i]);
        }
    }
}

TEST_F(SpritesTest, AClippingRectangleFollowsItsObjectAndDropsWhatIsOutside) {
    Object& list = Spawn(R"({"position": [100, 0, 0],
        "components": {"ClippingRectangle": {"offset": [-10, 5], "width": 8, "height": 4, "clipsChildren": true}},
        "children": [{"position": [10, 5, 0], "components": {"Sprite": {}}}]})");
    Sprite& sprite = *list.GetInChildren<Sprite>();
    list.Translate({1, 0, 0});
    // The list now stands at x = 101. The offset's x counts to the left, so -10 puts the middle at
    // 111 and the left edge at 111 - 4 = 107; the lower edge is 5 - 2 = 3.
    EXPECT_EQ(Prepare(sprite).clip, Rect(107, 3, 8, 4));
    sprite.Owner().Translate({20, 0, 0});
    // At x = 131 the sprite lies beyond the rectangle's right edge of 115.
    EXPECT_EQ(Prepare(sprite).mesh, nullptr);
}

TEST(DistanceField, CrossesTheMiddleAtTheEdgeWithSubPixelAccuracy) {
    GreyImage coverage{20, 1, std::vector<uint8_t>(20)};
    std::fill_n(coverage.pixels.begin(), 10, 255);
    coverage.pixels[10] = 128;
    // Half coverage puts the edge in the middle of pixel 10. With a reach of 4 pixels the field
    // changes by about 32 a pixel: 2 pixels inside gives 191, 2 outside 64, and beyond 4 it stays
    // at 255 or 0.
    const GreyImage field = MakeDistanceField(coverage, 1, 4);
    EXPECT_EQ(field.pixels[0], 255);
    EXPECT_NEAR(field.pixels[8], 191, 2);
    EXPECT_NEAR(field.pixels[10], 128, 1);
    EXPECT_NEAR(field.pixels[12], 64, 2);
    EXPECT_EQ(field.pixels[19], 0);
}

}  // namespace
}  // namespace platform
