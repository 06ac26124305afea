// X.texture.json: a repeating texture, and a material that shows it.

#include "platform/render/texture.h"

#include "platform/core/random.h"
#include "tools/bake/core/generator.h"
#include "tools/bake/gui/painter.h"
#include "tools/bake/mesh/model_file.h"

namespace tools {
namespace {

constexpr std::string_view kTextures = "Textures/";

/// The painting without its margin, and with the bottom row first.
Texture TextureOf(const Painting& painting) {
    Texture texture(painting.extent.x - 2 * painting.margin, painting.extent.y - 2 * painting.margin);
    for (int y = 0; y < texture.Height(); ++y) {
        // With an extent of 80 and a margin of 8, y = 0 reads row 71, the last one inside the
        // margin.
        const int row = painting.extent.y - 1 - painting.margin - y;
        for (int x = 0; x < texture.Width(); ++x) {
            texture.SetPixel(x, y, painting.pixels[row * painting.extent.x + painting.margin + x]);
        }
    }
    return texture;
}

/// Varies the brightness with noise of `cells` features across, which meets itself at the edges.
void AddGrain(Texture& texture, int cells, float strength, RandomStream& random) {
    // One random value for each corner of a grid. There is no extra row or column for the far
    // edges, because the lookups wrap round to the first.
    std::vector<float> lattice(cells * cells);
    for (float& value : lattice) value = random.Range(-strength, strength);
    const auto along = [&](float x, int row) {
        // The row wraps before it is scaled to an index. With 4 cells, row 4 reads row 0, and an x
        // of 3.5 blends columns 3 and 0, which is what makes the texture repeat without a seam.
        const float* values = &lattice[row % cells * cells];
        return SmoothStep(values[int(x)], values[(int(x) + 1) % cells], x - int(x));
    };
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            // Stays below `cells` on both axes, so the first lookup needs no wrapping. With 4
            // cells on 256 texels, texel 96 falls at 1.5, midway between two values.
            const Vector2 at = Vector2(x, y) * cells / texture.Size();
            const float grain = SmoothStep(along(at.x, int(at.y)), along(at.x, int(at.y) + 1), at.y - int(at.y));
            texture.SetPixel(x, y, Shaded(texture.Pixel(x, y), 1 + grain));
        }
    }
}

/// Textures/Scenery/Grass gives that picture, and Materials/Scenery/Grass.
void BakeTexture(Job& job) {
    const Recipe& root = job.Root();
    root.Allow({"picture", "grain", "material"});
    if (!job.Name().starts_with(kTextures)) Fail("a texture belongs in {}", kTextures);
    if (!root["picture"]["layers"]) root["picture"].Refuse("a texture is painted in \"layers\"");

    Texture texture = TextureOf(Paint(root["picture"]));
    // One stream serves all the grains, so each gets its own pattern, and reordering the list
    // changes the result.
    RandomStream random;
    for (const Recipe& grain : root["grain"].Items()) {
        const int cells = RoundToInt(grain.Pair().x);
        // The lattice needs at least one cell, since its lookups take remainders by this number.
        if (cells < 1 || cells > texture.Width()) grain.Refuse("expected from 1 cell to one for each texel");
        AddGrain(texture, cells, grain.Pair().y, random);
    }
    const std::vector<uint8_t> png = texture.EncodePng();
    job.Write(job.Name() + ".png", {png.begin(), png.end()});

    Json material = root["material"] ? root["material"].Value() : Json::Object{{"shader", "Lit"}};
    // Set last, so the material always shows this texture, even if the recipe names another.
    material["properties"]["_MainTex"] = job.Name();
    WriteJson(job, "Materials/" + job.Name().substr(kTextures.size()), material);
}

/// A painted picture as a plain PNG file, anywhere and with no material.
void BakeImage(Job& job) {
    // Here the root itself is the picture, whereas a texture keeps its own under "picture".
    if (!job.Root()["layers"]) job.Root().Refuse("an image is painted in \"layers\"");
    const std::vector<uint8_t> png = TextureOf(Paint(job.Root())).EncodePng();
    job.Write(job.Name() + ".png", {png.begin(), png.end()});
}

const Generator kTexture("texture", &BakeTexture);
const Generator kImage("image", &BakeImage);

}  // namespace
}  // namespace tools
