/*
 * Checks how a BoundsObject works out its box from fixed bounds, a collider, a renderer or other
 * BoundsObjects, and the offset from the box's centre to the object. The last measured box is
 * remembered, and two cases depend on when it is replaced.
 */
#include "game/ui/layout/bounds_object.h"

#include "tests/support/engine_test.h"

namespace game {
namespace {

using BoundsObjectTest = EngineTest;

// Fixed keeps its centre offset unscaled but doubles its extents: x 8 to 12, y -1 to 3. Solid is a
// unit cube around (0, 0, 7). The joined box is centred at (5.75, 1, 7), so the offset is (-5.75,
// -1, 0).
TEST_F(BoundsObjectTest, JoinsFixedAndMeasuredParts) {
    const Object& panel = Spawn(R"({"position": [0, 0, 7],
        "components": {"BoundsObject": {"boundsMode": "BoundsObjects", "boundsObjects": ["Fixed", "Solid"]}},
        "children": [
            {"name": "Fixed", "position": [10, 0, 0], "scale": 2, "components": {"BoundsObject": {
                "boundsMode": "BoundsRelative", "bounds": {"center": [0, 1, 0], "extents": [1, 1, 0]}}}},
            {"name": "Solid", "components": {"BoxCollider": {}, "BoundsObject": {"boundsMode": "MainCollider"}}}]})");
    EXPECT_EQ(panel.Get<BoundsObject>()->GetBounds(), Bounds::FromMinMax({-0.5f, -1, 6.5f}, {12, 3, 7.5f}));
    EXPECT_EQ(panel.Get<BoundsObject>()->TransformOffset(), Vector3(-5.75f, -1, 0));
}

// The box is centred at (1, 1, 1), yet the offset's z is 0 although the object's z is 7.
TEST_F(BoundsObjectTest, TheLastOffsetIsFromTheLastBoxEvenAnEmptyOne) {
    Object& panel = Spawn(R"({"position": [3, 2, 7], "components": {"BoundsObject": {
        "boundsMode": "BoundsRelative", "bounds": {"center": [-2, -1, -6], "extents": [1, 1, 0]}}}})");
    const Ref<BoundsObject> box = panel.Get<BoundsObject>();
    EXPECT_EQ(box->TransformOffset(), Vector3(2, 1, 0));
    panel.SetPosition({10, 10, 0});
    EXPECT_EQ(box->TransformOffsetLast(), Vector3(9, 9, 0)) << "the box centred at (1, 1) is not measured again";
    // No parts are listed, so the box is empty. TransformOffset answers zero, but the empty box
    // centred at the origin is now the remembered one, which gives (10, 10, 0).
    box->boundsMode = BoundsObject::BoundsCalculation::BoundsObjects;
    EXPECT_EQ(box->TransformOffset(), Vector3::Zero());
    EXPECT_EQ(box->TransformOffsetLast(), Vector3(10, 10, 0));
}

TEST_F(BoundsObjectTest, TheMarginIsAddedOnlyToAFreshBox) {
    const Object& tile = Spawn(R"({"components": {"MeshRenderer": {"mesh": "Builtin/Cube"},
        "BoundsObject": {"boundsMode": "MainRenderer", "margin": {"marginLeft": 1}}}})");
    const Ref<BoundsObject> box = tile.Get<BoundsObject>();
    EXPECT_EQ(box->GetBounds(), Bounds({0.5f, 0, 0}, {2, 1, 1}));
    // Without a renderer the remembered box is returned as it is. Adding the margin again would
    // make it 3 wide.
    box->GetRenderer()->DestroyComponentNow();
    EXPECT_EQ(box->GetBounds(), Bounds({0.5f, 0, 0}, {2, 1, 1}));
}

}  // namespace
}  // namespace game
