/*
 * Renders small scenes into an offscreen surface and compares single pixels of the captured screen
 * with expected colors. The fixture sets up a 160 by 100 screen, a camera that clears to a solid
 * color and a root object, and the tests add renderers to them. PixelAt runs frames, projects a
 * world point through that same camera and reads the pixel there, so a change made between two
 * calls shows in the second. Draw counts read after PixelAt therefore belong to the frame it has
 * just run.
 */
#include "platform/desktop/headless_context.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/post_process.h"
#include "platform/render/quality.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

constexpr Color32 kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

/// A tinted unit quad that is batched as sprites are.
class Card : public Renderer {
public:
    Drawable drawable{.mesh = Resources::Require<Mesh>("Builtin/Quad").get(), .batched = true};

    Bounds LocalBounds() const override { return drawable.mesh->GetBounds(); }
    // Hands out a copy of the drawable as it stands, so a tint or clip that a test sets between
    // frames shows in the next one.
    Drawable Prepare(const Camera&) override { return drawable; }

private:
    std::string_view DefaultMaterial() const override { return "Materials/Sprite"; }
};

class LineDrawer : public Component {
    void OnPostRender() override {
        // At y = 0 the line would fall on the border between two pixel rows of the 100 pixel high
        // screen; the small lift moves it off that border. The test samples at the same height.
        const std::array<Vector3, 2> ends{Vector3(-3, 0.05f, 5), Vector3(3, 0.05f, 5)};
        Graphics::Instance().DrawLines(Material("Hidden/Internal-Colored"), ends, Color::Green());
    }
};

class PixelsTest : public EngineTest {
protected:
    PixelsTest() {
        Screen::Resize(160, 100);
        graphics.Attach(Surface::Offscreen);
        camera.clearMode = ClearMode::SolidColor;
    }
    ~PixelsTest() override { graphics.Detach(); }

    // The mesh name serves both as the object's name and as the resource below "Builtin/". Each
    // call makes a new material, so coloring one renderer leaves the others alone unless a test
    // shares the list.
    MeshRenderer& AddMesh(const char* mesh, const char* shader, Color color, Vector3 position,
                          Vector3 scale = Vector3::One()) {
        MeshRenderer& renderer = Object::Create(mesh, root).Add<MeshRenderer>();
        renderer.mesh = Resources::Require<Mesh>(std::string("Builtin/") + mesh);
        renderer.materials = {std::make_shared<Material>(shader)};
        renderer.materials[0]->SetColor(color);
        renderer.Owner().SetPosition(position);
        renderer.Owner().SetLocalScale(scale);
        return renderer;
    }

    /// Runs a frame and reads the pixel where a world point shows.
    Color32 PixelAt(Vector3 point) {
        RunFrames();
        const Vector3 pixel = camera.WorldToScreenPoint(point);
        // Rounding down picks the pixel that contains the point: 80.7 lies in column 80.
        return graphics.CaptureScreen()->Pixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }

    // Declared before the other members, so the context exists when the constructor body attaches
    // graphics and is still there when the destructor body detaches it.
    desktop::HeadlessContext context;
    Graphics& graphics = Graphics::Instance();
    Camera& camera = Object::Create("Camera").Add<Camera>();
    Object& root = Object::Create("Root");
};

