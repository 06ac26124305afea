/*
 * Paints small JSON descriptions and checks the alpha of single pixels, or that a bad description
 * throws ContentError. A painting with a spread above 0 stores distances to the edge in its alpha;
 * one with spread 0 stores plain coverage.
 */
#include <gmock/gmock.h>

#include "tools/bake/gui/painter.h"

namespace tools {
namespace {

Painting PaintText(std::string_view json) { return Paint(Recipe::Parse("Test.pictures.json", json)); }

/// The alpha at a GUI pixel, counted from the top left of the nominal box.
int AlphaAt(const Painting& painting, int x, int y) {
    // The margin is in texels, so it is added after scaling by the density. Negative coordinates
    // reach into it.
    const glm::ivec2 texel = glm::ivec2(x, y) * painting.density + painting.margin;
    return painting.pixels.at(texel.y * painting.extent.x + texel.x).a;
}

TEST(Pictures, AnOpaqueShapeBecomesADistanceFieldAndAShadowReachesBeyondItsBox) {
    const Painting ring = PaintText(R"({"size": [64, 64], "shape": "ellipse", "stroke": 10})");
    EXPECT_GT(ring.spread, 0);
    EXPECT_EQ(AlphaAt(ring, 32, 32), 0);
    // The ring's outer edge runs between these two pixels, so their alphas lie evenly about 127.5,
    // half of 255.
    EXPECT_NEAR(AlphaAt(ring, -1, 32), 120, 4);
    EXPECT_NEAR(AlphaAt(ring, 0, 32), 135, 4);

    const Painting shadow = PaintText(R"({"size": [64, 64], "blur": 10})");
    EXPECT_EQ(shadow.spread, 0);
    EXPECT_EQ(AlphaAt(shadow, 32, 32), 255);
    EXPECT_GT(AlphaAt(shadow, -4, 32), 10);
    // The blur of 10 has faded out 11 pixels from the box.
    EXPECT_EQ(AlphaAt(shadow, -11, 32), 0);
}

TEST(Pictures, BadDescriptionsAreRefused) {
    for (const char* json : {R"({"size": [0, 8]})", R"({"size": [8, 8], "colour": "#ffffff"})",
                             R"({"size": [8, 8], "color": "red"})", R"({"size": [8, 8], "path": "M 1"})",
                             R"({"size": [8, 8], "stroke": 9})", R"({"size": [8, 8], "gradient": ["#ffffff"]})"}) {
        EXPECT_THROW(PaintText(json), ContentError) << json;
    }
}

}  // namespace
}  // namespace tools
