/*
 * Spawns one debug overlay at a time beside the component it reports on, runs a few frames and
 * checks what it left behind: a text, a mesh version or a widget.
 */
#include "game/audio_performance/developer/debug_overlays.h"

#include "platform/debug_gui/debug_gui.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/sprites/sprite_font.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

using DebugOverlaysTest = EngineTest;

TEST_F(DebugOverlaysTest, TheVelocityShowsItsVectorAsItIsAndItsSpeedsWithTwoDecimals) {
    Object& object = Spawn(R"({"components": {"RigidBody": {}, "SpriteFont": {}, "ShowVelocity": {}}})");
    object.Get<ShowVelocity>()->font = object.Get<SpriteFont>();
    const Ref<RigidBody> body = object.Get<RigidBody>();
    // Gravity would add a downward speed within the frame and spoil the exact text. VMAG is the
    // speed times 3.6, so 10 gives 36.00.
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 10});
    RunFrames(1);
    EXPECT_EQ(object.Get<SpriteFont>()->text, "V = (0, 0, 10)\n VMAG = 36.00\nANG=(0.00, 0.00, 0.00)");
}

TEST_F(DebugOverlaysTest, MeshColoursAreWrittenBackEveryFrame) {
    Object& object = Spawn(R"({"components": {"MeshRenderer": {"mesh": "Builtin/Cube"}, "ShowMeshColors": {}}})");
    RunFrames(1);
    const Mesh& mesh = *object.Get<MeshRenderer>()->mesh;
    // The version goes up with each write to the mesh, so two frames of writing have to raise it
    // by at least 2.
    const uint32_t version = mesh.Version();
    RunFrames(2);
    EXPECT_GE(mesh.Version(), version + 2);
}

TEST_F(DebugOverlaysTest, TheFarClipFieldShowsTheCamerasPlane) {
    Object& object = Spawn(R"({"components": {"Camera": {"farClip": 300}, "GUICameraFarClipPlane": {}}})");
    RunFrames(3);
    object.Get<Camera>()->farClip = 450;
    RunFrames(2);
    EXPECT_TRUE(DebugGui::FindWidget("450.00")) << "a plane set elsewhere is shown";
}

}  // namespace
}  // namespace game