TEST_F(PixelsTest, EveryShaderDrawsWithAllItsFeatures) {
    camera.clearMode = ClearMode::Sky;
    Spawn(R"({"rotation": [50, 0, 0], "components": {"Light": {}, "Light#2": {"type": "Point"}}})");
    Quality::SetLevel(Count(Quality::Names()) - 2);
    LightingSettings::Current().lightmaps = {std::make_shared<Texture>()};
    // Sampled before the cube exists, as the color that a shader which draws nothing would leave
    // behind.
    const Color32 sky = PixelAt({0, 0, 5});
    MeshRenderer& cube = AddMesh("Cube", "Lit", Color::Red(), {0, 0, 5});
    cube.lightmapIndex = 0;
    cube.materials[0]->SetTexture(std::make_shared<Texture>());
    // The names come from the shader list itself, so a shader added there is tested without a
    // change here. The test asks only for a difference from the sky, since each shader may give
    // its own color.
    for (const std::string& name : Resources::LoadJson("Shaders/Shaders")->AsObject().Keys()) {
        cube.materials[0]->SetShader(Shader::Find(name));
        EXPECT_NE(PixelAt({0, 0, 5}), sky) << name;
    }
}

TEST_F(PixelsTest, FrontFacesShowThroughAnyMirroringAndBackFacesDoNot) {
    Object& quad = AddMesh("Quad", "Unlit", Color::Red(), {2, 1, 5}).Owner();
    for (const bool mirrored : {false, true}) {
        // A mirrored camera and a negative width each reverse the winding of the triangles, and
        // together they cancel out. The four rounds cover none, either one and both. PixelAt
        // projects with the mirrored camera too, so the sampled pixel moves along with the quad.
        for (const float width : {1.0f, -1.0f}) {
            camera.mirrored = mirrored;
            quad.SetLocalScale({width, 1, 1});
            EXPECT_EQ(PixelAt({2, 1, 5}), kRed) << mirrored << width;
        }
    }
    // The last round has left the camera mirrored and the width at -1; the half turn now shows the
    // back, and the clear color remains.
    quad.SetEulerAngles({0, 180, 0});
    EXPECT_EQ(PixelAt({2, 1, 5}), kBlack);
}

TEST_F(PixelsTest, ShadowsFollowTheirCastersAndLeaveNoTrace) {
    camera.Owner().SetPose({0, 14, 0}, Quaternion::Euler(90, 0, 0));
    // The light falls at 45 degrees towards +x, so a caster at height 4 and x = -4 throws its
    // shadow to x = 0 on the ground, whose top lies at y = 0.
    Spawn(R"({"rotation": [45, 90, 0], "components": {"Light": {}}})");
    AddMesh("Cube", "Lit", Color::Gray(), {0, -0.5f, 0}, {60, 1, 60});
    const int lit = PixelAt({}).r;
    // Shaded means less than 80% of the red measured on the open ground: with 100 there, 79 counts
    // as shadow and 80 does not.
    const auto shaded = [&](float z) { return PixelAt({0, 0, z}).r < lit * 0.8f; };

    // The first round moves the caster right after it was made, the second after it has stood
    // still for a while. In both, the old shadow has to go when the caster moves or is destroyed.
    for (const bool rested : {false, true}) {
        SCOPED_TRACE(rested);
        Object& caster = AddMesh("Cube", "Lit", Color::White(), {-4, 4, 0}, {2, 0.5f, 2}).Owner();
        if (rested) {
            RunFrames(30);
            camera.Owner().Translate({0, 40, 0}, Space::World);  // The map moves, and takes in what has come to rest.
            RunFrames();
            camera.Owner().Translate({0, -40, 0}, Space::World);
            RunFrames(2);
            EXPECT_EQ(graphics.Stats().draws, 2) << "one each for ground and caster, none for shadows";
        }
        EXPECT_TRUE(shaded(0));
        // Only z changes, so the shadow slides from z = 0 to z = 4 and its old place must be lit
        // again.
        caster.SetPosition({-4, 4, 4});
        EXPECT_TRUE(shaded(4));
        EXPECT_FALSE(shaded(0));
        caster.DestroyNow();
        EXPECT_FALSE(shaded(4));
    }
}

TEST_F(PixelsTest, StaticBatchesSaveDrawsAndLetChangedMembersGo) {
    std::vector<MeshRenderer*> cubes;
    for (const float x : {1.0f, 3.0f, 5.0f, 7.0f}) {
        // The quad at x = 7 has a negative width, so the batch also has to keep a mirrored member
        // facing the camera.
        cubes.push_back(&AddMesh("Quad", "Unlit", Color::Red(), {x, 0, 10}, {x == 7 ? -1.0f : 1, 1, 1}));
        // AddMesh has given each quad its own material; the shared list is what lets all four go
        // into one draw.
        cubes.back()->materials = cubes.front()->materials;
        cubes.back()->Owner().SetStatic(true);
    }
    CombineStaticMeshes(root);
    EXPECT_EQ(PixelAt({7, 0, 10}), kRed);
    EXPECT_EQ(graphics.Stats().draws, 1);

    // Three ways to leave a batch: being destroyed, moving, and taking a material of one's own.
    // The quad at x = 7 is left untouched and must still be drawn, in red, although it shared its
    // material with the one that turns green.
    cubes[0]->Owner().DestroyNow();
    cubes[1]->Owner().SetPosition({3, 3, 10});
    cubes[2]->OwnMaterial()->SetColor(Color::Green());
    EXPECT_EQ(PixelAt({1, 0, 10}), kBlack);
    EXPECT_EQ(PixelAt({3, 0, 10}), kBlack);
    EXPECT_EQ(PixelAt({3, 3, 10}), kRed);
    EXPECT_EQ(PixelAt({5, 0, 10}), kGreen);
    EXPECT_EQ(PixelAt({7, 0, 10}), kRed);
}

TEST_F(PixelsTest, CardsSortByDepthShareADrawAndAreClipped) {
    camera.orthographic = true;
    const auto addCard = [](Color tint, float z, float size) -> Card& {
        Card& card = Object::Create("Card").Add<Card>();
        card.drawable.tint = tint;
        card.Owner().SetPosition({0, 0, z});
        card.Owner().SetLocalScale({size, size, 1});
        return card;
    };
    // The nearer card is made first and the farther one second, so creation order cannot be what
    // puts red on top.
    Card& front = addCard(Color::Red(), 1, 4);
    Card& back = addCard(Color::Blue(), 2, 8);
    EXPECT_EQ(PixelAt({}), kRed);
    EXPECT_EQ(graphics.Stats().draws, 1);

    // The card reaches from -2 to 2, so (1, -1) would be red without the clip; with it, the blue
    // card behind shows there.
    front.drawable.clip = Rect(0, 0, 9, 9);
    EXPECT_EQ(PixelAt({1, 1, 0}), kRed);
    EXPECT_EQ(PixelAt({1, -1, 0}), kBlue);
    // A higher sorting order outranks depth: the farther card now covers the nearer one.
    back.sortingOrder = 1;
    EXPECT_EQ(PixelAt({1, 1, 0}), kBlue);
}

TEST_F(PixelsTest, TargetsAndChangedTexturesShowTheRightWayUp) {
    const auto picture = std::make_shared<Texture>(1, 2, kRed);
    // Without blending between the two texels, the samples above and below the middle stay pure
    // red or green.
    picture->SetFilter(TextureFilter::Nearest);
    AddMesh("Quad", "Unlit", Color::White(), {100, 0, 2}, {4, 4, 1}).materials[0]->SetTexture(picture);
    // This camera sees only the picture at x = 100 and draws it into the target that the quad
    // before the main camera shows. The image thus passes through a texture and a render target,
    // and must be upright at the end.
    Camera& mirror = *Spawn(R"({"position": [100, 0, 0], "components": {"Camera": {"depth": 5}}})").Get<Camera>();
    mirror.target = Texture::RenderTarget(16, 16);
    AddMesh("Quad", "Unlit", Color::White(), {0, 0, 5}, {4, 4, 1}).materials[0]->SetTexture(mirror.target);
    EXPECT_EQ(PixelAt({0, 1, 5}), kRed);

    // Changes the upper of the two texels after the texture has been drawn once, so the change has
    // to reach the next frame.
    picture->SetPixel(0, 1, kGreen);
    EXPECT_EQ(PixelAt({0, 1, 5}), kGreen);
    EXPECT_EQ(PixelAt({0, -1, 5}), kRed);
}

TEST_F(PixelsTest, GradingLeavesTheGuiAndTheOverlayAlone) {
    camera.backgroundColor = Color::Red();
    Spawn(R"({"components": {"PostProcessVolume": {"sharedProfile": {"saturation": 0}}}})");
    // The second camera covers a quarter of the width, columns 0 to 39. Column 10 therefore shows
    // its blue background ungraded, while column 80 shows the graded red as gray.
    Spawn(R"({"components": {"Camera": {"orthographic": true, "depth": 1, "viewport": [0, 0, 0.25, 1],
        "clearMode": "SolidColor", "backgroundColor": "#0000ff"}}})");
    graphics.SetDrawing(false);  // The capture has to draw by itself.
    // The triangle is larger than the screen, so the clip alone bounds it to ten rows. Overlay
    // rows count from the top and captured pixels from the bottom, which is why green is expected
    // at y = 95.
    graphics.DrawOverlay({.vertices = {{{0, 0}, {}, kGreen}, {{900, 0}, {}, kGreen}, {{0, 900}, {}, kGreen}},
                          .indices = {0, 1, 2},
                          .clip = {0, 0, 160, 10}});
    RunFrames();
    const auto screen = graphics.CaptureScreen();
    EXPECT_EQ(screen->Pixel(80, 50), Color32(76, 76, 76));
    EXPECT_EQ(screen->Pixel(10, 50), kBlue);
    EXPECT_EQ(screen->Pixel(80, 95), kGreen);
}

