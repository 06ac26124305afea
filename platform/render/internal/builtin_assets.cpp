/*
 * Computes the builtin meshes, soft discs and cloud noise in memory. Sphere and Cylinder describe
 * an outline that Turn sweeps round the y axis, while Cube and Quad are put together from AddFace
 * squares; all of them fit a unit cube round the origin. The two lookup functions choose by the
 * name behind the folder prefix and build a new asset on each call, so sharing is left to the
 * caller. The noise is a weighted sum of AddOctave layers.
 */
#include "platform/render/internal/builtin_assets.h"

#include "platform/core/random.h"

namespace platform {
namespace {

constexpr int kSegments = 16;

void AddFace(MeshData& data, Vector3 normal, Vector3 up, float offset) {
    // The corners run clockwise as seen from the side the normal points to. For a normal of -z and
    // an up of +y, x is (0.5, 0, 0), so the quad goes lower left, upper left, upper right, lower
    // right.
    const Vector3 center = normal * offset, x = Cross(normal, up) / 2, y = up / 2;
    data.AddQuad({center - x - y, center - x + y, center + x + y, center + x - y}, Color::White());
    data.normals.insert(data.normals.end(), 4, normal);
}

/// A point of an outline that is turned about the y axis: x is the radius.
struct OutlinePoint {
    Vector2 position, normal;
};

/// The outline runs upwards.
MeshData Turn(const std::vector<OutlinePoint>& outline) {
    MeshData data;
    std::vector<uint32_t>& indices = data.subMeshes.emplace_back();
    for (size_t row = 0; row < outline.size(); ++row) {
        const auto [position, normal] = outline[row];
        // A point repeated with another normal starts a new surface and makes a hard edge, with no
        // triangles between the two rows. Of the cylinder's six rows, only the second, fourth and
        // sixth are joined to the one before.
        const bool joined = row > 0 && position != outline[row - 1].position;
        // One vertex more than there are segments: the last lies where the first does but has u =
        // 1, so the texture closes without running backwards.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float around = static_cast<float>(segment) / kSegments;
            const Vector3 outwards(std::cos(around * 2 * kPi), 0, std::sin(around * 2 * kPi));
            // The same segment one row down, 17 vertices back. Row 1, segment 1 has here = 18 and
            // below = 1, which gives the triangles 0, 17, 18 and 0, 18, 1. In row 0 the
            // subtraction wraps round, but joined is false there.
            const auto here = static_cast<uint32_t>(data.positions.size()), below = here - kSegments - 1;
            data.positions.push_back((outwards * position.x).WithY(position.y));
            data.normals.push_back((outwards * normal.x).WithY(normal.y));
            data.uvs.emplace_back(around, position.y + 0.5f);
            if (joined && segment > 0)
                indices.insert(indices.end(), {below - 1, here - 1, here, below - 1, here, below});
        }
    }
    return data;
}

MeshData Sphere() {
    std::vector<OutlinePoint> outline;
    // Nine rings from the bottom pole to the top, 22.5 degrees apart like the segments. Ring 0 has
    // the normal (0, -1) and ring 4 has (1, 0).
    for (int ring = 0; ring <= kSegments / 2; ++ring) {
        const float angle = 2 * kPi * ring / kSegments;
        const Vector2 normal(std::sin(angle), -std::cos(angle));
        outline.push_back({normal / 2, normal});
    }
    return Turn(outline);
}

MeshData Cylinder() {
    return Turn({{{0, -0.5f}, Vector2::Down()},
                 {{0.5f, -0.5f}, Vector2::Down()},
                 {{0.5f, -0.5f}, Vector2::Right()},
                 {{0.5f, 0.5f}, Vector2::Right()},
                 {{0.5f, 0.5f}, Vector2::Up()},
                 {{0, 0.5f}, Vector2::Up()}});
}

MeshData Cube() {
    MeshData data;
    for (const Vector3 side : {Vector3::Back(), Vector3::Right(), Vector3::Forward(), Vector3::Left()}) {
        AddFace(data, side, Vector3::Up(), 0.5f);
    }
    // The ends need another up vector, as the cross product of Up with itself is zero and would
    // flatten the face.
    for (const Vector3 end : {Vector3::Up(), Vector3::Down()}) AddFace(data, end, Vector3::Forward(), 0.5f);
    return data;
}

MeshData Quad() {
    MeshData data;
    AddFace(data, Vector3::Back(), Vector3::Up(), 0);
    return data;
}

/// A white disc whose opacity follows the nearness to its centre, 0..1.
std::shared_ptr<Texture> Disc(float (*opacity)(float nearness)) {
    constexpr int kSide = 64;
    auto texture = std::make_shared<Texture>(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Maps pixels 0..63 to -1..1, so the border pixels are at distance 1 or more and get a
            // nearness of 0. The corners, at about 1.41, are clamped.
            const float distance = (Vector2(x, y) * (2.0f / (kSide - 1)) - Vector2::One()).Length();
            texture->SetPixel(x, y, Color(1, 1, 1, opacity(Clamp01(1 - distance))));
        }
    }
    return texture;
}

