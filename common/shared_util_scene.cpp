/*
 * Works on scene objects and their assets: it resets transforms, copies colliders, measures
 * bounds, and builds or copies meshes and textures. The mesh and texture builders return new
 * shared objects and leave their sources unchanged, while the object helpers and `SetMeshColors`
 * change what they are given. Measuring an object narrows its renderers to the kinds that count
 * and then hands them to the overload that merges their boxes.
 */
#include "common/shared_util.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/sprites/sprite_plane.h"

namespace common {
namespace {

constexpr float kGuiPixelsPerUnit = 10;

// Does the part that the three shapes share, and returns the collider on `dst` so that the caller
// can set its dimensions.
template <class Shape>
Shape& CopyCentered(const Shape& source, Object& dst) {
    Shape& copy = dst.GetOrAdd<Shape>();
    copy.SetCenter(source.Center());
    return copy;
}

// Blends along x in two neighbouring rows, then blends those results along y. At x = 2.25 the
// columns are 2 and 3, and column 3 weighs 0.25. In the last column or row the neighbour is
// clamped to the pixel itself, which keeps the read inside the texture.
Color SampleBilinear(const Texture& texture, float x, float y) {
    const int x0 = FloorToInt(x), x1 = Min(x0 + 1, texture.Width() - 1);
    const int y0 = FloorToInt(y), y1 = Min(y0 + 1, texture.Height() - 1);
    const auto alongRow = [&](int row) { return Lerp(Color(texture.Pixel(x0, row)), texture.Pixel(x1, row), x - x0); };
    return Lerp(alongRow(y0), alongRow(y1), y - y0);
}

}  // namespace

void SharedUtil::ResetTransform(Object& object) {
    object.SetLocalPosition(Vector3::Zero());
    object.SetLocalRotation(Quaternion::Identity());
    object.SetLocalScale(Vector3::One());
}

void SharedUtil::MoveToLayer(Object& root, int layer) {
    for (const Ref<Object>& object : root.Subtree(Include::Inactive)) object->SetLayer(layer);
}

void SharedUtil::CopyColliderToObject(const Ref<Collider>& source, Object& dst) {
    // Centre and dimensions are copied as they stand, with no allowance for a difference in scale
    // between the two objects. A null pointer fails all three casts and ends in the error branch.
    if (const auto* box = dynamic_cast<BoxCollider*>(source.Get())) {
        CopyCentered(*box, dst).SetSize(box->Size());
    } else if (const auto* sphere = dynamic_cast<SphereCollider*>(source.Get())) {
        CopyCentered(*sphere, dst).SetRadius(sphere->Radius());
    } else if (const auto* capsule = dynamic_cast<CapsuleCollider*>(source.Get())) {
        CapsuleCollider& copy = CopyCentered(*capsule, dst);
        copy.SetRadius(capsule->Radius());
        copy.SetHeight(capsule->Height());
    } else {
        Log::Error("Unsupported collider type");
    }
}

Bounds SharedUtil::CalculateObjectBounds(const Object& object) {
    std::vector<Ref<Renderer>> renderers = object.GetAllInChildren<Renderer>();
    std::erase_if(renderers, [](const Ref<Renderer>& renderer) {
        return !dynamic_cast<MeshRenderer*>(renderer.Get()) && !dynamic_cast<SpritePlane*>(renderer.Get());
    });
    return CalculateObjectBounds(renderers);
}

Bounds SharedUtil::CalculateObjectBounds(const std::vector<Ref<Renderer>>& renderers) {
    // Starts empty rather than as a zero box, which would pull the origin in: boxes spanning 2 to
    // 4 and 6 to 7 along x must give 2 to 7, not 0 to 7.
    std::optional<Bounds> all;
    for (const Ref<Renderer>& renderer : renderers) {
        // An empty renderer (a text with nothing to say) would otherwise drag the box to the world's origin.
        if (!renderer || renderer->WorldBounds() == Bounds()) continue;
        if (all) {
            all->Encapsulate(renderer->WorldBounds());
        } else {
            all = renderer->WorldBounds();
        }
    }
    return all.value_or(Bounds());
}

std::shared_ptr<Mesh> SharedUtil::CreateMeshCopy(const Mesh& sourceMesh) {
    const MeshData& source = sourceMesh.Data();
    const auto copy = std::make_shared<Mesh>(MeshData{.positions = source.positions,
                                                      .uvs = source.uvs,
                                                      .colors = source.colors,
                                                      .subMeshes = {sourceMesh.Triangles()}});
    copy->name = sourceMesh.name;
    return copy;
}

// Replaces the whole colour list, so it ends up with one entry per vertex even if the mesh had
// none.
void SharedUtil::SetMeshColors(Mesh& mesh, Color color) { mesh.Edit().colors.assign(mesh.VertexCount(), color); }

std::shared_ptr<Mesh> SharedUtil::PrepareMesh(float meshWidth, float meshHeight) {
    const Vector2 size = Vector2(meshWidth, meshHeight) / kGuiPixelsPerUnit;
    // The corners run bottom left, bottom right, top left, top right. Both triangles wind
    // clockwise as seen from -z, which decides the side the quad faces; reordering the corners
    // means reordering the indices.
    MeshData quad{.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, .subMeshes = {{0, 2, 1, 2, 3, 1}}};
    quad.uvs2 = quad.uvs;
    // Positions come from the texture coordinates, so the two lists stay in step. A 20 by 10 mesh
    // has size (2, 1) and corners from (-1, -0.5) to (1, 0.5).
    for (const Vector2 corner : quad.uvs) quad.positions.emplace_back(corner * size - size / 2);

    const auto mesh = std::make_shared<Mesh>(std::move(quad));
    mesh->name = fmt::format("plane{}x{}", meshWidth, meshHeight);
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Texture> SharedUtil::ResizeTexture(const Texture& texture, int width, int height) {
    const auto resized = std::make_shared<Texture>(width, height);
    // Source pixels per target pixel: going from 4 to 8 wide the step is 0.5, so target x = 3
    // samples at 1.5, halfway between pixels 1 and 2.
    const Vector2 step = texture.Size() / resized->Size();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            resized->SetPixel(x, y, SampleBilinear(texture, x * step.x, y * step.y).WithAlpha(1));
    }
    return resized;
}

}  // namespace common
