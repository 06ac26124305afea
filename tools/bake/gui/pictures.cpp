// X.pictures.json: paints named pictures into the atlas X.png, and lists them in X_index.json.

#include "platform/render/texture.h"
#include "platform/sprites/shelf_packer.h"
#include "tools/bake/core/generator.h"
#include "tools/bake/gui/painter.h"

namespace tools {
namespace {

constexpr int kAtlasWidth = 1024;

struct Entry {
    std::string name;
    Painting painting;
    float border;
    ShelfPacker::Place place;  ///< From the bottom left.
};

Entry MakeEntry(const std::string& name, const Recipe& picture) {
    Entry entry{name, Paint(picture), picture["border"].Number(0)};
    const Vector2 size = picture["size"].Pair();
    // The extent counts margin and density: a layered picture without blur fits up to 508 wide, as
    // (508 + 4) * 2 = 1024.
    if (entry.painting.extent.x > kAtlasWidth) picture["size"].Refuse("too wide for an atlas");
    // The two borders together must be shorter than the shorter side: for 20 by 10 the border must
    // be below 5.
    if (2 * entry.border >= Min(size.x, size.y)) picture["border"].Refuse("must leave a middle to stretch");
    return entry;
}

// Gives the nominal box without its margin. A layered picture of 20 by 10 has extent 48 by 28 and
// margin 4, so `texels` is 40 by 20 and, at density 2, `size` is 20 by 10. `bleed` is turned into
// GUI pixels, while `spread` stays in texels.
Json Describe(const Entry& entry) {
    const Painting& painting = entry.painting;
    const glm::ivec2 texels = painting.extent - 2 * painting.margin;
    return Json::Object{{"corner", Json::Array{entry.place.x + painting.margin, entry.place.y + painting.margin}},
                        {"texels", Json::Array{texels.x, texels.y}},
                        {"size", Json::Array{texels.x / painting.density, texels.y / painting.density}},
                        {"border", entry.border},
                        {"bleed", painting.bleed / static_cast<float>(painting.density)},
                        {"spread", painting.spread}};
}

std::string EncodeAtlas(const std::vector<Entry>& entries, int height) {
    Texture atlas(kAtlasWidth, height, Color32(255, 255, 255, 0));
    for (const Entry& entry : entries) {
        const glm::ivec2 extent = entry.painting.extent;
        for (int i = 0; i < extent.x * extent.y; ++i) {
            // Paintings start with the top row but places count from the bottom, so row 0 goes to
            // the highest y of the place.
            atlas.SetPixel(entry.place.x + i % extent.x, entry.place.y + extent.y - 1 - i / extent.x,
                           entry.painting.pixels[i]);
        }
    }
    const std::vector<uint8_t> png = atlas.EncodePng();
    return {png.begin(), png.end()};
}

void BakePictures(Job& job) {
    std::vector<Entry> entries;
    for (const auto& [name, picture] : job.Root().Members()) entries.push_back(MakeEntry(name, picture));
    // Taller paintings go first, so that neighbours on a shelf have like heights. A stable sort
    // keeps the recipe's order among equals.
    std::ranges::stable_sort(entries, std::greater(), [](const Entry& entry) { return entry.painting.extent.y; });

    ShelfPacker packer(kAtlasWidth);
    Json index = Json::Object();
    for (Entry& entry : entries) {
        entry.place = packer.Add(entry.painting.extent.x, entry.painting.extent.y);
        index[entry.name] = Describe(entry);
    }
    // The height is known only after the last Add. A recipe without pictures still gets an atlas
    // one row high.
    job.Write(job.Name() + ".png", EncodeAtlas(entries, Max(packer.Height(), 1)));
    job.Write(job.Name() + "_index.json", index.Dump());
}

const Generator kPictures("pictures", &BakePictures);

}  // namespace
}  // namespace tools
