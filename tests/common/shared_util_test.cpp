#include "common/shared_util.h"

#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "tests/support/engine_test.h"

namespace common {
namespace {

using SharedUtilTest = EngineTest;

TEST_F(SharedUtilTest, WrapAlwaysMakesProgress) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"aaa bbb ccc", 5, "aaa\n bbb\n ccc\n"},
        {"short", 5, "short"},
        {"a bcdefgh", 4, "a\n bcd\nefgh\n"},
        {"żółwie", 4, "żółw\nie\n"},
        {"any text", 0, "any text"},
    };
    for (const auto& [text, width, wrapped] : cases) EXPECT_EQ(SharedUtil::Wrap(text, width), wrapped);
}

TEST_F(SharedUtilTest, ColoursLoseTheirOpacityInTextAndBadOnesAreWhite) {
    EXPECT_EQ(SharedUtil::ColorFromString(SharedUtil::ColorToString({0.5f, 0.25f, 1, 0.3f})), Color(0.5f, 0.25f, 1));
    EXPECT_EQ(SharedUtil::ColorFromString("0\036x\0360"), Color::White());
    EXPECT_EQ(SharedUtil::ColorFromString("0\0360"), Color::White());
}

TEST_F(SharedUtilTest, WaitsOfZeroDoNotWaitAndRealTimeRunsWhilePaused) {
    Component& host = Object::Create("Host").Add<BoxCollider>();
    EXPECT_FALSE(host.StartRoutine(SharedUtil::WaitForFrames(0)).IsRunning());
    EXPECT_FALSE(host.StartRoutine(SharedUtil::WaitForSecondsRealTime(0)).IsRunning());

    Time::SetScale(0);
    const RoutineHandle frames = host.StartRoutine(SharedUtil::WaitForFrames(2));
    const RoutineHandle seconds = host.StartRoutine(SharedUtil::WaitForSecondsRealTime(0.04f));
    RunFrames(1);
    EXPECT_TRUE(frames.IsRunning());
    RunFrames(1);
    EXPECT_FALSE(frames.IsRunning());
    EXPECT_TRUE(seconds.IsRunning());
    RunFrames(1);
    EXPECT_FALSE(seconds.IsRunning());
}

TEST_F(SharedUtilTest, EmptyAndInactiveRenderersDoNotPullTheBounds) {
    const Object& object = Spawn(R"({"components": {"MeshRenderer": {}}, "children": [
        {"position": [5, 0, 0], "components": {"MeshRenderer": {"mesh": "Builtin/Cube"}}},
        {"components": {"MeshRenderer": {}}},
        {"position": [7, 0, 0], "components": {"MeshRenderer": {"mesh": "Builtin/Cube"}}},
        {"position": [90, 0, 0], "active": false, "components": {"MeshRenderer": {"mesh": "Builtin/Cube"}}}]})");
    EXPECT_EQ(SharedUtil::CalculateObjectBounds(object), Bounds({6, 0, 0}, {3, 1, 1}));
    EXPECT_EQ(SharedUtil::GetComponentsInChildrenRecursively<MeshRenderer>(object).size(), 7u);
}

TEST_F(SharedUtilTest, CopiesTheShapeOfACollider) {
    CapsuleCollider& source = Object::Create("From").Add<CapsuleCollider>();
    source.SetHeight(7);
    Object& target = Object::Create("To");
    SharedUtil::CopyColliderToObject(&source, target);
    SharedUtil::CopyColliderToObject(&source, target);
    SharedUtil::CopyColliderToObject(nullptr, target);
    ASSERT_EQ(target.GetAll<Collider>().size(), 1u);
    EXPECT_EQ(target.Get<CapsuleCollider>()->Height(), 7);
    EXPECT_EQ(CountLogged("Unsupported collider type"), 1);
}

TEST_F(SharedUtilTest, MakesQuadsAndResizesTextures) {
    const auto quad = SharedUtil::PrepareMesh(10, 20);
    EXPECT_EQ(quad->name, "plane10x20");
    EXPECT_EQ(quad->Positions()[1], Vector3(0.5f, -1, 0));
    EXPECT_EQ(quad->Data().normals[0], Vector3::Back());

    Texture small(2, 2, {0, 0, 0, 0});
    small.SetPixel(1, 1, {200, 100, 40, 0});
    const auto large = SharedUtil::ResizeTexture(small, 4, 4);
    EXPECT_EQ(large->Pixel(1, 1), Color32(50, 25, 10));
    EXPECT_EQ(large->Pixel(3, 3), Color32(200, 100, 40));
}

}  // namespace
}  // namespace common
