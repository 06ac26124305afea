// What works without a graphics context.

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

using StageTest = EngineTest;
using testing::ElementsAre;

// Records visibility and camera hooks in the order they arrive. Beside a renderer it hears of
// becoming visible or invisible, beside a camera of the stages of a render.
class Witness : public Component {
public:
    std::vector<std::string> calls;
    bool destroysWhenSeen = false;

private:
    void OnBecameVisible() override {
        calls.push_back("visible");
        // Comes last, because the witness goes with its object and must not be touched afterwards.
        if (destroysWhenSeen) Owner().DestroyNow();
    }
    void OnBecameInvisible() override { calls.push_back("invisible"); }
    void OnPreCull() override { calls.push_back("cull"); }
    void OnPreRender() override { calls.push_back("pre"); }
    void OnPostRender() override { calls.push_back("post"); }
};

// The culling test builds on this distance of 50: its limits of 49, 51 and 60 lie just around it.
constexpr const char* kCubeAhead =
    R"({"position": [0, 0, 50], "components": {"MeshRenderer": {"mesh": "Builtin/Cube"}}})";

TEST_F(StageTest, ScreenAndWorldPointsAgreeWithTheProjection) {
    for (const char* settings : {"{}", R"({"orthographic": true})", R"({"mirrored": true, "fixedAspect": 1})",
                                 R"({"viewport": [0.5, 0, 0.5, 0.25]})"}) {
        SCOPED_TRACE(settings);
        Object& object = Spawn(fmt::format(R"({{"rotation": [20, 70, 5], "components": {{"Camera": {}}}}})", settings));
        const Camera& camera = *object.Get<Camera>();
        // The point lies 1 to the right, 2 up and 9 ahead of the camera, whatever its rotation.
        const Vector3 point = object.TransformPoint({1, 2, 9});
        const Vector3 screen = camera.WorldToScreenPoint(point);
        const Rect pixels = camera.PixelRect();
        // Clip coordinates run from -1 to 1 across the viewport, so half its size turns them into
        // pixels from its center: 0.5 in a rect 160 wide lies 40 pixels to the right.
        const Vector2 drawnAt = pixels.Center() + MultiplyPoint(camera.WorldToClip(), point).XY() * pixels.Size() / 2;
        const Ray ray = camera.ScreenPointToRay(screen.XY());

        // The third component of a screen point is the distance ahead of the camera, here 9.
        EXPECT_LT(Distance(screen, Vector3(drawnAt, 9)), 0.01f);
        // The point is on the right, so it must appear right of the center, or left of it in a
        // mirrored image.
        EXPECT_EQ(screen.x > pixels.Center().x, !camera.mirrored);
        EXPECT_LT(Distance(camera.ScreenToWorldPoint(screen), point), 0.001f);
        // Going along the ray as far as the point is from its origin must end at the point itself.
        EXPECT_LT(Distance(ray.PointAt(Distance(ray.origin, point)), point), 0.001f);
    }
}

TEST_F(StageTest, VisibilityFollowsEveryRuleOfCulling) {
    // Each entry breaks one rule of visibility and leaves the others satisfied, so a failure names
    // the rule at fault.
    const std::vector<std::pair<const char*, void (*)(Camera&, Renderer&)>> waysToHide{
        {"turn",
         [](Camera& camera, Renderer&) {
             camera.Owner().SetEulerAngles({0, 90, 0});
         }},
        {"far plane", [](Camera& camera, Renderer&) { camera.farClip = 49; }},
        {"mask", [](Camera& camera, Renderer&) { camera.cullingMask = ~LayerMask::Only(0); }},
        {"layer distance", [](Camera& camera, Renderer&) { camera.layerCullDistances = {49}; }},
        {"no camera", [](Camera& camera, Renderer&) { camera.SetEnabled(false); }},
        {"disabled", [](Camera&, Renderer& renderer) { renderer.SetEnabled(false); }},
        {"too near", [](Camera&, Renderer& renderer) { renderer.minDistance = 51; }},
        {"detail bias", [](Camera&, Renderer&) { Quality::SetLodBias(0.5f); }},
    };
    for (const auto& [name, hide] : waysToHide) {
        SCOPED_TRACE(name);
        // A new start for each case keeps cameras, cubes and the global detail bias of one round
        // out of the next.
        Relaunch();
        Camera& camera = Object::Create("Camera").Add<Camera>();
        Renderer& renderer = *Spawn(kCubeAhead).Get<Renderer>();
        // Far enough for the cube at 50 in the other cases. The detail bias of 0.5 brings the
        // limit down to 30, and the cube drops out.
        renderer.maxDistance = 60;
        const Witness& witness = renderer.Owner().Add<Witness>();
        RunFrames(2);
        EXPECT_TRUE(renderer.IsVisible());
        hide(camera, renderer);
        // Two frames run before and after the change, so the list below also proves that a hook is
        // called once per change and not once per frame.
        RunFrames(2);
        EXPECT_FALSE(renderer.IsVisible());
        EXPECT_THAT(witness.calls, ElementsAre("visible", "invisible"));
    }
}

