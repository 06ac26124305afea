/*
 * Draws scenes into an offscreen surface and checks them by the pixels of one row. The fixture
 * sets up the screen and a camera, each test spawns objects from JSON, and MiddleRow turns the
 * captured picture into letters that a regular expression describes.
 */
#include "platform/desktop/headless_context.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/sprites/sprite_font.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

/// A black screen of 200 by 200 on which a GUI pixel is a screen pixel.
class SpritePixelsTest : public EngineTest {
public:
    SpritePixelsTest() {
        Screen::Resize(200, 200);
        Graphics::Instance().Attach(Surface::Offscreen);
        // Half the height is 10 units, so 200 pixels show 20 units, 10 pixels to a unit.
        Spawn(R"({"position": [0, 0, -10], "components": {
            "Camera": {"orthographic": true, "orthographicSize": 10, "clearMode": "SolidColor"}}})");
    }
    ~SpritePixelsTest() override { Graphics::Instance().Detach(); }

    /// The middle row, a letter for each pixel: black, white, red, or ~ for any blend.
    std::string MiddleRow() {
        // The frames must run first, or the capture would lack what the test has just spawned.
        RunFrames();
        const std::shared_ptr<Texture> screen = Graphics::Instance().CaptureScreen();
        std::string row;
        for (int x = 0; x < screen->Width(); ++x) {
            const Color pixel = screen->Pixel(x, screen->Height() / 2);
            row += pixel == Color::Black() ? 'b' : pixel == Color::White() ? 'w' : pixel == Color::Red() ? 'r' : '~';
        }
        return row;
    }

    // As a member it exists before the constructor body attaches Graphics, and it outlives the
    // Detach in the destructor body.
    desktop::HeadlessContext context;
};

TEST_F(SpritePixelsTest, AMagnifiedLetterAndItsOutlineKeepSharpEdges) {
    Spawn(R"({"scale": [10, 10, 1], "components": {"SpriteFont": {
        "text": "I", "size": 40, "outline": true, "outlineWidth": 2, "outlineColor": "#ff0000"}}})");
    // An outline of 2 at scale 10 is about 20 red pixels on either side of the stem.
    EXPECT_THAT(MiddleRow(), testing::MatchesRegex("b+~{0,2}r{17,21}~{0,2}w{30,60}~{0,2}r{17,21}~{0,2}b+"));
}

TEST_F(SpritePixelsTest, TheSmallestZIsInFrontOfSpritesAndACanvasIsInFrontOfAll) {
    Spawn(R"({"position": [0, 0, -1], "components": {"Sprite": {"picture": "circle", "size": [100, 100]}}})");
    Spawn(R"({"components": {"SpriteBorder": {"picture": "panel", "size": [160, 80], "color": "#ff0000"}}})");
    Spawn(R"({"components": {"Canvas": {"referenceSize": [0, 0]}}, "children": [
        {"components": {"Element": {"size": [40, 40]}, "Image": {"color": "#000000", "fillAmount": 0.5}}}]})");
    // Red spans pixels 20 to 180, the circle 50 to 150. The half-filled image covers only 80 to
    // 100 of its 80 to 120.
    EXPECT_THAT(MiddleRow(),
                testing::MatchesRegex("b{19}[b~][r~]r{28}[r~][w~]w{29}b{20}w{49}[w~][r~]r{28}[r~][b~]b{19}"));
}

}  // namespace
}  // namespace platform
