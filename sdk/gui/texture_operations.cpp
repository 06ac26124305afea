/*
 * Builds a textured quad for one atlas element and does small in-place arithmetic on texture
 * coordinates, with helpers that write mesh data to the log. `CreateMeshFilterOfType` wraps the
 * mesh from `CreateMeshOfType` in a renderer. The arithmetic, quad and log functions are static
 * and need no live component; the component itself only supplies the shared instance.
 */
#include "sdk/gui/texture_operations.h"

namespace sdk {
namespace {

constexpr Vector2 kBannerTiling(1, 0.325f);
/// The banner takes the texture from this height to its top.
constexpr float kBannerBottom = 0.375f;
constexpr std::string_view kEndOfList = " --- --- --- ";

RunLocal<Ref<TextureOperations>> instance;

// Writes one log line per item, so a large mesh gives a long log.
template <class List>
void LogList(std::string_view heading, const List& items) {
    Log::Info(heading);
    for (const auto& item : items) Log::Info("{}", item);
}

}  // namespace

Ref<TextureOperations> TextureOperations::Instance() { return *instance; }

// Later components leave the first one in place. Before any first frame has run, `Instance()` is
// absent.
void TextureOperations::OnFirstFrame() {
    if (!*instance) *instance = this;
}

std::vector<Vector2>& TextureOperations::MoveUvByOffset(std::vector<Vector2>& actUv, Vector2 uvOffset) {
    for (Vector2& uv : actUv) uv += uvOffset;
    return actUv;
}

// Scales about (0, 0), not the centre of the element, so scale first and move afterwards. With
// scale 0.5 and offset (0.5, 0), (1, 1) becomes (0.5, 0.5) and then (1, 0.5); moving first would
// end at (0.75, 0.5).
std::vector<Vector2>& TextureOperations::ScaleUv(std::vector<Vector2>& actUv, float scale) {
    for (Vector2& uv : actUv) uv *= scale;
    return actUv;
}

Vector2 TextureOperations::TilingToAtlasElementOfType(GraphicsComponent type) {
    if (type != GraphicsComponent::SmallBanner) return Vector2::Zero();
    Log::Info("TILING VECTOR: {}", kBannerTiling);
    return kBannerTiling;
}

std::shared_ptr<Mesh> TextureOperations::CreateMeshOfType(GraphicsComponent type) {
    if (type != GraphicsComponent::SmallBanner) return std::make_shared<Mesh>();
    // Clockwise from the top left; the index list below splits the quad along the diagonal from
    // corner 0 to corner 2. The quad is 1 wide and 0.625 high, from 0.375 up to 1.
    const std::vector<Vector2> corners = {{0, 1}, {1, 1}, {1, kBannerBottom}, {0, kBannerBottom}};
    return std::make_shared<Mesh>(MeshData{.positions = std::vector<Vector3>(corners.begin(), corners.end()),
                                           .uvs = corners,
                                           .uvs2 = corners,
                                           .subMeshes = {{0, 1, 2, 2, 3, 0}}});
}

MeshRenderer& TextureOperations::CreateMeshFilterOfType(GraphicsComponent type) {
    Object& holder = Object::Create("AtlasElement");
    // Switched off before the renderer is added, so nothing shows until the caller activates the
    // object.
    holder.SetActive(false);
    return holder.Add<MeshRenderer>([&](MeshRenderer& renderer) { renderer.mesh = CreateMeshOfType(type); });
}

void TextureOperations::DebugMeshVerticles(const Mesh& debugMesh) {
    LogList(fmt::format("Mesh: {} verticles:", debugMesh.name), debugMesh.Positions());
    Log::Info(kEndOfList);
}

void TextureOperations::DebugMeshTriangles(const Mesh& debugMesh) {
    LogList(fmt::format("Mesh: {} triangles:", debugMesh.name), debugMesh.Triangles());
    Log::Info(kEndOfList);
}

void TextureOperations::DebugMeshUv(const Mesh& debugMesh) {
    Log::Info("UVUVUVUVUVUUVUV");
    LogList("uv:", debugMesh.Data().uvs);
    LogList("uv1:", debugMesh.Data().uvs2);
    LogList("uv2:", debugMesh.Data().uvs2);
}

REGISTER(TextureOperations, Component) { FIELDS(actTemplate, elementsInLine); }

}  // namespace sdk