TEST_F(StageTest, CameraHooksRunInOrderAndMayDestroyWhatIsSeen) {
    const Witness& witness = Object::Create("Camera").Add<Camera>().Owner().Add<Witness>();
    // The doomed cube is made before the other one. Its destruction in the middle of the
    // visibility hooks must not keep the second cube from becoming visible. A Ref turns false once
    // its object is gone.
    const Ref<Object> doomed = Spawn(kCubeAhead);
    doomed->Add<Witness>().destroysWhenSeen = true;
    const Ref<Renderer> other = Spawn(kCubeAhead).Get<Renderer>();
    RunFrames();
    EXPECT_THAT(witness.calls, ElementsAre("cull", "pre", "post"));
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(other->IsVisible());
}

TEST_F(StageTest, TheActiveSceneGivesTheAtmosphere) {
    for (const int end : {100, 200}) {
        WriteResource(fmt::format("Scenes/Fog{}.json", end),
                      R"({"objects": [{"components": {"LightingSettings": {"atmosphere": {"fogEnd": )" +
                          std::to_string(end) + "}}}}]}");
    }
    // The scene loaded first stays the active one, so the fog of Fog200 has no effect until
    // SetActive.
    Scenes::Load("Fog100");
    Scenes::Load("Fog200");
    EXPECT_EQ(LightingSettings::Current().fogEnd, 100);
    Scenes::SetActive("Fog200");
    EXPECT_EQ(LightingSettings::Current().fogEnd, 200);
}

TEST_F(StageTest, SkinFollowsItsBones) {
    Object& body =
        Spawn(R"({"position": [10, 0, 0], "children": [{"name": "Hip"}, {"name": "Arm", "position": [0, 1, 0]}]})");
    auto& skin = body.Add<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& renderer) {
        // The first vertex hangs on bone 0, the second on bone 1, each with full weight.
        renderer.mesh = std::make_shared<Mesh>(
            MeshData{.positions = {{0, 0, 0}, {0, 3, 0}}, .boneWeights = {{{0}, {1}}, {{1}, {1}}}});
        renderer.bones = body.Children();
    });
    // Turned only after the skin was added, so the arm's earlier place counts as its rest pose.
    // The second vertex sits 2 above the arm at (0, 1, 0); a pitch of 90 degrees lays those 2
    // forward, which gives (0, 1, 2). The body's offset of 10 enters only the world bounds.
    body.FindChild("Arm")->SetEulerAngles({90, 0, 0});
    EXPECT_LT(Distance(skin.Prepare(body.Add<Camera>()).mesh->Positions()[1], {0, 1, 2}), 1e-4f);
    EXPECT_LT(Distance(skin.WorldBounds().Max(), {10, 1, 2}), 1e-4f);
}

TEST_F(StageTest, ParticlesAreEmittedByRateAndBurstWithinTheCapAndDie) {
    Object& object = Spawn(R"({"components": {"ParticleSystem": {"playOnEnable": false, "loop": false, "burst": 5,
            "emissionRate": 20, "startLifetime": [2, 2.5]}},
        "children": [{"components": {"ParticleSystem": {"playOnEnable": false, "maxParticles": 3}}}]})");
    ParticleSystem& system = *object.Get<ParticleSystem>();
    ParticleSystem& child = *object.Child(0).Get<ParticleSystem>();
    // A copy of the game's random stream. If the particles drew numbers from the game's own
    // stream, the two would give different bits further down.
    RandomStream gameRandom = Random::Stream();
    system.Play();
    RunSeconds(1.5);
    // The burst gives 5 and one second at a rate of 20 gives 20 more. None has died, as lifetimes
    // begin at 2 seconds. The system has stopped playing although its particles still live.
    EXPECT_NEAR(system.ParticleCount(), 25, 1);
    EXPECT_FALSE(system.IsPlaying());
    // Playing the parent plays the child as well, and the child stops at its cap of 3.
    EXPECT_EQ(child.ParticleCount(), 3);

    system.Stop();
    // The last particles are born about one second in and live at most 2.5, so they are gone by
    // 3.5 seconds; 1.5 and 2.1 make 3.6.
    RunSeconds(2.1);
    EXPECT_EQ(system.ParticleCount() + child.ParticleCount(), 0);
    EXPECT_EQ(Random::Stream().NextBits(), gameRandom.NextBits());

    // Thirty frames are half a second, in which a speed of 2 lifts the particle by 1. Moving the
    // object meanwhile must not drag it along.
    system.Emit(1, {.position = Vector3(7, 0, 0), .velocity = Vector3(0, 2, 0)});
    object.SetPosition({-50, 0, 0});
    RunFrames(30);
    EXPECT_LT(Distance(system.WorldBounds().center, {7, 1, 0}), 0.01f);
}

}  // namespace
}  // namespace platform
