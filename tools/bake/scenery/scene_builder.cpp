#include "tools/bake/scenery/scene_builder.h"

#include "tools/bake/mesh/model_file.h"

namespace tools {
namespace {

constexpr float kBlockSize = 56;
/// How far from the camera the details of a block are drawn, in metres from the middle of the block.
constexpr float kDetailDistance = 90;
/// Beyond this a block is drawn without the pictures on its faces, in one draw or two.
constexpr float kFarDistance = 110;

struct Layer {
    std::string name;
    bool castShadows = true;
    /// Blocks that hold little are merged with their neighbours in squares of this many blocks a side, so that a far
    /// and sparse part of the scene costs few draws and is still left out when it is out of view. 0 merges none.
    int sparseSquare = 4;
    float maxDistance = 0;  ///< 0 draws it at any distance.
    bool hasFarVersion = false;
};

int SquareOf(int cell, int side) { return cell >= 0 ? cell / side : -((-cell - 1) / side) - 1; }

/// The blocks that hold much keep their own mesh. The sparse ones are merged by their square of blocks.
std::map<std::string, Shape> SplitIntoBlocks(const Shape& shape, int sparseSquare) {
    constexpr int kLeastTriangles = 250;
    std::map<std::pair<int, int>, Shape> cells;
    for (const Triangle& triangle : shape.triangles) {
        const Vector2 at = triangle.Center().XZ() / kBlockSize;
        cells[{FloorToInt(at.x), FloorToInt(at.y)}].triangles.push_back(triangle);
    }
    std::map<std::string, Shape> blocks;
    for (const auto& [cell, part] : cells) {
        const auto [column, row] = cell;
        const bool isSparse = sparseSquare > 0 && Count(part.triangles) < kLeastTriangles;
        blocks[isSparse ? fmt::format("Around {},{}", SquareOf(column, sparseSquare), SquareOf(row, sparseSquare))
                        : fmt::format("{},{}", column, row)]
            .Add(part);
    }
    return blocks;
}

/// Faces that look straight down from the ground or the kerbs are never seen.
Shape WithoutHiddenFaces(Shape shape) {
    constexpr float kHighestFoot = 0.3f;
    std::erase_if(shape.triangles, [&](const Triangle& triangle) {
        const Vector3 normal = Cross(triangle.corners[1].position - triangle.corners[0].position,
                                     triangle.corners[2].position - triangle.corners[0].position);
        const bool isLow = std::ranges::all_of(triangle.corners,
                                               [&](const Corner& corner) { return corner.position.y <= kHighestFoot; });
        return isLow && normal.y < -0.99f * normal.Length();
    });
    return shape;
}

/// Windows and shop fronts become walls of their mean shade, and lettering is left out.
Shape FarVersion(Shape shape) {
    constexpr std::string_view kPictured = "Materials/Scenery/", kLettered = "Materials/Signs/";
    constexpr float kMeanShade = 0.78f;
    std::erase_if(shape.triangles, [&](const Triangle& triangle) { return triangle.material.starts_with(kLettered); });
    for (Triangle& triangle : shape.triangles) {
        if (!triangle.material.starts_with(kPictured)) continue;
        triangle.material = kPlainMaterial;
        for (Corner& corner : triangle.corners) corner.color = Shaded(corner.color, kMeanShade);
    }
    return shape;
}

Json MeshObjects(ModelFile& model, const Layer& layer, const Shape& shape) {
    Json group = Json::Object{{"name", layer.name}, {"children", Json::Array{}}};
    for (const auto& [block, part] : SplitIntoBlocks(WithoutHiddenFaces(shape), layer.sparseSquare)) {
        if (part.IsEmpty()) continue;
        Json renderer = model.Add(layer.name + block, part);
        renderer["castShadows"] = layer.castShadows;
        const float maxDistance = layer.hasFarVersion ? kFarDistance : layer.maxDistance;
        if (maxDistance > 0) renderer["maxDistance"] = maxDistance;
        group["children"].Push(ObjectWith(block, "MeshRenderer", renderer));
        if (!layer.hasFarVersion) continue;
        Json far = model.Add(layer.name + block + " far", FarVersion(part));
        far["castShadows"] = layer.castShadows;
        far["minDistance"] = kFarDistance;
        group["children"].Push(ObjectWith(block + " far", "MeshRenderer", far));
    }
    return group;
}

}  // namespace

Json BuildScenery(Job& job, const Prop& scenery, const std::string& resource, SceneryOptions options) {
    // Seen whole, the blocks are merged in squares larger than any scene.
    constexpr int kWhole = 1000;
    ModelFile model(resource);
    Json root = Json::Object{{"name", "Scenery"}};
    root["children"].Push(MeshObjects(
        model, {.name = "Blocks", .sparseSquare = options.isSeenWhole ? kWhole : 4, .hasFarVersion = options.isWide},
        scenery.shape));
    // Flat, the ground loses less to merging than the draws that it saves.
    root["children"].Push(
        MeshObjects(model, {.name = "Ground", .castShadows = false, .sparseSquare = options.isSeenWhole ? kWhole : 12},
                    scenery.ground));
    if (!scenery.detail.IsEmpty()) {
        root["children"].Push(
            MeshObjects(model, {.name = "Details", .sparseSquare = 0, .maxDistance = kDetailDistance}, scenery.detail));
    }
    root["children"].Push(Json::Object{{"name", "Colliders"}, {"children", scenery.ColliderObjects()}});
    if (!options.isShared) model.Write(job);
    return root;
}

}  // namespace tools
