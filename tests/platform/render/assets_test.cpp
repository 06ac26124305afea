/*
 * Checks how models, pictures and materials are loaded, refused, released and copied. Some tests
 * write small files into the resources and load them back by path; others pass damaged bytes
 * straight to the decoder and watch how much memory it asks for. One test draws through a headless
 * context and reads the screen, to follow a picture's pixels between file, memory and driver. The
 * last ones check what a material keeps when its shader changes, and that a renderer's own copies
 * do not touch the shared ones.
 */
#include "platform/core/files.h"
#include "platform/desktop/headless_context.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "tests/platform/render/allocation_watch.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class RenderAssetsTest : public EngineTest {
protected:
    /// Writes a .glb of one triangle, whose position accessor claims `vertices`.
    void WriteModel(const std::string& path, int vertices) {
        // Three corners of three floats take 36 bytes. The colours follow at 36 and the indices at
        // 48, and one byte of filling brings the buffer to the 52 that the JSON states.
        const float positions[] = {0, 0, 0, 0, 2, 0, 3, 0, 0};
        const uint8_t rest[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, /* indices */ 0, 1, 2, 0};
        const std::string binary = std::string(reinterpret_cast<const char*>(positions), sizeof(positions)) +
                                   std::string(reinterpret_cast<const char*>(rest), sizeof(rest));
        std::string json = R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 52}],
            "bufferViews": [{"buffer": 0, "byteLength": 52}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": )" +
                           std::to_string(vertices) + R"(},
                {"bufferView": 0, "byteOffset": 36, "componentType": 5121, "normalized": true, "type": "VEC4", "count": 3},
                {"bufferView": 0, "byteOffset": 48, "componentType": 5121, "type": "SCALAR", "count": 3}],
            "meshes": [{"name": "Wheel", "primitives": [{"attributes": {"POSITION": 0}}]},
                       {"name": "Body", "primitives": [{"attributes": {"POSITION": 0}, "indices": 2},
                                                       {"attributes": {"POSITION": 0, "COLOR_0": 1}, "indices": 2}]}]})";
        // Chunks of a .glb must have a length divisible by 4, and JSON is filled up with spaces:
        // 701 characters would become 704.
        json.resize((json.size() + 3) / 4 * 4, ' ');
        // Copies the bytes as they lie in memory. The format is little-endian, so this relies on a
        // little-endian machine.
        const auto word = [](uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
        const std::string chunks = word(json.size()) + "JSON" + json + word(binary.size()) + word(0x004e4942) + binary;
        // The total length counts the header too: 12 bytes for the magic, the version and the
        // length itself.
        WriteResource(path, "glTF" + word(2) + word(12 + chunks.size()) + chunks);
    }
};

TEST_F(RenderAssetsTest, ModelsLoadByFileOrMeshNameWithPrimitivesAsSubMeshes) {
    WriteModel("Models/Cart.glb", 3);
    WriteModel("Models/Torn.glb", 30);
    // A path without a mesh name gives the first mesh of the file. An unknown name after the #
    // gives null, while a damaged file throws.
    EXPECT_EQ(Resources::Require<Mesh>("Models/Cart")->name, "Wheel");
    EXPECT_FALSE(Resources::Load<Mesh>("Models/Cart#Roof"));
    // 30 positions of 12 bytes would need 360 bytes, and the buffer has 52.
    EXPECT_THAT([] { Resources::Load<Mesh>("Models/Torn"); }, ThrowsMessage<Fault>(HasSubstr("outside its buffer")));

    const auto body = Resources::Require<Mesh>("Models/Cart#Body");
    // The vertices of both primitives go into one list, so the indices of the second are moved up
    // by the three vertices of the first.
    EXPECT_THAT(body->Data().subMeshes, ElementsAre(ElementsAre(0, 1, 2), ElementsAre(3, 4, 5)));
    // The first primitive has no colours and is filled with white, so that the list matches the
    // vertices. Vertex 4 is the second corner of the second primitive, which is green in the file.
    EXPECT_EQ(body->Data().colors[1], Color32(255, 255, 255));
    EXPECT_EQ(body->Data().colors[4], Color32(0, 255, 0));
    // The file has no normals, so they come from the triangle: the cross product of its edges (0,
    // 2, 0) and (3, 0, 0) is (0, 0, -6).
    EXPECT_EQ(body->Data().normals[0], Vector3::Back());
    EXPECT_EQ(body->GetBounds().Max(), Vector3(3, 2, 0));
}

