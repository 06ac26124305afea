#include "tools/bake/scenery/scene_builder.h"

#include "tools/bake/mesh/model_file.h"

namespace tools {
namespace {

constexpr float kBlockSize = 56;

/// The blocks that hold much keep their own mesh. The sparse ones of the horizon are merged by their side of the scene.
std::map<std::string, Shape> SplitIntoBlocks(const Shape& shape) {
    constexpr int kLeastTriangles = 250;
    std::map<std::pair<int, int>, Shape> cells;
    for (const Triangle& triangle : shape.triangles) {
        const Vector2 at = triangle.Center().XZ() / kBlockSize;
        cells[{FloorToInt(at.x), FloorToInt(at.y)}].triangles.push_back(triangle);
    }
    std::map<std::string, Shape> blocks;
    for (const auto& [cell, part] : cells) {
        const auto [column, row] = cell;
        const bool isSparse = Count(part.triangles) < kLeastTriangles;
        blocks[isSparse ? fmt::format("{}{}", row < 0 ? 'S' : 'N', column < 0 ? 'W' : 'E')
                        : fmt::format("{},{}", column, row)]
            .Add(part);
    }
    return blocks;
}

Json MeshObjects(ModelFile& model, const std::string& name, const Shape& shape, bool castShadows) {
    Json group = Json::Object{{"name", name}, {"children", Json::Array{}}};
    for (const auto& [block, part] : SplitIntoBlocks(shape)) {
        Json renderer = model.Add(name + block, part);
        renderer["castShadows"] = castShadows;
        group["children"].Push(ObjectWith(block, "MeshRenderer", renderer));
    }
    return group;
}

}  // namespace

Json BuildScenery(Job& job, const Prop& scenery, const std::string& resource) {
    ModelFile model(resource);
    Json root = Json::Object{{"name", "Scenery"}};
    root["children"].Push(MeshObjects(model, "Blocks", scenery.shape, true));
    root["children"].Push(MeshObjects(model, "Ground", scenery.ground, false));
    root["children"].Push(Json::Object{{"name", "Colliders"}, {"children", scenery.ColliderObjects()}});
    model.Write(job);
    return root;
}

}  // namespace tools