/// Adds smooth value noise with `cells` features a side, which wraps round.
void AddOctave(std::vector<float>& tile, int side, int cells, float weight, RandomStream& random) {
    std::vector<float> lattice(cells * cells);
    for (float& value : lattice) value = random.Value() * weight;
    // The remainder makes the column after the last one read the first again, which joins the
    // edges: with 7 cells, (7, 2) and (0, 2) are both entry 14.
    const auto at = [&](int x, int y) { return lattice[y % cells * cells + x % cells]; };
    const float step = static_cast<float>(cells) / side;
    for (int i = 0; i < side * side; ++i) {
        const Vector2 point = Vector2(i % side, i / side) * step;
        const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
        // Blends along x in the rows above and below the point, then between the two along y.
        tile[i] += SmoothStep(SmoothStep(at(x, y), at(x + 1, y), point.x - x),
                              SmoothStep(at(x, y + 1), at(x + 1, y + 1), point.x - x), point.y - y);
    }
}

}  // namespace

std::shared_ptr<Mesh> MakeBuiltinMesh(std::string_view path) {
    // The prefix is cut off unchecked, so the path must begin with it; substr throws if the path
    // is shorter.
    const std::string_view name = path.substr(kBuiltinFolder.size());
    if (name == "Cube") return std::make_shared<Mesh>(Cube());
    if (name == "Sphere") return std::make_shared<Mesh>(Sphere());
    if (name == "Cylinder") return std::make_shared<Mesh>(Cylinder());
    if (name == "Quad") return std::make_shared<Mesh>(Quad());
    return nullptr;
}

std::shared_ptr<Texture> MakeBuiltinTexture(std::string_view path) {
    const std::string_view name = path.substr(kBuiltinFolder.size());
    if (name == "White") return std::make_shared<Texture>();
    if (name == "SoftDot") return Disc([](float t) { return SmoothStep(0, 1, t * 1.15f); });
    if (name == "Glow") return Disc([](float t) { return 0.9f * t * t + std::pow(t, 4.0f); });
    return nullptr;
}

Texture MakeCloudNoise() {
    constexpr int kSide = 512;
    // A fixed seed gives the same clouds in every run. The octaves share the stream, so changing
    // one cell count changes all the layers after it.
    RandomStream random(7);
    std::vector<float> tile(kSide * kSide);
    // The weights add up to 1, so the sum keeps the range of a single random value. The cell
    // counts share no factor, so the grid lines of two octaves meet only at the tile's edge.
    for (const auto& [cells, weight] : {std::pair{7, 0.53f}, {15, 0.26f}, {31, 0.12f}, {67, 0.06f}, {131, 0.03f}}) {
        AddOctave(tile, kSide, cells, weight, random);
    }
    Texture texture(kSide, kSide);
    texture.SetWrap(TextureWrap::Repeat);
    std::ranges::transform(tile, texture.EditPixels().begin(), [](float v) { return Color32(Color(v, v, v)); });
    return texture;
}

}  // namespace platform
