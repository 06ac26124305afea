/*
 * Checks rays, sphere casts and overlap queries against single colliders, masks, triggers and
 * moving parents. The queries have to follow objects that were moved, scaled or switched off since
 * the last step, so several tests cast right after a change. Expected distances follow from the
 * boxes' centres and half sizes.
 */
#include "platform/render/mesh.h"
#include "tests/platform/physics/physics_test.h"

namespace platform {
namespace {

using CastTest = PhysicsTest;

TEST_F(CastTest, MeetsEveryKindOfColliderButNotFromInside) {
    for (const char* collider : {R"("BoxCollider": {})", R"("SphereCollider": {})", R"("CapsuleCollider": {})",
                                 R"("MeshCollider": {"mesh": "Builtin/Cube", "convex": true})",
                                 R"("MeshCollider": {"mesh": "Builtin/Cube"})"}) {
        SCOPED_TRACE(collider);
        // At scale 4 each shape reaches 2 from its centre, so its near side lies at z 8. The
        // doubled braces are literal braces to the formatter.
        Object& target = Spawn(fmt::format(R"({{"name": "Target", "position": [300, 0, 10], "rotation": [0, 90, 0],
                                               "scale": [4, 4, 4], "components": {{{}}}}})",
                                           collider));
        for (const float radius : {0.0f, 1.5f}) {
            const auto hit = Physics::SphereCast({{300, 0, 0}, Vector3::Forward()}, radius);
            ASSERT_TRUE(hit);
            // The distance is how far the sphere's centre travels: with radius 1.5 it stops at
            // 6.5, while the contact point stays at 8.
            EXPECT_NEAR(hit->distance, 8 - radius, 0.01);
            EXPECT_THAT(hit->point, IsNear(Vector3(300, 0, 8), 0.01));
            EXPECT_THAT(hit->normal, IsNear(Vector3::Back(), 0.01));
            EXPECT_FALSE(Physics::SphereCast({{300, 0, 0}, Vector3::Forward()}, radius, 7.9f - radius));
            EXPECT_FALSE(Physics::SphereCast({{302.1f + radius, 0, 0}, Vector3::Forward()}, radius));
        }
        // The sphere already reaches z 8.5 at the start, and a cast does not report what it
        // overlaps there. OverlapSphere does.
        EXPECT_FALSE(Physics::SphereCast({{300, 0, 7}, Vector3::Forward()}, 1.5f));
        EXPECT_EQ(Physics::OverlapSphere({300, 0, 7}, 1.1f).size(), 1u);
        EXPECT_EQ(Physics::OverlapSphere({300, 0, 7}, 0.9f).size(), 0u);
        EXPECT_NEAR(target.Get<Collider>()->WorldBounds().Min().z, 8, 1e-3);
        // The next collider stands in the same place, so this one has to be gone at once.
        target.DestroyNow();
    }
}

TEST_F(CastTest, FiltersAndSortsItsHits) {
    BoxCollider& road = Box("Road", {0, 0, 9});
    road.Owner().SetLayer(Layers::Require("Road"));
    road.material = std::make_shared<PhysicsMaterial>();
    Box("Zone", {0, 0, 3}).SetTrigger(true);
    RigidBody& crate = Crate("Crate", {0, 0, 6});
    // Surrounds the start of the rays and must therefore be missing from the results.
    Box("Around", {});
    const auto names = [](LayerMask mask, Triggers triggers) {
        std::string text;
        for (const CastHit& hit : Physics::RaycastAll({}, 100, mask, triggers)) text += hit.collider->Owner().Name();
        return text;
    };
    EXPECT_EQ(names(kDefaultCastMask, Triggers::Include), "ZoneCrateRoad");
    EXPECT_EQ(names(~LayerMask::Named({"Road"}), Triggers::Ignore), "Crate");
    // The trigger at z 3 is nearer, but a cast passes through triggers unless told otherwise.
    EXPECT_EQ(Physics::Raycast({})->body, &crate);
    crate.Owner().SetActive(false);
    EXPECT_EQ(Physics::Raycast({})->material, road.material);
}

TEST_F(CastTest, FollowsSceneryThatMovesWithItsParent) {
    Object& block = Object::Create("Block");
    for (int i = 0; i < 200; ++i) Box("House", {i * 3.0f, 0, 10}, Vector3::One(), block);
    for (const float z : {0.0f, 40.0f, 7.0f}) {
        block.SetPosition({0, 0, z});
        // The ray at x 150 meets house number 50, whose near side is half a unit before its
        // centre. No step runs after the move.
        EXPECT_NEAR(Physics::Raycast({{150, 0, 0}, Vector3::Forward()}).value().distance, z + 9.5, 1e-4);
    }
}

TEST_F(CastTest, PicksFlatGuiBoxesThatTheWorldNeverSees) {
    WriteResource("Settings/Physics.json", R"({"pickOnly": ["GUI"]})");
    const LayerMask gui = LayerMask::Named({"GUI"});
    Object& window = Object::Create("Window");
    BoxCollider& button = Box("Button", {0, 0, 10}, {4, 2, 0}, window);
    button.Owner().SetLayer(Layers::Require("GUI"));
    RigidBody& stone = Floating(Crate("Stone", {}), {0, 0, 20});
    RunSteps(50);
    // In one second at speed 20 the stone passes the button's place at z 10 without being stopped.
    EXPECT_GT(stone.Position().z, 19);

    // With time stopped no physics step runs, yet picking must still see the window's new place
    // and scale.
    Time::SetScale(0);
    RunFrames();
    const Ray finger({53, 0, 0}, Vector3::Forward());
    EXPECT_FALSE(Physics::Raycast(finger, 300, gui));
    window.SetPosition({50, 0, 0});
    window.SetLocalScale({2, 2, 1});
    // Scaled by 2 around x 50, the button spans 46 to 54 and now covers 53.
    EXPECT_THAT(Physics::Raycast(finger, 300, gui).value().point, IsNear(Vector3(53, 0, 10), 1e-4));
    // This mask contains GUI too, but along with ordinary layers, and then the button is not
    // found.
    EXPECT_FALSE(Physics::Raycast(finger, 300, ~LayerMask::Named({"Vehicle"})));
    button.SetSize({2, 2, 0});
    EXPECT_FALSE(Physics::Raycast(finger, 300, gui));
}

}  // namespace
}  // namespace platform