TEST_F(RenderAssetsTest, BuiltinMeshesFaceOutwards) {
    for (const char* path : {"Builtin/Cube", "Builtin/Sphere", "Builtin/Cylinder", "Builtin/Quad"}) {
        const auto mesh = Resources::Require<Mesh>(path);
        const std::vector<uint32_t> indices = mesh->Triangles();
        for (size_t i = 0; i < indices.size(); i += 3) {
            const auto corner = [&](int n) { return mesh->Positions()[indices[i + n]]; };
            const Vector3 face = Cross(corner(1) - corner(0), corner(2) - corner(0));
            // The winding must agree with the stored normal. The small tolerance lets through
            // triangles with almost no area, whose cross product is near zero.
            ASSERT_GE(Dot(face, mesh->Data().normals[indices[i]]), -1e-6f) << path;
        }
    }
}

TEST_F(RenderAssetsTest, PicturesSurviveEncodingAndBadBytesAreRefused) {
    Texture texture(3, 2, {1, 2, 3, 4});
    // One pixel that differs in all four channels, away from the middle, shows up swapped channels
    // and flipped rows or columns.
    texture.SetPixel(2, 0, {200, 100, 50, 25});
    std::vector<uint8_t> png = texture.EncodePng();
    const auto decoded = Texture::Decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Size(), Vector2(3, 2));
    EXPECT_TRUE(std::ranges::equal(decoded->Pixels(), texture.Pixels()));

    EXPECT_FALSE(Texture::Decode(std::span(png).first(png.size() / 2)));
    const std::string_view otherFormat = "P5 1 1 255 x";
    EXPECT_FALSE(Texture::Decode(std::vector<uint8_t>(otherFormat.begin(), otherFormat.end())));
    png = Texture(Texture::kMaxSide / 2, 2).EncodePng();
    // The width is the big-endian number at bytes 16 to 19, after the signature and the length and
    // type of the first chunk. Byte 18 therefore counts in steps of 256, and 0x40 makes 64 * 256.
    png[18] = 0x40;  // The header now claims a width of 16384.
    EXPECT_FALSE(Texture::Decode(png));
}

TEST_F(RenderAssetsTest, APictureWhoseChunksClaimMoreThanItHoldsIsRefusedBeforeAnythingIsMadeForIt) {
    // Its data chunk claims 2 GiB and holds 16 bytes.
    const std::optional<std::string> file =
        ReadFile(Path(KALDER_TESTS_FOLDER) / "fuzz/regressions/picture/idat_claims_2gib.png");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 57u);
    {
        const AllocationWatch watch;
        EXPECT_FALSE(Texture::Decode(AsBytes(*file)));
        // The watch records the largest request even if it is freed at once or never written to,
        // so a buffer of the claimed size cannot go unnoticed.
        EXPECT_LT(watch.LargestRequest(), 4096u);
    }
    EXPECT_EQ(CountLogged("A picture of 57 bytes is refused: a chunk claims more than the file holds"), 1);
}

TEST_F(RenderAssetsTest, AlmostEmptyFileOfALargePictureCostsOnlyThePictureItself) {
    constexpr int kSide = 1024;
    const std::vector<uint8_t> png = Texture(kSide, kSide, {0, 0, 0, 255}).EncodePng();
    ASSERT_LT(png.size(), 64u << 10);
    const size_t pictureBytes = size_t{kSide} * kSide * sizeof(Color32);
    // Declared outside the block so that the picture outlives the watch and can be looked at
    // afterwards.
    std::shared_ptr<Texture> decoded;
    {
        const AllocationWatch watch;
        decoded = Texture::Decode(png);
        // Under the address checker, each allocation also costs a little of its own.
        EXPECT_LT(watch.PeakGrowth(), pictureBytes + (1u << 20));
    }
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Pixel(kSide - 1, 0), Color32(0, 0, 0, 255));
}