TEST_F(PixelsTest, AssetsAreDrawnAgainAfterTheContextWasLetGo) {
    AddMesh("Quad", "Unlit", Color::White(), {0, 0, 5}).materials[0]->SetTexture(std::make_shared<Texture>(1, 1, kRed));
    EXPECT_EQ(PixelAt({0, 0, 5}), kRed);
    // The mesh, material and texture objects live on across the second Attach, so the same pixel
    // has to come out without the test loading anything anew.
    graphics.Attach(Surface::Offscreen);
    EXPECT_EQ(PixelAt({0, 0, 5}), kRed);
}

TEST_F(PixelsTest, ABrokenMeshIsAFaultAndTheRestIsStillDrawn) {
    // A quad has no vertex 99. OwnMesh keeps the damage to this renderer, as the red quad behind
    // it uses the same built-in mesh. Were the green one drawn, it would hide the red.
    AddMesh("Quad", "Unlit", Color::Green(), {0, 0, 3}).OwnMesh().SetTriangles({0, 1, 99});
    AddMesh("Quad", "Unlit", Color::Red(), {0, 0, 5});
    EXPECT_EQ(PixelAt({0, 0, 5}), kRed);
    EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr("names vertex 99")));
}

TEST_F(PixelsTest, LinesAreDrawnFromTheCameraHook) {
    camera.Owner().Add<LineDrawer>();
    EXPECT_EQ(PixelAt({0, 0.05f, 5}), kGreen);
}

}  // namespace
}  // namespace platform