TEST_F(RenderAssetsTest, APictureFromAFileLetsItsPixelsGoOnceDrawnAndReadsThemAgain) {
    constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};
    Texture made(2, 2, kRed);
    made.SetPixel(1, 1, kBlue);
    const std::vector<uint8_t> png = made.EncodePng();
    WriteResource("Textures/Dots.png", std::string(png.begin(), png.end()));

    desktop::HeadlessContext context;
    Screen::Resize(40, 40);
    Graphics& graphics = Graphics::Instance();
    graphics.Attach(Surface::Offscreen);
    Camera& camera = Object::Create("Camera").Add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 1;
    const auto picture = Resources::Require<Texture>("Textures/Dots");
    EXPECT_FALSE(picture->HoldsPixels());  // Until it is first drawn.
    EXPECT_EQ(picture->Size(), Vector2(2, 2));
    // Nearest keeps the four colours unmixed, so a captured pixel can be compared exactly.
    picture->SetFilter(TextureFilter::Nearest);
    MeshRenderer& quad = Object::Create("Quad").Add<MeshRenderer>();
    quad.mesh = Resources::Require<Mesh>("Builtin/Quad");
    quad.materials = {std::make_shared<Material>("Unlit")};
    quad.materials[0]->SetTexture(picture);
    quad.Owner().SetPosition({0, 0, 5});
    quad.Owner().SetLocalScale({2, 2, 1});
    // The quad of 2 by 2 fills the 40 by 40 screen, so each pixel of the picture covers 20 by 20
    // on it. (30, 30) thus shows pixel (1, 1) and (10, 10) shows (0, 0). A frame has to run before
    // the capture, or a change just made would not be seen.
    const auto shown = [&](int x, int y) {
        RunFrames();
        return graphics.CaptureScreen()->Pixel(x, y);
    };

    EXPECT_EQ(shown(30, 30), kBlue);
    EXPECT_FALSE(picture->HoldsPixels());
    EXPECT_EQ(picture->Pixel(1, 1), kBlue);  // From the file again.
    graphics.Attach(Surface::Offscreen);     // The driver's copy is gone too.
    EXPECT_EQ(shown(10, 10), kRed);
    picture->SetPixel(0, 0, kGreen);  // Now only memory holds them.
    EXPECT_EQ(shown(10, 10), kGreen);
    // After an edit the file no longer matches, so drawing must not release the pixels this time.
    // The blue one shows that the edit started from the whole picture and not from an empty one.
    EXPECT_TRUE(picture->HoldsPixels());
    EXPECT_EQ(picture->Pixel(1, 1), kBlue);
    // The graphics instance is shared and outlives this test, while the context ends with it, so
    // it has to let go first.
    graphics.Detach();
}

TEST_F(RenderAssetsTest, MaterialValuesOutlastAShaderSwapButTheQueueDoesNot) {
    Material material = Material::FromJson(
        Json::Parse(R"({"shader": "CarPaint", "properties": {"_Color": "#ff0000"}, "renderQueue": 2100})"));
    EXPECT_EQ(material.Queue(), 2100);
    // The JSON does not name this property, so the value is the shader's default.
    EXPECT_GT(material.GetFloat("_Gloss"), 0);

    material.SetShader(Shader::Find("Transparent/Diffuse"));
    EXPECT_EQ(material.GetShader()->name, "Transparent/Diffuse");
    // The 2100 from the file is replaced by the new shader's own queue, while the colour, which
    // the new shader has as well, is kept.
    EXPECT_EQ(material.Queue(), RenderQueue::kTransparent);
    EXPECT_EQ(material.GetColor(), Color::Red());
    EXPECT_FALSE(material.HasProperty("_Gloss"));

    // An unknown shader, an unknown property and an unknown key are each an error rather than
    // being passed over.
    for (const char* bad : {R"({"shader": "Velvet"})", R"({"properties": {"_Colour": 1}})", R"({"color": 1})"}) {
        EXPECT_THROW(Material::FromJson(Json::Parse(bad)), Fault) << bad;
    }
}

TEST_F(RenderAssetsTest, OwnMaterialAndMeshLeaveTheSharedOnesAlone) {
    Object& first =
        Spawn(R"({"components": {"MeshRenderer": {"mesh": "Builtin/Cube", "materials": ["Materials/Lit"]}}})");
    MeshRenderer& renderer = *first.Get<MeshRenderer>();
    // Cloned before anything is owned, so both renderers start with the same material and mesh.
    const MeshRenderer& other = *first.Clone().Get<MeshRenderer>();
    renderer.OwnMaterial()->SetColor(Color::Red());
    renderer.OwnMesh().Edit().positions[0].y = 5;

    // Asking again gives the copy made above; a fresh one would have lost the red.
    EXPECT_EQ(renderer.OwnMaterial()->GetColor(), Color::Red());
    // The bounds have to follow the edited corner, which now reaches y 5. The clone still has the
    // cube's half height of 0.5.
    EXPECT_FLOAT_EQ(renderer.WorldBounds().Max().y, 5);
    EXPECT_EQ(other.SharedMaterial()->GetColor(), Color::White());
    EXPECT_FLOAT_EQ(other.WorldBounds().Max().y, 0.5f);
}

}  // namespace
}  // namespace platform
